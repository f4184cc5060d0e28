#pragma once
// Writes a parsed Oracle statement as SQLite SQL: names flattened to the
// stand-in's tables, Oracle built-ins mapped to the ORA_* functions the data
// layer registers, (+) joins turned into LEFT JOINs, and the types of the
// result columns worked out on the way.

#include "platform/sql/ast.h"
#include "platform/sql/diagnostics.h"

namespace platform::sql {

class SqliteWriter {
public:
    SqliteWriter(const Catalog &catalog, const std::vector<Token> &tokens, const Diagnostics &diagnostics);
    virtual ~SqliteWriter() = default;

    // Select, Insert, Update or Delete.
    QString write(Statement &statement, QHash<QString, ColumnType> &columnTypes);

    // An expression standing alone (a block's condition or argument).
    QString writeExpression(Expr &e);

    // An Oracle identifier as SQLite must read it to mean the same name.
    static QString identifier(const Ident &ident);

    // Types of parameters, by number (1-based), where the writer saw them.
    const QHash<int, ColumnType> &paramTypes() const { return m_paramTypes; }

protected:
    // What another engine's writer (PostgreSQL) writes its own way; the rest
    // of the statement is read and written once, here.
    virtual QString writeIdentifier(const Ident &ident) const { return identifier(ident); }
    bool isSchema(const Ident &part) const { return m_catalog.isSchema(part.name.toUpper()); }
    // FROM items that (+) conditions did not make optional.
    virtual QString writeInnerItems(const QStringList &items) const;

    struct Column {
        QString name;
        ColumnType type = ColumnType::Unknown;
    };
    // The result columns of a query as far as they are known; `complete` is
    // false when a * over a table hides some.
    struct Shape {
        std::vector<Column> columns;
        bool complete = true;
    };
    // A FROM item seen by column references.
    struct Source {
        Ident key;          // alias, or the table's own name
        QString table;      // Oracle name of a table ("ORBEK_FIN.SALDO_CONTA"); empty for a subquery
        Shape shape;        // a subquery's columns
    };
    struct Scope {
        std::vector<Source> sources;
        const Scope *outer = nullptr;
    };
    // SQLite's operator precedence, loosest first; a part written inside
    // an operator of higher precedence gets parentheses.
    enum Precedence { Or = 1, And, Not, Equality, Relational, Additive, Multiplicative, Unary, Primary };
    // Written SQL with what the writer of the enclosing expression needs.
    struct Sql {
        QString text;
        ColumnType type = ColumnType::Unknown;
        int precedence = Primary;
        bool column = false; // a plain column reference
    };

    // `named`: whether the result's column names are seen (the statement's
    // own, a FROM subquery's); unnamed expressions then get Oracle's name.
    QString writeQuery(Query &q, bool named, const Scope *outer, Shape &shape);
    virtual QString writeCompoundOperand(Query &q, bool left, bool named, const Scope *outer, Shape &shape);
    QString writeSelect(Select &s, std::vector<OrderItem> &orderBy, bool named, const Scope *outer, Shape &shape);
    // `reordered`: LEFT JOINs moved FROM items away from their Oracle order.
    QString writeFromAndWhere(Select &s, Scope &scope, QString &where, bool &reordered);
    virtual QString writeTableRef(TableRef &t, Scope &scope);
    virtual QString writeTableName(const TableRef &t);
    QString writeOrderBy(std::vector<OrderItem> &items, const Scope &scope);
    void writeSelectItem(SelectItem &item, bool named, bool reordered, const Scope &scope, QStringList &out,
                         Shape &shape);
    QString writeInsert(Statement &s);
    virtual QString writeUpdate(Statement &s);
    QString writeDelete(Statement &s);

    virtual Sql writeExpr(Expr &e, const Scope &scope);
    QString operand(Expr &e, const Scope &scope, int minPrecedence);
    static QString wrap(const Sql &sql, int minPrecedence);
    virtual Sql writeName(Expr &e, const Scope &scope);
    Sql writeColumn(Expr &e, const Scope &scope);
    virtual Sql writeBinary(Expr &e, const Scope &scope);
    // The operator over operands already written: each operand is written
    // once, so that a chain of operators costs what its text is long.
    static Sql joinBinary(const QString &op, const Sql &left, const Sql &right);
    virtual Sql writeCase(Expr &e, const Scope &scope);
    virtual Sql writeCall(Expr &e, const Scope &scope);
    virtual Sql writeBuiltin(Expr &e, const Scope &scope);
    virtual Sql writeDecode(Expr &e, const Scope &scope);
    // An Oracle built-in this reader knows; its argument count and DISTINCT.
    static bool isBuiltin(const Expr &e);
    void checkBuiltin(const Expr &e) const;
    QString writeQueryExpr(Query &q, const Scope &scope, Shape &shape);

    const Source *findSource(const Scope &scope, const Ident &key) const;
    ColumnType columnType(const Source &source, const Ident &column) const;
    ColumnType unqualifiedType(const Scope &scope, const Ident &column) const;
    bool hasColumn(const Source &source, const Ident &column) const;
    int ownerOf(const Scope &scope, const Expr &name) const;
    QString heading(const Expr &e) const;
    QString nameText(const Expr &e) const;
    static QString joined(const std::vector<Ident> &parts, QStringView separator);

    // DECODE compares its subject once per search value, so the subject is
    // written that many times, and a DECODE nested in the subject of another
    // multiplies: past this size the expression is refused rather than
    // written out for ever.
    static constexpr qsizetype kMaxDecodeText = 1'000'000;
    void checkDecodeSize(const QString &text) const;

    // A parameter (or a parenthesized one) used where a value of `type` belongs.
    void noteParamType(const Expr &e, ColumnType type);

    QHash<int, ColumnType> m_paramTypes;
    const Catalog &m_catalog;
    const std::vector<Token> &m_tokens;
    const Diagnostics &m_diag;
};

} // namespace platform::sql
