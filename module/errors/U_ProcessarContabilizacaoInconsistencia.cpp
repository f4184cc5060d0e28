/*
 * Lists the rows of orbek_fis.inconsistencia_contabilizacao in a grid and prints them as an A4
 * report. One query feeds both: the grid reads it through the data source and the report's detail
 * band directly, so both follow the same order. The constructor wires grid and report to the
 * closed query, and FormCreate then opens it and prepares the company and period texts. Those
 * texts reach the page header only when the report is about to print. mostraInconsistencias
 * governs the window's life, from creation to release, and shows it only if there are rows.
 */
#include "module/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui_U_ProcessarContabilizacaoInconsistencia.h"
#include "ui_C_Form5.h"

#include "module/data/U_ORBEK.h"
#include "module/data/modulequery.h"
#include "platform/core/format.h"
#include "platform/report/band.h"
#include "platform/report/element.h"
#include "platform/ui/gridtableview.h"
#include "platform/ui/guard.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <utility>

namespace orbek {

using namespace platform::ui;
using namespace platform::report;

// Set by mostraInconsistencias for one showing and null again once that call ends.
TF_ProcessarContabilizacaoInconsistencia *F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

QFont arial(int points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
    , ownUi(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    auto *tools = new QWidget(this);
    ownUi->setupUi(tools);
    addToToolBar(tools);
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    Q_Inconsistencia.setDatabaseName(moduledata::dataBaseAlias());
    // i.* keeps DESCRICAO_ERRO whole for the report, while the grid shows DESCRICAO, its first 250
    // characters: a text of 400 loses its last 150 in the grid only.
    Q_Inconsistencia.setSql({QStringLiteral("select i.*,"),
                             QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                             QStringLiteral("  from orbek_fis.inconsistencia_contabilizacao i"),
                             QStringLiteral("order by i.data,"), QStringLiteral("         i.especie")});
    DS_Inconsistencia.setDataSet(&Q_Inconsistencia);
    createGrid();
    createReport();

    onShow = [this] { FormShow(); };
    connectGuarded(ownUi->B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    // Comes last because it opens the query, which needs its alias and SQL in place. Called from a
    // constructor, the virtual resolves to this class's FormCreate, even when a descendant
    // overrides it.
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // mostraInconsistencias empties the pointer before this runs, so by then it may already name a
    // newer window; the comparison keeps that one from being cleared.
    if (F_ProcessarContabilizacaoInconsistencia == this)
        F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::createGrid()
{
    cxGrid1 = new GridTableView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto column = [](const char *field, const QString &caption, int width) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(field);
        c.caption = caption;
        c.width = width;
        c.headerAlignment = Qt::AlignCenter;
        return c;
    };
    // The date whole in the grid's font, also where it is wider than the
    // column's width at design.
    const int textMargin = cxGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cxGrid1) + 1;
    // Room for the sample date, both margins and 6 pixels more, but at least 74. A sample 70 wide
    // with a margin of 3 gives 70 + 6 + 6 = 82; one of 60 gives 72, so 74 is used.
    const int dateWidth = std::max(74, cxGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 2 * textMargin + 6);
    GridColumn empresa = column("CODIGO_EMPRESA", tr("Empresa"), 76);
    empresa.footer = {GridSummary::Kind::Count, QStringLiteral("Total:,0")};
    cxGrid1->setColumns({empresa, column("DATA", tr("Data"), dateWidth), column("CHAVE", tr("Chave"), 69),
                         column("ESPECIE", tr("Espécie"), 126), column("DOCUMENTO", tr("Documento"), 146),
                         column("DESCRICAO", tr("Descrição"), 0)});
    // Descrição is declared with width 0 and takes its room from this stretch, which goes to
    // whichever column is last. A column added after it would take the stretch away.
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setDataSource(&DS_Inconsistencia);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
}

void TF_ProcessarContabilizacaoInconsistencia::createReport()
{
    Relatorio.title = tr("Inconsistências Contábeis");
    Relatorio.pageSize = QPageSize(QPageSize::A4);
    Relatorio.orientation = QPageLayout::Portrait;
    Relatorio.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    Relatorio.setDataSet(&Q_Inconsistencia);
    // The header labels are filled at print time, so they show the texts as they stand then and
    // not as they were when the report was built.
    Relatorio.beforePrint = [this](Report &, bool &) { RelatorioBeforePrint(); };
    // Read once paper, orientation and margins are set, because the header rules and the
    // description column are sized from it.
    const qreal width = Relatorio.pageWidth();
    Band *header = reportHeader(width);
    reportColumns(header, width);
    reportFooter();
}

// Title, company and period, between rules.
Band *TF_ProcessarContabilizacaoInconsistencia::reportHeader(qreal width)
{
    Band *header = Relatorio.addBand(Band::Type::PageHeader);
    header->height = 96;
    auto *title = header->add<Label>(tr("Relação Inconsistências Contabilização"));
    title->font = arial(14, true);
    title->alignToBand = true;
    title->alignment = Qt::AlignRight;
    // Each entry also holds the address of a label member. The loop stores the label it creates
    // there, which is how RelatorioBeforePrint later finds the two it must fill. QT_TR_NOOP only
    // marks the caption for translation; tr in the loop translates it.
    const struct {
        const char *caption;
        qreal top;
        Label **value;
    } heads[] = {{QT_TR_NOOP("Empresa:"), 30, &pplbEmpresa}, {QT_TR_NOOP("Período:"), 48, &pplbPeriodo}};
    for (const auto &head : heads) {
        auto *caption = header->add<Label>(tr(head.caption));
        caption->font = arial(9, false, true);
        caption->top = head.top;
        *head.value = header->add<Label>(QStringLiteral("-"));
        (*head.value)->font = arial(9, false, true);
        (*head.value)->left = 60;
        (*head.value)->top = head.top;
    }
    // The rules enclose the column headings, which reportColumns puts at 74; the second, at 92,
    // still fits the band's height of 96.
    for (qreal top : {qreal(68), qreal(92)}) {
        auto *rule = header->add<Shape>(Shape::Kind::HorizontalLine);
        rule->top = top;
        rule->width = width;
        rule->height = 1;
    }
    return header;
}

// One heading in the page header and one field in the detail band per
// column; the description takes the rest of the line.
void TF_ProcessarContabilizacaoInconsistencia::reportColumns(Band *header, qreal width)
{
    struct Column {
        const char *caption;
        const char *field;
        qreal left;
        qreal width;
        Qt::Alignment alignment;
    };
    // Heading and field share left and width, so one entry moves both. Entries must not overlap:
    // Documento runs from 295 to 295 + 105 = 400, and the description starts at 410.
    const Column columns[] = {
        {QT_TR_NOOP("Empresa"), "CODIGO_EMPRESA", 0, 50, Qt::AlignRight},
        {QT_TR_NOOP("Data"), "DATA", 60, 65, Qt::AlignLeft},
        {QT_TR_NOOP("Chave"), "CHAVE", 130, 55, Qt::AlignRight},
        {QT_TR_NOOP("Espécie"), "ESPECIE", 195, 95, Qt::AlignLeft},
        {QT_TR_NOOP("Documento"), "DOCUMENTO", 295, 105, Qt::AlignLeft},
    };
    Band *detail = Relatorio.addBand(Band::Type::Detail);
    detail->height = 16;
    detail->font = arial(8);
    for (const Column &c : columns) {
        auto *heading = header->add<Label>(tr(c.caption));
        heading->font = arial(8);
        heading->top = 74;
        heading->left = c.left;
        heading->width = c.width;
        // With a fixed width a right-aligned heading ends where its figures do, for Chave at 130 +
        // 55 = 185. The field below is set the same way.
        heading->autoSize = false;
        heading->alignment = c.alignment;
        auto *text = detail->add<DBText>();
        text->dataSet = &Q_Inconsistencia;
        text->dataField = QString::fromLatin1(c.field);
        text->left = c.left;
        text->width = c.width;
        text->autoSize = false;
        text->alignment = c.alignment;
    }
    auto *heading = header->add<Label>(tr("Descrição"));
    heading->font = arial(8);
    heading->top = 74;
    heading->left = 410;
    auto *description = detail->add<TextBlock>();
    description->dataSet = &Q_Inconsistencia;
    description->dataField = QStringLiteral("DESCRICAO_ERRO");
    description->left = 410;
    description->width = width - 410;
    description->height = 14;
}

// The system's name, the date of issue and the page.
void TF_ProcessarContabilizacaoInconsistencia::reportFooter()
{
    Band *footer = Relatorio.addBand(Band::Type::PageFooter);
    footer->height = 22;
    footer->font = arial(8);
    footer->add<Label>(QStringLiteral("Orbek - Sistemas Corporativos - RB"))->top = 4;
    auto *issued = footer->add<SysData>(SysData::Data::DateTime);
    issued->text = tr("Emissão:") + u' ';
    issued->left = 320;
    issued->top = 4;
    auto *page = footer->add<SysData>(SysData::Data::PageNumber);
    page->text = tr("Pag.:") + u' ';
    page->alignToBand = true;
    page->alignment = Qt::AlignRight;
    page->top = 4;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    Q_Inconsistencia.open();
    // A current company that does not convert to a number is looked up as 0.
    sEmpresaContabil = U_ORBEK::NomeDaEmpresa(U_ORBEK::EmpresaAtual().tryDouble().value_or(0));
    const QString from = platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), U_ORBEK::DataHoraServidor());
    const QString to = platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), U_ORBEK::DataHoraServidor());
    sPeriodoContabil = from + QStringLiteral(" a ") + to;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
}

// Replaces the "-" placeholders. The labels exist by then, since the constructor runs createReport
// before anything can print.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Without any printer installed the preview is the way to paper: it
    // prints and saves as PDF.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Relatorio.preview();
        return;
    }
    // Reached only with at least one printer installed. A QPrinter built without a printer info
    // starts on the system's default printer.
    QPrinter printer(QPrinter::HighResolution);
    Relatorio.print(printer);
}

void mostraInconsistencias()
{
    // Declared before the window is created, so it runs on each way out: no rows, dialog closed or
    // an exception. If the constructor throws, the pointer was not assigned, hence the null test.
    // deleteLater leaves the deletion to the event loop, after handlers still on the stack have
    // finished.
    struct Release {
        ~Release()
        {
            if (F_ProcessarContabilizacaoInconsistencia)
                std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr)->deleteLater();
        }
    } release;
    F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia;
    platform::db::Query &query = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
    // The constructor has already opened the query through FormCreate; closing and opening runs it
    // again, so the test for rows below judges a fresh result.
    query.close();
    query.open();
    if (!query.isEmpty())
        F_ProcessarContabilizacaoInconsistencia->showModal();
}

} // namespace orbek
