/*
 * Turns a parsed Oracle statement into SQLite text, walking the tree from write down through
 * queries, FROM items, select items and expressions. FROM is written before the rest of a SELECT,
 * because writing a table also adds its source to the Scope in which later names are resolved.
 * Each query reports its columns in a Shape, which gives enclosing queries, and finally the caller
 * of write, their types. Joins marked (+) are planned separately and become LEFT JOINs, which may
 * change the order of the tables.
 */
#include "platform/sql/sqlite_writer.h"

#include "platform/sql/outer_join.h"

#include <QSet>

namespace platform::sql {

namespace {

// Words that SQLite could read as syntax. Oracle allows many of them as plain names, so they have
// to be quoted on output.
const QSet<QString> &sqliteKeywords()
{
    static const QSet<QString> words = {
        "ABORT", "ACTION", "ADD", "AFTER", "ALL", "ALTER", "ALWAYS", "ANALYZE", "AND", "AS", "ASC",
        "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "BETWEEN", "BY", "CASCADE", "CASE", "CAST",
        "CHECK", "COLLATE", "COLUMN", "COMMIT", "CONFLICT", "CONSTRAINT", "CREATE", "CROSS",
        "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DATABASE", "DEFAULT",
        "DEFERRABLE", "DEFERRED", "DELETE", "DESC", "DETACH", "DISTINCT", "DO", "DROP", "EACH",
        "ELSE", "END", "ESCAPE", "EXCEPT", "EXCLUDE", "EXCLUSIVE", "EXISTS", "EXPLAIN", "FAIL",
        "FILTER", "FIRST", "FOLLOWING", "FOR", "FOREIGN", "FROM", "FULL", "GENERATED", "GLOB",
        "GROUP", "GROUPS", "HAVING", "IF", "IGNORE", "IMMEDIATE", "IN", "INDEX", "INDEXED",
        "INITIALLY", "INNER", "INSERT", "INSTEAD", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN",
        "KEY", "LAST", "LEFT", "LIKE", "LIMIT", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOT",
        "NOTHING", "NOTNULL", "NULL", "NULLS", "OF", "OFFSET", "ON", "OR", "ORDER", "OTHERS",
        "OUTER", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "PRIMARY", "QUERY", "RAISE",
        "RANGE", "RECURSIVE", "REFERENCES", "REGEXP", "REINDEX", "RELEASE", "RENAME", "REPLACE",
        "RESTRICT", "RETURNING", "RIGHT", "ROLLBACK", "ROW", "ROWS", "SAVEPOINT", "SELECT", "SET",
        "TABLE", "TEMP", "TEMPORARY", "THEN", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED",
        "UNION", "UNIQUE", "UPDATE", "USING", "VACUUM", "VALUES", "VIEW", "VIRTUAL", "WHEN",
        "WHERE", "WINDOW", "WITH", "WITHOUT",
    };
    return words;
}

// Decides whether a name can stand without quotes. Characters outside this set force quoting even
// where Oracle accepts them bare: A# is written as "A#".
bool isBareIdentifier(const QString &name)
{
    if (name.isEmpty() || !(name.front().isLetter() || name.front() == u'_'))
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$'))
            return false;
    }
    return !sqliteKeywords().contains(name);
}

} // namespace

SqliteWriter::SqliteWriter(const Catalog &catalog, const std::vector<Token> &tokens, const Diagnostics &diagnostics)
    : m_catalog(catalog), m_tokens(tokens), m_diag(diagnostics)
{
}

// A name quoted in the source stays quoted, and a quote inside it is doubled: A"B becomes "A""B".
// The name is copied first because replace changes the string in place.
QString SqliteWriter::identifier(const Ident &ident)
{
    if (!ident.quoted && isBareIdentifier(ident.name))
        return ident.name;
    return u'"' + QString(ident.name).replace(u'"', QLatin1StringView("\"\"")) + u'"';
}

// Joins the raw names without quoting, which gives the form used for catalog lookups and messages;
// text meant as an SQL identifier must still go through writeIdentifier.
QString SqliteWriter::joined(const std::vector<Ident> &parts, QStringView separator)
{
    QString out;
    for (const Ident &p : parts) {
        if (!out.isEmpty())
            out += separator;
        out += p.name;
    }
    return out;
}

