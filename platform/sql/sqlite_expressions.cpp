// Expressions, and the names in them, as SQLite reads them.

#include "platform/sql/sqlite_writer.h"

#include <QSet>

namespace platform::sql {

namespace {

// Oracle's pseudo-columns and niladic functions this reader does not map.
bool isUnsupportedPseudoColumn(const QString &name)
{
    // Matching is exact and in upper case. writeName reports a name found here as unsupported;
    // without its entry, ROWNUM would fall through to writeColumn and be written as an ordinary
    // column.
    static const QSet<QString> names = {
        "ROWNUM", "LEVEL", "SYSTIMESTAMP", "CURRENT_DATE", "CURRENT_TIMESTAMP", "LOCALTIMESTAMP",
        "UID", "SESSIONTIMEZONE", "DBTIMEZONE", "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE",
    };
    return names.contains(name);
}

} // namespace

// Adds parentheses when the text binds more loosely than its new place allows: "A OR B" put where
// And is required becomes "(A OR B)", while text of equal or tighter binding stays bare. Callers
// pass 0 where commas, keywords or enclosing parentheses already delimit the text.
QString SqliteWriter::wrap(const Sql &sql, int minPrecedence)
{
    return sql.precedence < minPrecedence ? u'(' + sql.text + u')' : sql.text;
}

QString SqliteWriter::operand(Expr &e, const Scope &scope, int minPrecedence)
{
    return wrap(writeExpr(e, scope), minPrecedence);
}

// Each case returns the text with what is known of its Oracle type and binding strength. The
// strength decides parentheses in the enclosing expression; the type decides date arithmetic and
// which TRUNC or TO_CHAR is called, so a type lost here changes the SQL written further up.
SqliteWriter::Sql SqliteWriter::writeExpr(Expr &e, const Scope &scope)
{
    const QString notWord = e.negated ? QStringLiteral("NOT ") : QString();
    switch (e.kind) {
    case Expr::Kind::Number:
        return {e.text, ColumnType::Number};
    case Expr::Kind::String:
        return {e.text, ColumnType::Text};
    case Expr::Kind::Null:
        return {QStringLiteral("NULL")};
    case Expr::Kind::Param:
        // The number stays in the text because a parameter can be written more than once (DECODE
        // repeats its subject) or out of its original order (joins may be rearranged), and must
        // still take the same value.
        return {u'?' + QString::number(e.param)};
    case Expr::Kind::Name:
        return writeName(e, scope);
    case Expr::Kind::Star:
        m_diag.syntaxError(m_tokens[e.firstToken]);
    case Expr::Kind::Call:
        return writeCall(e, scope);
    case Expr::Kind::Concat: {
        QStringList parts;
        for (ExprPtr &a : e.args)
            parts << operand(*a, scope, 0);
        return {QStringLiteral("ORA_CONCAT(") + parts.join(QStringLiteral(", ")) + u')', ColumnType::Text};
    }
    case Expr::Kind::Unary:
        if (e.text == u"NOT")
            return {QStringLiteral("NOT ") + operand(*e.args[0], scope, Not), ColumnType::Unknown, Not};
        // Unary + Primary keeps "- -1" from turning into a comment.
        return {e.text + operand(*e.args[0], scope, Primary), ColumnType::Number, Unary};
    case Expr::Kind::Binary:
        return writeBinary(e, scope);
    // Operands of the tests below need at least Additive strength, so a comparison or a logical
    // expression used as one gets parentheses.
    case Expr::Kind::IsNull: {
        const QString test = e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL");
        return {operand(*e.args[0], scope, Additive) + test, ColumnType::Unknown, Equality};
    }
    case Expr::Kind::Between:
        // The bounds are held to Additive as well: a bare AND inside one would be read as
        // BETWEEN's own AND.
        return {operand(*e.args[0], scope, Additive) + u' ' + notWord + QStringLiteral("BETWEEN ")
                    + operand(*e.args[1], scope, Additive) + QStringLiteral(" AND ")
                    + operand(*e.args[2], scope, Additive),
                ColumnType::Unknown, Equality};
    // args[0] is the value tested and the list starts at args[1], unless a query supplies it. The
    // current scope is passed as the query's outer scope, so a correlated subquery can still find
    // the types of this statement's columns.
    case Expr::Kind::In: {
        QString list;
        if (e.query) {
            Shape shape;
            list = writeQuery(*e.query, false, &scope, shape);
        } else {
            QStringList items;
            for (size_t i = 1; i < e.args.size(); ++i)
                items << operand(*e.args[i], scope, 0);
            list = items.join(QStringLiteral(", "));
        }
        return {operand(*e.args[0], scope, Additive) + u' ' + notWord + QStringLiteral("IN (") + list + u')',
                ColumnType::Unknown, Equality};
    }
    case Expr::Kind::Like: {
        QString text = operand(*e.args[0], scope, Additive) + u' ' + notWord + QStringLiteral("LIKE ")
                       + operand(*e.args[1], scope, Additive);
        if (e.args.size() > 2)
            text += QStringLiteral(" ESCAPE ") + operand(*e.args[2], scope, Additive);
        return {text, ColumnType::Unknown, Equality};
    }
    case Expr::Kind::Exists: {
        Shape shape;
        return {QStringLiteral("EXISTS (") + writeQuery(*e.query, false, &scope, shape) + u')'};
    }
    case Expr::Kind::Subquery: {
        Shape shape;
        const QString text = u'(' + writeQuery(*e.query, false, &scope, shape) + u')';
        // A scalar subquery has the type of its first column, so one that selects a date can take
        // part in date arithmetic. A * over a table adds no columns to the shape, which leaves the
        // type Unknown.
        return {text, shape.columns.empty() ? ColumnType::Unknown : shape.columns.front().type};
    }
    case Expr::Kind::Case:
        return writeCase(e, scope);
    case Expr::Kind::Paren: {
        const Sql inner = writeExpr(*e.args[0], scope);
        // The type passes through the parentheses but the column mark does not, so a parenthesised
        // column in a select list is named by its heading, like any other expression.
        return {u'(' + inner.text + u')', inner.type};
    }
    }
    return {};
}

SqliteWriter::Sql SqliteWriter::writeBinary(Expr &e, const Scope &scope)
{
    const QString &op = e.text;
    const Sql left = writeExpr(*e.args[0], scope);
    const Sql right = writeExpr(*e.args[1], scope);
    return joinBinary(op, left, right);
}

// Works on operands already written, using only their text, type and strength, so parentheses are
// added by precedence and not by how the source was laid out.
SqliteWriter::Sql SqliteWriter::joinBinary(const QString &op, const Sql &left, const Sql &right)
{
    // Operators not named below, such as * and /, keep this level.
    int precedence = Multiplicative;
    if (op == u"OR")
        precedence = Or;
    else if (op == u"AND")
        precedence = And;
    else if (op == u"=" || op == u"<>")
        precedence = Equality;
    else if (op == u"<" || op == u">" || op == u"<=" || op == u">=")
        precedence = Relational;
    else if (op == u"+" || op == u"-")
        precedence = Additive;

    // AND and OR give the same result however they are grouped, so an operand of the same level
    // stays bare on either side. An OR under an AND is still wrapped.
    if (precedence <= And)
        return {wrap(left, precedence) + u' ' + op + u' ' + wrap(right, precedence), ColumnType::Unknown, precedence};
    // Both sides are raised to Additive, so a comparison used as an operand of another comparison
    // is always parenthesised.
    if (precedence <= Relational)
        return {wrap(left, Additive) + u' ' + op + u' ' + wrap(right, Additive), ColumnType::Unknown, precedence};

    // Oracle divides exactly; SQLite would divide two integers as integers.
    if (op == u"/")
        return {QStringLiteral("CAST(%1 AS REAL) / %2").arg(left.text, wrap(right, precedence + 1)),
                ColumnType::Number, precedence};
    // Dates are day numbers: date ± days is a date, date - date a number of days.
    ColumnType type = ColumnType::Number;
    // An Unknown type counts as not a date: a Date minus an Unknown operand stays a Date, while an
    // Unknown operand minus a Date gives a Number.
    const bool leftDate = left.type == ColumnType::Date;
    const bool rightDate = right.type == ColumnType::Date;
    if ((op == u"+" && leftDate != rightDate) || (op == u"-" && leftDate && !rightDate))
        type = ColumnType::Date;
    // The right side must bind one level tighter, because these operators group from the left: A -
    // (B - C) written bare would mean (A - B) - C.
    return {wrap(left, precedence) + u' ' + op + u' ' + wrap(right, precedence + 1), type, precedence};
}

// args holds the subject, then WHEN and THEN in pairs, then the ELSE. The first and last slots are
// always present but null when the source has none: CASE WHEN A THEN B END is {null, A, B, null},
// so elseIndex is 3 and the loop runs once, at i = 1.
SqliteWriter::Sql SqliteWriter::writeCase(Expr &e, const Scope &scope)
{
    QString text = QStringLiteral("CASE");
    if (e.args.front())
        text += u' ' + operand(*e.args.front(), scope, 0);
    ColumnType type = ColumnType::Unknown;
    // The first branch whose type is known gives the type of the whole CASE, so a leading THEN
    // NULL does not hide a date in a later branch.
    const auto result = [&](Expr &r) {
        const Sql sql = writeExpr(r, scope);
        if (type == ColumnType::Unknown)
            type = sql.type;
        return sql.text;
    };
    const size_t elseIndex = e.args.size() - 1;
    for (size_t i = 1; i < elseIndex; i += 2) {
        text += QStringLiteral(" WHEN ") + operand(*e.args[i], scope, 0);
        text += QStringLiteral(" THEN ") + result(*e.args[i + 1]);
    }
    if (e.args[elseIndex])
        text += QStringLiteral(" ELSE ") + result(*e.args[elseIndex]);
    return {text + QStringLiteral(" END"), type};
}

QString SqliteWriter::nameText(const Expr &e) const
{
    return joined(e.name, u".");
}

// Tries the readings of a name in a fixed order: pseudo-column, sequence, server routine, then
// column. A catalog routine therefore wins over a column with the same dotted name, and
// writeColumn sees only what nothing else claimed.
SqliteWriter::Sql SqliteWriter::writeName(Expr &e, const Scope &scope)
{
    if (e.outerJoin)
        m_diag.error(QStringLiteral("Junção externa (+) só é permitida em condições do WHERE"));
    const std::vector<Ident> &parts = e.name;
    const Ident &last = parts.back();
    // A quoted or qualified name is never a pseudo-column: "SYSDATE" in quotes goes on to be read
    // as a column.
    if (parts.size() == 1 && !last.quoted) {
        if (last.name == u"SYSDATE")
            return {QStringLiteral("ORA_SYSDATE()"), ColumnType::Date};
        if (last.name == u"USER")
            return {QStringLiteral("ORA_USER()"), ColumnType::Text};
        if (isUnsupportedPseudoColumn(last.name))
            m_diag.unsupported(last.name);
    }
    // The sequence is passed by name in a string literal, which is why single quotes in it are
    // doubled: APP.SEQ.NEXTVAL becomes ORA_NEXTVAL('APP.SEQ').
    if (parts.size() >= 2 && !last.quoted && (last.name == u"NEXTVAL" || last.name == u"CURRVAL")) {
        const std::vector<Ident> sequence(parts.begin(), parts.end() - 1);
        const QString name = joined(sequence, u".").replace(u'\'', QLatin1StringView("''"));
        return {QStringLiteral("ORA_%1('%2')").arg(last.name, name), ColumnType::Number};
    }
    // Looks for a routine called without parentheses, longest prefix first, so
    // SCHEMA.PACKAGE.ROUTINE is tried before SCHEMA.PACKAGE. A one-part name never enters the loop
    // and is left to be a column.
    for (size_t length = std::min<size_t>(parts.size(), 3); length >= 2; --length) {
        const std::vector<Ident> prefix(parts.begin(), parts.begin() + length);
        const QString routine = joined(prefix, u".");
        if (!m_catalog.isRoutine(routine))
            continue;
        // Parts left over after the routine's name would select something from its result, which
        // has no translation here.
        if (length != parts.size())
            m_diag.unsupported(nameText(e));
        return {joined(prefix, u"__") + QStringLiteral("()"), m_catalog.routineType(routine)};
    }
    return writeColumn(e, scope);
}

// Writes a column by its bare name or as qualifier.column; a leading schema is checked and then
// dropped. A type that cannot be found does not stop the column from being written.
SqliteWriter::Sql SqliteWriter::writeColumn(Expr &e, const Scope &scope)
{
    const std::vector<Ident> &parts = e.name;
    const Ident &column = parts.back();
    Sql sql;
    sql.column = true;
    if (parts.size() == 1) {
        sql.text = writeIdentifier(column);
        sql.type = unqualifiedType(scope, column);
        return sql;
    }
    // SCHEMA.TABLE.COLUMN names the table by its bare name, its alias here.
    const bool schemaQualified = parts.size() == 3 && isSchema(parts[0]);
    if (parts.size() > 3 || (parts.size() == 3 && !schemaQualified))
        m_diag.error(QStringLiteral("Nome desconhecido \"%1\"").arg(nameText(e)));
    const Ident &qualifier = parts[parts.size() - 2];
    const Source *source = findSource(scope, qualifier);
    // A qualifier that matches no source is tolerated with an Unknown type, unless a schema is
    // involved: then the name can be neither an alias nor, since writeName has already looked, a
    // routine.
    if (!source && (schemaQualified || isSchema(qualifier)))
        m_diag.error(
            QStringLiteral("Nome desconhecido \"%1\": não é coluna nem rotina do servidor").arg(nameText(e)));
    sql.text = writeIdentifier(qualifier) + u'.' + writeIdentifier(column);
    sql.type = source ? columnType(*source, column) : ColumnType::Unknown;
    return sql;
}

// ---- name resolution --------------------------------------------------------

const SqliteWriter::Source *SqliteWriter::findSource(const Scope &scope, const Ident &key) const
{
    // Scopes are searched from the innermost outwards, so an alias in a subquery hides the same
    // alias outside it. Subqueries without an alias have an empty key and cannot be named.
    for (const Scope *s = &scope; s; s = s->outer) {
        for (const Source &source : s->sources) {
            if (!source.key.name.isEmpty() && source.key == key)
                return &source;
        }
    }
    return nullptr;
}

ColumnType SqliteWriter::columnType(const Source &source, const Ident &column) const
{
    // A source with a table name is looked up in the catalog; one without is a subquery, described
    // by the shape collected when it was written.
    if (!source.table.isEmpty())
        return m_catalog.columnType(source.table, column.name);
    for (const Column &c : source.shape.columns) {
        if (c.name == column.name)
            return c.type;
    }
    return ColumnType::Unknown;
}

bool SqliteWriter::hasColumn(const Source &source, const Ident &column) const
{
    // A table column of Unknown type counts as absent, whereas a subquery column is found by name
    // even if its type is Unknown.
    if (!source.table.isEmpty())
        return m_catalog.columnType(source.table, column.name) != ColumnType::Unknown;
    return std::any_of(source.shape.columns.begin(), source.shape.columns.end(),
                       [&](const Column &c) { return c.name == column.name; });
}

ColumnType SqliteWriter::unqualifiedType(const Scope &scope, const Ident &column) const
{
    // Only the type is resolved here: the first source with a known type wins, nearest scope
    // first, and an ambiguous name is not reported.
    for (const Scope *s = &scope; s; s = s->outer) {
        for (const Source &source : s->sources) {
            const ColumnType type = columnType(source, column);
            if (type != ColumnType::Unknown)
                return type;
        }
    }
    return ColumnType::Unknown;
}

// Returns an index into this scope's sources, which planOuterJoins uses as the table's position in
// FROM. Outer scopes are ignored, and -1 means that no source or more than one source matches.
int SqliteWriter::ownerOf(const Scope &scope, const Expr &name) const
{
    const std::vector<Ident> &parts = name.name;
    int found = -1;
    for (int i = 0; i < int(scope.sources.size()); ++i) {
        const Source &source = scope.sources[i];
        const bool owns = parts.size() == 1 ? hasColumn(source, parts[0])
                                            : !source.key.name.isEmpty() && source.key == parts[parts.size() - 2];
        if (owns) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

} // namespace platform::sql
