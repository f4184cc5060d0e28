// What desktop users expect of a list and a date edit: Ctrl+C copies the
// selected rows with the titles, "Exportar CSV…" writes every row as
// spreadsheets here read it, widths a user gives a column survive the
// query's reopening, the title shows an ordering, and the masked date edit
// takes a typed date as before and a date chosen in its calendar.

#include "platform/core/errors.h"
#include "platform/db/datasource.h"
#include "platform/ui/calendarbutton.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/uitestdatabase.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;
using namespace platform::ui;

namespace {

class GridDesktop : public ::testing::Test {
protected:
    GridDesktop()
    {
        // 200 rows: more than one read of the grid, and texts a CSV must quote.
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(20), VALOR NUMBER(15,2));"
            "INSERT INTO MOVIMENTO VALUES (1, 'NF 10;11', 1500.5);"
            "INSERT INTO MOVIMENTO VALUES (2, 'Cheque \"pré\"', -2345678.25);"
            "INSERT INTO MOVIMENTO VALUES (3, 'Depósito', 0);"
            "WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL SELECT I + 1 FROM N WHERE I < 200)"
            " INSERT INTO MOVIMENTO SELECT I, 'DOC-' || I, I FROM N;"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")});
        source.setDataSet(&query);
        grid.setDataSource(&source);
        grid.setReadOnly(true);
        grid.setColumns({
            {.fieldName = QStringLiteral("ID"), .title = QStringLiteral("Código"), .width = 60},
            {.fieldName = QStringLiteral("DOC"), .title = QStringLiteral("Documento"), .width = 120},
            {.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor"), .width = 110,
             .displayFormat = QStringLiteral("###,###,##0.00")},
        });
        grid.resize(400, 200);
        query.open();
        grid.show();
        grid.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
        QCoreApplication::processEvents(); // the view lays itself out and reads its first screen
    }

    ScriptedServices services;
    uitest::TestDatabase database;
    Query query;
    DataSource source;
    DbGrid grid;
    QTemporaryDir dir;
};

TEST_F(GridDesktop, CtrlCCopiesTheSelectedRowsUnderTheTitles)
{
    // The current row alone when nothing else is picked.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(services.clipboard.text(), QStringLiteral("Código\tDocumento\tValor\n1\tNF 10;11\t1.500,50\n"));

    // Two rows picked with Ctrl, in the list's order whatever the order of picking.
    grid.selectionModel()->clearSelection();
    grid.selectionModel()->select(grid.model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grid.selectionModel()->select(grid.model()->index(1, 1), QItemSelectionModel::Select);
    grid.copyAction()->trigger();
    EXPECT_EQ(services.clipboard.text(), QStringLiteral("Código\tDocumento\tValor\n"
                                                        "2\tCheque \"pré\"\t-2.345.678,25\n"
                                                        "3\tDepósito\t0,00\n"));
}

TEST_F(GridDesktop, CsvIsWhatSpreadsheetsHereRead)
{
    const QByteArray csv = grid.csv();
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF" "C\xC3\xB3" "digo;Documento;Valor\r\n"));
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    // The title, every row (not only those read for the screen), and the final line break.
    ASSERT_EQ(lines.size(), 1 + 200 + 1);
    EXPECT_EQ(lines[1], QByteArray("1;\"NF 10;11\";1500,50\r"));
    EXPECT_EQ(lines[2], QString::fromUtf8("2;\"Cheque \"\"pré\"\"\";-2345678,25\r").toUtf8());
    EXPECT_EQ(lines[3], QString::fromUtf8("3;Depósito;0,00\r").toUtf8());
    EXPECT_EQ(lines[200], QByteArray("200;DOC-200;200,00\r"));
    EXPECT_TRUE(lines[201].isEmpty());
}

TEST_F(GridDesktop, ExportCsvFromTheContextMenuAsksWhereAndWritesTheFile)
{
    const QString path = dir.filePath(QStringLiteral("dia.csv"));
    services.modal.onNext([&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        // It proposes a name; the user types the whole path over it and presses Enter.
        auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("lista.csv"));
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    grid.exportCsvAction()->trigger();
    EXPECT_EQ(services.modal.shownCount(), 1);
    EXPECT_EQ(services.messages.texts(), QStringList());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), grid.csv());
    EXPECT_EQ(services.messages.texts(), QStringList());

    // The menu a right click on the list opens offers it.
    QList<QAction *> offered;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            offered = menu->actions();
            menu->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 40), grid.mapToGlobal(QPoint(20, 40)));
    QApplication::sendEvent(grid.viewport(), &click);
    EXPECT_TRUE(offered.contains(grid.exportCsvAction()));
    EXPECT_TRUE(offered.contains(grid.copyAction()));

    // A folder that is not there: the message names the file; nothing is written.
    const QString nowhere = dir.filePath(QStringLiteral("sem/pasta/dia.csv"));
    try {
        grid.exportCsv(nowhere);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + nowhere))
            << e.what();
    }
}