// Only a SELECT fills columnTypes, and only with columns whose type is known. If two columns share
// a name, the later one replaces the earlier. Statement kinds not listed give an empty string.
QString SqliteWriter::write(Statement &statement, QHash<QString, ColumnType> &columnTypes)
{
    switch (statement.kind) {
    case StatementKind::Select: {
        Shape shape;
        const QString text = writeQuery(*statement.query, true, nullptr, shape);
        for (const Column &c : shape.columns) {
            if (c.type != ColumnType::Unknown)
                columnTypes.insert(c.name, c.type);
        }
        return text;
    }
    case StatementKind::Insert:
        return writeInsert(statement);
    case StatementKind::Update:
        return writeUpdate(statement);
    case StatementKind::Delete:
        return writeDelete(statement);
    default:
        return {};
    }
}

// Writes an expression outside any statement: with no sources in scope, column names are still
// written but their types stay Unknown.
QString SqliteWriter::writeExpression(Expr &e)
{
    return operand(e, Scope{}, 0);
}

// ---- queries ----------------------------------------------------------------

QString SqliteWriter::writeQuery(Query &q, bool named, const Scope *outer, Shape &shape)
{
    // A query is either one SELECT, which takes the ORDER BY along with it, or a set operation
    // with two operands and an ORDER BY of its own.
    if (q.select)
        return writeSelect(*q.select, q.orderBy, named, outer, shape);
    Shape left, right;
    // Only the left operand passes on the request for column names, since the right one's names
    // never show in the result.
    QString text = writeCompoundOperand(*q.left, true, named, outer, left);
    text += u' ' + (q.setOperator == u"MINUS" ? QStringLiteral("EXCEPT") : q.setOperator) + u' ';
    text += writeCompoundOperand(*q.right, false, false, outer, right);
    shape = left;
    // Types are matched by position, so both lists must be complete; a * over a table leaves
    // columns out and would shift the rest. With both complete, a NULL on the left takes its type
    // from a date on the right.
    if (left.complete && right.complete) {
        for (size_t i = 0; i < shape.columns.size() && i < right.columns.size(); ++i) {
            if (shape.columns[i].type == ColumnType::Unknown)
                shape.columns[i].type = right.columns[i].type;
        }
    }
    // This ORDER BY applies to the combined result, so its scope holds no table of either operand,
    // only the outer scopes.
    if (!q.orderBy.empty())
        text += QStringLiteral(" ORDER BY ") + writeOrderBy(q.orderBy, Scope{{}, outer});
    return text;
}

// SQLite reads compound members without parentheses, from the left; a
// member with its own order, or a compound on the right, becomes a subquery.
// The first member names the columns.
QString SqliteWriter::writeCompoundOperand(Query &q, bool left, bool named, const Scope *outer, Shape &shape)
{
    // A right-hand compound has to stay grouped: A MINUS (B UNION C), written flat, would be read
    // as (A MINUS B) UNION C.
    if (q.orderBy.empty() && (q.select || left))
        return writeQuery(q, named, outer, shape);
    return QStringLiteral("SELECT * FROM (") + writeQuery(q, named, outer, shape) + u')';
}

