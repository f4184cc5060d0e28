// The record state machine: states, event order, handlers that abandon an
// operation, and changes written at once through the update object.

#include "platform/db/updatesql.h"
#include "testdatabase.h"

using namespace testdb;

namespace {

// Public, as the tables of cases below drive it from outside.
class EditingTest : public DatabaseTest {
public:
    // Caching is left off, so a posted change goes straight to the table through the update
    // object; tests that want the cache turn it on. The primary key is there to make a repeated ID
    // fail.
    void SetUp() override
    {
        native(db, QStringLiteral("create table CONTA (ID number(9) primary key, NOME varchar2(40));"
                                  "insert into CONTA values (1, 'Ana'), (2, 'Bia'), (3, 'Caio');"));
        update.setInsertSql({QStringLiteral("insert into CONTA (ID, NOME) values (:ID, :NOME)")});
        // OLD_ID carries the key as it was read. When ID 1 is changed to 10, the statement still
        // looks for 1 and finds the row.
        update.setModifySql({QStringLiteral("update CONTA set ID = :ID, NOME = :NOME where ID = :OLD_ID")});
        update.setDeleteSql({QStringLiteral("delete from CONTA where ID = :OLD_ID")});
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select ID, NOME from CONTA order by ID")});
        q.setUpdateObject(&update);
    }

    QString nome() const { return q.fieldByName(QStringLiteral("NOME")).asString(); }
    // Works only while the query is in Edit or Insert; otherwise the assignment throws.
    void setNome(const QString &value) { q.fieldByName(QStringLiteral("NOME")).setAsString(value); }
    // Reads the table by a separate select, not through q, so changes still waiting in the cache
    // don't show. Each row comes as one text, such as "1|Ana".
    QStringList stored() { return rows(db, QStringLiteral("select ID, NOME from CONTA order by ID")); }

    // Puts a logging handler into each event slot of the table below, replacing whatever handler
    // was there. A test that needs its own handler for one of these events has to set it
    // afterwards.
    void logEvents()
    {
        const std::pair<Query::Event Query::*, const char *> events[] = {
            {&Query::beforeOpen, "beforeOpen"},     {&Query::afterOpen, "afterOpen"},
            {&Query::beforeClose, "beforeClose"},   {&Query::afterClose, "afterClose"},
            {&Query::beforeInsert, "beforeInsert"}, {&Query::afterInsert, "afterInsert"},
            {&Query::onNewRecord, "onNewRecord"},   {&Query::beforeEdit, "beforeEdit"},
            {&Query::afterEdit, "afterEdit"},       {&Query::beforePost, "beforePost"},
            {&Query::afterPost, "afterPost"},       {&Query::beforeCancel, "beforeCancel"},
            {&Query::afterCancel, "afterCancel"},   {&Query::beforeDelete, "beforeDelete"},
            {&Query::afterDelete, "afterDelete"},   {&Query::beforeScroll, "beforeScroll"},
            {&Query::afterScroll, "afterScroll"},
        };
        for (const auto &[event, name] : events)
            q.*event = [this, name = QString::fromLatin1(name)](Query &) { log << name; };
    }

