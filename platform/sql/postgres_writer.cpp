/*
 * Turns the Oracle tree into PostgreSQL text, handling the constructs that differ and passing the
 * rest to SqliteWriter. Expressions come back as an Sql value of text, column type and precedence:
 * the type steers date arithmetic and text conversion, the precedence decides where parentheses
 * go. Writing a FROM item adds its source to the Scope that names are resolved against, so tables
 * must be written before the expressions that use them. Parameters carry no type of their own;
 * noteParamType passes on the type of the values they are compared or returned with.
 */
#include "platform/sql/postgres_writer.h"

#include <QSet>

namespace platform::sql {

namespace {

// Words PostgreSQL reserves (also as function or type names): a name that
// is one of them is quoted.
const QSet<QString> &reservedWords()
{
    // All entries are lower case, which is enough because isBare looks here only after rejecting
    // capitals. The set is built once, on first use.
    static const QSet<QString> words = {
        "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization",
        "binary", "both", "case", "cast", "check", "collate", "collation", "column", "concurrently",
        "constraint", "create", "cross", "current_catalog", "current_date", "current_role", "current_schema",
        "current_time", "current_timestamp", "current_user", "default", "deferrable", "desc", "distinct", "do",
        "else", "end", "except", "false", "fetch", "for", "foreign", "freeze", "from", "full", "grant", "group",
        "having", "ilike", "in", "initially", "inner", "intersect", "into", "is", "isnull", "join", "lateral",
        "leading", "left", "like", "limit", "localtime", "localtimestamp", "natural", "not", "notnull", "null",
        "offset", "on", "only", "or", "order", "outer", "overlaps", "placing", "primary", "references",
        "returning", "right", "select", "session_user", "similar", "some", "symmetric", "table", "tablesample",
        "then", "to", "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when",
        "where", "window", "with", "between", "bigint", "bit", "boolean", "char", "character", "coalesce",
        "dec", "decimal", "exists", "extract", "float", "greatest", "grouping", "inout", "int", "integer",
        "interval", "least", "national", "nchar", "none", "normalize", "nullif", "numeric", "out", "overlay",
        "position", "precision", "real", "row", "setof", "smallint", "substring", "time", "timestamp", "treat",
        "trim", "values", "varchar", "xmlattributes", "xmlconcat", "xmlelement", "xmlexists", "xmlforest",
        "xmlnamespaces", "xmlparse", "xmlpi", "xmlroot", "xmlserialize", "xmltable",
    };
    return words;
}

// Tells whether a name can go out without quotes: order_id can, while user (reserved), 1st
// (leading digit) and Name (capital) can't. The empty test comes first because front() needs at
// least one character.
bool isBare(const QString &name)
{
    if (name.isEmpty() || !((name.front() >= u'a' && name.front() <= u'z') || name.front() == u'_'))
        return false;
    for (QChar c : name) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$'))
            return false;
    }
    return !reservedWords().contains(name);
}

// Oracle's TRUNC(date, format) units as date_trunc's.
QString truncUnit(const Expr &format)
{
    // An empty result means "no such unit" and the caller reports it. A format that isn't a
    // literal ends here too, since its value isn't known while writing.
    if (format.kind != Expr::Kind::String)
        return QString();
    // The literal still has its quotes, so the first and last characters are cut: 'mm' becomes MM
    // and then month.
    const QString unit = format.text.mid(1, format.text.size() - 2).toUpper();
    if (unit == u"DD" || unit == u"DDD" || unit == u"J")
        return QStringLiteral("day");
    if (unit == u"MM" || unit == u"MON" || unit == u"MONTH")
        return QStringLiteral("month");
    if (unit == u"YYYY" || unit == u"YEAR" || unit == u"YY" || unit == u"Y")
        return QStringLiteral("year");
    if (unit == u"HH" || unit == u"HH24")
        return QStringLiteral("hour");
    if (unit == u"MI")
        return QStringLiteral("minute");
    return QString();
}

// A day is a day: Oracle's date arithmetic in whole or fractional days.
const QString kDay = QStringLiteral("INTERVAL '1 day'");

} // namespace

