// SUBSTR, UPPER, LOWER, INSTR, LPAD, RPAD, REPLACE, the TRIMs and || with
// Oracle's rules:
// positions count from 1 (0 counts as 1, negative from the end) and an empty
// result is Null. A text value holds at most 4,000 characters, as in the
// ERP's database: a longer result is refused before it is built, so that
// RPAD(x, 500000000) is an error at once rather than gigabytes of text.

#include "platform/db/sqlite/oraclefunctions.h"

#include "platform/core/errors.h"
#include "platform/db/errors.h"

#include <QCoreApplication>

namespace platform::db::sqlite::functions {

namespace {

constexpr qint64 kMaxText = 4000;

[[noreturn]] void tooLong(const char *function)
{
    throw DatabaseError(QCoreApplication::translate("OracleFunctions",
                                                    "O resultado de %1 passaria de 4.000 caracteres, o limite de um "
                                                    "texto no banco de dados.")
                            .arg(QLatin1StringView(function)),
                        {.category = DatabaseError::Category::ValueTooLarge,
                         .databaseText = QStringLiteral("ORA-01489: result of string concatenation is too long"),
                         .nativeCode = 1489});
}

Variant textResult(QString text, const char *function)
{
    if (text.size() > kMaxText)
        tooLong(function);
    return text.isEmpty() ? Variant() : Variant(std::move(text));
}

Variant textResult(QString text)
{
    return text.isEmpty() ? Variant() : Variant(std::move(text));
}

Variant pad(FunctionCall &call, bool left)
{
    const QString text = textOf(call.arg(0));
    const qint64 length = integerOf(call.arg(1));
    const QString filler = call.args.size() > 2 ? textOf(call.arg(2)) : QStringLiteral(" ");
    if (length < 1)
        return Variant();
    if (length > kMaxText)
        tooLong(left ? "LPAD" : "RPAD");
    if (text.size() >= length)
        return textResult(text.left(length));
    QString fill;
    while (fill.size() < length - text.size())
        fill += filler;
    fill.truncate(length - text.size());
    return left ? fill + text : text + fill;
}

enum class Sides { Left = 1, Right = 2, Both = 3 };

// Oracle's LTRIM and RTRIM take a set of characters; TRIM takes one.
Variant trimmed(FunctionCall &call, Sides sides)
{
    const QString text = textOf(call.arg(0));
    const QString set = call.args.size() > 1 ? textOf(call.arg(1)) : QStringLiteral(" ");
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (int(sides) & int(Sides::Left)) {
        while (begin < end && set.contains(text[begin]))
            ++begin;
    }
    if (int(sides) & int(Sides::Right)) {
        while (end > begin && set.contains(text[end - 1]))
            --end;
    }
    return textResult(text.mid(begin, end - begin));
}

} // namespace

Variant substr(FunctionCall &call)
{
    const QString text = textOf(call.arg(0));
    qint64 start = integerOf(call.arg(1));
    if (start == 0)
        start = 1;
    else if (start < 0)
        start = text.size() + start + 1;
    if (start < 1 || start > text.size())
        return Variant();
    qint64 length = text.size() - start + 1;
    if (call.args.size() > 2) {
        const qint64 wanted = integerOf(call.arg(2));
        if (wanted < 1)
            return Variant();
        length = std::min(length, wanted);
    }
    return textResult(text.mid(start - 1, length));
}

Variant upper(FunctionCall &call)
{
    return textResult(textOf(call.arg(0)).toUpper());
}

Variant lower(FunctionCall &call)
{
    return textResult(textOf(call.arg(0)).toLower());
}

Variant instr(FunctionCall &call)
{
    const QString text = textOf(call.arg(0));
    const QString sought = textOf(call.arg(1));
    const qint64 position = call.args.size() > 2 ? integerOf(call.arg(2)) : 1;
    const qint64 occurrence = call.args.size() > 3 ? integerOf(call.arg(3)) : 1;
    if (occurrence < 1)
        throw ConversionError(QCoreApplication::translate("OracleFunctions", "ORA-01428: argumento %1 fora do intervalo")
                                  .arg(occurrence));
    if (position == 0)
        return Variant(0);
    qsizetype found = -1;
    if (position > 0) {
        qsizetype from = position - 1;
        for (qint64 n = 0; n < occurrence; ++n) {
            found = text.indexOf(sought, from);
            if (found < 0)
                break;
            from = found + 1;
        }
    } else {
        // A negative position searches backwards from that many characters before the end.
        qsizetype from = text.size() + position;
        for (qint64 n = 0; n < occurrence; ++n) {
            // lastIndexOf() would read a negative start as counted from the end.
            found = from < 0 ? -1 : text.lastIndexOf(sought, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    return Variant(std::int64_t(found + 1));
}

Variant lpad(FunctionCall &call)
{
    return pad(call, true);
}

Variant rpad(FunctionCall &call)
{
    return pad(call, false);
}

Variant concat(FunctionCall &call)
{
    QString text;
    for (const Variant &part : call.args) {
        text += textOf(part);
        if (text.size() > kMaxText)
            tooLong("||");
    }
    return textResult(std::move(text));
}

// REPLACE(s, from[, to]): a Null or empty `from` leaves s as it is, a Null
// or missing `to` removes.
Variant replace(FunctionCall &call)
{
    if (call.arg(0).isNull())
        return Variant();
    QString text = textOf(call.arg(0));
    const QString from = textOf(call.arg(1));
    if (from.isEmpty())
        return text;
    const QString to = textOf(call.arg(2));
    // Each occurrence grows the text by the difference: the size is known
    // before the text is built.
    if (to.size() > from.size() && text.size() + text.count(from) * (to.size() - from.size()) > kMaxText)
        tooLong("REPLACE");
    return textResult(text.replace(from, to), "REPLACE");
}

Variant trim(FunctionCall &call)
{
    return trimmed(call, Sides::Both);
}

Variant ltrim(FunctionCall &call)
{
    return trimmed(call, Sides::Left);
}

Variant rtrim(FunctionCall &call)
{
    return trimmed(call, Sides::Right);
}

} // namespace platform::db::sqlite::functions
