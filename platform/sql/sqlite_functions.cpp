// Oracle built-in functions and server routines, as SQLite calls them.

#include "platform/sql/sqlite_writer.h"

#include <QRegularExpression>

namespace platform::sql {

namespace {

// How a call's type is found. FirstKnown takes the first argument whose type is not Unknown, so
// NVL over an untyped value and a date is a Date.
enum class Result { Number, Text, Date, FirstKnown };

// One row per built-in. The argument limits are inclusive, and aggregate marks the functions that
// accept DISTINCT.
struct Builtin {
    const char *oracle;
    const char *sqlite; // empty: written by hand
    int minArgs;
    int maxArgs;        // -1: any number
    Result result;
    bool aggregate = false;
};

// Functions SQLite has with Oracle's meaning keep their name; the others go
// to ORA_* functions that the data layer registers with Oracle's semantics.
constexpr Builtin builtins[] = {
    {"NVL", "COALESCE", 2, 2, Result::FirstKnown},
    {"COALESCE", "COALESCE", 2, -1, Result::FirstKnown},
    {"NULLIF", "NULLIF", 2, 2, Result::FirstKnown},
    {"GREATEST", "ORA_GREATEST", 1, -1, Result::FirstKnown},
    {"LEAST", "ORA_LEAST", 1, -1, Result::FirstKnown},
    {"ABS", "ABS", 1, 1, Result::Number},
    {"SIGN", "SIGN", 1, 1, Result::Number},
    {"FLOOR", "FLOOR", 1, 1, Result::Number},
    {"CEIL", "CEIL", 1, 1, Result::Number},
    {"ROUND", "ORA_ROUND", 1, 2, Result::Number},
    {"MOD", "ORA_MOD", 2, 2, Result::Number},
    {"LENGTH", "LENGTH", 1, 1, Result::Number},
    {"INSTR", "ORA_INSTR", 2, 4, Result::Number},
    {"TO_NUMBER", "ORA_TO_NUMBER", 1, 2, Result::Number},
    {"TO_DATE", "ORA_TO_DATE", 1, 2, Result::Date},
    {"SUBSTR", "ORA_SUBSTR", 2, 3, Result::Text},
    {"UPPER", "ORA_UPPER", 1, 1, Result::Text},
    {"LOWER", "ORA_LOWER", 1, 1, Result::Text},
    {"LPAD", "ORA_LPAD", 2, 3, Result::Text},
    {"RPAD", "ORA_RPAD", 2, 3, Result::Text},
    {"REPLACE", "ORA_REPLACE", 2, 3, Result::Text},
    {"TRIM", "ORA_TRIM", 1, 2, Result::Text},
    {"LTRIM", "ORA_LTRIM", 1, 2, Result::Text},
    {"RTRIM", "ORA_RTRIM", 1, 2, Result::Text},
    {"CONCAT", "ORA_CONCAT", 2, 2, Result::Text},
    {"COUNT", "COUNT", 1, 1, Result::Number, true},
    {"SUM", "SUM", 1, 1, Result::Number, true},
    {"AVG", "AVG", 1, 1, Result::Number, true},
    {"MIN", "MIN", 1, 1, Result::FirstKnown, true},
    {"MAX", "MAX", 1, 1, Result::FirstKnown, true},
    {"DECODE", "", 3, -1, Result::FirstKnown},
    {"NVL2", "", 3, 3, Result::FirstKnown},
    {"TRUNC", "", 1, 2, Result::Number},
    {"TO_CHAR", "", 1, 2, Result::Text},
};

// Functions the writer names outside the table above.
constexpr const char *otherFunctions[] = {
    "ORA_SYSDATE", "ORA_USER", "ORA_NEXTVAL", "ORA_CURRVAL", "ORA_CONCAT",
    "ORA_TRUNC_DATE", "ORA_TRUNC_NUM", "ORA_TO_CHAR", "ORA_TO_CHAR_DATE",
};

// Null means that the name is not a built-in. The comparison is case-sensitive, so the name must
// already be in upper case.
const Builtin *findBuiltin(const QString &name)
{
    for (const Builtin &b : builtins) {
        if (name == QLatin1StringView(b.oracle))
            return &b;
    }
    return nullptr;
}

// A TO_CHAR mask that formats a date rather than a number.
bool isDateMask(const Expr &mask)
{
    static const QRegularExpression dateElement(QStringLiteral("YY|RR|MM|DD|HH|MON|DY|SS"));
    // Only a literal mask can be inspected; a mask given as a parameter or column is not taken for
    // a date mask. 'dd/mm/yyyy' matches through DD, while '999G990D00' contains none of the
    // elements and stays numeric.
    return mask.kind == Expr::Kind::String && mask.text.toUpper().contains(dateElement);
}

} // namespace

// Built-ins are tried before the catalog, so an unquoted one-part name from the table never
// reaches a server routine. Other calls need a catalog entry, which also gives the result type.
SqliteWriter::Sql SqliteWriter::writeCall(Expr &e, const Scope &scope)
{
    const QString name = nameText(e);
    if (isBuiltin(e))
        return writeBuiltin(e, scope);
    if (e.name.size() > 3 || !m_catalog.isRoutine(name)) {
        // An unknown one-part name is reported as an unsupported function, a dotted one as an
        // unknown server routine.
        if (e.name.size() == 1)
            m_diag.unsupported(name);
        m_diag.error(QStringLiteral("Rotina do servidor desconhecida \"%1\"").arg(name));
    }
    QStringList args;
    for (ExprPtr &a : e.args)
        args << operand(*a, scope, 0);
    // Must flatten names just as writeName does for calls without parentheses, so that both forms
    // reach the same function: PKG.F(1) becomes PKG__F(1).
    QString flat = name;
    flat.replace(u'.', QLatin1StringView("__"));
    return {flat + u'(' + args.join(QStringLiteral(", ")) + u')', m_catalog.routineType(name)};
}

// Call only when isBuiltin holds, since the table row is used without a null check.
void SqliteWriter::checkBuiltin(const Expr &e) const
{
    const QString name = e.name[0].name;
    const Builtin &b = *findBuiltin(name);
    const int count = int(e.args.size());
    if (count < b.minArgs || (b.maxArgs >= 0 && count > b.maxArgs))
        m_diag.error(QStringLiteral("Número de argumentos inválido para %1").arg(name));
    if (e.distinct && !b.aggregate)
        m_diag.syntaxError(m_tokens[e.firstToken]);
}

// Quoting a name or qualifying it takes it out of the built-ins, so "NVL"(A, B) is looked up in
// the catalog.
bool SqliteWriter::isBuiltin(const Expr &e)
{
    return e.name.size() == 1 && !e.name[0].quoted && findBuiltin(e.name[0].name);
}

SqliteWriter::Sql SqliteWriter::writeBuiltin(Expr &e, const Scope &scope)
{
    const QString name = e.name[0].name;
    const Builtin &b = *findBuiltin(name);
    const int count = int(e.args.size());
    // The argument count is checked before anything below indexes the arguments by position.
    checkBuiltin(e);
    // DECODE leaves before the loop because writeDecode writes the arguments itself; going on
    // would write each of them twice.
    if (name == u"DECODE")
        return writeDecode(e, scope);

    std::vector<Sql> args;
    for (ExprPtr &a : e.args) {
        // Only COUNT may take a bare *. Anywhere else writeExpr reports it as a syntax error.
        if (a->kind == Expr::Kind::Star && name == u"COUNT")
            args.push_back({QStringLiteral("*")});
        else
            args.push_back(writeExpr(*a, scope));
    }
    // Gives Unknown past the last argument, so optional ones can be asked about without checking
    // the count.
    const auto argType = [&](int i) { return i < count ? args[i].type : ColumnType::Unknown; };

    // The type comes from the two results and never from the tested value. Only the tested value
    // needs wrapping, as THEN, ELSE and END delimit the others.
    if (name == u"NVL2") {
        const ColumnType type = argType(1) != ColumnType::Unknown ? argType(1) : argType(2);
        return {QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END")
                    .arg(wrap(args[0], Additive), args[1].text, args[2].text),
                type};
    }

    QString function = QLatin1StringView(b.sqlite);
    ColumnType type = ColumnType::Unknown;
    switch (b.result) {
    case Result::Number: type = ColumnType::Number; break;
    case Result::Text: type = ColumnType::Text; break;
    case Result::Date: type = ColumnType::Date; break;
    case Result::FirstKnown:
        for (const Sql &a : args) {
            if (type == ColumnType::Unknown)
                type = a.type;
        }
    }
    // Dates are plain day numbers, so only the argument's type (or a date
    // format) tells TRUNC and TO_CHAR which Oracle function is meant.
    if (name == u"TRUNC") {
        // A text second argument can only be a date format, so TRUNC(X, 'MM') is a date even when
        // the type of X is Unknown, while TRUNC(X, 2) is a number.
        const bool date = argType(0) == ColumnType::Date || argType(1) == ColumnType::Text;
        function = date ? QStringLiteral("ORA_TRUNC_DATE") : QStringLiteral("ORA_TRUNC_NUM");
        type = date ? ColumnType::Date : ColumnType::Number;
    } else if (name == u"TO_CHAR") {
        // The mask is read only when there are two arguments. The type stays Text either way; just
        // the function changes.
        const bool date = argType(0) == ColumnType::Date || (count == 2 && isDateMask(*e.args[1]));
        function = date ? QStringLiteral("ORA_TO_CHAR_DATE") : QStringLiteral("ORA_TO_CHAR");
    } else if (name == u"ROUND" && argType(0) == ColumnType::Date) {
        m_diag.unsupported(QStringLiteral("ROUND de data"));
    }

    QStringList texts;
    for (const Sql &a : args)
        texts << a.text;
    const QString distinct = e.distinct ? QStringLiteral("DISTINCT ") : QString();
    return {function + u'(' + distinct + texts.join(QStringLiteral(", ")) + u')', type};
}

// DECODE compares with IS, which, as DECODE does, takes NULL as equal to NULL.
SqliteWriter::Sql SqliteWriter::writeDecode(Expr &e, const Scope &scope)
{
    // The subject's text is copied into every WHEN below, so its length is multiplied by the
    // number of pairs.
    const QString subject = operand(*e.args[0], scope, Additive);
    QString text = QStringLiteral("CASE");
    ColumnType type = ColumnType::Unknown;
    const auto result = [&](Expr &r) {
        const Sql sql = writeExpr(r, scope);
        if (type == ColumnType::Unknown)
            type = sql.type;
        return sql.text;
    };
    // Pairs start at index 1, and one argument left over is the default. DECODE(A, 1, 'X', 2, 'Y',
    // 'Z') has six: pairs at 1 and 3, then i = 5 is the ELSE. Without 'Z' the loop also ends at 5,
    // which is past the end, so no ELSE is written.
    size_t i = 1;
    for (; i + 1 < e.args.size(); i += 2) {
        text += QStringLiteral(" WHEN ") + subject + QStringLiteral(" IS ") + operand(*e.args[i], scope, Additive);
        text += QStringLiteral(" THEN ") + result(*e.args[i + 1]);
    }
    if (i < e.args.size())
        text += QStringLiteral(" ELSE ") + result(*e.args[i]);
    // An inner DECODE passes through this check before an outer one copies its text, so growth is
    // stopped at the level where it passes the limit.
    checkDecodeSize(text);
    return {text + QStringLiteral(" END"), type};
}

// Nesting in the first argument grows as a power: four levels of three pairs each repeat the
// innermost subject 3 × 3 × 3 × 3 = 81 times.
void SqliteWriter::checkDecodeSize(const QString &text) const
{
    if (text.size() > kMaxDecodeText)
        m_diag.error(QStringLiteral("Expressão grande demais: DECODE aninhado no primeiro argumento de outro DECODE"));
}

// Lists the ORA_* functions that generated SQL may call, each once. Functions native to SQLite are
// left out, as they need no registration.
QStringList sqliteRequiredFunctions()
{
    QStringList names;
    for (const Builtin &b : builtins) {
        const QString name = QLatin1StringView(b.sqlite);
        if (name.startsWith(QLatin1StringView("ORA_")) && !names.contains(name))
            names << name;
    }
    // Names that appear only in the writer's code cannot be found through the table, so a new one
    // must be added to otherFunctions to be listed. ORA_CONCAT is in both places, hence the
    // duplicate check.
    for (const char *name : otherFunctions) {
        if (!names.contains(QLatin1StringView(name)))
            names << QLatin1StringView(name);
    }
    return names;
}

} // namespace platform::sql
