/*
 * Wires a query, its write-back statements, a data source and a grid together in one constructor,
 * so that a test gets a working list from nothing more than a SELECT text. Rows go from the query
 * through the data source to the grid, and posted edits wait in the query's cache until applied
 * with the statements held by the update object. The members are public, so tests read the query,
 * the grid and the click counter directly.
 */
#pragma once
// A small list form over the test table MOVIMENTO, as a screen of the
// module derives one from TF_EntryGrid2: its grid in the client area, its
// query with cached updates, and "&Novo" bound to a handler of its own.

#include "module/framework/C_EntryGrid2.h"
#include "platform/db/datasource.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbgrid.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace orbek;

class TestListForm : public TF_EntryGrid2 {
public:
    explicit TestListForm(const QStringList &sql)
    {
        setWindowTitle(QStringLiteral("Movimentos"));
        update.setInsertSql({QStringLiteral("INSERT INTO MOVIMENTO (ID, DOC, VALOR) VALUES (:ID, :DOC, :VALOR)")});
        // OLD_ID carries the key as it was read: a row whose ID is edited from 2 to 5 is still
        // found by 2.
        update.setModifySql({QStringLiteral("UPDATE MOVIMENTO SET ID = :ID, DOC = :DOC, VALOR = :VALOR WHERE ID = :OLD_ID")});
        update.setDeleteSql({QStringLiteral("DELETE FROM MOVIMENTO WHERE ID = :OLD_ID")});
        Q_Movimento.setDatabaseName(QStringLiteral("Data_Base"));
        Q_Movimento.setSql(sql);
        Q_Movimento.setCachedUpdates(true);
        Q_Movimento.setUpdateObject(&update);
        DS_Movimento.setDataSet(&Q_Movimento);

        DBGrid1 = new platform::ui::DbGrid(clientArea());
        DBGrid1->setDataSource(&DS_Movimento);
        DBGrid1->setColumns({
            {.fieldName = QStringLiteral("ID"), .title = QStringLiteral("Código"), .width = 60},
            {.fieldName = QStringLiteral("DOC"), .title = QStringLiteral("Documento"), .width = 100},
            {.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor"), .width = 100,
             .displayFormat = QStringLiteral("###,###,##0.00")},
        });
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(DBGrid1);
        bindTitleClick(DBGrid1);
        // The lookup by name needs the button to exist already, which holds because the base
        // constructor has run.
        connect(findChild<QToolButton *>(QStringLiteral("B_Novo")), &QToolButton::clicked, this, [this] { ++novoClicks; });
        setMainTable(&Q_Movimento);
        Grid = DBGrid1;
        resize(480, 360);
    }

    QToolButton *button(const char *name) { return findChild<QToolButton *>(QString::fromLatin1(name)); }
    QAction *item(const char *name) { return findChild<QAction *>(QString::fromLatin1(name)); }

    // Declared before the query that points to it, so it is destroyed after it.
    platform::db::UpdateSql update;
    platform::db::Query Q_Movimento;
    platform::db::DataSource DS_Movimento;
    platform::ui::DbGrid *DBGrid1;
    int novoClicks = 0;
};
