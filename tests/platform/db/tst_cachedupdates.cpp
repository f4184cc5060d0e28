// Cached updates: what applyUpdates writes, what a failure leaves behind,
// and the module's save protocol around them.

#include "platform/db/transaction.h"
#include "platform/db/updatesql.h"
#include "testdatabase.h"

using namespace testdb;

namespace {

// Each test starts from three stored rows and an open query over them, whose edits stay in its
// cache until applyUpdates sends them through the statements of the update object. Two views are
// compared: stored() reads the table with a separate query, while shown() walks the rows of the
// caching one. A successful apply is followed by commitUpdates, which ends the pending state; a
// failed one must leave enough behind for a retry. SaveTest reuses the fixture to drive the same
// cache through saveWithTransaction.
class CachedUpdatesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the lines below would go on with a database that was never opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        // DOC is unique apart from the key, so a record with a free ID can still be refused, as
        // (5, 'B2') is against row 2.
        native(db, QStringLiteral(
            "create table MOVIMENTO (ID number(9) primary key, DOC varchar2(10) unique, VALOR number(15,2));"
            "insert into MOVIMENTO values (1, 'A1', 10), (2, 'B2', 20), (3, 'C3', 30);"));
        update.setInsertSql({QStringLiteral("insert into MOVIMENTO (ID, DOC, VALOR)"),
                             QStringLiteral("values (:ID, :DOC, :VALOR)")});
        // OLD_ID is the key as read and ID the one to write. Changing 1 to 100 has to run with
        // "where ID = 1"; with the new key in the condition no row would match.
        update.setModifySql({QStringLiteral("update MOVIMENTO set ID = :ID, DOC = :DOC, VALOR = :VALOR"),
                             QStringLiteral("where ID = :OLD_ID")});
        update.setDeleteSql({QStringLiteral("delete from MOVIMENTO where ID = :OLD_ID")});
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select ID, DOC, VALOR from MOVIMENTO order by ID")});
        q.setCachedUpdates(true);
        q.setUpdateObject(&update);
        q.open();
    }

    void append(int id, const char *doc, double valor)
    {
        q.append();
        set(id, doc, valor);
        q.post();
    }
    void set(int id, const char *doc, double valor)
    {
        q.fieldByName(QStringLiteral("ID")).setAsInteger(id);
        q.fieldByName(QStringLiteral("DOC")).setAsString(QString::fromLatin1(doc));
        q.fieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
    }
    QStringList stored() { return rows(db, QStringLiteral("select ID, DOC, VALOR from MOVIMENTO order by ID")); }
    // Every row the dataset shows, in its order.
    QStringList shown()
    {
        QStringList result;
        // Leaves the query past its last row, so a test that goes on with a certain record has to
        // locate it again.
        for (q.first(); !q.eof(); q.next())
            result << current(q);
        return result;
    }

    // Declared before q, which is given its address: members are destroyed in reverse order, so
    // the query goes first.
    UpdateSql update;
    Query q;
};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result << QString::fromLatin1(item);
    return result;
}

} // namespace

TEST_P(CachedUpdatesTest, PostAndDeleteOnlyChangeTheCacheUntilApplied)
{
    q.locate(QStringLiteral("ID"), 2);
    q.edit();
    q.fieldByName(QStringLiteral("VALOR")).setAsFloat(25);
    q.post();
    q.locate(QStringLiteral("ID"), 3);
    q.deleteRecord();
    append(4, "D4", 40);

    EXPECT_EQ(q.updatesPending(), true);
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));
    EXPECT_EQ(shown(), list({"1|A1|10", "2|B2|25", "4|D4|40"}));

    db.startTransaction();
    q.applyUpdates();
    db.commit();
    // Comes after the database commit, because the changes have to stay pending for as long as a
    // rollback could still undo what was written.
    q.commitUpdates();

    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|25", "4|D4|40"}));
    EXPECT_EQ(shown(), list({"1|A1|10", "2|B2|25", "4|D4|40"}));
}

TEST_P(CachedUpdatesTest, OldParametersFindTheRowByItsKeyAsRead)
{
    // The query stands on its first row after open, so this edits ID 1.
    q.edit();
    set(100, "A1", 11);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(), list({"2|B2|20", "3|C3|30", "100|A1|11"}));
}