// COD_ITEM becomes cod_item, "Item" keeps its capital and its quotes, and ORDER becomes "order",
// quoted because it is reserved. Lower-casing must come before isBare, which accepts no capitals.
QString PostgresWriter::postgresIdentifier(const Ident &ident)
{
    // Oracle keeps an unquoted name in upper case and PostgreSQL in lower
    // case: the same name either way. A quoted mixed-case name stays as written.
    const QString name = ident.name == ident.name.toUpper() ? ident.name.toLower() : ident.name;
    if (isBare(name))
        return name;
    return u'"' + QString(name).replace(u'"', QLatin1StringView("\"\"")) + u'"';
}

// Folds a dotted name into at most schema and function: A.B gives a.b, and A.B.C gives a.b__c. The
// joined part is quoted as one identifier. There must be at least one part.
QString PostgresWriter::routineName(const std::vector<Ident> &parts)
{
    QString function;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (!function.isEmpty())
            function += QStringLiteral("__");
        function += parts[i].name;
    }
    if (parts.size() == 1)
        return postgresIdentifier(parts[0]);
    return postgresIdentifier(parts[0]) + u'.' + postgresIdentifier(Ident{function, false});
}

// PostgreSQL binds a LEFT JOIN tighter than a comma, so an ON condition could
// not name the items before the comma; CROSS JOIN keeps them in reach.
QString PostgresWriter::writeInnerItems(const QStringList &items) const
{
    return items.join(QStringLiteral(" CROSS JOIN "));
}

// Parentheses are left out only where the grouping can't change. A nested compound on the left is
// evaluated first anyway, but on the right, as in A MINUS (B UNION C), it needs them. An operand's
// own ORDER BY needs them as well, or it would sort the whole compound.
QString PostgresWriter::writeCompoundOperand(Query &q, bool left, bool named, const Scope *outer, Shape &shape)
{
    if (q.orderBy.empty() && (q.select || left))
        return writeQuery(q, named, outer, shape);
    return u'(' + writeQuery(q, named, outer, shape) + u')';
}

// Only the bare, unquoted name counts; a qualified or quoted DUAL is treated as an ordinary table.
bool PostgresWriter::isDual(const TableRef &t)
{
    return t.name.size() == 1 && !t.name[0].quoted && t.name[0].name == u"DUAL";
}

QString PostgresWriter::writeTableRef(TableRef &t, Scope &scope)
{
    // PostgreSQL wants a name for every subquery in FROM; Oracle cannot
    // name one without an alias, so any name that is not used serves.
    if (t.subquery && !t.alias)
        t.alias = Ident{QStringLiteral("ORBEK_SUBQUERY%1").arg(++m_subqueries), false};
    // Oracle's one-row table.
    if (isDual(t)) {
        // The source is registered with its single column so that DUMMY resolves like any other
        // column. Without an alias, the key is the name DUAL itself.
        Source source;
        source.key = t.alias ? *t.alias : t.name[0];
        source.shape.columns.push_back({QStringLiteral("DUMMY"), ColumnType::Text});
        scope.sources.push_back(std::move(source));
        // source was moved into the scope, so the key is read back from there. Without an alias
        // the text ends in "AS dual".
        return QStringLiteral("(SELECT 'X'::varchar(1) AS dummy) AS ") + writeIdentifier(scope.sources.back().key);
    }
    return SqliteWriter::writeTableRef(t, scope);
}

// Accepts a plain table or a schema and a table. The schema must be a known one, so a mistyped
// owner is reported here and not by the server.
QString PostgresWriter::writeTableName(const TableRef &t)
{
    if (t.name.size() > 2)
        m_diag.unsupported(joined(t.name, u"."));
    if (t.name.size() == 2 && !isSchema(t.name[0]))
        m_diag.error(QStringLiteral("Esquema desconhecido \"%1\"").arg(t.name[0].name));
    QStringList parts;
    for (const Ident &p : t.name)
        parts << writeIdentifier(p);
    return parts.join(u'.');
}

