// The list form base on a real form over a real SQLite table: permissions
// read when it is shown, the ordering by title clicks, the filter command
// around a filter builder, the row refresh, and the commands of its toolbar
// and menu.

#include "listform.h"
#include "module/framework/listcommands.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

// Has neither an ORDER BY nor the ordering marker, so the first title click has to add both. Tests
// that need more append it to this text.
const QString baseSql = QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO");

class EntryGrid2Test : public ::testing::Test {
protected:
    EntryGrid2Test()
    {
        // The values give a different order for every column: by ID B-20, A-10, C-30; by DOC A-10,
        // B-20, C-30; by VALOR A-10, C-30, B-20. The order of the documents thus tells which
        // ordering is in force.
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2));"
            "INSERT INTO MOVIMENTO VALUES (1, 'B-20', 300), (2, 'A-10', 100), (3, 'C-30', 200);"));
    }

    // Both hooks outlive a test, and the listing hook of one test refers to a local variable of
    // it. Clearing them here also gives the next test a module with nothing registered.
    ~EntryGrid2Test() override
    {
        framework::filterBuilderFactory() = nullptr;
        framework::listingReport() = nullptr;
    }

    // Key presses reach shortcuts and focused widgets only in an active window, so the helper
    // waits for that. A failed ASSERT here leaves the helper, not the test that called it.
    void show(TestListForm &form)
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The click goes to the viewport, where a header receives its mouse events. Ten pixels in from
    // the left edge of the section keeps it off the border, where a press could start a resize
    // instead of a click.
    void clickTitle(TestListForm &form, int column)
    {
        QHeaderView *header = form.DBGrid1->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }

    // The documents as the grid lists them, top to bottom.
    QStringList shownDocs(TestListForm &form)
    {
        // A model may load its rows in portions, and rowCount() counts those loaded so far. The
        // loop fetches the rest first. Column 1 is DOC in the form's column list.
        QStringList docs;
        QAbstractItemModel *model = form.DBGrid1->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
        for (int row = 0; row < model->rowCount(); ++row)
            docs << model->index(row, 1).data().toString();
        return docs;
    }

    ScriptedServices services;
    uitest::TestDatabase database;
};

// One row of the permission table: the three stored flags, then what the form has to show for
// them.
struct PermissionCase {
    const char *name;
    // The flags forbid, they do not grant. The cases below show that 1 forbids, while 0, null and
    // 2 allow.
    Variant noInsert, noUpdate, noDelete;
    bool novo;
    // The expected caption. Without the right to change, the command stays enabled and turns from
    // altering into viewing.
    const char *altera;
    bool exclui;
};

// Joins the database fixture with the parameter; it needs no code of its own.
class EntryGrid2Permissions : public EntryGrid2Test, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(EntryGrid2Permissions, ReadWhenShown)
{
    const PermissionCase &c = GetParam();
    // Set before show(), because that is when the form reads them.
    database.setPermissions(c.noInsert, c.noUpdate, c.noDelete);
    TestListForm form({baseSql});
    show(form);
    EXPECT_EQ(form.button("B_Novo")->isEnabled(), c.novo);
    EXPECT_EQ(form.item("Novo1")->isEnabled(), c.novo);
    EXPECT_EQ(form.button("B_Altera")->text(), QString::fromUtf8(c.altera));
    EXPECT_TRUE(form.button("B_Altera")->isEnabled());
    EXPECT_TRUE(form.item("Altera1")->isEnabled());
    EXPECT_EQ(form.button("B_Exclui")->isEnabled(), c.exclui);
    EXPECT_EQ(form.item("Exclui1")->isEnabled(), c.exclui);
    // Printing starts disabled whatever the permissions are.
    EXPECT_FALSE(form.button("B_Print")->isEnabled());
    EXPECT_EQ(form.Q_Movimento.state(), Query::State::Browse);
    EXPECT_EQ(form.GetSQLPrincipal(), baseSql);
}

