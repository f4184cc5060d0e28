// Data-aware controls on a real form over a real SQLite table: what they
// show, how typing reaches the record, and what lands in the database.

#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbdateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbtext.h"
#include "platform/ui/form.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

// Drives data-aware controls on a shown form against a SQLite table, so the cases can follow a
// value from keystroke to stored row. The constructor builds the tables, links query, data source
// and controls, and leaves the cursor on movement 1; this is done anew for each case. Typing puts
// the query into edit state while the text waits in the control. Leaving the control or posting
// moves that text into the field, and post writes the row through the update object. The cases
// therefore check the control, the field and the table separately.
class DbControlsTest : public ::testing::Test {
protected:
    DbControlsTest()
    {
        // Movement 1 points to bank 1 and movement 2 to bank 341. No row uses 237, so finding it
        // later proves that a choice was written.
        database.native(QStringLiteral(
            "CREATE TABLE BANCO (CODIGO NUMBER(3) PRIMARY KEY, NOME VARCHAR2(30));"
            "INSERT INTO BANCO VALUES (1, 'Banco do Brasil'), (237, 'Bradesco'), (341, 'Itaú');"
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2),"
            " DATA DATE, BANCO NUMBER(3));"
            "INSERT INTO MOVIMENTO VALUES (1, 'CH-1', 1234.5, '2024-03-05 00:00:00', 1),"
            " (2, 'TED-2', 20, '2024-03-06 00:00:00', 341);"));
        // ID is matched in the WHERE clause but left out of the SET list, so a post changes one
        // row and keeps its key.
        update.setModifySql({QStringLiteral("UPDATE MOVIMENTO SET DOC = :DOC, VALOR = :VALOR, DATA = :DATA, BANCO = :BANCO"),
                             QStringLiteral("WHERE ID = :OLD_ID")});
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql({QStringLiteral("SELECT ID, DOC, VALOR, DATA, BANCO FROM MOVIMENTO ORDER BY ID")});
        // The update object is what makes this query editable: without it, typing is refused, as
        // the last case shows.
        query.setUpdateObject(&update);
        source.setDataSet(&query);
        bancos.setDatabaseName(QStringLiteral("Data_Base"));
        // Ordering by name gives Banco do Brasil, Bradesco, Itaú. The lookup case counts on this
        // order when it presses Down once.
        bancos.setSql({QStringLiteral("SELECT CODIGO, NOME FROM BANCO ORDER BY NOME")});
        bancosSource.setDataSet(&bancos);

        auto *layout = new QVBoxLayout(&form);
        doc = new DbEdit(&form);
        doc->setDataSource(&source);
        doc->setDataField(QStringLiteral("DOC"));
        doc->setUpperCase(true);
        data = new DbDateEdit(&form);
        data->setDataSource(&source);
        data->setDataField(QStringLiteral("DATA"));
        valor = new DbText(&form);
        valor->setDataSource(&source);
        valor->setDataField(QStringLiteral("VALOR"));
        banco = new DbLookupComboBox(&form);
        banco->setDataSource(&source);
        // The lookup joins two datasets: BANCO in the movement is matched with CODIGO in the list,
        // and NOME of the row found is shown. For movement 2, 341 shows as Itaú.
        banco->setDataField(QStringLiteral("BANCO"));
        banco->setListSource(&bancosSource);
        banco->setKeyField(QStringLiteral("CODIGO"));
        banco->setListField(QStringLiteral("NOME"));
        other = new QLineEdit(&form);
        // The element type is spelled out because the pointers are of different classes, and a
        // bare braced list of them would not compile.
        for (QWidget *w : std::initializer_list<QWidget *>{doc, data, valor, banco, other})
            layout->addWidget(w);