    UpdateSql update;
    Query q;
    QStringList log;
};

QStringList split(const char *names)
{
    // Skipping empty parts makes an empty text an empty list, and lets the long sequences be
    // pasted from several literals with a space at each joint.
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST_F(EditingTest, EventsFireInTheOrderOfTheOriginal)
{
    struct Case {
        const char *name;
        // The operation gets the fixture as an argument because these lambdas capture nothing.
        std::function<void(EditingTest &)> act;
        const char *events;
    };
    // Leaving an untouched insert with first() takes two steps: the cancel, with a scroll pair of
    // its own, and then the move with another. A changed record is posted instead, and the post
    // adds no scroll. Cancelling the cache during an insert puts beforeScroll ahead of
    // beforeCancel, while a plain cancel has them the other way round.
    const Case cases[] = {
        {"open", [](EditingTest &t) { t.q.reopen(); }, "beforeClose afterClose beforeOpen afterOpen afterScroll"},
        {"insert", [](EditingTest &t) { t.q.insert(); },
         "beforeInsert beforeScroll onNewRecord afterInsert afterScroll"},
        {"append", [](EditingTest &t) { t.q.append(); },
         "beforeInsert beforeScroll onNewRecord afterInsert afterScroll"},
        {"edit and post", [](EditingTest &t) { t.q.edit(); t.setNome(QStringLiteral("X")); t.q.post(); },
         "beforeEdit afterEdit beforePost afterPost"},
        {"edit and cancel", [](EditingTest &t) { t.q.edit(); t.q.cancel(); },
         "beforeEdit afterEdit beforeCancel afterCancel"},
        {"delete", [](EditingTest &t) { t.q.deleteRecord(); }, "beforeDelete beforeScroll afterDelete afterScroll"},
        {"next", [](EditingTest &t) { t.q.next(); }, "beforeScroll afterScroll"},
        {"changed record left", [](EditingTest &t) { t.q.edit(); t.setNome(QStringLiteral("X")); t.q.next(); },
         "beforeEdit afterEdit beforePost afterPost beforeScroll afterScroll"},
        {"untouched new record left", [](EditingTest &t) { t.q.insert(); t.q.first(); },
         "beforeInsert beforeScroll onNewRecord afterInsert afterScroll "
         "beforeCancel beforeScroll afterCancel afterScroll beforeScroll afterScroll"},
        // Back on the row the insert stood before: a move, as in the original.
        {"insert and cancel", [](EditingTest &t) { t.q.insert(); t.q.cancel(); },
         "beforeInsert beforeScroll onNewRecord afterInsert afterScroll "
         "beforeCancel beforeScroll afterCancel afterScroll"},
        {"insert and cancel the cache", [](EditingTest &t) { t.q.insert(); t.q.cancelUpdates(); },
         "beforeInsert beforeScroll onNewRecord afterInsert afterScroll "
         "beforeScroll beforeCancel afterCancel afterScroll"},
        {"edit, post and cancel the cache", [](EditingTest &t) { t.q.edit(); t.setNome(QStringLiteral("X")); t.q.post(); t.q.cancelUpdates(); },
         "beforeEdit afterEdit beforePost afterPost beforeScroll afterScroll"},
        {"close", [](EditingTest &t) { t.q.close(); }, "beforeClose afterClose"},
    };
    // With the cache on, the posts and the delete never reach the table, so each case finds the
    // same three rows after reopening.
    q.setCachedUpdates(true);
    logEvents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        q.close();
        q.open();
        // Cleared after the reopening, whose own events would otherwise stand in front of those of
        // the case.
        log.clear();
        c.act(*this);
        EXPECT_EQ(log, split(c.events));
    }
}

TEST_F(EditingTest, StatesFollowTheOperations)
{
    q.setCachedUpdates(true);
    EXPECT_EQ(q.state(), Query::State::Inactive);
    q.open();
    EXPECT_EQ(q.state(), Query::State::Browse);
    q.edit();
    EXPECT_EQ(q.state(), Query::State::Edit);
    // A post with nothing changed is accepted and ends the edit all the same.
    q.post();
    EXPECT_EQ(q.state(), Query::State::Browse);
    q.insert();
    EXPECT_EQ(q.state(), Query::State::Insert);
    q.cancel();
    EXPECT_EQ(q.state(), Query::State::Browse);
    // The cancelled insert leaves no row behind.
    EXPECT_EQ(q.recordCount(), 3);

    // Editing an empty dataset inserts.
    q.setSql({QStringLiteral("select ID, NOME from CONTA where ID < 0")});
    // No ID is below 0, so the result is empty and there is no record that edit() could change.
    q.open();
    q.edit();
    EXPECT_EQ(q.state(), Query::State::Insert);
}

TEST_F(EditingTest, FieldsChangeOnlyWhileEditing)
{
    q.setCachedUpdates(true);
    q.open();
    try {
        setNome(QStringLiteral("X"));
        // Reached only if the assignment went through. FAIL() returns from the test and throws
        // nothing, so the handler below can't swallow it.
        FAIL();
    } catch (const platform::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Dataset não está em modo de edição ou inserção"));
    }
    EXPECT_EQ(nome(), QStringLiteral("Ana"));
}

TEST_F(EditingTest, WithoutUpdateObjectOrCacheTheQueryIsReadOnly)
{
    // The cache is off as well, so a change would have nowhere to go: neither a buffer to wait in
    // nor statements to write it.
    q.setUpdateObject(nullptr);
    q.open();
    for (auto operation : {&Query::edit, &Query::insert, &Query::deleteRecord}) {
        try {
            (q.*operation)();
            ADD_FAILURE() << "modified a read-only query";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não é possível modificar uma consulta somente leitura"));
        }
        // The refusal comes before any change of state, so the next operation of the list starts
        // from Browse again.
        EXPECT_EQ(q.state(), Query::State::Browse);
    }
}

TEST_F(EditingTest, AHandlerThatThrowsLeavesStateAndDataAsTheyWere)
{
    // One event whose handler throws, the operation that sets it off, and the state, name and
    // record number that must hold afterwards.
    struct Case {
        const char *name;
        Query::Event Query::*event;
        std::function<void(EditingTest &)> operation;
        Query::State state;
        const char *nome;
        int recNo;
    };
    const auto editAndPost = [](EditingTest &t) { t.q.edit(); t.setNome(QStringLiteral("Beatriz")); t.q.post(); };
    const auto editAndCancel = [](EditingTest &t) { t.q.edit(); t.setNome(QStringLiteral("Beatriz")); t.q.cancel(); };
    const auto insert = [](EditingTest &t) { t.q.insert(); };
    const auto edit = [](EditingTest &t) { t.q.edit(); };
    const auto remove = [](EditingTest &t) { t.q.deleteRecord(); };
    const auto next = [](EditingTest &t) { t.q.next(); };
    // A failed post or cancel leaves the edit open with the typed "Beatriz", even when the
    // after-event threw. The other operations are taken back whole: when afterScroll throws,
    // next() has already gone from record 2 to 3, and the query must stand on 2 again.
    const Case cases[] = {
        {"beforePost", &Query::beforePost, editAndPost, Query::State::Edit, "Beatriz", 2},
        {"afterPost", &Query::afterPost, editAndPost, Query::State::Edit, "Beatriz", 2},
        {"beforeCancel", &Query::beforeCancel, editAndCancel, Query::State::Edit, "Beatriz", 2},
        {"afterCancel", &Query::afterCancel, editAndCancel, Query::State::Edit, "Beatriz", 2},
        {"beforeInsert", &Query::beforeInsert, insert, Query::State::Browse, "Bia", 2},
        {"onNewRecord", &Query::onNewRecord, insert, Query::State::Browse, "Bia", 2},
        {"afterInsert", &Query::afterInsert, insert, Query::State::Browse, "Bia", 2},
        {"beforeEdit", &Query::beforeEdit, edit, Query::State::Browse, "Bia", 2},
        {"afterEdit", &Query::afterEdit, edit, Query::State::Browse, "Bia", 2},
        {"beforeDelete", &Query::beforeDelete, remove, Query::State::Browse, "Bia", 2},
        {"afterDelete", &Query::afterDelete, remove, Query::State::Browse, "Bia", 2},
        {"beforeScroll", &Query::beforeScroll, next, Query::State::Browse, "Bia", 2},
        {"afterScroll", &Query::afterScroll, next, Query::State::Browse, "Bia", 2},
    };
    // Both ways of keeping changes have to give the same outcome, so the thirteen cases run twice.
    for (const bool cached : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (cached ? " cached" : " written through"));
            q.close();
            q.setCachedUpdates(cached);
            q.open();
            // The case starts on the second row, so a position wrongly put back to the first one
            // would show as "Ana" and record 1.
            q.next();
            // Started for the passes that write through: their statements reach the table inside
            // this transaction and can be undone below.
            db.startTransaction();
            // The silent abort and ordinary errors alike.
            const bool silent = QByteArray(c.name).startsWith("before");
            q.*c.event = [silent](Query &) {
                if (silent)
                    platform::abortSilently();
                throw platform::Error(QStringLiteral("falhou"));
            };
            try {
                c.operation(*this);
                ADD_FAILURE() << "the operation went through";
            } catch (const platform::Abort &) {
                EXPECT_EQ(silent, true);
            } catch (const platform::Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("falhou"));
            }
            // Removed before anything else is called, or the cancel() below would meet the same
            // handler again in the two cancel cases.
            q.*c.event = nullptr;

