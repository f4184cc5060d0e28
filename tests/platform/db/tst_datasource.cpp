// DataSource: what controls are told, and when they are told nothing.

#include "platform/db/datasource.h"
#include "testdatabase.h"

using namespace testdb;

namespace {

// Three rows flow through one cached query into a data source, whose signals become lines of text
// in the log. The tests compare that log as a whole, so a signal that is extra, missing or out of
// order fails them.
class DataSourceTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        native(db, QStringLiteral("create table T (ID number(9), NOME varchar2(20));"
                                  "insert into T values (1, 'Ana'), (2, 'Bia'), (3, 'Caio');"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select ID, NOME from T order by ID")});
        // No update object is set here, so without the cache edit() would be refused as on a
        // read-only query.
        q.setCachedUpdates(true);
        source.setDataSet(&q);
        // Listening starts once the data set is attached and before it is opened: attaching leaves
        // nothing in the log, opening does.
        listen(source, log);
    }

    // The list is captured by reference, so it has to be alive whenever the source sends a signal.
    static void listen(DataSource &s, QStringList &into)
    {
        QObject::connect(&s, &DataSource::dataSetChanged, [&into] { into << QStringLiteral("dataSetChanged"); });
        QObject::connect(&s, &DataSource::stateChanged, [&into] { into << QStringLiteral("stateChanged"); });
        QObject::connect(&s, &DataSource::updateData, [&into] { into << QStringLiteral("updateData"); });
        QObject::connect(&s, &DataSource::fieldChanged,
                         [&into](Field *f) { into << QStringLiteral("fieldChanged ") + f->fieldName(); });
    }

    Query q;
    DataSource source;
    QStringList log;
};

QStringList lines(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result << QString::fromLatin1(item);
    return result;
}

} // namespace

TEST_F(DataSourceTest, ControlsHearOfScrollStateAndFieldChanges)
{
    q.open();
    EXPECT_EQ(log, lines({"stateChanged", "dataSetChanged"}));
    EXPECT_EQ(source.state(), Query::State::Browse);

    log.clear();
    q.next();
    EXPECT_EQ(log, lines({"dataSetChanged"}));

    log.clear();
    q.edit();
    // The name is looked up without regard to case: asked for as "nome", the field reports itself
    // as NOME.
    q.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("Beatriz"));
    EXPECT_EQ(log, lines({"stateChanged", "fieldChanged NOME"}));

    // Controls write what is being typed before the record is posted.
    log.clear();
    // Connected after the logging slot, this one runs second, so "updateData" is logged before the
    // field change it causes. The assignment works because the query is still in Edit at that
    // moment.
    QObject::connect(&source, &DataSource::updateData,
                     [this] { q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bianca")); });
    q.post();
    EXPECT_EQ(log, lines({"updateData", "fieldChanged NOME", "stateChanged", "dataSetChanged"}));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Bianca"));
}

TEST_F(DataSourceTest, DisableControlsHoldsEverythingBackUntilEnabledAgain)
{
    q.open();
    log.clear();
    q.disableControls();
    // Calls nest: two disables need two enables. The query went into Edit and back to Browse
    // meanwhile, so the end brings one dataSetChanged and no stateChanged.
    q.disableControls();
    q.last();
    q.edit();
    q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X"));
    q.post();
    q.first();
    q.enableControls();
    EXPECT_EQ(log, QStringList{});
    q.enableControls();
    EXPECT_EQ(log, lines({"dataSetChanged"}));

    log.clear();
    q.disableControls();
    q.edit();
    q.enableControls();
    // This time the state differs from the one before disabling, Edit instead of Browse, so it is
    // reported too, ahead of the data.
    EXPECT_EQ(log, lines({"stateChanged", "dataSetChanged"}));
}

TEST_F(DataSourceTest, ADisabledSourceIsSilentAndShowsNoState)
{
    QStringList other;
    DataSource second;
    second.setDataSet(&q);
    second.setEnabled(false);
    listen(second, other);
    q.open();
    q.next();
    EXPECT_EQ(other, QStringList{});
    EXPECT_EQ(second.state(), Query::State::Inactive);
    EXPECT_EQ(log, lines({"stateChanged", "dataSetChanged", "dataSetChanged"}));

    second.setEnabled(true);
    // Enabling catches up with a single dataSetChanged, whatever was missed; the state change
    // shows only through state().
    EXPECT_EQ(other, lines({"dataSetChanged"}));
    EXPECT_EQ(second.state(), Query::State::Browse);
}

TEST_F(DataSourceTest, ControlsLetGoOfFieldsWhenTheyGoAway)
{
    q.open();
    log.clear();
    q.close();
    q.setSql({QStringLiteral("select NOME from T")});
    // The log is read once, so its three entries cover the close and the change of SQL together.
    EXPECT_EQ(log, lines({"stateChanged", "dataSetChanged", "dataSetChanged"}));

    {
        // The query dies at the end of this block while still attached. The log is cleared inside,
        // so the one entry left comes from its destruction.
        Query shortLived;
        source.setDataSet(&shortLived);
        log.clear();
    }
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(log, lines({"dataSetChanged"}));
}