TEST_P(CachedUpdatesTest, ChangesApplyInTheOrderTheyWereMade)
{
    // A new row above a deleted one takes its key: the delete, made first,
    // must run first, whatever the rows' places.
    q.last();
    q.deleteRecord();
    q.first();
    // insert places the row before the current one, where append would put it last. The new row
    // therefore shows first although its ID is the highest: the cache does not sort again by the
    // select's "order by".
    q.insert();
    set(3, "C3", 33);
    q.post();
    EXPECT_EQ(shown(), list({"3|C3|33", "1|A1|10", "2|B2|20"}));

    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|33"}));
}

// The inserts run in order, so 4 is sent before 5 fails on its DOC and 6 is never reached. After
// the rollback all three must still be pending: a cache that had ticked off row 4 would lose it in
// the retry.
TEST_P(CachedUpdatesTest, AFailureMidwayLeavesTheCacheAsItWasAndARetrySucceeds)
{
    append(4, "D4", 40);
    append(5, "B2", 50); // DOC already taken
    append(6, "F6", 60);
    q.locate(QStringLiteral("ID"), 5);
    const QStringList before = shown();
    // Building the list moved the query to the end. It is put back on row 5 because the failed
    // apply is expected to leave it there.
    q.locate(QStringLiteral("ID"), 5);

    db.startTransaction();
    try {
        q.applyUpdates();
        FAIL() << "applied a duplicate key";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.category(), DatabaseError::Category::UniqueKey);
        db.rollback();
    }
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));
    EXPECT_EQ(q.updatesPending(), true);
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(current(q), QStringLiteral("5|B2|50"));
    EXPECT_EQ(shown(), before);

    q.locate(QStringLiteral("ID"), 5);
    // Row 5 is still a pending insert, and correcting it must keep it one. As a modify it would
    // look for a stored ID 5 and find none.
    q.edit();
    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("E5"));
    q.post();
    db.startTransaction();
    q.applyUpdates();
    db.commit();
    q.commitUpdates();
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30", "4|D4|40", "5|E5|50", "6|F6|60"}));
    EXPECT_EQ(q.updatesPending(), false);
}

TEST_P(CachedUpdatesTest, ApplyingPostsTheEditAndTakesItBackOnFailure)
{
    q.edit();
    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("C3"));
    // No post comes before this: applyUpdates posts the open edit itself, then fails because row 3
    // already has DOC 'C3'.
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
    EXPECT_EQ(q.state(), Query::State::Edit);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("C3"));
    // The implicit post was taken back, so the change lives only in the edit again and the cache
    // has nothing to apply.
    EXPECT_EQ(q.updatesPending(), false);
}

TEST_P(CachedUpdatesTest, ARowChangedUnderneathIsAnError)
{
    q.edit();
    q.fieldByName(QStringLiteral("VALOR")).setAsFloat(1);
    q.post();
    // Goes past the cache, which still holds a modify for ID 1. That update then matches zero
    // rows, which SQL itself does not report as an error.
    exec(db, QStringLiteral("delete from MOVIMENTO where ID = 1"));
    try {
        q.applyUpdates();
        FAIL() << "a modify that found no row went unnoticed";
    } catch (const DatabaseError &e) {
        // The error carries just the first line of the modify statement, without its where clause.
        EXPECT_EQ(e.statement(), QStringLiteral("update MOVIMENTO set ID = :ID, DOC = :DOC, VALOR = :VALOR"));
    }
    EXPECT_EQ(q.updatesPending(), true);
}

TEST_P(CachedUpdatesTest, CancelUpdatesRestoresEveryRow)
{
    q.edit();
    q.fieldByName(QStringLiteral("VALOR")).setAsFloat(1);
    q.post();
    q.next();
    q.deleteRecord();
    append(4, "D4", 40);
    // The query is still on the appended row, so cancelUpdates meets an open edit on an unapplied
    // insert, besides the posted modify of row 1 and the delete of row 2.
    q.edit();
    q.fieldByName(QStringLiteral("VALOR")).setAsFloat(44);

    q.cancelUpdates();
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(shown(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));
}

TEST_P(CachedUpdatesTest, DeletingANewRowBeforeApplyingJustDropsIt)
{
    update.setDeleteSql({});
    append(4, "D4", 40);
    q.deleteRecord();
    EXPECT_EQ(q.updatesPending(), false);
    q.applyUpdates(); // would fail on the empty delete statement
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));
}

TEST_P(CachedUpdatesTest, ClosingDropsPendingChanges)
{
    append(4, "D4", 40);
    q.close();
    q.open();
    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(q.recordCount(), 3);
}