            EXPECT_EQ(q.state(), c.state);
            EXPECT_EQ(nome(), QString::fromUtf8(c.nome));
            EXPECT_EQ(q.recNo(), c.recNo);
            // A refused insert must not leave its new row, and a refused delete must bring its row
            // back.
            EXPECT_EQ(q.recordCount(), 3);
            EXPECT_EQ(q.updatesPending(), false);
            // Ends the edit that the post and cancel cases leave open, so that the next pass can
            // close the query from Browse.
            q.cancel();
            // An after-handler without cache runs once the row is written;
            // the caller's rollback takes that back.
            db.rollback();
            EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|Ana"), QStringLiteral("2|Bia"), QStringLiteral("3|Caio")}));
        }
    }
}

TEST_F(EditingTest, AFailingOpenHandlerLeavesTheQueryClosed)
{
    q.afterOpen = [](Query &) { platform::abortSilently(); };
    EXPECT_THROW(q.open(), platform::Abort);
    EXPECT_EQ(q.state(), Query::State::Inactive);
    // The first handler has to go, or the second open() would fail like the first.
    q.afterOpen = nullptr;
    q.beforeClose = [](Query &) { platform::abortSilently(); };
    q.open();
    EXPECT_THROW(q.close(), platform::Abort);
    // A refused close leaves the query open and usable, the mirror of a refused open.
    EXPECT_EQ(q.state(), Query::State::Browse);
}

