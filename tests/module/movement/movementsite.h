#pragma once
// The bank-movement screen on a fresh copy of a demo database, as after
// DBSync: the host's connection taken over by the data module and the
// lookup dialog made. Helpers drive the screen as a user would and read
// what it shows and what landed in the database.

#include "erp/db/reference_data.h"
#include "erp/host/hostconnection.h"
#include "module/data/U_Datamodule_Library.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "platform/ui/scriptedservices.h"
#include "tests/erp/db/erp_fixture.h"
#include "tests/erp/host/demosite.h"

#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orbek;

namespace platform::ui {
void PrintTo(const ShownMessage &message, std::ostream *os);
}

namespace movementtest {

// What a lookup dialog lists in one column of its grid.
QStringList dialogColumn(QDialog &dialog, int column);

// The engine the screen tests run on: with the argument
// --orbek-engine=postgresql (or ORBEK_TEST_ENGINE=postgresql) each test's copy
// of the demo is a database of its own on the test server
// (tests/platform/db/pgserver.h), else a file.
bool onPostgres();

// Day numbers of the demo's dates.
platform::DateTime day(int year, int month, int dayOfMonth);
// "1.234,56" and "-1.234,56", as the balance panel shows cents.
QString money(std::int64_t cents);

class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new copy of the demo of that chart, the host's connection on it for
    // the user and company, and the data module holding it.
    void open(erp::db::Chart chart, int company = 1, const QString &user = hosttest::kUser);
    // Creates and shows the screen, as the entry point does.
    TF_Movimento_Bancario_Novo &showScreen();
    TF_Movimento_Bancario_Novo &tela() { return *screen; }

    // What people do.
    void focus(QWidget *widget);
    // Types the number into the account edit (replacing its text) and, when
    // `leave`, leaves it with Tab.
    void typeAccount(const QString &numero, bool leave = true);
    void leaveAccount();
    // 123456 is the number of accounts 1 and 3 of company 1: the lookup
    // dialog opens on both, and account 1 is chosen.
    void chooseAccount1();
    // Types "dd/mm/yyyy" into the date edit and leaves it with Tab.
    void typeDate(const QString &date);
    // Picks the company in the drop-down list and closes it.
    void chooseCompany(int codigo);
    void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // What people see.
    QStringList figures() const;      // the six balance figures, top to bottom
    QStringList accountLabels() const; // name, bank code and name, agency code and name
    QStringList gridColumn(const QString &title) const;
    int gridRowCount() const;
    bool enabled(const char *objectName) const; // a toolbar button or menu item
    QStringList messages() const { return services.messages.texts(); }
    // Moves the grid's current row to the movement with this key.
    void selectMovement(std::int64_t key);
    // Shows account 45678 on its day with the most movements, the screen
    // sized as the documentation's pictures show it.
    void showBusiestDay();

    // Where the copy of the demo is: its file, or its connection string on
    // the test server; another clerk's connection opens it (ErpConnection).
    QString target() const;

    // The database, on the module's own connection.
    platform::db::Database &db() { return host->database(); }
    QStringList rows(const QString &sql, const hosttest::Params &params = {});
    qint64 exec(const QString &sql, const hosttest::Params &params = {});
    // What only the ERP's own routines write (accounting inconsistencies,
    // daily totals): on PostgreSQL through the tables' owner, since the
    // module's login may not.
    qint64 execAsOwner(const QString &sql, const hosttest::Params &params = {});
    platform::Variant value(const QString &sql, const hosttest::Params &params = {});

    platform::ui::ScriptedServices services;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<erp::db::testing::ErpDatabase> server; // on PostgreSQL
    std::unique_ptr<erp::host::HostConnection> host;
    std::unique_ptr<TDataModule_Library> dataModule;
    std::unique_ptr<TF_Movimento_Bancario_Novo> screen;

private:
    static QString master(erp::db::Chart chart);
    static hosttest::DemoSite *site;
};

} // namespace movementtest