// The case name ends the test name, as in "ReadWhenShown/NoInsert", so it has to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Show, EntryGrid2Permissions,
    ::testing::Values(PermissionCase{"NullAllows", Variant(), Variant(), Variant(), true, "&Altera", true},
                      PermissionCase{"NoUpdateStillViews", 0, 1, 0, true, "&Visualiza", true},
                      PermissionCase{"NoInsert", 1, 0, 0, false, "&Altera", true},
                      PermissionCase{"NoDelete", 0, 0, 1, true, "&Altera", false},
                      PermissionCase{"OnlyOneForbids", 2, 2, 2, true, "&Altera", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EntryGrid2Test, TitleClicksOrderAscendingDescendingAscendingAndStartOverOnAnotherColumn)
{
    TestListForm form({baseSql});
    show(form);
    // A text without the marker is put into a subselect on the first click, and the marker and the
    // ordering follow as lines of their own. Later clicks find the marker and replace just the
    // ordering, so the text is not wrapped again.
    const QString wrapped = QStringLiteral("SELECT * FROM (") + baseSql + QStringLiteral(") X");
    const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    struct Step {
        int column;
        QString order;
        QStringList docs;
    };
    // The third click on DOC returns to ascending instead of removing the order, and VALOR starts
    // ascending whatever the direction of DOC was.
    const Step steps[] = {
        {1, QStringLiteral("ORDER BY \"DOC\" ASC /* ORDER ASC */"), {"A-10", "B-20", "C-30"}},
        {1, QStringLiteral("ORDER BY \"DOC\" DESC /* ORDER DESC */"), {"C-30", "B-20", "A-10"}},
        {1, QStringLiteral("ORDER BY \"DOC\" ASC /* ORDER ASC */"), {"A-10", "B-20", "C-30"}},
        {2, QStringLiteral("ORDER BY \"VALOR\" ASC /* ORDER ASC */"), {"A-10", "C-30", "B-20"}},
    };
    for (const Step &step : steps) {
        clickTitle(form, step.column);
        EXPECT_EQ(form.Q_Movimento.sql(), (QStringList{wrapped, marker, step.order}));
        EXPECT_EQ(form.Q_Movimento.state(), Query::State::Browse);
        EXPECT_EQ(shownDocs(form), step.docs);
    }
    EXPECT_EQ(form.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"VALOR\""));
    // Each wait cursor set during a click has been taken back.
    EXPECT_EQ(services.cursor.depth(), 0);
}