// The module updates DUAL with itself as an update statement that changes
// nothing; here it counts the row it would have changed.
QString PostgresWriter::writeUpdate(Statement &s)
{
    if (!isDual(s.target))
        return SqliteWriter::writeUpdate(s);
    // Each column must be set to itself, as in SET DUMMY = DUMMY. Only the last part of the
    // value's name is compared, so a qualifier before it makes no difference.
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const Expr &value = *s.values[i];
        if (value.kind != Expr::Kind::Name || !(value.name.back() == s.columns[i]))
            m_diag.unsupported(QStringLiteral("UPDATE de DUAL"));
    }
    Scope scope;
    // The table is written first because that fills the scope the WHERE condition is resolved
    // against. One row comes back when the condition holds and none otherwise.
    QString text = QStringLiteral("SELECT 1 FROM ") + writeTableRef(s.target, scope);
    if (s.where)
        text += QStringLiteral(" WHERE ") + operand(*s.where, scope, 0);
    return text;
}

// Handles the kinds whose PostgreSQL text differs; everything else goes to SqliteWriter.
PostgresWriter::Sql PostgresWriter::writeExpr(Expr &e, const Scope &scope)
{
    switch (e.kind) {
    case Expr::Kind::String:
        // The token text includes its quotes, so it is a complete literal already.
        return {e.text, ColumnType::Text};
    case Expr::Kind::Param:
        // The number was given by the parser, so a parameter used twice refers to the same $n.
        return {u'$' + QString::number(e.param)};
    case Expr::Kind::Concat: {
        // concat() skips Nulls as Oracle's || does; all Null (or empty) is Null.
        QStringList parts;
        // The parser has flattened the chain, so one concat takes all operands. 'a' || :p becomes
        // NULLIF(concat('a', $1::text), '').
        for (ExprPtr &a : e.args)
            parts << textOperand(*a, scope);
        return {QStringLiteral("NULLIF(concat(") + parts.join(QStringLiteral(", ")) + QStringLiteral("), '')"),
                ColumnType::Text};
    }
    case Expr::Kind::Like: {
        // Oracle's LIKE has no escape character unless the statement names
        // one; PostgreSQL's takes the backslash unless told otherwise.
        Sql sql = SqliteWriter::writeExpr(e, scope);
        // Three args mean the statement named its own escape character, which SqliteWriter is left
        // to write.
        if (e.args.size() == 2)
            sql.text += QStringLiteral(" ESCAPE ''");
        return sql;
    }
    default:
        return SqliteWriter::writeExpr(e, scope);
    }
}

// A text argument: a parameter alone tells PostgreSQL nothing of its type.
QString PostgresWriter::textOperand(Expr &e, const Scope &scope)
{
    return textOperand(e, writeExpr(e, scope));
}

// For callers that have already written the expression and shouldn't write it twice. Only a bare
// parameter gets the cast. A date becomes day, month and year, so PostgreSQL's own date format
// doesn't leak into the text.
QString PostgresWriter::textOperand(const Expr &e, const Sql &sql)
{
    if (e.kind == Expr::Kind::Param)
        return sql.text + QStringLiteral("::text");
    if (sql.type == ColumnType::Date)
        return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(sql.text);
    return sql.text;
}

