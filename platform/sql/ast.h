#pragma once
// The parsed form of one Oracle statement. It says what the statement means
// in Oracle; writers turn it into an engine's dialect.

#include "platform/sql/translator.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace platform::sql {

// A name as Oracle compares it: unquoted names upper-cased, quoted ones as
// written ("abc" and ABC differ, "ABC" and abc do not).
struct Ident {
    QString name;
    bool quoted = false;
    bool operator==(const Ident &o) const { return name == o.name; }
};

struct Expr;
struct Query;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;

struct Expr {
    enum class Kind {
        Number,   // text: as written
        String,   // text: as written, quotes included
        Null,
        Param,    // text: upper-case name; param: its 1-based number
        Name,     // dotted name: column, routine without parentheses, sequence, USER, SYSDATE
        Star,     // * or qualifier.*: name holds the qualifier
        Call,     // name(args); COUNT(*) has a Star argument
        Concat,   // a || b || ...: args
        Unary,    // text: "-", "+" or "NOT"
        Binary,   // text: arithmetic, comparison, AND, OR
        IsNull,   // args[0] IS [NOT] NULL
        Between,  // args: value, low, high
        In,       // args[0] IN (args[1..]) or IN (query)
        Like,     // args: value, pattern[, escape]
        Exists,   // query
        Subquery, // scalar subquery
        Case,     // args[0]: operand or null; then WHEN/THEN pairs; last: ELSE or null
        Paren,    // (args[0]) as written
    };
    Kind kind = Kind::Null;
    QString text;
    int param = 0;
    std::vector<Ident> name;
    bool outerJoin = false; // Name followed by (+)
    bool negated = false;   // NOT IN, NOT LIKE, NOT BETWEEN, IS NOT NULL
    bool distinct = false;  // aggregate over DISTINCT values
    std::vector<ExprPtr> args;
    QueryPtr query;
    // Tokens [firstToken, endToken) the expression was read from.
    int firstToken = 0;
    int endToken = 0;
};

struct TableRef {
    std::vector<Ident> name; // table, possibly schema-qualified; empty for a subquery
    QueryPtr subquery;
    std::optional<Ident> alias;
};

struct Join {
    enum class Type { Inner, Left, Right, Full, Cross };
    Type type = Type::Inner;
    TableRef table;
    ExprPtr on;
    std::vector<Ident> usingColumns;
};

// One comma-separated FROM entry, with the ANSI joins written after it.
struct FromItem {
    TableRef table;
    std::vector<Join> joins;
};

struct SelectItem {
    ExprPtr expr;
    std::optional<Ident> alias;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    std::optional<bool> nullsFirst;
};

struct Select {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<FromItem> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

// A SELECT, or two queries joined by a set operator.
struct Query {
    std::unique_ptr<Select> select;
    QString setOperator; // "UNION", "UNION ALL", "MINUS", "INTERSECT"
    QueryPtr left;
    QueryPtr right;
    std::vector<OrderItem> orderBy;
};

struct Statement {
    StatementKind kind = StatementKind::Select;
    QueryPtr query;                // Select; Insert from a query
    TableRef target;               // Insert, Update, Delete
    std::vector<Ident> columns;    // Insert column list; Update SET columns
    std::vector<ExprPtr> values;   // Insert VALUES; Update SET values
    ExprPtr where;                 // Update, Delete
    QString roleName;              // SetRole
    QString rolePassword;
    bool commit = false;           // Transaction
};

} // namespace platform::sql