// "Exportar CSV…" proposes the user's documents folder, then the folder
// last written to; a folder gone since is not proposed, nor the program's.
TEST_F(GridDesktop, ExportProposesTheDocumentsFolderThenTheLastOneUsed)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
                     oldDocuments = qgetenv("XDG_DOCUMENTS_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
        oldDocuments.isNull() ? qunsetenv("XDG_DOCUMENTS_DIR") : qputenv("XDG_DOCUMENTS_DIR", oldDocuments);
    });
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    const QString documentos = home.filePath(QStringLiteral("Documents"));
    const QString saida = home.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(documentos));
    ASSERT_TRUE(QDir().mkpath(saida));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documentos);

    // What the dialog proposes; with `path`, the user saves there.
    auto proposto = [&](const QString &path = QString()) {
        QString folder;
        services.modal.onNext([&](QDialog &dialog) {
            auto &files = static_cast<QFileDialog &>(dialog);
            folder = files.directory().absolutePath();
            if (path.isEmpty()) {
                dialog.reject();
                return;
            }
            auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            ASSERT_NE(name, nullptr);
            name->selectAll();
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        grid.exportCsvAction()->trigger();
        return folder;
    };
    EXPECT_EQ(proposto(saida + QStringLiteral("/dia.csv")), documentos);
    EXPECT_TRUE(QFile::exists(saida + QStringLiteral("/dia.csv")));
    EXPECT_EQ(proposto(), saida);
    ASSERT_TRUE(QDir(saida).removeRecursively());
    EXPECT_EQ(proposto(), documentos);
    ASSERT_TRUE(QDir(documentos).removeRecursively());
    EXPECT_EQ(proposto(), QDir(home.path()).absolutePath());
    EXPECT_NE(proposto(), QDir::currentPath());
    EXPECT_EQ(services.messages.texts(), QStringList());
}

TEST_F(GridDesktop, WidthsGivenToColumnsSurviveTheQueryReopening)
{
    grid.horizontalHeader()->resizeSection(1, 210); // as the user drags the title's edge
    grid.setColumnWidths({{QStringLiteral("valor"), 150}});
    query.close();
    query.open();
    EXPECT_EQ(grid.columnWidth(0), 60);
    EXPECT_EQ(grid.columnWidth(1), 210);
    EXPECT_EQ(grid.columnWidth(2), 150);
    const QMap<QString, int> widths{{QStringLiteral("ID"), 60}, {QStringLiteral("DOC"), 210}, {QStringLiteral("VALOR"), 150}};
    EXPECT_EQ(grid.columnWidths(), widths);

    grid.setSortIndicator(2, Qt::DescendingOrder);
    EXPECT_TRUE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 2);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST(CalendarButton, TypingStaysAndTheCalendarWritesTheChosenDay)
{
    QLineEdit edit;
    edit.setInputMask(QStringLiteral("99/99/9999;_"));
    QAction *button = addCalendarButton(&edit);
    QSignalSpy typed(&edit, &QLineEdit::textEdited);
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("31012025"));
    EXPECT_EQ(edit.text(), QStringLiteral("31/01/2025"));
    EXPECT_EQ(button->text(), QStringLiteral("Calendário"));

    // Alt+Down opens it on the edit's date; the user moves a week on and takes the day with Enter.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget *calendar = openCalendar(&edit);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 1, 31));
    typed.clear();
    QWidget *days = calendar->findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("07/02/2025"));
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed[0][0].toString(), QStringLiteral("07/02/2025"));
    EXPECT_EQ(openCalendar(&edit), nullptr);

    // A read-only edit opens none.
    edit.setReadOnly(true);
    button->trigger();
    EXPECT_EQ(openCalendar(&edit), nullptr);
}

} // namespace
