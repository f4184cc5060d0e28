/*
 * Keeps a session's accounting inconsistencies as JSON text under one session key until a routine
 * inserts them as table rows. Items arrive either through a function registered directly on a
 * SQLite handle or through a routine in the registry; both end in notePendingInconsistency, so
 * they fill the same list when they are given the same SessionValues. GRAVA_INCONSISTENCIA writes
 * the list out and empties it, while ZERA_INCONSISTENCIA empties it without writing.
 */
#include "erp/db/accounting.h"

#include "erp/db/routine_names.h"
#include "platform/db/routines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

namespace erp::db {

using platform::DateTime;
using platform::Variant;
using platform::db::Routine;
using platform::db::RoutineContext;
using platform::db::RoutineRegistry;

namespace {

const QString kPendingKey = QStringLiteral("ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES");
const QString kPendingRoutine = QStringLiteral("ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_PENDENTE");

// A date is stored as its day number and reads back through fromJson as a plain number, so whoever
// needs a date has to rebuild it. Other numbers become doubles, which hold whole numbers exactly
// only up to 2^53.
QJsonValue toJson(const Variant &v)
{
    if (v.isNull())
        return QJsonValue();
    if (v.isNumber() || v.isDate())
        return v.isDate() ? v.asDate().days() : v.toDouble();
    return v.toString();
}

Variant fromJson(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return {};
    if (v.isDouble())
        return v.toDouble();
    return v.toString();
}

// Reads six arguments by position without checking the count; both registrations below fix it at
// six.
Inconsistency fromArgs(const std::vector<Variant> &args)
{
    Inconsistency item;
    item.empresa = args[0];
    item.data = args[1];
    item.chave = args[2];
    item.especie = args[3];
    item.documento = args[4];
    item.descricao = args[5].toString();
    return item;
}

Variant valueOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Variant(std::int64_t(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    // NULL and BLOB values both end up as a null Variant.
    default:
        return {};
    }
}

void rawNotePending(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    std::vector<Variant> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(valueOf(argv[i]));
    // The user data is the session pointer handed over in registerRawAccountingFunctions, so the
    // item lands in that session whichever statement calls the function.
    notePendingInconsistency(*static_cast<SessionValues *>(sqlite3_user_data(ctx)), fromArgs(args));
    sqlite3_result_null(ctx);
}

} // namespace

void notePendingInconsistency(SessionValues &session, const Inconsistency &item)
{
    // An absent key or text that does not parse yields an empty array, so the first item needs no
    // special case. Items keep the order of the calls, and duplicates are kept as well. The whole
    // list is parsed and written again on each call.
    QJsonArray list = QJsonDocument::fromJson(session.value(kPendingKey).toString().toUtf8()).array();
    list.append(QJsonObject{
        {QStringLiteral("empresa"), toJson(item.empresa)},
        {QStringLiteral("data"), toJson(item.data)},
        {QStringLiteral("chave"), toJson(item.chave)},
        {QStringLiteral("especie"), toJson(item.especie)},
        {QStringLiteral("documento"), toJson(item.documento)},
        {QStringLiteral("descricao"), item.descricao},
    });
    session[kPendingKey] = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

QList<Inconsistency> pendingInconsistencies(const SessionValues &session)
{
    QList<Inconsistency> result;
    const QJsonArray list = QJsonDocument::fromJson(session.value(kPendingKey).toString().toUtf8()).array();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        // The initialisers are positional and have to follow the order of Inconsistency's fields.
        // A member absent from the object reads as undefined, which fromJson turns into a null
        // Variant.
        result.append({fromJson(o[QStringLiteral("empresa")]), fromJson(o[QStringLiteral("data")]),
                       fromJson(o[QStringLiteral("chave")]), fromJson(o[QStringLiteral("especie")]),
                       fromJson(o[QStringLiteral("documento")]), o[QStringLiteral("descricao")].toString()});
    }
    return result;
}

// With the key gone, reading gives an empty list and the next item noted starts a new one.
void clearPendingInconsistencies(SessionValues &session) { session.remove(kPendingKey); }

QString pendingFunctionSqlName() { return sqliteRoutineName(kPendingRoutine); }

void registerRawAccountingFunctions(sqlite3 *db, SessionValues *session)
{
    // SQLite keeps the bare session pointer and gets no destructor for it, so the session stays
    // the caller's and must outlive any use of the function on this handle. SQLITE_DETERMINISTIC
    // is left out because the calls matter for their effect: with it SQLite could evaluate a call
    // with constant arguments just once for many rows.
    sqlite3_create_function_v2(db, pendingFunctionSqlName().toUtf8().constData(), 6, SQLITE_UTF8, session,
                               rawNotePending, nullptr, nullptr, nullptr);
}

void registerAccountingRoutines()
{
    auto &registry = RoutineRegistry::instance();

    registry.add(Routine{kPendingRoutine, Routine::Kind::Function, platform::sql::ColumnType::Number, 6, 6,
                         [](RoutineContext &ctx, const std::vector<Variant> &args) {
                             notePendingInconsistency(ctx.sessionValues(), fromArgs(args));
                             return Variant();
                         }});

    registry.add(Routine{QStringLiteral("ORBEK_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), Routine::Kind::Function,
                         platform::sql::ColumnType::Number, 1, 1,
                         [](RoutineContext &ctx, const std::vector<Variant> &args) {
                             // The count is reduced to a flag: three child accounts give 1, none
                             // gives 0. Only direct children are counted, through the parent
                             // column.
                             const Variant children = ctx.queryValue(
                                 QStringLiteral("SELECT COUNT(1) FROM ORBEK_FIS.CONTA_CONTABIL "
                                                "WHERE CODIGO_CONTA_CONTABIL_PAI = :CONTA"),
                                 {{QStringLiteral("CONTA"), args[0]}});
                             return Variant(children.toInt64() > 0 ? 1 : 0);
                         }});

    registry.add(Routine{QStringLiteral("ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                         Routine::Kind::Procedure, platform::sql::ColumnType::Unknown, 0, 0,
                         [](RoutineContext &ctx, const std::vector<Variant> &) {
                             // The loop runs over a decoded copy, and the session's list is
                             // cleared only after the last insert, so an exception leaving the
                             // loop would keep the list whole.
                             for (const Inconsistency &item : pendingInconsistencies(ctx.sessionValues())) {
                                 // The date comes out of the JSON as a day number and is wrapped
                                 // in a DateTime again, so that a date is bound and not a number;
                                 // a null date stays null. USER is evaluated by the database, not
                                 // taken from the item.
                                 ctx.execute(
                                     QStringLiteral("INSERT INTO ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                                    "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) "
                                                    "VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO, USER)"),
                                     {{QStringLiteral("EMPRESA"), item.empresa},
                                      {QStringLiteral("DATA"), item.data.isNull() ? Variant() : Variant(DateTime(item.data.toDouble()))},
                                      {QStringLiteral("CHAVE"), item.chave},
                                      {QStringLiteral("ESPECIE"), item.especie},
                                      {QStringLiteral("DOCUMENTO"), item.documento},
                                      {QStringLiteral("DESCRICAO"), item.descricao}});
                             }
                             // Written once: a second call does not repeat them.
                             clearPendingInconsistencies(ctx.sessionValues());
                             return Variant();
                         }});

    registry.add(Routine{QStringLiteral("ORBEK_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                         Routine::Kind::Procedure, platform::sql::ColumnType::Unknown, 0, 0,
                         [](RoutineContext &ctx, const std::vector<Variant> &) {
                             // Drops only what is still pending in the session; rows already
                             // inserted into the table stay.
                             clearPendingInconsistencies(ctx.sessionValues());
                             return Variant();
                         }});
}

} // namespace erp::db
