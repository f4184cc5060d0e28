#include "erp/db/sequence.h"

#include "erp/db/sqlite_file.h"
#include "platform/db/routines.h"
#include "platform/db/sqlite/engineerror.h"

#include <QHash>
#include <QSet>
#include <atomic>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace erp::db {

using platform::Variant;
using platform::db::RoutineContext;
using platform::db::RoutineError;

namespace {

// Sequences of this database and the key each one feeds.
struct SequenceDef {
    const char *table;
    const char *column;
};

const QHash<QString, SequenceDef> &sequences()
{
    static const QHash<QString, SequenceDef> defs = {
        {QStringLiteral("ORBEK_FIN.SQ_MOVIMENTO_BANCARIO"),
         {"ORBEK_FIN.MOVIMENTO_BANCARIO", "SEQUENCIAL_MOVIMENTO_BANCARIO"}},
        {QStringLiteral("ORBEK_FIN.SQ_ESTORNO_PAGAMENTO"),
         {"ORBEK_FIN.ESTORNO_PAGAMENTO", "SEQUENCIAL_ESTORNO_PAGAMENTO"}},
        {QStringLiteral("ORBEK_FIN.SQ_CONCILIACAO"), {"ORBEK_FIN.CONCILIACAO", "SEQUENCIAL_CONCILIACAO"}},
        {QStringLiteral("ORBEK_FIN.SQ_RELACIONA_MOVTO_BANCARIO"),
         {"ORBEK_FIN.RELACIONA_MOVTO_BANCARIO", "SEQUENCIAL_RELACIONA"}},
        {QStringLiteral("ORBEK_FIN.SQ_EXTRATO_BANCARIO"), {"ORBEK_FIN.EXTRATO_BANCARIO", "SEQUENCIAL_EXTRATO"}},
    };
    return defs;
}

std::atomic<int> lockWait{10000};

} // namespace

QString sequenceFilePath(const QString &databasePath) { return databasePath + QStringLiteral(".seq"); }

void setSequenceLockWait(int milliseconds) { lockWait = milliseconds; }

struct SequenceStore::Impl {
    std::mutex mutex;
    std::unique_ptr<SqliteFile> file;     // side file, when there is one
    std::map<QString, qint64> inMemory;   // otherwise
    QSet<QString> floorChecked;           // sequences whose floor was read since the store opened
};

SequenceStore::SequenceStore(const QString &path) : d(std::make_unique<Impl>())
{
    if (path.isEmpty())
        return;
    d->file = std::make_unique<SqliteFile>(path, true);
    d->file->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SEQUENCIA ("
                                 "NOME VARCHAR2(100) NOT NULL PRIMARY KEY, ULTIMO_VALOR NUMBER(18) NOT NULL)"));
}

SequenceStore::~SequenceStore() = default;

qint64 SequenceStore::next(const QString &sequence, const std::function<qint64()> &floor)
{
    std::lock_guard lock(d->mutex);
    if (!d->file) {
        auto it = d->inMemory.find(sequence);
        if (it == d->inMemory.end())
            it = d->inMemory.emplace(sequence, floor()).first;
        return ++it->second;
    }
    // The first draw after the database is opened also starts above the
    // highest key in use: a side file restored from an older backup than
    // the database would otherwise hand out numbers already taken. The
    // floor is read before the side file is locked: it queries the
    // caller's own database.
    const bool firstDraw = !d->floorChecked.contains(sequence);
    const qint64 start = firstDraw ? floor() : 0;

    sqlite3_busy_timeout(d->file->handle(), lockWait);
    SqliteTransaction tx(*d->file);
    SqliteStatement bump(d->file->handle(),
                         "INSERT INTO SEQUENCIA (NOME, ULTIMO_VALOR) VALUES (?1, ?2 + 1) "
                         "ON CONFLICT (NOME) DO UPDATE SET ULTIMO_VALOR = MAX(ULTIMO_VALOR, ?2) + 1 "
                         "RETURNING ULTIMO_VALOR");
    bump.bind(1, sequence).bind(2, std::int64_t(start));
    if (!bump.step())
        throw SqliteFileError("sequence not advanced");
    const qint64 value = bump.int64(0);
    bump.reset();
    tx.commit();
    if (firstDraw)
        d->floorChecked.insert(sequence);
    return value;
}

void SequenceStore::raiseTo(const QString &sequence, qint64 value)
{
    std::lock_guard lock(d->mutex);
    if (!d->file) {
        qint64 &current = d->inMemory[sequence];
        current = std::max(current, value);
        return;
    }
    SqliteStatement st(d->file->handle(),
                       "INSERT INTO SEQUENCIA (NOME, ULTIMO_VALOR) VALUES (?1, ?2) "
                       "ON CONFLICT (NOME) DO UPDATE SET ULTIMO_VALOR = MAX(ULTIMO_VALOR, ?2)");
    st.bind(1, sequence).bind(2, std::int64_t(value)).run();
}

namespace {

// One store per database file, shared by every connection of the process;
// other processes meet at the side file's lock.
SequenceStore &storeFor(RoutineContext &ctx)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<SequenceStore>> files;
    static std::map<const void *, std::unique_ptr<SequenceStore>> memories;

    const QString file =
        ctx.queryValue(QStringLiteral("SELECT FILE FROM PRAGMA_DATABASE_LIST WHERE NAME = 'main'")).toString();
    std::lock_guard lock(mutex);
    if (file.isEmpty()) {
        auto &store = memories[&ctx.connection()];
        if (!store)
            store = std::make_unique<SequenceStore>(QString());
        return *store;
    }
    auto &store = files[file];
    if (!store)
        store = std::make_unique<SequenceStore>(sequenceFilePath(file));
    return *store;
}

} // namespace

qint64 nextSequenceValue(RoutineContext &ctx, const QString &sequence)
{
    const QString name = sequence.trimmed().toUpper();
    const auto def = sequences().constFind(name);
    if (def == sequences().cend())
        throw RoutineError(-2289, QStringLiteral("A sequência %1 não existe.").arg(name)); // ORA-02289
    try {
        return storeFor(ctx).next(name, [&] {
            return ctx.queryValue(QStringLiteral("SELECT NVL(MAX(%1), 0) FROM %2")
                                      .arg(QLatin1String(def->column), QLatin1String(def->table)))
                .toInt64();
        });
    } catch (const SqliteFileError &e) {
        // The side file's own failure says what happened: locked by another
        // process past the wait, out of space, unreadable.
        using namespace platform::db::sqlite;
        throw engineError(e.code() != 0 ? e.code() : SQLITE_ERROR, QString::fromStdString(e.what()), QString(),
                          EnginePhase::Run);
    }
}

void registerSequences()
{
    platform::db::RoutineRegistry::instance().setSequenceProvider(nextSequenceValue);
}

} // namespace erp::db