// Tries the meanings of a name in a fixed order: outer join column, SYSDATE or USER, sequence,
// routine, and last a column. The order matters because the first match wins. Quoting SYSDATE,
// USER, NEXTVAL or CURRVAL skips their special meaning.
PostgresWriter::Sql PostgresWriter::writeName(Expr &e, const Scope &scope)
{
    if (e.outerJoin)
        return SqliteWriter::writeName(e, scope);
    const std::vector<Ident> &parts = e.name;
    const Ident &last = parts.back();
    if (parts.size() == 1 && !last.quoted) {
        // The server's clock, to the second, fixed for the statement.
        if (last.name == u"SYSDATE")
            return {QStringLiteral("date_trunc('second', statement_timestamp()::timestamp)"), ColumnType::Date};
        if (last.name == u"USER")
            return {QStringLiteral("upper(session_user::text)"), ColumnType::Text};
    }
    if (parts.size() >= 2 && !last.quoted && (last.name == u"NEXTVAL" || last.name == u"CURRVAL")) {
        // Everything before the last part is the sequence: APP.SEQ_ID.NEXTVAL becomes
        // nextval('app.seq_id').
        const std::vector<Ident> sequence(parts.begin(), parts.end() - 1);
        QStringList names;
        for (const Ident &p : sequence)
            names << writeIdentifier(p);
        // The identifier goes inside a string literal, so apostrophes are doubled, on top of any
        // double quotes writeIdentifier has put around it.
        const QString name = names.join(u'.').replace(u'\'', QLatin1StringView("''"));
        return {QStringLiteral("%1('%2')").arg(last.name.toLower(), name), ColumnType::Number};
    }
    // The longest prefix is tried first, so a three-part routine wins over a two-part one with the
    // same start. A name of one part isn't looked up, because the loop stops at 2.
    for (size_t length = std::min<size_t>(parts.size(), 3); length >= 2; --length) {
        const std::vector<Ident> prefix(parts.begin(), parts.begin() + length);
        const QString routine = joined(prefix, u".");
        if (!m_catalog.isRoutine(routine))
            continue;
        // Parts left over after the routine would select something from its result, which isn't
        // translated.
        if (length != parts.size())
            m_diag.unsupported(nameText(e));
        // Oracle calls a routine without arguments by its name alone; PostgreSQL needs the
        // parentheses.
        return {routineName(prefix) + QStringLiteral("()"), m_catalog.routineType(routine)};
    }
    return SqliteWriter::writeName(e, scope);
}

// Writes both operands first, then picks the form by operator and type. Division casts the left
// side to numeric because PostgreSQL divides integers to an integer: 1 / 2 would give 0 and not
// 0.5. The right side is wrapped one level tighter, so a / (b * c) keeps its grouping.
PostgresWriter::Sql PostgresWriter::writeBinary(Expr &e, const Scope &scope)
{
    const QString &op = e.text;
    const bool comparison = op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=";
    const Sql left = writeExpr(*e.args[0], scope);
    const Sql right = writeExpr(*e.args[1], scope);
    if (comparison) {
        // A parameter compared with a column takes the column's type.
        noteParamType(*e.args[0], right.type);
        noteParamType(*e.args[1], left.type);
        // The operands are wrapped at additive level, so a comparison used as an operand gets
        // parentheses.
        const int precedence = op == u"=" || op == u"<>" ? Equality : Relational;
        return {wrap(left, Additive) + u' ' + op + u' ' + wrap(right, Additive), ColumnType::Unknown, precedence};
    }
    // Oracle divides exactly, whatever the operands' types.
    if (op == u"/")
        return {QStringLiteral("CAST(%1 AS numeric) / %2").arg(left.text, wrap(right, Multiplicative + 1)),
                ColumnType::Number, Multiplicative};
    // Multiplication, AND and OR mean the same in both databases and need no date handling.
    if (op != u"+" && op != u"-")
        return joinBinary(op, left, right);
    // The choice rests on the types found while writing; an operand of unknown type isn't taken
    // for a date. Two dates 36 hours apart give 129600 seconds, and 129600 / 86400 is 1.5 days.
    const bool leftDate = left.type == ColumnType::Date;
    const bool rightDate = right.type == ColumnType::Date;
    // date - date: the days between, fraction included.
    if (op == u"-" && leftDate && rightDate)
        return {QStringLiteral("(EXTRACT(EPOCH FROM (%1 - %2)) / 86400)").arg(left.text, right.text),
                ColumnType::Number};
    // date ± days.
    if (leftDate != rightDate) {
        // The date is written first whichever side it was on, so 2 + SYSDATE comes out as the date
        // plus 2 * INTERVAL '1 day'. A fraction works too: 0.5 adds twelve hours.
        const Sql &date = leftDate ? left : right;
        const Sql &days = leftDate ? right : left;
        // A number minus a date has no such form and falls through to the plain operator.
        if (op == u"+" || leftDate)
            return {wrap(date, Additive) + u' ' + op + u' ' + wrap(days, Multiplicative) + QStringLiteral(" * ") + kDay,
                    ColumnType::Date, Additive};
    }
    return joinBinary(op, left, right);
}