        // The bank list opens first, so its names are there when the first movement reaches the
        // lookup.
        bancos.open();
        query.open();
        // The pattern is written with a comma for thousands and a point for decimals, but the
        // output is Brazilian: 1234.5 shows as 1.234,50.
        query.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
        query.first(); // controls show the field with its format
        form.show();
        form.activateWindow();
        // Keyboard focus needs an active window. EXPECT is used because the ASSERT macros return
        // from the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void focus(QWidget *widget)
    {
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Members are destroyed in reverse order, so the form and its controls go before the sources,
    // queries and database they use. Keep that order when adding members.
    ScriptedServices services;
    uitest::TestDatabase database;
    UpdateSql update;
    Query query, bancos;
    DataSource source, bancosSource;
    Form form;
    // The form owns these widgets as their parent, so they are never deleted here.
    DbEdit *doc;
    DbDateEdit *data;
    DbText *valor;
    DbLookupComboBox *banco;
    QLineEdit *other;
};

TEST_F(DbControlsTest, ControlsShowTheCurrentRecordAndFollowTheCursor)
{
    EXPECT_EQ(doc->text(), QStringLiteral("CH-1"));
    EXPECT_EQ(data->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(banco->currentText(), QStringLiteral("Banco do Brasil"));
    query.next();
    EXPECT_EQ(doc->text(), QStringLiteral("TED-2"));
    EXPECT_EQ(data->text(), QStringLiteral("06/03/2024"));
    EXPECT_EQ(valor->text(), QStringLiteral("20,00"));
    EXPECT_EQ(banco->currentText(), QStringLiteral("Itaú"));
    // The list was read without moving its own cursor.
    EXPECT_EQ(bancos.recNo(), 1);
}

// A form no one sees (a detail form before it opens) shows, when it opens,
// the record the cursor is on then, and again after moves made while it was
// closed; what was typed before it closed is not written into another row.
TEST_F(DbControlsTest, AHiddenFormShowsTheCurrentRecordWhenItOpens)
{
    // This second form shares the data source with the fixture's form, so both depend on one
    // cursor.
    Form detalhe;
    auto *layout = new QVBoxLayout(&detalhe);
    auto *detalheDoc = new DbEdit(&detalhe);
    auto *detalheValor = new DbText(&detalhe);
    auto *detalheBanco = new DbLookupComboBox(&detalhe);
    detalheDoc->setDataSource(&source);
    detalheDoc->setDataField(QStringLiteral("DOC"));
    detalheValor->setDataSource(&source);
    detalheValor->setDataField(QStringLiteral("VALOR"));
    detalheBanco->setDataSource(&source);
    detalheBanco->setDataField(QStringLiteral("BANCO"));
    detalheBanco->setListSource(&bancosSource);
    detalheBanco->setKeyField(QStringLiteral("CODIGO"));
    detalheBanco->setListField(QStringLiteral("NOME"));
    for (QWidget *w : std::initializer_list<QWidget *>{detalheDoc, detalheValor, detalheBanco})
        layout->addWidget(w);
    // The cursor moves while the form is still hidden, so showing it has to bring the controls up
    // to date.
    query.next();
    detalhe.show();
    EXPECT_EQ(detalheDoc->text(), QStringLiteral("TED-2"));
    EXPECT_EQ(detalheValor->text(), QStringLiteral("20,00"));
    EXPECT_EQ(detalheBanco->currentText(), QStringLiteral("Itaú"));

    detalheDoc->setFocus();
    detalheDoc->selectAll();
    QTest::keyClicks(detalheDoc, QStringLiteral("x-1"));
    EXPECT_EQ(query.state(), Query::State::Edit);
    detalhe.hide();
    // The cancel drops the edit while the typed text's control is hidden. The edit and post that
    // follow on row 1 would store X-1 or x-1 there if that text were still pending.
    query.cancel();
    query.first();
    query.edit();
    query.post();
    EXPECT_EQ(database.rows(QStringLiteral("SELECT DOC FROM MOVIMENTO ORDER BY ID")),
              (QStringList{QStringLiteral("CH-1"), QStringLiteral("TED-2")}));
    detalhe.show();
    EXPECT_EQ(detalheDoc->text(), QStringLiteral("CH-1"));
    EXPECT_EQ(detalheValor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(detalheBanco->currentText(), QStringLiteral("Banco do Brasil"));
    // The controls in sight followed all along.
    EXPECT_EQ(doc->text(), QStringLiteral("CH-1"));
}

TEST_F(DbControlsTest, TypingEditsTheRecordAndLeavingWritesTheFieldInUpperCase)
{
    focus(doc);
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("ch-9a"));
    EXPECT_EQ(doc->text(), QStringLiteral("CH-9A"));
    EXPECT_EQ(query.state(), Query::State::Edit);
    // The control already shows CH-9A, but the field keeps CH-1 until the focus leaves.
    EXPECT_EQ(query.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("CH-1"));
    QTest::keyClick(doc, Qt::Key_Tab);
    EXPECT_EQ(query.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("CH-9A"));
    query.post();
    EXPECT_EQ(database.rows(QStringLiteral("SELECT DOC FROM MOVIMENTO WHERE ID = 1")), QStringList{QStringLiteral("CH-9A")});
}

// No Tab is sent here, so post itself has to collect the text from the focused control before it
// writes the row.
TEST_F(DbControlsTest, PostingWritesWhatIsStillBeingTyped)
{
    focus(doc);
    doc->selectAll();
    QTest::keyClicks(doc, QStringLiteral("DOC-77"));
    query.post(); // as a save by shortcut does, the focus still in the edit
    EXPECT_EQ(database.rows(QStringLiteral("SELECT DOC FROM MOVIMENTO WHERE ID = 1")), QStringList{QStringLiteral("DOC-77")});
    EXPECT_EQ(doc->text(), QStringLiteral("DOC-77"));
}

TEST_F(DbControlsTest, DateEditTakesADateInTheMaskAndRefusesAnInvalidOne)
{
    focus(data);
    data->selectAll();
    // Only digits are typed; the mask supplies the slashes, turning 28022025 into 28/02/2025.
    QTest::keyClicks(data, QStringLiteral("28022025"));
    EXPECT_EQ(data->text(), QStringLiteral("28/02/2025"));
    QTest::keyClick(data, Qt::Key_Tab);
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime(), DateTime::fromDate(2025, 2, 28));

    focus(data);
    data->selectAll();
    // 31/02/2025 fits the mask, so it is refused only on leaving: the focus stays, one message
    // appears and the field keeps 28/02/2025.
    QTest::keyClicks(data, QStringLiteral("31022025"));
    QTest::keyClick(data, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), data);
    EXPECT_EQ(services.messages.texts(), QStringList{QStringLiteral("'31/02/2025' não é uma data válida.")});
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATA")).asDateTime(), DateTime::fromDate(2025, 2, 28));
}

