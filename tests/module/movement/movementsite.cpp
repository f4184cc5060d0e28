/*
 * Sets up and drives the bank movement screen for its tests. Each test gets its own database, from
 * which open() builds a chain of host connection, data module and lookup dialog; showScreen() then
 * puts the screen on top. The helpers that type, choose or read need that screen to exist, and
 * those that type go through focus() so that keys reach the right control. What the screen shows
 * is read back as text, while rows(), exec() and value() go to the database directly. Only the
 * demo site is shared between tests, and it serves as a master to copy from.
 */
#include "tests/module/movement/movementsite.h"

#include "erp/db/demo.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbtext.h"
#include "tests/platform/db/pgserver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace orbek;

namespace platform::ui {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// ShownMessage; elsewhere a failed comparison would not use it.
void PrintTo(const ShownMessage &message, std::ostream *os)
{
    *os << '"' << message.text.toStdString() << "\" (type " << int(message.type) << ')';
}
} // namespace platform::ui

namespace movementtest {

// Owned by the suite: created before its first test, deleted and set back to null after its last.
hosttest::DemoSite *ScreenTest::site = nullptr;

// The dialog must contain a grid named DBGrid1. Only rows already loaded are read; unlike
// gridColumn(), this fetches no more.
QStringList dialogColumn(QDialog &dialog, int column)
{
    auto *grid = dialog.findChild<platform::ui::DbGrid *>(QStringLiteral("DBGrid1"));
    QStringList shown;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        shown << grid->model()->index(r, column).data().toString();
    return shown;
}

platform::DateTime day(int year, int month, int dayOfMonth)
{
    return platform::DateTime::fromDate(year, month, dayOfMonth);
}

// Formats cents the way the screen shows amounts: -123456789 becomes -1.234.567,89 and 5 becomes
// 0,05.
QString money(std::int64_t cents)
{
    // The sign is kept apart because whole units can lose it: -5 / 100 is 0, and -0,05 would come
    // out as 0,05.
    const bool negative = cents < 0;
    std::int64_t units = (negative ? -cents : cents) / 100;
    QString digits = QString::number(units);
    // Works from the right, so a dot already inserted does not shift the places still to come:
    // 1234567 becomes 1234.567 and then 1.234.567.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',')
        + QStringLiteral("%1").arg((negative ? -cents : cents) % 100, 2, 10, QLatin1Char('0'));
}

// Either the command-line argument or the environment variable is enough; only the variable
// ignores case.
bool onPostgres()
{
    return QCoreApplication::arguments().contains(QLatin1String("--orbek-engine=postgresql"))
           || qEnvironmentVariable("ORBEK_TEST_ENGINE").compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

void ScreenTest::SetUp()
{
    if (onPostgres())
        ORBEK_REQUIRE_PG();
    // open() first drops whatever is set up, so a test may call it again with another chart,
    // company or user.
    open(erp::db::Chart::Separate);
}

void ScreenTest::SetUpTestSuite()
{
    site = new hosttest::DemoSite;
}

void ScreenTest::TearDownTestSuite()
{
    delete site;
    site = nullptr;
}

QString ScreenTest::master(erp::db::Chart chart)
{
    if (chart == erp::db::Chart::Separate)
        return site->databasePath();
    const QString unified = site->dir() + QStringLiteral("/unified.db");
    // Written on first demand and then reused by later tests, which work on copies of it.
    if (!QFile::exists(unified))
        erp::db::writeDemo(unified, chart, hosttest::kRolePassword);
    return unified;
}

// Takes everything down from the screen to the server, then builds it up the other way, because
// each part uses the one below it. A failed ASSERT leaves only this method, not the test that
// called it.
void ScreenTest::open(erp::db::Chart chart, int company, const QString &user)
{
    screen.reset();
    delete F_PesquisaGlobal5;
    // The dialog is a global raw pointer owned here; null keeps a later delete harmless if the
    // setup stops halfway.
    F_PesquisaGlobal5 = nullptr;
    dataModule.reset();
    host.reset();
    server.reset();
    // Replacing the directory also removes the previous copy, which is why the connection to it is
    // closed above.
    dir = std::make_unique<QTemporaryDir>();
    if (onPostgres()) {
        server = std::make_unique<erp::db::testing::ErpDatabase>(erp::db::testing::Engine::PostgreSQL,
                                                                 erp::db::testing::Content::Demo, chart);
        host = std::make_unique<erp::host::HostConnection>(server->target(), user, company);
        dataModule = std::make_unique<TDataModule_Library>();
        // The data module works on the host's connection, so the host has to outlive it.
        dataModule->AssumeConexaoDoHost(host->handle());
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        return;
    }
    const QString from = master(chart);
    const QString copy = dir->filePath(QStringLiteral("demo.db"));
    ASSERT_TRUE(QFile::copy(from, copy));
    // The companion file is copied when there is one, under the name that matches the copied
    // database.
    if (QFile::exists(from + QStringLiteral(".seq"))) {
        ASSERT_TRUE(QFile::copy(from + QStringLiteral(".seq"), copy + QStringLiteral(".seq")));
    }
    host = std::make_unique<erp::host::HostConnection>(copy, user, company);
    dataModule = std::make_unique<TDataModule_Library>();
    dataModule->AssumeConexaoDoHost(host->handle());
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
}

void ScreenTest::TearDown()
{
    screen.reset();
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
    dataModule.reset();
    host.reset();
    server.reset();
}

TF_Movimento_Bancario_Novo &ScreenTest::showScreen()
{
    // Dropped first, since the assignment below would otherwise build the new screen while the old
    // one still exists.
    screen.reset();
    screen = std::make_unique<TF_Movimento_Bancario_Novo>();
    screen->show();
    screen->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    return *screen;
}

void ScreenTest::focus(QWidget *widget)
{
    // A modal dialog that came and went leaves no window active.
    if (!widget->window()->isActiveWindow()) {
        widget->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
    }
    widget->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != widget) {
        // The window may only now learn it is active again, after a popup.
        widget->window()->activateWindow();
        QTest::qWait(20);
        widget->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Keys sent to a control without focus would test something else, so this fails if the second
    // attempt did not help either.
    ASSERT_EQ(QApplication::focusWidget(), widget);
}

void ScreenTest::typeAccount(const QString &numero, bool leave)
{
    focus(screen->Edit2);
    screen->Edit2->selectAll();
    // Typing an empty text sends no key at all, so the selected number has to be deleted
    // explicitly.
    if (numero.isEmpty())
        QTest::keyClick(screen->Edit2, Qt::Key_Delete);
    else
        QTest::keyClicks(screen->Edit2, numero);
    if (leave)
        leaveAccount();
}

void ScreenTest::chooseAccount1()
{
    // Queued before the number is typed, because the dialog comes up as soon as the field is left.
    // The account is picked by its name in column 1, so its place in the list does not matter.
    services.modal.onNext([](QDialog &dialog) {
        auto *grid = dialog.findChild<platform::ui::DbGrid *>(QStringLiteral("DBGrid1"));
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            if (grid->model()->index(r, 1).data().toString() == QLatin1String("BB Conta Movimento"))
                grid->setCurrentIndex(grid->model()->index(r, 0));
        }
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    typeAccount(QStringLiteral("123456"));
}

void ScreenTest::leaveAccount()
{
    // Takes the focus only if it is elsewhere, to avoid extra focus events.
    if (QApplication::focusWidget() != screen->Edit2)
        focus(screen->Edit2);
    QTest::keyClick(screen->Edit2, Qt::Key_Tab);
}

void ScreenTest::typeDate(const QString &date)
{
    focus(screen->DateEdit1);
    screen->DateEdit1->selectAll();
    QTest::keyClick(screen->DateEdit1, Qt::Key_Delete);
    screen->DateEdit1->home(false);
    // Only the digits are typed, from the left end of the emptied field. remove() changes its
    // string, hence the copy.
    QTest::keyClicks(screen->DateEdit1, QString(date).remove(QLatin1Char('/')));
    QTest::keyClick(screen->DateEdit1, Qt::Key_Tab);
}

void ScreenTest::chooseCompany(int codigo)
{
    platform::ui::DbLookupComboBox *combo = screen->DBLookupComboBox1;
    focus(combo);
    combo->showPopup();
    // The list shows "(01) RAZAO", with the code in two digits.
    const QString code = QStringLiteral("%1) ").arg(codigo, 2, 10, QLatin1Char('0'));
    // Company 1 is looked up as "01) ", which matches "(01) RAZAO"; the first match wins and -1
    // means not offered.
    int row = -1;
    for (int i = 0; i < combo->count() && row < 0; ++i) {
        if (combo->itemText(i).contains(code))
            row = i;
    }
    ASSERT_GE(row, 0) << "company " << codigo << " not offered";
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    // Gives events that follow the closing of the list time to run before the test goes on.
    QTest::qWait(50);
}

void ScreenTest::pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers)
{
    if (QApplication::focusWidget() != widget)
        focus(widget);
    QTest::keyClick(widget, Qt::Key(key), modifiers);
}

QStringList ScreenTest::figures() const
{
    QStringList shown;
    for (const char *name : {"DBText1", "DBText2", "DBText3", "DBText4", "DBText5", "DBText6"})
        shown << screen->findChild<platform::ui::DbText *>(QString::fromLatin1(name))->text();
    return shown;
}

QStringList ScreenTest::accountLabels() const
{
    return {screen->Label14->text(), screen->Label3->text(), screen->Label11->text(), screen->Label4->text(),
            screen->Label12->text()};
}

QStringList ScreenTest::gridColumn(const QString &title) const
{
    QAbstractItemModel *model = screen->DBGrid1->model();
    // Loads the remaining rows first, as rowCount() knows only those fetched so far.
    while (model->canFetchMore({}))
        model->fetchMore({});
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            column = c;
    }
    // An unknown title is recorded as a failure, but the method still returns.
    EXPECT_GE(column, 0) << title.toStdString();
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->index(r, column).data(Qt::DisplayRole).toString();
    return shown;
}

int ScreenTest::gridRowCount() const
{
    QAbstractItemModel *model = screen->DBGrid1->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    return model->rowCount();
}

// Looks for a button of that name and then for an action. If there is neither, the test fails, so
// that a misspelt name cannot pass as a disabled control.
bool ScreenTest::enabled(const char *objectName) const
{
    const QString name = QString::fromLatin1(objectName);
    if (auto *button = screen->findChild<QToolButton *>(name))
        return button->isEnabled();
    if (auto *action = screen->findChild<QAction *>(name))
        return action->isEnabled();
    ADD_FAILURE() << "no control " << objectName;
    return false;
}

void ScreenTest::selectMovement(std::int64_t key)
{
    ASSERT_TRUE(screen->Q_Movimento_Bancario.locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), platform::Variant(key)))
        << "movement " << key << " not listed";
}

