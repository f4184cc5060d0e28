#pragma once
// Reads the module's Oracle SQL and PL/SQL blocks and turns them into what an
// engine runs. Text in, text out: nothing here touches a database.

#include "platform/core/errors.h"

#include <QString>
#include <QStringList>
#include <QHash>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform::sql {

// The engines a statement can be written for.
enum class Target { SQLite, PostgreSQL };

enum class ColumnType { Unknown, Number, Text, Date, Blob };

enum class StatementKind {
    Select,       // returns rows
    Insert,
    Update,
    Delete,
    Block,        // anonymous PL/SQL block: see Block
    SetRole,      // SET ROLE name IDENTIFIED BY password
    Transaction,  // COMMIT / ROLLBACK issued as a statement
};

// What the translator must know of the database it writes for: which dotted
// names are server routines (and what they return), and the declared type of
// a table's column, for typing computed result columns.
class Catalog {
public:
    virtual ~Catalog() = default;
    // Upper-case qualified name, e.g. "ORBEK.PKG_ORBEK.GET_EMPRESA".
    virtual bool isRoutine(const QString &qualifiedName) const = 0;
    virtual ColumnType routineType(const QString &qualifiedName) const = 0;
    // Table as written in Oracle ("ORBEK_FIN.SALDO_CONTA"), column upper-case.
    virtual ColumnType columnType(const QString &table, const QString &column) const = 0;
    // Whether an upper-case name is a schema of the database: the qualifier
    // of SCHEMA.TABLE and SCHEMA.TABLE.COLUMN. The writers know no schema of
    // their own; the database says which there are.
    virtual bool isSchema(const QString &name) const = 0;
    // Bumped whenever the answers above may change; translations made under
    // another version are not reused.
    virtual quint64 version() const = 0;
};

struct BlockStatement;

// An anonymous block, ready for the block runner of the data layer.
struct Block {
    std::vector<BlockStatement> body;
};

struct BlockStatement {
    enum class Kind { Sql, Call, Commit, Rollback, If, Null };
    Kind kind = Kind::Null;
    // Sql: one DML statement in Oracle SQL, without its ';'.
    QString sql;
    // Call: the routine's upper-case qualified name and its argument
    // expressions in Oracle SQL (empty for a call without parentheses).
    QString routine;
    QStringList arguments;
    // If: IF / ELSIF branches in order; an ELSE branch has an empty condition.
    struct Branch {
        QString condition; // Oracle SQL boolean expression
        std::vector<BlockStatement> body;
    };
    std::vector<Branch> branches;
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // The engine's statement (empty for Block, SetRole and Transaction).
    // Parameters are written positionally (?1..?N for SQLite), numbered by
    // `params`.
    QString text;
    // Distinct parameter names, upper-case, in order of first appearance.
    // A name used twice appears once and takes one value.
    QStringList params;
    // PostgreSQL: the type of each parameter where the statement compares it
    // with something of a known type, for an engine that must declare the
    // types of parameters it cannot infer (`$1 IS NULL`). Empty for SQLite.
    std::vector<ColumnType> paramTypes;
    // Known types of result columns, by the name the engine will report
    // (upper-case unless the alias was quoted). Columns a plain table column
    // feeds are left to the engine's declared type.
    QHash<QString, ColumnType> columnTypes;
    // Block: the parsed block. SetRole: role and password in `roleName`,
    // `rolePassword`. Transaction: `commit` tells COMMIT from ROLLBACK.
    std::shared_ptr<const Block> block;
    QString roleName;
    QString rolePassword;
    bool commit = false;
};

class TranslateError : public platform::Error {
public:
    using platform::Error::Error;
};

// A text literal no database keeps as written: a NUL character (PostgreSQL
// refuses it, SQLite would end the statement there) or half of a UTF-16
// pair. A value people typed, not a statement to mend.
class InvalidTextError : public TranslateError {
public:
    using TranslateError::TranslateError;
};

// Why `text` cannot be stored as written, for people; empty when it can.
QString invalidTextReason(const QString &text);

// Translates one statement. Throws TranslateError naming the construct it
// does not know, with the statement's first line. Trailing text after the
// first statement (other than blanks and ';') is an error.
Translation translate(const QString &oracleSql, Target target, const Catalog &catalog);

// The functions that SQLite output may call beyond SQLite's own (ORA_*): the
// data layer registers each under this name with Oracle's semantics.
QStringList sqliteRequiredFunctions();

// Named parameters of a statement as the data layer's Query sees them:
// ":name" outside literals, comments and quoted names; ":1" counts; a name
// used twice appears once. Upper-case, order of first appearance.
QStringList parameterNames(const QString &oracleSql);

// translate() behind a cache keyed by (target, catalog version, text). Hits
// return the same shared object.
class TranslationCache {
public:
    std::shared_ptr<const Translation> get(const QString &oracleSql, Target target, const Catalog &catalog);
    quint64 translations() const { return m_translations; } // misses so far
    quint64 hits() const { return m_hits; }
    void clear();

private:
    struct Key {
        Target target;
        quint64 version;
        QString text;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &k, size_t hashStart) { return qHashMulti(hashStart, int(k.target), k.version, k.text); }
    QHash<Key, std::shared_ptr<const Translation>> m_cache;
    quint64 m_translations = 0;
    quint64 m_hits = 0;
};

} // namespace platform::sql