TEST_F(EditingTest, MovingOnPostsAChangedRecordAndDropsAnUntouchedNewOne)
{
    q.setCachedUpdates(true);
    // The default set here doesn't count as a change by the user: a record holding nothing but
    // "padrão" is still dropped when left.
    q.onNewRecord = [this](Query &) { setNome(QStringLiteral("padrão")); };
    q.open();
    q.insert();
    EXPECT_EQ(nome(), QStringLiteral("padrão"));
    q.next();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.updatesPending(), false);

    q.insert();
    // One value assigned after the insert is enough for last() to post the record, which makes the
    // fourth row and a pending update.
    q.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    q.last();
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.updatesPending(), true);
}

TEST_F(EditingTest, WithoutCacheChangesAreWrittenAtOnce)
{
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("ID")).setAsInteger(4);
    setNome(QStringLiteral("Davi"));
    q.post();
    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(stored().last(), QStringLiteral("4|Davi"));

    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("ID")).setAsInteger(10); // found by its old key
    q.post();
    // The result keeps the order in which it was read, so after Ana, now 10, comes Bia. Deleting
    // her leaves the query on the row that follows, Caio.
    q.next();
    q.deleteRecord();
    EXPECT_EQ(nome(), QStringLiteral("Caio"));
    // The table is sorted by ID when read back, so Ana has moved from first to last.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("3|Caio"), QStringLiteral("4|Davi"), QStringLiteral("10|Ana")}));
}

TEST_F(EditingTest, AFailedWriteKeepsTheRecordBeingEdited)
{
    q.open();
    q.insert();
    // The key 2 already belongs to Bia, so the insert statement is refused by the database.
    q.fieldByName(QStringLiteral("ID")).setAsInteger(2);
    setNome(QStringLiteral("Repetido"));
    try {
        q.post();
        FAIL() << "a duplicate key was written";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::UniqueKey);
    }
    // The query stays in Insert with the typed values, so the caller can correct the key alone and
    // post again; NOME is not assigned a second time.
    EXPECT_EQ(q.state(), Query::State::Insert);
    EXPECT_EQ(nome(), QStringLiteral("Repetido"));

    q.fieldByName(QStringLiteral("ID")).setAsInteger(5);
    q.post();
    EXPECT_EQ(stored().last(), QStringLiteral("5|Repetido"));
}