TEST_F(EntryGrid2Test, TitleClickOnATextWithTheMarkerReplacesOnlyTheOrdering)
{
    // The marker is already there, so no subselect is added: the lines up to it stay and "ORDER BY
    // ID" after it gives way. The condition leaves 200 and 300, hence C-30 before B-20.
    const QStringList sql{baseSql, QStringLiteral("WHERE VALOR >= 200"), QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY ID")};
    TestListForm form(sql);
    show(form);
    clickTitle(form, 2);
    EXPECT_EQ(form.Q_Movimento.sql(), (QStringList{baseSql, QStringLiteral("WHERE VALOR >= 200"),
                                                   QStringLiteral("/* Clausula ORDER BY */"),
                                                   QStringLiteral("ORDER BY \"VALOR\" ASC /* ORDER ASC */")}));
    EXPECT_EQ(shownDocs(form), (QStringList{"C-30", "B-20"}));
}

// A filter builder as the user would leave it: a condition with one
// parameter, or (`same`) the text the list already has.
class ScriptedFilter : public framework::FilterBuilder {
public:
    // What the list handed over on one call, copied before Filtro() overwrites the same members
    // with its own choices.
    struct Seen {
        QString sql, where, extra;
        QStringList order;
        bool hidden;
    };
    // Static, because the list gets its builders from the factory and the test holds none of them.
    // The records therefore survive from test to test, and each test using them clears the list
    // and sets `same` first.
    static inline std::vector<Seen> seen;
    static inline bool same = false;

    QString Filtro(Query &mainTable, bool Oculto) override
    {
        seen.push_back({SQL_MAINTABLE, MemoWhere, CONDICAO_EXTRA, ListFieldOrderSelect, Oculto});
        // Set even when the text stays the same, so a test can see whether the list applies 150
        // although there is nothing new to apply.
        ParametersValues = {{150, QStringLiteral("MINIMO"), FieldType::Float}};
        if (same)
            return mainTable.sql().join(QLatin1Char('\n'));
        MemoWhere = QStringLiteral("VALOR > :MINIMO");
        ListFieldOrderSelect = {QStringLiteral("DOC")};
        // The extra condition is joined by AND, so it narrows the filter and does not replace it.
        return SQL_MAINTABLE + QStringLiteral("\nWHERE VALOR > :MINIMO")
            + (CONDICAO_EXTRA.isEmpty() ? QString() : QStringLiteral(" AND ") + CONDICAO_EXTRA);
    }
};

TEST_F(EntryGrid2Test, FilterReopensTheListAndATitleClickKeepsTheFilter)
{
    ScriptedFilter::seen.clear();
    ScriptedFilter::same = false;
    framework::filterBuilderFactory() = [] { return std::make_unique<ScriptedFilter>(); };
    TestListForm form({baseSql});
    show(form);
    // Orders by DOC before filtering. The builder must then get the text as first shown, and the
    // ordering apart from it in ListFieldOrderSelect.
    clickTitle(form, 1);

    QTest::keyClick(form.DBGrid1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(ScriptedFilter::seen.size(), 1u);
    EXPECT_EQ(ScriptedFilter::seen[0].sql, baseSql); // the text as shown first, not the ordered one
    EXPECT_EQ(ScriptedFilter::seen[0].order, QStringList{QStringLiteral("DOC")});
    EXPECT_FALSE(ScriptedFilter::seen[0].hidden);
    // The builder's text replaces the whole query, still as one entry with a line break in it.
    // After the title click below, the same text comes back as separate lines.
    EXPECT_EQ(form.Q_Movimento.sql(), (QStringList{baseSql + QStringLiteral("\nWHERE VALOR > :MINIMO")}));
    EXPECT_EQ(form.Q_Movimento.paramByName(QStringLiteral("MINIMO")).value(), Variant(150));
    EXPECT_EQ(form.GetCriterioFiltro(), QStringLiteral("VALOR > :MINIMO"));
    // The parameter 150 leaves 300 and 200 and drops A-10 with its 100.
    EXPECT_EQ(shownDocs(form), (QStringList{"B-20", "C-30"}));

    clickTitle(form, 2);
    EXPECT_EQ(form.Q_Movimento.sql(),
              (QStringList{QStringLiteral("SELECT * FROM (") + baseSql, QStringLiteral("WHERE VALOR > :MINIMO) X"),
                           QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"VALOR\" ASC /* ORDER ASC */")}));
    EXPECT_EQ(shownDocs(form), (QStringList{"C-30", "B-20"}));

    // The builder opens with the last choices.
    QTest::keyClick(form.DBGrid1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ScriptedFilter::seen[1].where, QStringLiteral("VALOR > :MINIMO"));
    // The builder had set DOC, but the later title click on VALOR counts as the last choice.
    EXPECT_EQ(ScriptedFilter::seen[1].order, QStringList{QStringLiteral("VALOR")});
}

TEST_F(EntryGrid2Test, FilterGivingTheSameTextAppliesNothing)
{
    ScriptedFilter::seen.clear();
    ScriptedFilter::same = true;
    framework::filterBuilderFactory() = [] { return std::make_unique<ScriptedFilter>(); };
    TestListForm form({baseSql + QStringLiteral(" WHERE VALOR > :MINIMO")});
    // The test's own value, different from the builder's 150, so the check further down tells
    // which one the query holds.
    form.Q_Movimento.paramByName(QStringLiteral("MINIMO")).setAsFloat(50);
    show(form);
    // Moves to the second record. Opening the query again would go back to the first, which makes
    // recNo() a sign of whether that happened.
    form.Q_Movimento.next();
    form.findChild<QToolButton *>(QStringLiteral("B_Filtro"))->click();
    ASSERT_EQ(ScriptedFilter::seen.size(), 1u);
    EXPECT_EQ(form.Q_Movimento.paramByName(QStringLiteral("MINIMO")).value(), Variant(50.0));
    EXPECT_EQ(form.Q_Movimento.recNo(), 2); // not reopened
    EXPECT_EQ(form.GetCriterioFiltro(), QString());
}

TEST_F(EntryGrid2Test, AplicaFiltroAddsTheConditionWithoutShowingTheBuilder)
{
    ScriptedFilter::seen.clear();
    ScriptedFilter::same = false;
    framework::filterBuilderFactory() = [] { return std::make_unique<ScriptedFilter>(); };
    TestListForm form({baseSql});
    show(form);
    // Runs the builder with its hidden flag set. VALOR above 150 leaves B-20 and C-30, and the
    // extra condition removes C-30.
    form.AplicaFiltro(QStringLiteral("DOC <> 'C-30'"));
    ASSERT_EQ(ScriptedFilter::seen.size(), 1u);
    EXPECT_TRUE(ScriptedFilter::seen[0].hidden);
    EXPECT_EQ(form.ULTIMA_CONDICAO_EXTRA, QStringLiteral("DOC <> 'C-30'"));
    EXPECT_EQ(shownDocs(form), QStringList{QStringLiteral("B-20")});
}

TEST_F(EntryGrid2Test, FilterAndListingAreThoseTheModuleRegisters)
{
    TestListForm form({baseSql});
    show(form);
    // Nothing is registered at this point, so both shortcuts have to pass without an effect and
    // without a message.
    QTest::keyClick(form.DBGrid1, Qt::Key_F, Qt::ControlModifier);
    // The form shows this button disabled, and a disabled command would not answer to the
    // shortcut.
    form.button("B_Print")->setEnabled(true);
    QTest::keyClick(form.DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(services.messages.texts(), QStringList());

    QString printedTitle;
    // The list passes its grid and a title made of "Listagem " and the window title.
    framework::listingReport() = [&](DbGrid &, const QString &title) { printedTitle = title; };
    form.button("B_Print")->click();
    EXPECT_EQ(printedTitle, QStringLiteral("Listagem Movimentos"));

    // Without a grid to print, "&Imprime" does nothing; "Permissões" never does.
    printedTitle.clear();
    // Grid is what the print command works on. With the hook still registered, an empty title
    // afterwards shows that the missing grid stopped the call.
    form.Grid = nullptr;
    form.button("B_Print")->click();
    form.item("Permisses1")->trigger();
    EXPECT_EQ(printedTitle, QString());
    EXPECT_EQ(services.messages.shown().size(), 0);
}

TEST_F(EntryGrid2Test, MenuShortcutsClickTheirButtons)
{
    TestListForm form({baseSql});
    show(form);
    form.DBGrid1->setFocus();
    QTest::keyClick(form.DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(form.novoClicks, 1);
    database.setPermissions(1, 0, 0);
    // The new permissions take effect when the form is shown again, so it is hidden and shown once
    // more.
    form.hide();
    show(form);
    QTest::keyClick(form.DBGrid1, Qt::Key_Insert);
    // Still 1: the shortcut respects the disabled command and does not reach the handler.
    EXPECT_EQ(form.novoClicks, 1);
    QTest::keyClick(form.DBGrid1, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(EntryGrid2Test, AtualizaValueFieldsReloadsTheCurrentRowWithoutWriting)
{
    // The fixed order puts ID 2 in row 1 of the model, where the grid is checked below.
    TestListForm form({baseSql + QStringLiteral(" ORDER BY ID")});
    show(form);
    form.Q_Movimento.locate(QStringLiteral("ID"), 2);
    // Changes the row behind the form's back, so the open query still holds A-10 and 100 until the
    // reload.
    database.native(QStringLiteral("UPDATE MOVIMENTO SET DOC = 'A-11', VALOR = 111 WHERE ID = 2;"));
    form.AtualizaValueFields(QStringLiteral("ID"));
    EXPECT_EQ(form.Q_Movimento.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("A-11"));
    EXPECT_EQ(form.Q_Movimento.state(), Query::State::Browse);
    // The reloaded values count as read, not as edited. Otherwise the next applyUpdates() would
    // write them back to the table.
    EXPECT_FALSE(form.Q_Movimento.updatesPending());
    // The grid shows the new value as well, in its display format with two decimals and a decimal
    // comma.
    EXPECT_EQ(form.DBGrid1->model()->index(1, 2).data().toString(), QStringLiteral("111,00"));
    // The reload leaves the update object's statement as the form set it, so the save below still
    // writes with it.
    EXPECT_EQ(form.update.modifySql().first(), QStringLiteral("UPDATE MOVIMENTO SET ID = :ID, DOC = :DOC, VALOR = :VALOR WHERE ID = :OLD_ID"));

    // A later change of that row is written against the values now shown.
    form.Q_Movimento.edit();
    form.Q_Movimento.fieldByName(QStringLiteral("VALOR")).setAsFloat(112);
    form.Q_Movimento.post();
    form.Q_Movimento.applyUpdates();
    EXPECT_EQ(database.rows(QStringLiteral("SELECT DOC, VALOR FROM MOVIMENTO WHERE ID = 2")),
              QStringList{QStringLiteral("A-11|112")});

    // A key that selects nothing any more leaves the row alone.
    database.native(QStringLiteral("DELETE FROM MOVIMENTO WHERE ID = 2;"));
    form.Q_Movimento.commitUpdates();
    // The row is gone from the table, so the reload finds nothing. The list keeps A-11 instead of
    // blanking the fields or raising an error.
    form.AtualizaValueFields(QStringLiteral("ID"));
    EXPECT_EQ(form.Q_Movimento.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("A-11"));
}

TEST_F(EntryGrid2Test, EnterMovesOnEvenFromTheGrid)
{
    TestListForm form({baseSql});
    // Added to the layout after the grid, this gives Enter another control to move to.
    auto *edit = new QLineEdit(form.findChild<QWidget *>(QStringLiteral("Panel_Client")));
    form.findChild<QWidget *>(QStringLiteral("Panel_Client"))->layout()->addWidget(edit);
    show(form);
    form.DBGrid1->setFocus();
    QTest::keyClick(form.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // The grid's position is unchanged, so the key moved the focus and was not also taken by the
    // grid as a step to another row.
    EXPECT_EQ(form.DBGrid1->selectedIndex(), 0);
}

} // namespace