void ScreenTest::showBusiestDay()
{
    // Days with equally many movements are ordered by date, so the choice is the same on every
    // run. The key 2 here and the number typed below must mean the same account.
    const QStringList busiest = rows(QStringLiteral("SELECT DATA FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                    "SEQUENCIAL_CONTA_CORRENTE = 2 GROUP BY DATA ORDER BY COUNT(*) DESC, DATA"));
    ASSERT_FALSE(busiest.isEmpty());
    showScreen();
    typeAccount(QStringLiteral("45678"));
    typeDate(busiest.first());
}

QString ScreenTest::target() const
{
    return server ? server->target() : dir->filePath(QStringLiteral("demo.db"));
}

QStringList ScreenTest::rows(const QString &sql, const hosttest::Params &params)
{
    return hosttest::rows(db(), sql, params);
}

qint64 ScreenTest::exec(const QString &sql, const hosttest::Params &params)
{
    return hosttest::exec(db(), sql, params);
}

// On PostgreSQL this opens a separate connection as orbek for statements the test's own user may
// not run; on the file database the plain exec() does.
qint64 ScreenTest::execAsOwner(const QString &sql, const hosttest::Params &params)
{
    if (!server || server->engine() != erp::db::testing::Engine::PostgreSQL)
        return exec(sql, params);
    erp::db::testing::ErpConnection owner(server->target(), QStringLiteral("orbek"));
    return owner.exec(sql, params);
}

// Returns the first field of the first row, or an empty Variant if there is no row. A null in the
// database can therefore look the same as no row.
platform::Variant ScreenTest::value(const QString &sql, const hosttest::Params &params)
{
    platform::db::Query query;
    query.setDatabaseName(db().databaseName());
    query.setSql({sql});
    for (const auto &[name, v] : params)
        query.paramByName(name).setValue(v);
    query.open();
    return query.isEmpty() ? platform::Variant() : query.field(0).value();
}

} // namespace movementtest
