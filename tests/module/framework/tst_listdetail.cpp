// A list form and its detail form together, as a screen of the module uses
// them: "&Novo" and "&Altera" of the list open the detail form modally on
// the list's query, and what is saved there shows in the list's grid.

#include "listform.h"
#include "module/framework/C_DetailGrid2.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/guard.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/screenshot.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QFormLayout>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

// Detail form that edits through the data source it is given, so it keeps no copy of the record:
// what is typed goes to the list's query. The list holds one instance and reopens it for each
// record.
class MovementDetail : public TF_DetailGrid2 {
public:
    explicit MovementDetail(DataSource &source, QWidget *parent)
        : TF_DetailGrid2(parent)
    {
        auto *layout = new QFormLayout(clientArea());
        // The pairs carry the address of each member, so the loop that creates an edit also fills
        // in the member and ties it to its column.
        for (auto [edit, field] : {std::pair{&edtDoc, "DOC"}, {&edtValor, "VALOR"}}) {
            *edit = new DbEdit(clientArea());
            (*edit)->setDataSource(&source);
            (*edit)->setDataField(QString::fromLatin1(field));
            layout->addRow(QString::fromLatin1(field), *edit);
        }
        // Has to follow the loop, as edtDoc holds no valid pointer before it.
        FirstTabField = edtDoc;
    }
    DbEdit *edtDoc, *edtValor;
};

class MovementList : public TestListForm {
public:
    // The base class is built first, so DS_Movimento exists when the detail form takes its
    // address.
    MovementList()
        : TestListForm({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")})
        , detail(DS_Movimento, this)
    {
        // The detail form has no edit for ID, the primary key, so the key is given here. It is
        // fixed: a second new record in the same table would collide with the first.
        Q_Movimento.onNewRecord = [](Query &q) { q.fieldByName(QStringLiteral("ID")).setAsInteger(10); };
        connect(findChild<QToolButton *>(QStringLiteral("B_Novo")), &QToolButton::clicked, this, [this] { guard([&] { detail.NovoRegistro(Q_Movimento); }); });
    }

protected:
    void B_AlteraClick() override
    {
        TestListForm::B_AlteraClick();
        detail.AlteraRegistro(Q_Movimento);
    }

public:
    MovementDetail detail;
};

TEST(ListAndDetailTest, NewAndChangedRecordsReachTheGridAndTheDatabase)
{
    ScriptedServices services;
    uitest::TestDatabase database;
    database.native(QStringLiteral("CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2));"
                                   "INSERT INTO MOVIMENTO VALUES (1, 'A-10', 100);"));
    MovementList list;
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));

    // The script runs while the modal form is open, so it must be queued before the key that opens
    // the form.
    services.modal.onNext([&](QDialog &) {
        QTest::keyClicks(list.detail.edtDoc, QStringLiteral("N-1"));
        QTest::keyClick(list.detail.edtDoc, Qt::Key_Return);
        QTest::keyClicks(list.detail.edtValor, QStringLiteral("55,5"));
        uitest::saveScreenshot(list.detail, "detail-form");
        QTest::keyClick(list.detail.edtValor, Qt::Key_S, Qt::ControlModifier);
    });
    QTest::keyClick(list.DBGrid1, Qt::Key_Insert);
    // Inserted where the cursor stood, as the list's insert does.
    EXPECT_EQ(list.DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("N-1"));
    // The value typed as "55,5" is shown with two decimals in the grid, while the row read from
    // the database below has 55.5.
    EXPECT_EQ(list.DBGrid1->model()->index(0, 2).data().toString(), QStringLiteral("55,50"));
    EXPECT_EQ(list.DBGrid1->model()->rowCount(), 2);
    uitest::saveScreenshot(list, "list-form");
    EXPECT_EQ(database.rows(QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")),
              (QStringList{"1|A-10|100", "10|N-1|55.5"}));

    // Without the right to change, "&Visualiza" opens the record to look at only.
    database.setPermissions(0, 1, 0);
    // Shown again after the permissions change, before the button's caption is checked.
    list.hide();
    list.show();
    ASSERT_EQ(list.button("B_Altera")->text(), QStringLiteral("&Visualiza"));
    // Starts as true so that the check below also fails if the script never ran.
    bool canSave = true;
    services.modal.onNext([&](QDialog &dialog) {
        canSave = dialog.findChild<QToolButton *>(QStringLiteral("B_Grava"))->isEnabled();
        QTest::keyClick(list.detail.edtValor, Qt::Key_Escape);
    });
    list.button("B_Altera")->click();
    EXPECT_FALSE(canSave);
    // One form for each of the two scripts.
    EXPECT_EQ(services.modal.shownCount(), 2);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_TRUE(services.messages.shown().isEmpty());
}

} // namespace