// Writes the clauses in SQL order but resolves FROM and WHERE first, which fills the scope that
// the select items, GROUP BY, HAVING and ORDER BY need for their types.
QString SqliteWriter::writeSelect(Select &s, std::vector<OrderItem> &orderBy, bool named, const Scope *outer,
                                  Shape &shape)
{
    Scope scope{{}, outer};
    QString where;
    bool reordered = false;
    const QString from = writeFromAndWhere(s, scope, where, reordered);
    QStringList items;
    for (SelectItem &item : s.items)
        writeSelectItem(item, named, reordered, scope, items, shape);

    QString text = QStringLiteral("SELECT ");
    if (s.distinct)
        text += QStringLiteral("DISTINCT ");
    text += items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    if (!s.groupBy.empty()) {
        QStringList groups;
        for (ExprPtr &g : s.groupBy)
            groups << operand(*g, scope, 0);
        text += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (s.having)
        text += QStringLiteral(" HAVING ") + operand(*s.having, scope, 0);
    if (!orderBy.empty())
        text += QStringLiteral(" ORDER BY ") + writeOrderBy(orderBy, scope);
    return text;
}

// Returns the FROM text and sets where, leaving it empty when no condition remains. There are two
// paths: without a plan, the joins and WHERE are kept as the source has them; with one, conditions
// move from WHERE into the ON of the LEFT JOINs.
QString SqliteWriter::writeFromAndWhere(Select &s, Scope &scope, QString &where, bool &reordered)
{
    // tables[i] and scope.sources[i] describe the same FROM item, because each writeTableRef call
    // adds one source. The plan's indexes rely on this.
    std::vector<QString> tables;
    bool ansiJoins = false;
    for (FromItem &item : s.from) {
        tables.push_back(writeTableRef(item.table, scope));
        // Joined tables are written here and their conditions later, so every ON condition is
        // resolved with all sources known.
        for (Join &join : item.joins) {
            ansiJoins = true;
            tables.push_back(writeTableRef(join.table, scope));
        }
    }
    if (ansiJoins && s.where && hasOuterJoinMarker(*s.where))
        m_diag.error(QStringLiteral("Junção externa (+) não pode ser usada junto com JOIN"));

    const auto owner = [&](const Expr &name) { return ownerOf(scope, name); };
    const std::optional<OuterJoinPlan> plan =
        ansiJoins ? std::nullopt : planOuterJoins(s.where.get(), int(tables.size()), owner, m_diag);
    if (!plan) {
        // Indexed by the value of join.type, so the order of the words must follow the order of
        // that enum.
        static const char *const joinWords[] = {" JOIN ", " LEFT JOIN ", " RIGHT JOIN ", " FULL JOIN ", " CROSS JOIN "};
        QStringList items;
        // Walks the tables in the same nested order in which they were collected above.
        size_t next = 0;
        for (FromItem &item : s.from) {
            QString text = tables[next++];
            for (Join &join : item.joins) {
                text += QLatin1StringView(joinWords[int(join.type)]) + tables[next++];
                if (join.on) {
                    text += QStringLiteral(" ON ") + operand(*join.on, scope, 0);
                } else if (!join.usingColumns.empty()) {
                    QStringList columns;
                    for (const Ident &c : join.usingColumns)
                        columns << writeIdentifier(c);
                    text += QStringLiteral(" USING (") + columns.join(QStringLiteral(", ")) + u')';
                }
            }
            items << text;
        }
        if (s.where)
            where = operand(*s.where, scope, 0);
        return items.join(QStringLiteral(", "));
    }

    QStringList inner;
    int expected = 0;
    for (int i : plan->innerItems) {
        inner << tables[i];
        // Notes whether tables leave their FROM order. For FROM A, B, C with B optional,
        // innerItems is 0, 2: 0 matches, then 2 differs from the expected 1, so reordered becomes
        // true. From then on expected stops advancing, which does no harm as the answer is
        // settled.
        reordered = reordered || i != expected++;
    }
    QString from = writeInnerItems(inner);
    for (const OuterJoinPlan::OptionalItem &optional : plan->optionalItems) {
        reordered = reordered || optional.item != expected++;
        QStringList conditions;
        // Conditions are joined with AND, so each must bind at least that tightly; an OR among
        // them gets parentheses. The same holds for the conditions left in WHERE.
        for (Expr *c : optional.conditions)
            conditions << operand(*c, scope, And);
        from += QStringLiteral(" LEFT JOIN ") + tables[optional.item] + QStringLiteral(" ON (")
                + conditions.join(QStringLiteral(" AND ")) + u')';
    }
    QStringList rest;
    for (Expr *c : plan->where)
        rest << operand(*c, scope, And);
    where = rest.join(QStringLiteral(" AND "));
    return from;
}

// Looks through parentheses to find a parameter and keeps the first known type for its number;
// later or Unknown types do not change it.
void SqliteWriter::noteParamType(const Expr &e, ColumnType type)
{
    const Expr *inner = &e;
    while (inner->kind == Expr::Kind::Paren)
        inner = inner->args[0].get();
    if (inner->kind == Expr::Kind::Param && type != ColumnType::Unknown && !m_paramTypes.contains(inner->param))
        m_paramTypes.insert(inner->param, type);
}

// SQLite reads commas and JOINs from left to right, so a following LEFT JOIN can refer to every
// item listed here. A dialect where JOIN binds tighter than a comma has to override this.
QString SqliteWriter::writeInnerItems(const QStringList &items) const
{
    return items.join(QStringLiteral(", "));
}

// Adds exactly one source to the scope per call, after its text is written, so a table is never
// visible to its own subquery.
QString SqliteWriter::writeTableRef(TableRef &t, Scope &scope)
{
    Source source;
    QString text;
    if (t.subquery) {
        // The subquery gets scope.outer and not scope, since a derived table cannot refer to its
        // neighbours in the same FROM. Its columns are named so that the enclosing query can refer
        // to them.
        text = u'(' + writeQuery(*t.subquery, true, scope.outer, source.shape) + u')';
        if (t.alias) {
            source.key = *t.alias;
            text += QStringLiteral(" AS ") + writeIdentifier(*t.alias);
        }
    } else {
        text = writeTableName(t);
        source.table = joined(t.name, u".");
        // Oracle lets an unaliased SCHEMA.TABLE be named TABLE in the statement.
        source.key = t.alias ? *t.alias : t.name.back();
        // A schema-qualified table always gets an alias, because its written name differs from the
        // one the statement uses: APP.CLIENTS becomes APP__CLIENTS AS CLIENTS, and CLIENTS.ID
        // still resolves.
        if (t.alias || t.name.size() > 1)
            text += QStringLiteral(" AS ") + writeIdentifier(source.key);
    }
    scope.sources.push_back(std::move(source));
    return text;
}

QString SqliteWriter::writeTableName(const TableRef &t)
{
    if (t.name.size() == 1)
        return writeIdentifier(t.name[0]);
    if (t.name.size() > 2)
        m_diag.unsupported(joined(t.name, u"."));
    if (!isSchema(t.name[0]))
        m_diag.error(QStringLiteral("Esquema desconhecido \"%1\"").arg(t.name[0].name));
    return writeIdentifier(Ident{t.name[0].name.toUpper() + QStringLiteral("__") + t.name[1].name, t.name[1].quoted});
}

// Oracle sorts NULL as the greatest value; SQLite as the least.
QString SqliteWriter::writeOrderBy(std::vector<OrderItem> &items, const Scope &scope)
{
    QStringList out;
    for (OrderItem &item : items) {
        QString text = operand(*item.expr, scope, 0);
        if (item.descending)
            text += QStringLiteral(" DESC");
        // The NULL order is always written out, as SQLite's default is the reverse of Oracle's.
        // Without an explicit choice, ascending gives NULLS LAST and descending NULLS FIRST.
        const bool nullsFirst = item.nullsFirst.value_or(item.descending);
        text += nullsFirst ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        out << text;
    }
    return out.join(QStringLiteral(", "));
}

// Adds the item's text to out and its columns to shape. A * is expanded in the shape as far as its
// sources are known; anything else adds exactly one column.
void SqliteWriter::writeSelectItem(SelectItem &item, bool named, bool reordered, const Scope &scope,
                                   QStringList &out, Shape &shape)
{
    Expr &e = *item.expr;
    if (e.kind == Expr::Kind::Star) {
        std::vector<const Source *> expanded;
        if (e.name.empty()) {
            // Oracle lists the columns in FROM order, which LEFT JOINs may have changed.
            QStringList stars;
            for (const Source &s : scope.sources) {
                // After a reorder, * must be spelled out as A.*, B.* to restore the FROM order,
                // which is impossible for a source that has no name.
                if (reordered && s.key.name.isEmpty())
                    m_diag.unsupported(QStringLiteral("* com junção externa (+) e subconsulta sem apelido"));
                stars << writeIdentifier(s.key) + QStringLiteral(".*");
                expanded.push_back(&s);
            }
            out << (reordered ? stars.join(QStringLiteral(", ")) : QStringLiteral("*"));
        } else {
            const Ident &qualifier = e.name.back();
            out << writeIdentifier(qualifier) + QStringLiteral(".*");
            for (const Source &s : scope.sources) {
                if (s.key == qualifier)
                    expanded.push_back(&s);
            }
            // A qualifier not found among this scope's own sources leaves the columns unknown, so
            // the shape is marked incomplete.
            shape.complete = shape.complete && !expanded.empty();
        }
        for (const Source *s : expanded) {
            shape.columns.insert(shape.columns.end(), s->shape.columns.begin(), s->shape.columns.end());
            // A table's columns are not listed in its source, so a * over one makes the shape
            // incomplete. This is what stops writeQuery from matching types by position.
            shape.complete = shape.complete && s->table.isEmpty() && s->shape.complete;
        }
        return;
    }
    const Sql sql = writeExpr(e, scope);
    Column column{QString(), sql.type};
    if (item.alias) {
        column.name = item.alias->name;
        out << sql.text + QStringLiteral(" AS ") + writeIdentifier(*item.alias);
    } else if (sql.column) {
        column.name = e.name.back().name;
        out << sql.text;
    } else {
        // The name Oracle would give the column: the expression as written.
        column.name = heading(e);
        // The alias is added only when the caller asked for names; the operand of IN or EXISTS,
        // for example, does without. A heading such as COUNT(*) is not a bare identifier, so it
        // comes out quoted.
        out << (named ? sql.text + QStringLiteral(" AS ") + writeIdentifier(Ident{column.name, false}) : sql.text);
    }
    shape.columns.push_back(column);
}

// Joins the expression's tokens, endToken excluded, with no spaces and in upper case: "max( a ) +
// 1" becomes MAX(A)+1. Quoted identifiers keep their case and quotes, and parameters get their
// colon back.
QString SqliteWriter::heading(const Expr &e) const
{
    QString out;
    for (int i = e.firstToken; i < e.endToken; ++i) {
        const Token &t = m_tokens[i];
        switch (t.kind) {
        case Token::Kind::QuotedIdentifier:
            out += u'"' + t.text + u'"';
            break;
        case Token::Kind::Parameter:
            out += u':' + t.text;
            break;
        default:
            out += t.text.toUpper();
        }
    }
    return out;
}

// ---- INSERT, UPDATE, DELETE -------------------------------------------------

QString SqliteWriter::writeInsert(Statement &s)
{
    // The target is written by name alone, without an alias or a source, since the values of an
    // INSERT cannot refer to it.
    QString text = QStringLiteral("INSERT INTO ") + writeTableName(s.target);
    if (!s.columns.empty()) {
        QStringList columns;
        for (const Ident &c : s.columns)
            columns << writeIdentifier(c);
        text += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (s.query) {
        Shape shape;
        // Columns are matched by position, so the query is not asked to name its own.
        return text + u' ' + writeQuery(*s.query, false, nullptr, shape);
    }
    const Scope scope;
    QStringList values;
    for (ExprPtr &v : s.values)
        values << operand(*v, scope, 0);
    return text + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

QString SqliteWriter::writeUpdate(Statement &s)
{
    Scope scope;
    // Writing the target first puts it in scope, which gives the columns used in SET and WHERE
    // their types.
    QString text = QStringLiteral("UPDATE ") + writeTableRef(s.target, scope) + QStringLiteral(" SET ");
    QStringList sets;
    // columns[i] receives values[i], so values must be at least as long as columns. The assigned
    // name is written without a qualifier, even if the table has an alias.
    for (size_t i = 0; i < s.columns.size(); ++i)
        sets << writeIdentifier(s.columns[i]) + QStringLiteral(" = ") + operand(*s.values[i], scope, 0);
    text += sets.join(QStringLiteral(", "));
    if (s.where)
        text += QStringLiteral(" WHERE ") + operand(*s.where, scope, 0);
    return text;
}

// The target goes through writeTableRef, so WHERE can use its alias or, for a schema-qualified
// table, its bare name. Without a WHERE the statement covers all rows.
QString SqliteWriter::writeDelete(Statement &s)
{
    Scope scope;
    QString text = QStringLiteral("DELETE FROM ") + writeTableRef(s.target, scope);
    if (s.where)
        text += QStringLiteral(" WHERE ") + operand(*s.where, scope, 0);
    return text;
}

} // namespace platform::sql