// On each engine, each of the two ways a record reaches the save.
class SaveTest : public CachedUpdatesTest {
protected:
    Query::State state() const
    {
        // The parameter holds the engine as its prefix, read by the base fixture, and the mode as
        // its suffix: "PostgreSQL_Insert" gives PostgreSQL and Insert.
        return std::string_view(GetParam()).ends_with("Insert") ? Query::State::Insert : Query::State::Edit;
    }
    // A record being edited or inserted whose DOC clashes with row 3.
    void startClashingRecord()
    {
        // ID 4 is free and the edit keeps ID 1, so in both modes DOC is the only value that
        // clashes.
        if (state() == Query::State::Insert) {
            q.append();
            set(4, "C3", 40);
        } else {
            q.edit();
            set(1, "C3", 11);
        }
    }
    QString fixedRow() const { return state() == Query::State::Insert ? QStringLiteral("4|Z9|40") : QStringLiteral("1|Z9|11"); }
};

TEST_P(SaveTest, AFailedSaveRollsBackAndReturnsToTheRecordWithItsValues)
{
    startClashingRecord();
    int hooks = 0;
    EXPECT_THROW(saveWithTransaction(db, q, [&] { ++hooks; }), DatabaseError);
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(q.state(), state());
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOC")).asString(), QStringLiteral("C3"));
    // Pending even though the record is back in its edit or insert: the post made by the save
    // stays in the cache, unlike the one applyUpdates makes by itself.
    EXPECT_EQ(q.updatesPending(), true);
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));

    // The user corrects the record and saves again.
    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("Z9"));
    saveWithTransaction(db, q, [&] { ++hooks; });
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(q.state(), Query::State::Browse);
    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(stored().contains(fixedRow()), true);
    EXPECT_EQ(q.recordCount(), 3 + (state() == Query::State::Insert ? 1 : 0));
}

TEST_P(SaveTest, AnAbortBeforePostStopsTheSaveBeforeAnythingIsWritten)
{
    startClashingRecord();
    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("Z9"));
    q.beforePost = [](Query &) { platform::abortSilently(); };
    EXPECT_THROW(saveWithTransaction(db, q), platform::Abort);
    EXPECT_EQ(q.state(), state());
    // The abort came before the post, so the record never reached the cache. Its values are still
    // in the open edit or insert, and the second save needs only the hook removed.
    EXPECT_EQ(q.updatesPending(), false);
    EXPECT_EQ(db.inTransaction(), false);

    q.beforePost = nullptr;
    saveWithTransaction(db, q);
    EXPECT_EQ(stored().contains(fixedRow()), true);
}

TEST_P(SaveTest, AFailingCommitHookRollsBackTheAppliedRow)
{
    startClashingRecord();
    // With a DOC that is free the row applies, which leaves the hook as the only thing that can
    // fail.
    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("Z9"));
    EXPECT_THROW(saveWithTransaction(db, q, [] { throw platform::Error(QStringLiteral("contabilização")); }),
                 platform::Error);
    EXPECT_EQ(stored(), list({"1|A1|10", "2|B2|20", "3|C3|30"}));
    EXPECT_EQ(q.state(), state());
    // The row was written and then rolled back, so it has to count as pending again or the next
    // save would skip it.
    EXPECT_EQ(q.updatesPending(), true);
}

TEST_P(SaveTest, TheCallersTransactionIsCommittedOnSuccessAndKeptOnFailure)
{
    db.startTransaction();
    // Row 7 belongs to the caller and shows whether its work survives the failed save.
    exec(db, QStringLiteral("insert into MOVIMENTO (ID, DOC, VALOR) values (7, 'G7', 70)"));
    startClashingRecord();
    EXPECT_THROW(saveWithTransaction(db, q), DatabaseError);
    // An open transaction is not enough on PostgreSQL, where a failed statement blocks the rest
    // until a rollback, whole or to a savepoint. Row 7 can only be stored later if the save undoes
    // just its own part.
    EXPECT_EQ(db.inTransaction(), true);

    q.fieldByName(QStringLiteral("DOC")).setAsString(QStringLiteral("Z9"));
    saveWithTransaction(db, q);
    EXPECT_EQ(db.inTransaction(), false);
    EXPECT_EQ(stored().contains(QStringLiteral("7|G7|70")), true);
    EXPECT_EQ(stored().contains(fixedRow()), true);
}

// The parameter is also the test's name suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EditOrInsert, SaveTest,
                         testing::Values("SQLite_Edit", "SQLite_Insert", "PostgreSQL_Edit", "PostgreSQL_Insert"),
                         [](const auto &info) { return std::string(info.param); });

ORBEK_ON_BOTH_ENGINES(CachedUpdatesTest);