// Only names the catalog knows as routines, with up to three parts, are translated here. Built-in
// functions are ruled out first, so a routine can't take over one of their names.
PostgresWriter::Sql PostgresWriter::writeCall(Expr &e, const Scope &scope)
{
    const QString name = nameText(e);
    if (isBuiltin(e) || e.name.size() > 3 || !m_catalog.isRoutine(name))
        return SqliteWriter::writeCall(e, scope);
    QStringList args;
    // Commas separate the arguments, so the lowest precedence is enough and no extra parentheses
    // are added.
    for (ExprPtr &a : e.args)
        args << operand(*a, scope, 0);
    return {routineName(e.name) + u'(' + args.join(QStringLiteral(", ")) + u')', m_catalog.routineType(name)};
}

// DECODE takes Null as equal to Null.
PostgresWriter::Sql PostgresWriter::writeDecode(Expr &e, const Scope &scope)
{
    // Each argument is written once: a DECODE inside another's costs its own
    // length, not a multiple of it.
    std::vector<Sql> compared(e.args.size());
    // Search values sit at odd places, each followed by its result. compared uses the same index
    // as e.args. In DECODE(x, 1, 'A', NULL, 'B', 'C') index 1 is written, index 3 is Null and
    // skipped, and index 5 has no partner, so it is the default.
    for (size_t i = 1; i + 1 < e.args.size(); i += 2) {
        if (e.args[i]->kind == Expr::Kind::Null)
            continue;
        compared[i] = writeExpr(*e.args[i], scope);
        // The subject takes the type of what it is compared with.
        if (e.args[i]->kind != Expr::Kind::Param)
            noteParamType(*e.args[0], compared[i].type);
    }
    // Written once, but its text is repeated in each WHEN, hence the wrapping that lets it stand
    // before IS.
    const QString subject = operand(*e.args[0], scope, Additive);
    QString text = QStringLiteral("CASE");
    ColumnType type = ColumnType::Unknown;
    // Writes one result and keeps the first known type as the type of the whole DECODE.
    const auto result = [&](Expr &r) {
        const Sql sql = writeExpr(r, scope);
        if (type == ColumnType::Unknown)
            type = sql.type;
        return sql.text;
    };
    // Declared outside the loop because its final value tells whether a default is left over.
    size_t i = 1;
    for (; i + 1 < e.args.size(); i += 2) {
        if (e.args[i]->kind == Expr::Kind::Null)
            text += QStringLiteral(" WHEN ") + subject + QStringLiteral(" IS NULL");
        else
            text += QStringLiteral(" WHEN ") + subject + QStringLiteral(" IS NOT DISTINCT FROM ")
                    + wrap(compared[i], Additive);
        text += QStringLiteral(" THEN ") + result(*e.args[i + 1]);
    }
    // Without a default there is no ELSE, and CASE then gives Null, just as DECODE does.
    if (i < e.args.size())
        text += QStringLiteral(" ELSE ") + result(*e.args[i]);
    // Because the subject is copied into each branch, a DECODE used as another's subject
    // multiplies the text. The length is checked at each level, before an outer DECODE can copy it
    // again.
    checkDecodeSize(text);
    // A parameter among the results takes the type of the others.
    for (size_t r = 2; r < e.args.size(); r += 2)
        noteParamType(*e.args[r], type);
    // The loop above covers the results at even places. An even count, such as 6, means that the
    // last argument, at index 5, is a default the loop didn't reach.
    if (e.args.size() % 2 == 0)
        noteParamType(*e.args.back(), type);
    return {text + QStringLiteral(" END"), type};
}

// A parameter among the results takes the type of the others.
PostgresWriter::Sql PostgresWriter::writeCase(Expr &e, const Scope &scope)
{
    // The CASE is written first, since its type is known only afterwards and the parameters take
    // theirs from it.
    const Sql sql = SqliteWriter::writeCase(e, scope);
    const size_t elseIndex = e.args.size() - 1;
    // THEN results sit at even places from 2 on. parseCase gives an even number of args, so
    // elseIndex is odd and the loop doesn't touch it.
    for (size_t i = 2; i <= elseIndex; i += 2) {
        if (e.args[i])
            noteParamType(*e.args[i], sql.type);
    }
    // The entry is null when the statement has no ELSE.
    if (e.args[elseIndex])
        noteParamType(*e.args[elseIndex], sql.type);
    return sql;
}

