/*
 * Wraps the list's statement, SQL_MAINTABLE, in an outer select narrowed by a free-text criterion
 * and sorted by chosen columns. Filtro copies the caller's parameters, lists the columns, restores
 * the last criterion and order, then shows the dialog or confirms at once. The operator buttons
 * append text to the criterion memo, which stays the single source of the condition. On OK the
 * text is checked against the columns, a variant that returns no rows is run on the database, and
 * only then is the result kept. Without an accepted OK, Filtro returns the caller's own SQL.
 * SQL_MAINTABLE must be set before Filtro is called.
 */
#include "module/filter/C_FiltroGlobal.h"
#include "ui_C_FiltroGlobal.h"

#include "module/data/modulequery.h"
#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/core/format.h"
#include "platform/sql/criterion.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <array>

namespace orbek {

using namespace platform::ui;
using platform::db::FieldType;

TF_FiltroGlobal *F_FiltroGlobal = nullptr;

namespace {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

QStringList items(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// The selected item of a list, or null.
QListWidgetItem *selectedItem(const QListWidget &list)
{
    // A list widget can have a current item that is not selected, so being current is not enough.
    QListWidgetItem *item = list.currentItem();
    return item && item->isSelected() ? item : nullptr;
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent)
    : Form(parent)
    , ui(std::make_unique<Ui::TF_FiltroGlobal>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(477, 348);
    Query1.setDatabaseName(moduledata::dataBaseAlias());
    // The newest builder takes over the global; the destructor clears it only while it still names
    // that same object.
    F_FiltroGlobal = this;

    connectGuarded(ui->B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal::B_OKClick);
    connectGuarded(ui->B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal::B_CancelaClick);
    connectGuarded(ui->B_adiciona, &QPushButton::clicked, this, &TF_FiltroGlobal::B_adicionaClick);
    connectGuarded(ui->B_Remove, &QPushButton::clicked, this, &TF_FiltroGlobal::B_RemoveClick);
    connectGuarded(ui->ListFieldOrder, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::ListFieldOrderDblClick);
    connectGuarded(ui->ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
                   &TF_FiltroGlobal::ListFieldOrderSelectDblClick);
    connectGuarded(ui->ListFieldWhere, &QListWidget::itemDoubleClicked, this, &TF_FiltroGlobal::ListFieldWhereDblClick);
    connectGuarded(ui->SpeedButton1, &QToolButton::clicked, this, &TF_FiltroGlobal::SpeedButton1Click);
    connectGuarded(ui->SpeedButton2, &QToolButton::clicked, this, &TF_FiltroGlobal::SpeedButton2Click);
    connectGuarded(ui->SpeedButton12, &QToolButton::clicked, this, &TF_FiltroGlobal::SpeedButton12Click);
    connectOperators();
}

TF_FiltroGlobal::~TF_FiltroGlobal()
{
    if (F_FiltroGlobal == this)
        F_FiltroGlobal = nullptr;
}

void TF_FiltroGlobal::connectOperators()
{
    struct Comparison {
        QToolButton *button;
        const char *title;
        const char *op;
    };
    const std::array comparisons = {
        Comparison{ui->SpeedButton3, QT_TR_NOOP("Valor igual a"), "="},
        Comparison{ui->SpeedButton4, QT_TR_NOOP("Diferente de"), "<>"},
        Comparison{ui->SpeedButton5, QT_TR_NOOP("Menor que"), "<"},
        Comparison{ui->SpeedButton6, QT_TR_NOOP("Maior que"), ">"},
        Comparison{ui->SpeedButton7, QT_TR_NOOP("Menor ou igual a"), "<="},
        Comparison{ui->SpeedButton8, QT_TR_NOOP("Maior ou igual a"), ">="},
    };
    for (const Comparison &each : comparisons) {
        // The comparison is captured by value because the array is local and gone when the button
        // is clicked.
        connect(each.button, &QToolButton::clicked, this, [this, each] {
            guard([&] { appendToCriterion(Expressao(tr(each.title), QString::fromLatin1(each.op))); });
        });
    }
    const std::array patterns = {ui->SpeedButton9, ui->SpeedButton10, ui->SpeedButton11};
    // The number chosen here decides the pattern in ExpressaoLike: SpeedButton9 passes 1 for a
    // beginning, SpeedButton10 passes 2 for a part and SpeedButton11 passes 3 for an ending.
    for (int opcao = 1; opcao <= 3; ++opcao) {
        connect(patterns[size_t(opcao - 1)], &QToolButton::clicked, this,
                [this, opcao] { guard([&] { appendToCriterion(ExpressaoLike(opcao)); }); });
    }
    const std::array<std::pair<QToolButton *, const char *>, 4> pieces = {{
        {ui->SpeedButton13, " AND "},
        {ui->SpeedButton14, " OR "},
        {ui->SpeedButton15, " ( "},
        {ui->SpeedButton16, " ) "},
    }};
    // These pieces are fixed text that needs neither a field nor a value. The spaces around them
    // keep them apart from what the memo already holds.
    for (const auto &[button, piece] : pieces) {
        connect(button, &QToolButton::clicked, this,
                [this, text = QString::fromLatin1(piece)] { appendToCriterion(text); });
    }
}

QString TF_FiltroGlobal::Filtro(platform::db::Query &MainTable, bool Oculto)
{
    MTable = &MainTable;
    // Copied before listFields, which binds them to Query1 just as runCheck does later:
    // SQL_MAINTABLE may name the same parameters as the caller's query.
    ParametersValues.clear();
    const platform::db::Params &params = MainTable.params();
    for (int i = 0; i < params.count(); ++i)
        ParametersValues.push_back({params.at(i).value(), params.at(i).name(), params.at(i).dataType()});
    ParametersCount = int(ParametersValues.size());

    m_fields = listFields(MainTable);
    ui->ListFieldWhere->clear();
    for (const FieldDefinition &field : m_fields)
        ui->ListFieldWhere->addItem(field.name);
    // Must come before the available columns are listed, since those already chosen for the order
    // are left out there.
    loadState();
    ui->ListFieldOrder->clear();
    const QStringList chosen = items(*ui->ListFieldOrderSelect);
    for (const FieldDefinition &field : m_fields) {
        // A chosen column may carry its direction: "NOME desc" in the order keeps NOME out of the
        // available list, just as plain "NOME" does.
        if (!chosen.contains(field.name) && !chosen.contains(field.name + QStringLiteral(" desc")))
            ui->ListFieldOrder->addItem(field.name);
    }
    // The criterion as it stood on opening, which SpeedButton2 brings back after edits.
    StrWhere = ui->MemoWhere->toPlainText();

    m_accepted = false;
    if (Oculto) {
        // The hidden run takes the same path as the button, checks included. A failed check leaves
        // through filterError, so saveState and the return below are not reached.
        B_OKClick();
    } else {
        showModal();
    }
    // Runs however the dialog was closed: a cancelled criterion is still there the next time,
    // although it is not applied now.
    saveState();
    return m_accepted ? ResultCommand : MainTable.sql().join(QLatin1Char('\n'));
}

std::vector<TF_FiltroGlobal::FieldDefinition> TF_FiltroGlobal::listFields(platform::db::Query &list)
{
    std::vector<FieldDefinition> fields;
    for (const platform::db::Field *field : list.fields())
        fields.push_back({field->fieldName(), field->dataType()});
    // The probe below is needed only when the caller's query offers no fields and there is a
    // statement to ask. Its condition 1 = 0 yields the columns without any row.
    if (!fields.empty() || SQL_MAINTABLE.trimmed().isEmpty())
        return fields;
    try {
        Query1.close();
        Query1.setSql({QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X where 1 = 0")});
        for (const Parameter &parameter : ParametersValues) {
            // Parameters of the caller that the probe does not contain are passed over here,
            // whereas runCheck asks for each one by name.
            if (platform::db::Param *param = Query1.params().findParam(parameter.name)) {
                param->setValue(parameter.value);
                param->setDataType(parameter.dataType);
            }
        }
        Query1.open();
        for (const platform::db::Field *field : Query1.fields())
            fields.push_back({field->fieldName(), field->dataType()});
        Query1.close();
    } catch (const platform::Error &) {
        // Without them the builder offers no column; the check of OK
        // then says what is wrong with the criterion.
        Query1.close();
    }
    return fields;
}

void TF_FiltroGlobal::loadState()
{
    // MemoWhere and ListFieldOrderSelect without ui-> are members that share the widgets' names;
    // they hold the state while the widgets show and edit it.
    ui->MemoWhere->setPlainText(MemoWhere);
    ui->ListFieldOrderSelect->clear();
    ui->ListFieldOrderSelect->addItems(ListFieldOrderSelect);
}

void TF_FiltroGlobal::saveState()
{
    MemoWhere = ui->MemoWhere->toPlainText();
    ListFieldOrderSelect = items(*ui->ListFieldOrderSelect);
}

QString TF_FiltroGlobal::selectedField() const
{
    const QListWidgetItem *item = selectedItem(*ui->ListFieldWhere);
    return item ? item->text() : QString();
}

platform::db::FieldType TF_FiltroGlobal::selectedFieldType() const
{
    const QString name = selectedField();
    for (const FieldDefinition &field : m_fields) {
        if (!name.isEmpty() && field.name == name)
            return field.type;
    }
    // Also the answer when no column is selected; ValorSQL then leaves the value as typed.
    return FieldType::Unknown;
}

void TF_FiltroGlobal::appendToCriterion(const QString &piece)
{
    // Rewrites the whole text, so a piece lands at the end wherever the cursor is. An empty piece,
    // as from a cancelled input, changes nothing.
    ui->MemoWhere->setPlainText(ui->MemoWhere->toPlainText() + piece);
}

QString TF_FiltroGlobal::Expressao(const QString &titulo, const QString &operador)
{
    const QString value = inputBox(titulo, QString(), QString());
    const QString field = selectedField();
    if (field.isEmpty()) {
        showMessage(tr("Selecione um campo disponível!"), MessageType::Error);
        return {};
    }
    if (value.isEmpty())
        return {};
    // The value takes its form from the selected column's type. On a numeric column, "<=" and 10
    // give the quoted field, then <= and 10.
    return u' ' + lookup::quotedName(field) + u' ' + operador.trimmed() + u' ' + ValorSQL(value);
}

QString TF_FiltroGlobal::ExpressaoLike(int opcao)
{
    const QString field = selectedField();
    if (field.isEmpty())
        throw platform::Error(tr("Nenhum campo foi selecionado !"));
    const std::array titles = {tr("Iniciado por"), tr("Contendo"), tr("Finalizado por")};
    const QString value = inputBox(titles[size_t(std::clamp(opcao, 1, 3) - 1)], QString(), QString());
    if (value.isEmpty())
        return {};
    const QString trimmed = value.trimmed();
    // For the value AB, option 1 gives AB%, option 2 gives %AB% and option 3 gives %AB. Blanks
    // around the value are dropped first, as they would become part of the match.
    const QString pattern = opcao == 1 ? trimmed + u'%' : opcao == 2 ? u'%' + trimmed + u'%' : u'%' + trimmed;
    return u' ' + lookup::quotedName(field) + QStringLiteral(" like ") + lookup::stringLiteral(pattern);
}

// Text becomes a string literal and a date a TO_DATE call; a value of another type enters the
// criterion as typed and is read with the rest of it on OK.
QString TF_FiltroGlobal::ValorSQL(const QString &valor)
{
    const FieldType type = selectedFieldType();
    if (type == FieldType::String)
        return lookup::stringLiteral(valor);
    if (type != FieldType::DateTime)
        return valor;
    const std::optional<platform::DateTime> date = platform::parseDate(valor);
    if (!date) {
        showMessage(tr("Data Inválida!") + u'\n' + tr("Estilo válido : DD/MM/AAAA"), MessageType::Error);
        // The code below reads the date without a further test, so it relies on this call not
        // returning.
        platform::abortSilently();
    }
    // Written from the parsed date and not from the typed text. Oracle accepts other punctuation
    // than the mask's, so the slashes match its dashes.
    return QStringLiteral("TO_DATE('") + platform::formatDateTime(QStringLiteral("dd/mm/yyyy"), *date)
        + QStringLiteral("', 'DD-MM-YYYY')");
}

// In comma text an item with a space is quoted whole, which would make the direction part of the
// column's name. This moves the closing quote: in "NOME desc" the match is at 5, the quote at 10
// is removed and one is inserted at 5, giving "NOME" desc. A corrected item no longer matches, so
// the loop ends.
QString TF_FiltroGlobal::AjustaOrdem(QString ordem)
{
    for (;;) {
        const qsizetype at = ordem.indexOf(QLatin1String(" desc\""), 0, Qt::CaseInsensitive);
        if (at < 0)
            return ordem;
        ordem.remove(at + 5, 1);
        ordem.insert(at, u'"');
    }
}

QString TF_FiltroGlobal::condition() const
{
    const QString criterion = ui->MemoWhere->toPlainText();
    const bool hasCriterion = !isBlank(criterion);
    const bool hasExtra = !isBlank(CONDICAO_EXTRA);
    // The parentheses keep an OR inside its own part. Without them A = 1 OR B = 2 joined to the
    // extra condition would apply the latter to B = 2 only, as AND binds tighter.
    if (hasCriterion && hasExtra)
        return u'(' + criterion + QStringLiteral(") AND (") + CONDICAO_EXTRA + u')';
    if (hasCriterion)
        return u'(' + criterion + u')';
    if (hasExtra)
        return u'(' + CONDICAO_EXTRA + u')';
    return {};
}

QString TF_FiltroGlobal::orderByList() const
{
    const QStringList chosen = items(*ui->ListFieldOrderSelect);
    return chosen.isEmpty() ? QString() : AjustaOrdem(framework::toCommaText(chosen));
}

void TF_FiltroGlobal::buildStatements(QString &check, QString &result) const
{
    const QString where = condition().trimmed();
    const QString order = orderByList();
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // The check is the result with a condition that is false for each row, so the database parses
    // everything and returns nothing. With (A = 1) it ends in where (A = 1) and 1 = 0, the result
    // in where (A = 1); with no condition the result has no where at all.
    check = base + (where.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" where ") + where + QStringLiteral(" and 1 = 0"));
    result = base + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where);
    if (!order.isEmpty()) {
        // Added to both statements, so that an order the database refuses already fails in the
        // check.
        const QString ordering = lookup::orderMarker() + QStringLiteral(" order by ") + order;
        check += ordering;
        result += ordering;
    }
}

void TF_FiltroGlobal::filterError(const QString &detail) const
{
    showMessage(tr("Erro no filtro!") + u'\n' + tr("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") + u'\n' + detail,
                MessageType::Error);
    // Both checks count on this to leave B_OKClick before the result is stored; if it returned, a
    // refused criterion would be accepted.
    platform::abortSilently();
}

// The criterion is free text pasted into the list's statement: the check
// statement below proves only that it parses, so it is first read as one
// condition over the list's own columns.
void TF_FiltroGlobal::checkCriterion() const
{
    QStringList columns;
    for (const FieldDefinition &field : m_fields)
        columns << field.name;
    try {
        // Reads the memo's text alone; CONDICAO_EXTRA is joined to it later, in condition, and
        // meets the database in runCheck.
        platform::sql::checkCriterion(ui->MemoWhere->toPlainText(), columns);
    } catch (const platform::sql::CriterionError &error) {
        filterError(error.message());
    }
}

void TF_FiltroGlobal::runCheck(const QString &check)
{
    try {
        Query1.close();
        Query1.setSql({check});
        for (const Parameter &parameter : ParametersValues) {
            platform::db::Param &param = Query1.paramByName(parameter.name);
            param.setValue(parameter.value);
            param.setDataType(parameter.dataType);
        }
        Query1.open();
        Query1.close();
    } catch (const platform::Error &error) {
        // Closed first, because filterError leaves by way of an abort and nothing after it would
        // run.
        Query1.close();
        filterError(error.message());
    }
}

void TF_FiltroGlobal::B_OKClick()
{
    checkCriterion();
    QString check;
    QString result;
    buildStatements(check, result);
    runCheck(check);
    // Set only after both checks have passed. On a failure m_accepted stays false and the dialog
    // stays open for correction.
    ResultCommand = result;
    m_accepted = true;
    // In a hidden run no dialog is open, so there is nothing to close.
    if (isVisible())
        accept();
}

void TF_FiltroGlobal::B_CancelaClick()
{
    // m_accepted is still false from the start of Filtro, which therefore returns the caller's
    // SQL.
    reject();
}

void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem *item = selectedItem(*ui->ListFieldOrder);
    if (!item)
        return;
    ui->ListFieldOrderSelect->addItem(item->text() + (ui->ckDesc->isChecked() ? QStringLiteral(" desc") : QString()));
    // Deleting the item also takes it out of its list widget, so the column moves instead of
    // standing in both lists.
    delete item;
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem *item = selectedItem(*ui->ListFieldOrderSelect);
    if (!item)
        return;
    QString name = item->text();
    // The direction is dropped with its space, five characters: "NOME desc" returns as NOME. It
    // goes to the end of the available list; the next Filtro lists the columns in their own order
    // again.
    if (name.endsWith(QLatin1String(" desc")))
        name.chop(5);
    ui->ListFieldOrder->addItem(name);
    delete item;
}

void TF_FiltroGlobal::ListFieldOrderDblClick()
{
    B_adicionaClick();
}

void TF_FiltroGlobal::ListFieldOrderSelectDblClick()
{
    B_RemoveClick();
}

void TF_FiltroGlobal::ListFieldWhereDblClick()
{
}

void TF_FiltroGlobal::SpeedButton1Click()
{
    ui->MemoWhere->clear();
}

void TF_FiltroGlobal::SpeedButton2Click()
{
    ui->MemoWhere->setPlainText(StrWhere);
}

void TF_FiltroGlobal::SpeedButton12Click()
{
    const QString field = selectedField();
    if (field.isEmpty()) {
        showMessage(tr("Selecione um campo disponível!"), MessageType::Error);
        return;
    }
    // Both limits are turned into SQL before anything is appended, so an invalid date aborts with
    // the memo unchanged.
    const QString first = ValorSQL(inputBox(tr("Valor Inicial"), QString(), QString()));
    const QString last = ValorSQL(inputBox(tr("Valor Final"), QString(), QString()));
    appendToCriterion(u' ' + lookup::quotedName(field) + QStringLiteral(" BETWEEN ") + first + QStringLiteral(" AND ") + last);
}

namespace filter {

void registerFilterBuilder()
{
    // Each call makes a new builder, which belongs to the caller through the unique_ptr.
    framework::filterBuilderFactory() = [] { return std::make_unique<TF_FiltroGlobal>(); };
}

void unregisterFilterBuilder()
{
    // Empties the factory, so no builder of this class can be made through it until it is
    // registered again.
    framework::filterBuilderFactory() = nullptr;
}

} // namespace filter

} // namespace orbek
