/*
 * Lets the user pick a row from a statement the caller has written into Query, and hands back its
 * values. Open shows the dialog modally; on show, FormShow binds the search pattern if the panel
 * is offered and opens Query. After a confirmation Open copies the row into Results and closes
 * Query, so GetResults reads the copy, not the cursor. A title click rewrites the SQL text,
 * carries the parameters over and returns to the old statement if the new one fails.
 */
#include "module/lookup/C_PesquisaGlobal.h"
#include "ui_C_PesquisaGlobal.h"

#include "module/lookup/dialogparts.h"
#include "module/lookup/lookupsql.h"
#include "platform/core/errors.h"
#include "platform/ui/guard.h"
#include "platform/ui/services.h"

#include <QMenu>

namespace orbek {

using namespace platform::ui;
using platform::Variant;

// Set by moduleinstances::createAtLoad and null again after destroyAtLibExit.
TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

// One parameter held by value, so that it outlasts a change of the query's SQL.
struct SavedParam {
    QString name;
    platform::db::FieldType dataType;
    Variant value;
    bool bound;
};

std::vector<SavedParam> saveParams(const platform::db::Params &params)
{
    std::vector<SavedParam> saved;
    for (int i = 0; i < params.count(); ++i) {
        const platform::db::Param &param = params.at(i);
        saved.push_back({param.name(), param.dataType(), param.value(), param.bound()});
    }
    return saved;
}

void restoreParams(platform::db::Params &params, const std::vector<SavedParam> &saved)
{
    for (const SavedParam &each : saved) {
        // Matched by name, not position; a name the new statement lacks is skipped. Type and bound
        // flag follow the value, so they end as saved whatever setValue does to them.
        if (platform::db::Param *param = params.findParam(each.name)) {
            param->setValue(each.value);
            param->setDataType(each.dataType);
            param->setBound(each.bound);
        }
    }
}

// The statement ordered by `column` (a quoted name): the first "where" and
// "order by" of the text, in any case, split it into head, condition and
// ordering; a second click on the same column turns the order around.
QString orderedBy(const QString &text, const QString &column)
{
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    // The text as lines always ends in a line break, which the condition
    // and the ordering do not take.
    const qsizetype end = text.endsWith(u'\n') ? text.size() - 1 : text.size();

    // With neither keyword the head is the whole text; otherwise it stops at "where", or at "order
    // by" when there is no "where".
    QString head = text;
    if (where >= 0)
        head = text.left(where);
    else if (order >= 0)
        head = text.left(order);
    QString condition;
    if (where >= 0) {
        // Skips the five letters of "where" and one separator. If the text ends right after the
        // word, the length comes to -1, which mid() would read as "all the rest"; the clamp makes
        // it 0.
        const qsizetype from = where + 6;
        const qsizetype to = order > where ? order : end;
        condition = text.mid(from, std::max<qsizetype>(to - from, 0));
    }
    QString ordering;
    if (order >= 0) {
        const qsizetype from = order + 9;
        ordering = text.mid(from, std::max<qsizetype>(end - from, 0));
    }

    QString result = head;
    if (!condition.isEmpty())
        result += QStringLiteral(" where ") + condition.trimmed();
    // The comment written into the SQL is the memory of the last direction: a first click writes
    // ASC, the second finds that exact text and writes DESC, the third no longer finds it and
    // writes ASC again.
    const QString direction = text.contains(QStringLiteral(" order by ") + column + QStringLiteral(" ASC /* ORDER ASC */"))
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : QStringLiteral(" ASC /* ORDER ASC */");
    if (ordering != column)
        result += QStringLiteral(" order by ") + column + direction;
    return result;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : TF_PesquisaBase(parent)
    , ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui->setupUi(this);
    setupGrid(ui->DBGrid1);
    // The grid's menu only: its keys act while the grid has the focus.
    buildMenus(*ui, ui->DBGrid1, ui->Panel1, ui->Pesquisar2, false);

    onShow = [this] { FormShow(); };
    connectChoice(*ui);
    connectGuarded(ui->B_Pesquisa, &QToolButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    connectGuarded(ui->Pesquisar1, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar1Click);
    connectGuarded(ui->Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

Variant TF_PesquisaGlobal::Open()
{
    Variant result;
    try {
        if (showModal() == lookup::mrOK) {
            // Read while the cursor still stands on the chosen row. A cancelled dialog skips this,
            // leaving Results as the last confirmation filled it.
            result = lookup::columnValue(Query, ResultField);
            Results.clear();
            for (int i = 1; i <= Query.fieldCount(); ++i)
                Results.push_back(lookup::columnValue(Query, i));
        }
    } catch (...) {
        // Query is closed on the failing path too, so no cursor stays open between uses.
        Query.close();
        throw;
    }
    Query.close();
    return result;
}

Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Testing below 1 first keeps a negative index from turning into a huge size_t. With three
    // columns, 3 reads Results[2], while 0 and 4 throw.
    if (index < 1 || size_t(index) > Results.size())
        throw platform::Error(QCoreApplication::translate("lookup", "A pesquisa não tem a coluna %1.").arg(index));
    return Results[size_t(index - 1)];
}

void TF_PesquisaGlobal::setWordSearch()
{
    const QString text = lookup::trimBlanks(lookup::upperAZ(ui->Word_Search->text()));
    // For the text ANA the pattern is %ANA% by default, ANA% with RadioButton2 and %ANA with
    // RadioButton3.
    QString pattern = u'%' + text + u'%';
    if (ui->RadioButton2->isChecked())
        pattern = text + u'%';
    else if (ui->RadioButton3->isChecked())
        pattern = u'%' + text;
    Query.paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    WaitCursor wait;
    setWordSearch();
    // The rows on the grid were fetched with the old pattern; the new one takes effect only when
    // the query is opened again.
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    if (!ui->DBGrid1->dataSource() || !ui->DBGrid1->dataSource()->dataSet())
        return;
    WaitCursor wait;
    // Taken before setSql, since both the reordered statement and the fallback need the same
    // values.
    const std::vector<SavedParam> params = saveParams(Query.params());
    const QStringList oldSql = Query.sql();
    const QString text = oldSql.join(u'\n') + u'\n';
    Query.setSql({orderedBy(text, lookup::quotedName(ui->DBGrid1->column(column).fieldName))});
    restoreParams(Query.params(), params);
    try {
        Query.close();
        Query.open();
    } catch (...) {
        showMessage(tr("Erro no filtro!"), MessageType::Error);
        // Brings back the previous list before stopping. If this reopening fails as well, its own
        // exception leaves the handler.
        Query.setSql(oldSql);
        restoreParams(Query.params(), params);
        Query.close();
        Query.open();
        platform::abortSilently();
    }
}

void TF_PesquisaGlobal::Pesquisar1Click()
{
    // click() does nothing on a disabled button, so the menu item follows the button's state.
    ui->B_Pesquisa->click();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_PesquisaClick();
    ui->DBGrid1->setFocus();
}

void TF_PesquisaGlobal::FormShow()
{
    ui->Pesquisar1->setEnabled(WordSearch);
    ui->Word_Search->clear();
    ui->Panel1->setVisible(WordSearch);
    if (WordSearch) {
        ui->Word_Search->setFocus();
        // Runs after the box is cleared, so the list starts with an empty text's pattern, %% or %.
        // It is skipped without the panel, when the statement need not have the parameter.
        setWordSearch();
    }
    Query.close();
    Query.open();
}

bool TF_PesquisaGlobal::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's menu is asked first, then the search panel's; a key neither takes goes on to
    // Form.
    if (lookup::isKeyEvent(event) && lookup::ownPopupKey(ui->DBGrid1, PopupMenu1, watched, event))
        return true;
    if (searchMenuKey(ui->Panel1, watched, event))
        return true;
    return Form::eventFilter(watched, event);
}

} // namespace orbek