// Writes the arguments once, in order, then matches the name against one branch after another.
// Whatever matches no branch is written as an aggregate at the end.
PostgresWriter::Sql PostgresWriter::writeBuiltin(Expr &e, const Scope &scope)
{
    // Has to come first: the branches below index args by position and don't test the count
    // themselves.
    checkBuiltin(e);
    const QString name = e.name[0].name;
    // DECODE writes its own arguments, so it leaves before the loop below would write them a
    // second time.
    if (name == u"DECODE")
        return writeDecode(e, scope);
    std::vector<Sql> args;
    for (ExprPtr &a : e.args) {
        // A star is an argument only in COUNT(*), and it isn't an expression writeExpr should see.
        if (a->kind == Expr::Kind::Star && name == u"COUNT")
            args.push_back({QStringLiteral("*")});
        else
            args.push_back(writeExpr(*a, scope));
    }
    const int count = int(args.size());
    const auto text = [&](int i) { return args[i].text; };
    // Gives a function the type of its first typed argument, so NVL(:p, SYSDATE) counts as a date
    // although the parameter says nothing.
    const auto firstKnown = [&] {
        for (const Sql &a : args) {
            if (a.type != ColumnType::Unknown)
                return a.type;
        }
        return ColumnType::Unknown;
    };
    // PostgreSQL's two-argument round and trunc, and its mod, have no double precision form, so
    // the operand is made numeric.
    const auto number = [&](int i) { return QStringLiteral("CAST(%1 AS numeric)").arg(text(i)); };
    const auto call = [&](const QString &function, const QStringList &list, ColumnType type) {
        return Sql{function + u'(' + list.join(QStringLiteral(", ")) + u')', type};
    };
    // Oracle has no empty text: a function that empties a text gives Null.
    const auto nonEmpty = [&](const Sql &sql) {
        return Sql{QStringLiteral("NULLIF(%1, '')").arg(sql.text), ColumnType::Text};
    };
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << text(i);
    if (name == u"NVL" || name == u"COALESCE")
        return call(QStringLiteral("COALESCE"), all, firstKnown());
    if (name == u"NULLIF")
        return call(QStringLiteral("NULLIF"), {text(0), text(1)}, firstKnown());
    // The texts go in through one arg call, which replaces all markers in a single pass. In
    // chained calls, a %2 inside a literal of the first text would be replaced too.
    if (name == u"NVL2")
        return {QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END")
                    .arg(wrap(args[0], Additive), text(1), text(2)),
                args[1].type != ColumnType::Unknown ? args[1].type : args[2].type};
    if (name == u"GREATEST" || name == u"LEAST") {
        // Oracle's answer is Null when any value is.
        QStringList nulls;
        // PostgreSQL's GREATEST and LEAST skip Nulls: for 1, NULL, 3 GREATEST would answer 3.
        // Testing each argument first gives Null instead.
        for (int i = 0; i < count; ++i)
            nulls << wrap(args[i], Additive) + QStringLiteral(" IS NULL");
        return {QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2(%3) END")
                    .arg(nulls.join(QStringLiteral(" OR ")), name, all.join(QStringLiteral(", "))),
                firstKnown()};
    }
    if (name == u"ABS" || name == u"SIGN" || name == u"FLOOR" || name == u"CEIL")
        return call(name.toLower(), {text(0)}, ColumnType::Number);
    if (name == u"ROUND") {
        if (args[0].type == ColumnType::Date)
            m_diag.unsupported(QStringLiteral("ROUND de data"));
        // The cast also settles ties: numeric 2.5 rounds to 3, where a double may round to the
        // even 2. The number of digits has to be an int.
        return call(QStringLiteral("round"), count == 2 ? QStringList{number(0), text(1) + QStringLiteral("::int")}
                                                         : QStringList{number(0)},
                    ColumnType::Number);
    }
    if (name == u"MOD")
        return call(QStringLiteral("mod"), {number(0), number(1)}, ColumnType::Number);
    // A date is measured in its DD/MM/YYYY form, which gives 10.
    if (name == u"LENGTH")
        return call(QStringLiteral("length"), {textOperand(*e.args[0], args[0]) + QStringLiteral("::text")},
                    ColumnType::Number);
    if (name == u"INSTR") {
        if (count == 2)
            return call(QStringLiteral("strpos"), {text(0) + QStringLiteral("::text"), text(1) + QStringLiteral("::text")},
                        ColumnType::Number);
        // From a position, the n-th time: a regular expression that is all
        // literal text (***=) finds it.
        QStringList l{text(0) + QStringLiteral("::text"), QStringLiteral("'***=' || ") + text(1) + QStringLiteral("::text"),
                      text(2) + QStringLiteral("::int")};
        // Without a fourth argument regexp_instr looks for the first match. INSTR('a.b.c', '.', 1,
        // 2) gives 4, because the ***= prefix makes the dot a plain character.
        if (count == 4)
            l << text(3) + QStringLiteral("::int");
        return call(QStringLiteral("regexp_instr"), l, ColumnType::Number);
    }
    if (name == u"TO_NUMBER") {
        if (count == 2)
            return call(QStringLiteral("to_number"), {text(0) + QStringLiteral("::text"), text(1)}, ColumnType::Number);
        // Casting blank text to numeric is an error in PostgreSQL, so blanks are trimmed and an
        // empty rest becomes Null: ' 12 ' gives 12 and ' ' gives Null.
        return {QStringLiteral("CAST(NULLIF(trim(%1::text), '') AS numeric)").arg(text(0)), ColumnType::Number};
    }
    if (name == u"TO_DATE") {
        // A value that is a date already is passed through, with no detour through text and a
        // format.
        if (args[0].type == ColumnType::Date)
            return args[0];
        // Without a format, the module's short date.
        const QString format = count == 2 ? text(1) : QStringLiteral("'DD/MM/YYYY'");
        // to_timestamp returns a time with a zone; the last cast drops the zone, so the value
        // matches the plain timestamps used for SYSDATE and TRUNC.
        return {QStringLiteral("to_timestamp(%1::text, %2)::timestamp").arg(text(0), format), ColumnType::Date};
    }
    if (name == u"SUBSTR") {
        // Oracle counts a negative position from the end, and 0 as 1.
        const QString position = QStringLiteral("CASE WHEN %1 < 0 THEN length(%2::text) + %1 + 1 WHEN %1 = 0 THEN 1 "
                                                 "ELSE %1 END")
                                     .arg(wrap(args[1], Unary), text(0));
        // For SUBSTR('ABCDE', -2) the position is 5 + -2 + 1 = 4, which gives 'DE'. A third
        // argument passes through as the length.
        QStringList l{text(0) + QStringLiteral("::text"), position};
        if (count == 3)
            l << text(2);
        return nonEmpty(call(QStringLiteral("substr"), l, ColumnType::Text));
    }
    if (name == u"UPPER" || name == u"LOWER")
        return call(name.toLower(), {text(0) + QStringLiteral("::text")}, ColumnType::Text);
    if (name == u"LPAD" || name == u"RPAD") {
        // A text value holds 4,000 characters, as in the ERP's database: a
        // longer pad asks for a length the server refuses at once (54000)
        // rather than building it.
        const QString length = QStringLiteral("CASE WHEN %1 > 4000 THEN 2147483647 ELSE %2 END")
                                   .arg(wrap(args[1], Additive), text(1));
        // With no third argument PostgreSQL pads with blanks, as Oracle does.
        QStringList l{text(0) + QStringLiteral("::text"), length};
        if (count == 3)
            l << text(2);
        return nonEmpty(call(name.toLower(), l, ColumnType::Text));
    }
    if (name == u"REPLACE") {
        // Oracle removes the searched text when nothing replaces it.
        const QString with = count == 3 ? QStringLiteral("COALESCE(%1, '')").arg(text(2)) : QStringLiteral("''");
        // The searched text gets a COALESCE because PostgreSQL's replace returns Null for any Null
        // argument, while Oracle leaves the text as it was. The first argument has none, so a Null
        // text still gives Null. REPLACE('a-b', '-') gives 'ab'.
        return nonEmpty(call(QStringLiteral("replace"),
                             {text(0) + QStringLiteral("::text"), QStringLiteral("COALESCE(%1, '')").arg(text(1)), with},
                             ColumnType::Text));
    }
    // The LEADING and TRAILING forms arrive as LTRIM and RTRIM, renamed by parseTrim with the text
    // first, which is the order PostgreSQL's functions take.
    if (name == u"TRIM" || name == u"LTRIM" || name == u"RTRIM") {
        const QString function = name == u"TRIM" ? QStringLiteral("btrim") : name.toLower();
        QStringList l{text(0) + QStringLiteral("::text")};
        if (count == 2)
            l << text(1);
        return nonEmpty(call(function, l, ColumnType::Text));
    }
    // Follows the same rule as ||: Nulls are skipped, and an empty result is Null.
    if (name == u"CONCAT")
        return {QStringLiteral("NULLIF(concat(%1, %2), '')")
                    .arg(textOperand(*e.args[0], args[0]), textOperand(*e.args[1], args[1])),
                ColumnType::Text};
    if (name == u"TRUNC") {
        // A text second argument marks a date even when the first has no known type, as in
        // TRUNC(:d, 'MM'). TRUNC(x, 2) stays numeric.
        const bool date = args[0].type == ColumnType::Date || (count == 2 && args[1].type == ColumnType::Text);
        if (date) {
            const QString unit = count == 2 ? truncUnit(*e.args[1]) : QStringLiteral("day");
            if (unit.isEmpty())
                m_diag.unsupported(QStringLiteral("TRUNC de data com este formato"));
            // The cast gives an untyped parameter a type, without which date_trunc couldn't be
            // chosen for it.
            return {QStringLiteral("date_trunc('%1', CAST(%2 AS timestamp))").arg(unit, text(0)), ColumnType::Date};
        }
        return call(QStringLiteral("trunc"), count == 2 ? QStringList{number(0), text(1) + QStringLiteral("::int")}
                                                         : QStringList{number(0)},
                    ColumnType::Number);
    }
    if (name == u"TO_CHAR") {
        if (count == 1) {
            if (args[0].type == ColumnType::Date)
                return {QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(text(0)), ColumnType::Text};
            // A number as Oracle shows it: no trailing zeros.
            return {QStringLiteral("trim_scale(CAST(%1 AS numeric))::text").arg(text(0)), ColumnType::Text};
        }
        // With a format, anything not known to be a date is cast to numeric, so to_char gets a
        // typed value.
        const bool date = args[0].type == ColumnType::Date;
        return nonEmpty(call(QStringLiteral("to_char"), {date ? text(0) : number(0), text(1)}, ColumnType::Text));
    }
    // Aggregates: COUNT, SUM, AVG, MIN, MAX.
    const QString distinct = e.distinct ? QStringLiteral("DISTINCT ") : QString();
    // MIN and MAX return one of their inputs and keep its type; the other aggregates give a
    // number.
    const ColumnType type = name == u"MIN" || name == u"MAX" ? firstKnown() : ColumnType::Number;
    return {name + u'(' + distinct + all.join(QStringLiteral(", ")) + u')', type};
}

// The one place that maps a target to a writer. PostgresWriter derives from SqliteWriter, so
// callers hold either through the same pointer. A target other than PostgreSQL gets the SQLite
// writer.
std::unique_ptr<SqliteWriter> makeWriter(Target target, const Catalog &catalog, const std::vector<Token> &tokens,
                                         const Diagnostics &diagnostics)
{
    if (target == Target::PostgreSQL)
        return std::make_unique<PostgresWriter>(catalog, tokens, diagnostics);
    return std::make_unique<SqliteWriter>(catalog, tokens, diagnostics);
}

} // namespace platform::sql
