// A listing of many rows to PDF through the report engine, against the same
// rows drawn by plain QPainter calls with no report layer.
//
// Both read the same query and draw the same page: a title, a
// silver row of headings, one line of five columns per row (clipped, the
// value right-aligned) and a footer with the page number. Each reports pages
// per second and the process's peak resident memory (VmHWM) before and
// after, the peak reset first; with 10,000 and 100,000 rows the growth shows
// whether memory follows the row count. The program ends with the ratios.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace platform;
using namespace platform::db;
using namespace platform::report;

namespace {

constexpr int kMaxRows = 100000;
const QString kSql = QStringLiteral("SELECT ID, DOCUMENTO, DATA, HISTORICO, VALOR FROM ORBEK_FIN.MOVIMENTO "
                                    "WHERE ID <= :N ORDER BY ID");

struct Column {
    const char *field;
    const char *title;
    qreal left;
    qreal width;
    Qt::Alignment alignment;
};
const Column kColumns[] = {
    {"ID", "Código", 2, 60, Qt::AlignRight},
    {"DOCUMENTO", "Documento", 72, 100, Qt::AlignLeft},
    {"DATA", "Data", 182, 80, Qt::AlignLeft},
    {"HISTORICO", "Histórico", 272, 300, Qt::AlignLeft},
    {"VALOR", "Valor", 582, 100, Qt::AlignRight},
};

struct Fixture {
    QTemporaryDir dir;
    Database database;

    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE ORBEK_FIN__MOVIMENTO (ID INTEGER PRIMARY KEY, DOCUMENTO VARCHAR2(12), DATA DATE,"
                     " HISTORICO VARCHAR2(60), VALOR NUMBER(15,2));"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                     " INSERT INTO ORBEK_FIN__MOVIMENTO SELECT i, 'DOC-' || i, 45000 + i / 40,"
                     " 'Pagamento de fornecedor referente a nota ' || (i * 7 % 9973), (i % 5000) * 13.57 FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        registerSqliteDriver();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setDriverName(QStringLiteral("SQLITE"));
        database.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=BENCH")});
        database.open();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void openRows(Query &query, int rows)
{
    query.close();
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql({kSql});
    query.paramByName(QStringLiteral("N")).setValue(rows);
    query.open();
}

long vmHwmKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Starts the peak over from the memory in use now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(benchmark::State &state, long before, int pages)
{
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["VmHWM_before_kB"] = double(before);
    state.counters["VmHWM_after_kB"] = double(vmHwmKb());
    state.counters["VmHWM_growth_kB"] = double(vmHwmKb() - before);
}

QFont detailFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

void BM_Report(benchmark::State &state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("report.pdf"));
    Query rows;
    Report listing;
    listing.setDataSet(&rows);
    Band *header = listing.addBand(Band::Type::PageHeader);
    header->height = 49;
    Label *title = header->add<Label>(QStringLiteral("Listagem de movimentos"));
    title->font = QFont(QStringLiteral("Arial"), 14);
    title->alignment = Qt::AlignRight;
    title->alignToBand = true;
    title->top = 16;
    Band *headings = listing.addBand(Band::Type::ColumnHeader);
    headings->height = 18;
    headings->color = QColor(0xC0, 0xC0, 0xC0);
    headings->transparent = false;
    Band *detail = listing.addBand(Band::Type::Detail);
    detail->height = 14;
    detail->font = detailFont();
    for (const Column &column : kColumns) {
        Label *label = headings->add<Label>(QString::fromUtf8(column.title));
        label->font.setBold(true);
        label->left = column.left;
        label->top = 2;
        label->width = column.width;
        label->autoSize = false;
        label->alignment = column.alignment;
        DBText *text = detail->add<DBText>();
        text->dataSet = &rows;
        text->dataField = QString::fromLatin1(column.field);
        text->left = column.left;
        text->width = column.width;
        text->height = 14;
        text->autoSize = false;
        text->alignment = column.alignment;
    }
    Band *footer = listing.addBand(Band::Type::PageFooter);
    footer->height = 34;
    footer->frame.top = true;
    SysData *page = footer->add<SysData>(SysData::Data::PageNumber);
    page->text = QStringLiteral("Página: ");
    page->alignment = Qt::AlignRight;
    page->alignToBand = true;
    page->top = 12;

    resetPeak();
    const long before = vmHwmKb();
    int pages = 0;
    for (auto _ : state) {
        openRows(rows, int(state.range(0)));
        listing.exportToPdf(file);
        pages = listing.pageCount();
    }
    report(state, before, pages);
}

// The same page drawn line by line: no bands, no elements, no events.
void BM_PlainPainter(benchmark::State &state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("plain.pdf"));
    Query rows;
    resetPeak();
    const long before = vmHwmKb();
    int pages = 0;
    for (auto _ : state) {
        openRows(rows, int(state.range(0)));
        std::vector<Field *> fields;
        for (const Column &column : kColumns)
            fields.push_back(&rows.fieldByName(QString::fromLatin1(column.field)));
        QPdfWriter writer(file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        const qreal scale = writer.logicalDpiX() / 96.0;
        painter.scale(scale, scale);
        const qreal width = 718, height = 1047;
        QFont titleFont(QStringLiteral("Arial"));
        titleFont.setPointSizeF(14 * 96.0 / writer.logicalDpiY());
        QFont headingFont(QStringLiteral("Arial"));
        headingFont.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
        headingFont.setBold(true);
        QFont footerFont(QStringLiteral("Arial"));
        footerFont.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
        const QFont rowFont = detailFont();
        pages = 0;
        qreal y = 0;
        const auto footer = [&] {
            painter.setFont(footerFont);
            painter.drawLine(QPointF(0, height - 34), QPointF(width, height - 34));
            painter.drawText(QRectF(0, height - 22, width, 17), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("Página: ") + QString::number(pages));
        };
        const auto newPage = [&] {
            if (pages > 0) {
                footer();
                writer.newPage();
            }
            ++pages;
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, 16, width, 24), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Listagem de movimentos"));
            painter.fillRect(QRectF(0, 49, width, 18), QColor(0xC0, 0xC0, 0xC0));
            painter.setFont(headingFont);
            for (const Column &column : kColumns)
                painter.drawText(QRectF(column.left, 51, column.width, 15), int(column.alignment) | Qt::AlignTop,
                                 QString::fromUtf8(column.title));
            painter.setFont(rowFont);
            y = 67;
        };
        newPage();
        for (; !rows.eof(); rows.next()) {
            if (y + 14 > height - 34)
                newPage();
            for (size_t i = 0; i < std::size(kColumns); ++i)
                painter.drawText(QRectF(kColumns[i].left, y, kColumns[i].width, 14),
                                 int(kColumns[i].alignment) | Qt::AlignTop | Qt::TextSingleLine, fields[i]->displayText());
            y += 14;
        }
        footer();
    }
    report(state, before, pages);
}

BENCHMARK(BM_PlainPainter)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Report)->Arg(10000)->Arg(kMaxRows)->Unit(benchmark::kMillisecond)->Iterations(2);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    std::map<std::string, double> growth;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            const auto found = r.counters.find("VmHWM_growth_kB");
            if (found != r.counters.end())
                growth[r.benchmark_name()] = found->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nReport / plain QPainter, same rows to PDF (target: time at most 1.5)\n");
    for (const char *rows : {"10000", "100000"}) {
        const std::string r = std::string("BM_Report/") + rows + "/iterations:2";
        const std::string p = std::string("BM_PlainPainter/") + rows + "/iterations:2";
        if (reporter.times.count(r) && reporter.times.count(p) && reporter.times[p] > 0)
            std::printf("  %6s rows: time %5.2f   peak memory growth %7.0f kB (report) vs %7.0f kB (plain)\n", rows,
                        reporter.times[r] / reporter.times[p], reporter.growth[r], reporter.growth[p]);
    }
    benchmark::Shutdown();
    return 0;
}