TEST_F(DbControlsTest, ChoosingInTheLookupListWritesTheKey)
{
    focus(banco);
    banco->showPopup();
    // The keys go to the popup's view, which handles the list while it is open.
    QTest::keyClick(banco->view(), Qt::Key_Down); // Bradesco follows Banco do Brasil by name
    QTest::keyClick(banco->view(), Qt::Key_Return);
    EXPECT_EQ(banco->currentText(), QStringLiteral("Bradesco"));
    EXPECT_EQ(query.state(), Query::State::Edit);
    // The field receives the key, 237, not the name on display.
    EXPECT_EQ(query.fieldByName(QStringLiteral("BANCO")).value(), Variant(237));
    query.post();
    EXPECT_EQ(database.rows(QStringLiteral("SELECT BANCO FROM MOVIMENTO WHERE ID = 1")), QStringList{QStringLiteral("237")});
}

TEST_F(DbControlsTest, ReadOnlyDatasetRefusesTypingWithABeep)
{
    // The query is reopened without its update object, which makes it read-only. One key then
    // gives exactly one beep, and neither text nor state changes.
    query.close();
    query.setUpdateObject(nullptr);
    query.open();
    focus(doc);
    QTest::keyClicks(doc, QStringLiteral("X"));
    EXPECT_EQ(doc->text(), QStringLiteral("CH-1"));
    EXPECT_EQ(query.state(), Query::State::Browse);
    EXPECT_EQ(services.sound.beeps(), 1);
}

} // namespace
