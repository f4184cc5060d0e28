#include "platform/db/sqlite/oracleformat.h"

#include "platform/core/errors.h"

#include <QCoreApplication>
#include <QDate>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::db::sqlite::oracle {

namespace {

// ---------------------------------------------------------------- numbers

// A non-negative number as decimal digits. Oracle's numbers are decimal, so
// rounding and truncation work on the digits people see, not on the binary
// double (2.675 rounds to 2.68; 1.15 truncates to 1.15).
struct Decimal {
    QString integer;  // no leading zeros; empty for zero
    QString fraction; // as many digits as asked for

    // Two empty strings count as zero as well. numberToChar() asks this after rounding, to leave
    // out the minus of a value that shows as zero.
    bool isZero() const
    {
        for (const QChar c : integer + fraction) {
            if (c != QLatin1Char('0'))
                return false;
        }
        return true;
    }
};

// The 15 significant digits a double holds for sure.
Decimal significant(double value)
{
    char buffer[48];
    // One digit, the point, 14 digits and the exponent: 1234.5 becomes "1.23450000000000e+03". The
    // sign is dropped here, so callers pass it on from the original value.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    QString digits;
    digits += QLatin1Char(buffer[0]);
    // Starts at 2 to step over the point at index 1.
    for (int i = 2; i < 16; ++i)
        digits += QLatin1Char(buffer[i]);
    const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);

    Decimal d;
    // The exponent places the point. 0.05 has exponent -2 and gets one zero before its digits;
    // 1e20 gets six zeros after its 15; 1234.5 is split after four digits.
    if (exponent < 0) {
        d.fraction = QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (exponent + 1 >= digits.size()) {
        d.integer = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        d.integer = digits.left(exponent + 1);
        d.fraction = digits.mid(exponent + 1);
    }
    // Zero arrives as a single "0" and leaves with an empty integer part, as the struct promises.
    while (d.integer.startsWith(QLatin1Char('0')))
        d.integer.remove(0, 1);
    return d;
}

// Adds one unit in the last place of a digit string.
void increment(QString &digits)
{
    // "199" becomes "200" and "99" becomes "100", one digit longer. An empty string becomes "1",
    // which limit() needs when 0.5 is rounded to no decimals.
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
}

// Both work on digits without a sign, so half up means away from zero: -2.5 rounds to -3 and
// truncates to -2.
enum class Cut { RoundHalfUp, Truncate };

// `decimals` digits after the point; a negative count clears as many
// integer digits (ROUND(1250, -2) is 1300).
Decimal limit(Decimal d, int decimals, Cut cut)
{
    if (decimals < 0) {
        // Rounding 75 to -2 gives "075" here, keeps "0" and sees the 7 after it, so the kept digit
        // becomes 1 and the result is 100.
        const qsizetype cleared = -qsizetype(decimals);
        // One leading zero more than cleared, so that rounding up has a digit to carry into.
        QString digits = QString(std::max<qsizetype>(0, cleared + 1 - d.integer.size()), QLatin1Char('0')) + d.integer;
        const qsizetype keep = digits.size() - cleared;
        const bool up = cut == Cut::RoundHalfUp && digits[keep] >= QLatin1Char('5');
        QString kept = digits.left(keep);
        if (up)
            increment(kept);
        d.integer = kept + QString(cleared, QLatin1Char('0'));
        d.fraction.clear();
    } else if (d.fraction.size() <= decimals) {
        d.fraction += QString(decimals - d.fraction.size(), QLatin1Char('0'));
    } else {
        // The first dropped digit alone decides. For 2.675 at two decimals it is the 5, so 2.67
        // goes up to 2.68.
        const bool up = cut == Cut::RoundHalfUp && d.fraction[decimals] >= QLatin1Char('5');
        d.fraction.truncate(decimals);
        if (up) {
            // Both parts are joined so that a carry can cross the point: 9.99 at one decimal is
            // "99", then "100", split again into 10 and 0.
            QString all = d.integer + d.fraction;
            increment(all);
            d.integer = all.left(all.size() - d.fraction.size());
            d.fraction = all.right(d.fraction.size());
        }
    }
    // Zeros can lead again after clearing: 12 at -2 decimals is "000" at this point and must end
    // up empty.
    while (d.integer.startsWith(QLatin1Char('0')))
        d.integer.remove(0, 1);
    return d;
}

// Goes through text so that the result is the double nearest to the decimal digits, with no binary
// arithmetic adding an error of its own.
double toDouble(const Decimal &d, bool negative)
{
    QString text = negative ? QStringLiteral("-") : QString();
    text += d.integer.isEmpty() ? QStringLiteral("0") : d.integer;
    if (!d.fraction.isEmpty())
        text += QLatin1Char('.') + d.fraction;
    return text.toDouble();
}

// Floating shows a minus or a blank before the number and TrailingMI the same after it; the two S
// forms write a plus for numbers that are not negative.
enum class SignPlace { Floating, LeadingS, TrailingS, TrailingMI };

// "FM999G990D00" parses to fill mode, integer "999,990", a point and fraction "00".
struct NumberModel {
    bool fillMode = false;
    SignPlace sign = SignPlace::Floating;
    QString integer; // '9', '0' and ',' as written before the point
    bool point = false;
    QString fraction; // '9' and '0' after the point
};

// Returning nullopt is also how date models are told from number models: "DD/MM/YYYY" takes its
// first D as the decimal point and is refused at the second.
std::optional<NumberModel> parseNumberModel(const QString &text)
{
    NumberModel model;
    QString m = text.trimmed().toUpper();
    // FM has to be removed first, because the S test looks at the start of what remains.
    if (m.startsWith(QLatin1String("FM"))) {
        model.fillMode = true;
        m.remove(0, 2);
    }
    // One sign place per model: after a leading S, a trailing S stays in the text and the loop
    // refuses it.
    if (m.startsWith(QLatin1Char('S'))) {
        model.sign = SignPlace::LeadingS;
        m.remove(0, 1);
    } else if (m.endsWith(QLatin1String("MI"))) {
        model.sign = SignPlace::TrailingMI;
        m.chop(2);
    } else if (m.endsWith(QLatin1Char('S'))) {
        model.sign = SignPlace::TrailingS;
        m.chop(1);
    }
    bool digits = false;
    for (const QChar c : m) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) {
            (model.point ? model.fraction : model.integer) += c;
            digits = true;
        } else if ((c == QLatin1Char(',') || c == QLatin1Char('G')) && !model.point) {
            // G and the comma are stored alike, so integerPart() has one separator to look for.
            // After the point either one makes the model invalid.
            model.integer += QLatin1Char(',');
        } else if ((c == QLatin1Char('.') || c == QLatin1Char('D')) && !model.point) {
            model.point = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty model and a lone "D" or "FM", which would otherwise pass as numbers without
    // a digit.
    if (!digits)
        return std::nullopt;
    return model;
}

// Lays the digits over the model from the right, and the result is as long as the model's integer
// part. 42 under "9,990" gives "   42", under "0,999" it gives "0,042": from the first '0' on,
// empty places show zeros. The caller has already checked that the digits fit.
QString integerPart(const NumberModel &model, const QString &digits, bool showZero)
{
    const QString &elements = model.integer;
    const qsizetype firstZero = elements.indexOf(QLatin1Char('0'));
    QString out(elements.size(), QLatin1Char(' '));
    qsizetype fromRight = 0;
    qsizetype lastDigit = -1;
    for (qsizetype i = elements.size() - 1; i >= 0; --i) {
        if (elements[i] == QLatin1Char(','))
            continue;
        if (lastDigit < 0)
            lastDigit = i;
        if (fromRight < digits.size())
            out[i] = digits[digits.size() - 1 - fromRight];
        else if (firstZero >= 0 && i >= firstZero)
            out[i] = QLatin1Char('0');
        ++fromRight;
    }
    // Zero with no decimals still shows one digit: TO_CHAR(0, '999') is "   0".
    if (showZero && lastDigit >= 0 && out.trimmed().isEmpty())
        out[lastDigit] = QLatin1Char('0');
    // A group separator shows only after a digit that shows.
    for (qsizetype i = 0; i < elements.size(); ++i) {
        // Works left to right once the digits are placed, so the character before a separator is
        // already settled.
        if (elements[i] == QLatin1Char(','))
            out[i] = (i > 0 && out[i - 1] != QLatin1Char(' ')) ? QLatin1Char(',') : QLatin1Char(' ');
    }
    return out;
}

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// ------------------------------------------------------------------ dates

using MonthNames = std::array<const char *, 12>;

// Indexed by month - 1. The names hold UTF-8, so they must be read with fromUtf8() before they are
// measured or compared.
const MonthNames kMonths = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                            "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const MonthNames kMonthAbbrev = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Read back too, so that dates written in Oracle's default language parse.
const MonthNames kEnglishMonthAbbrev = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// By QDate::dayOfWeek() - 1: Monday first.
const std::array<const char *, 7> kDays = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA",
                                           "SEXTA-FEIRA", "SÁBADO", "DOMINGO"};
const std::array<const char *, 7> kDayAbbrev = {"SEG", "TER", "QUA", "QUI", "SEX", "SÁB", "DOM"};
// Full names are padded to these widths unless FM is on: MAIO is followed by five blanks.
constexpr int kMonthWidth = 9; // FEVEREIRO
constexpr int kDayWidth = 13;  // SEGUNDA-FEIRA

// Longest first, so that "MONTH" is not read as "MON" + "TH".
const std::array<const char *, 29> kDateElements = {
    "SYYYY", "YYYY", "RRRR", "YYY", "YY", "RR", "Y", "MONTH", "MON", "MM", "MI", "DDD", "DD", "DAY", "DY",
    "D", "HH24", "HH12", "HH", "SSSSS", "SS", "A.M.", "P.M.", "AM", "PM", "Q", "J", "FM", "IW"};

// A literal leaves `element` empty and holds its text in `written`, without the quotes.
struct DateToken {
    enum class Kind { Element, Literal } kind = Kind::Literal;
    QString element; // upper-case
    QString written; // as in the model, for the case of names
};

// Splits "DD/MM/YYYY" into DD, "/", MM, "/" and YYYY. Elements need no separator between them, so
// "YYYYMMDD" works as well.
std::vector<DateToken> tokenizeDateModel(const QString &model)
{
    std::vector<DateToken> tokens;
    qsizetype i = 0;
    while (i < model.size()) {
        const QChar c = model[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = model.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the model; the index then passes the end and
            // the loop stops.
            const qsizetype stop = end < 0 ? model.size() : end;
            tokens.push_back({DateToken::Kind::Literal, QString(), model.mid(i + 1, stop - i - 1)});
            i = stop + 1;
            continue;
        }
        // Punctuation becomes one token per character, which lets toDate() treat each mark as
        // optional.
        if (!c.isLetterOrNumber()) {
            tokens.push_back({DateToken::Kind::Literal, QString(), QString(c)});
            ++i;
            continue;
        }
        bool matched = false;
        // The first match wins, so a new element must be placed before any shorter one that it
        // starts with.
        for (const char *element : kDateElements) {
            const QLatin1String e(element);
            if (model.mid(i, e.size()).compare(e, Qt::CaseInsensitive) == 0) {
                tokens.push_back({DateToken::Kind::Element, QString(e), model.mid(i, e.size())});
                i += e.size();
                matched = true;
                break;
            }
        }
        // A letter or number that begins no element is an error rather than a literal; plain words
        // have to be quoted in the model.
        if (!matched)
            throw ConversionError(QCoreApplication::translate("OracleFormat", "Formato de data não suportado: %1").arg(model));
    }
    return tokens;
}

// "MON" → "MAR", "Mon" → "Mar", "mon" → "mar".
QString inCaseOf(const QString &written, const QString &name)
{
    // The first two letters decide, so "MOnth" counts as upper case.
    if (written.size() > 1 && written[0].isUpper() && written[1].isUpper())
        return name.toUpper();
    if (written[0].isUpper())
        return name.left(1).toUpper() + name.mid(1).toLower();
    return name.toLower();
}

// `fill` is the FM state and turns the zeros off: 7 at width 2 is "07" normally and "7" under FM.
QString padded(qint64 value, int width, bool fill)
{
    return fill ? QString::number(value) : QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

int currentYear()
{
    return QDate::currentDate().year();
}

// Oracle's RR: two digits near the current century.
int rrYear(int twoDigits)
{
    // In 2024, 30 is read as 2030 and 75 as 1975; in 2060, 30 is 2130 and 75 is 2075.
    const int now = currentYear();
    const int century = now / 100 * 100;
    const int nowTwo = now % 100;
    if (twoDigits < 50)
        return nowTwo < 50 ? century + twoDigits : century + 100 + twoDigits;
    return nowTwo < 50 ? century - 100 + twoDigits : century + twoDigits;
}

// Reads a name from `names` at `pos` (case-insensitive, longest first).
std::optional<int> readName(const QString &text, qsizetype &pos, std::initializer_list<const MonthNames *> lists)
{
    // The longest match over all lists wins, so "MARÇO" is not cut at "MAR". The result counts
    // from 0, and `pos` moves only on success.
    int best = -1;
    qsizetype bestLength = 0;
    for (const auto *list : lists) {
        for (int k = 0; k < 12; ++k) {
            const QString name = QString::fromUtf8((*list)[k]);
            if (name.size() > bestLength && text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                best = k;
                bestLength = name.size();
            }
        }
    }
    if (best < 0)
        return std::nullopt;
    pos += bestLength;
    return best;
}

// Full names are tried before abbreviations, or "SEG" would match first and leave "UNDA-FEIRA"
// unread. The name is skipped without being compared with the date.
bool skipDayName(const QString &text, qsizetype &pos)
{
    for (const auto *list : {&kDays, &kDayAbbrev}) {
        for (const char *day : *list) {
            const QString name = QString::fromUtf8(day);
            if (text.mid(pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                pos += name.size();
                return true;
            }
        }
    }
    return false;
}

// Takes at most `maxDigits`, which is how "05032024" splits into 05, 03 and 2024; fewer digits are
// accepted. Signs are not read, so values are never negative.
std::optional<int> readNumber(const QString &text, qsizetype &pos, int maxDigits)
{
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    qsizetype end = pos;
    while (end < text.size() && end - pos < maxDigits && text[end].isDigit())
        ++end;
    if (end == pos)
        return std::nullopt;
    const int value = text.mid(pos, end - pos).toInt();
    pos = end;
    return value;
}

// The most digits toDate() may read for an element. The final 2 covers months, days, hours,
// minutes, seconds, two-digit years and IW.
int digitsOf(const QString &element)
{
    if (element == u"SYYYY" || element == u"YYYY" || element == u"RRRR")
        return 4;
    if (element == u"YYY" || element == u"DDD")
        return 3;
    if (element == u"SSSSS")
        return 5;
    if (element == u"J")
        return 7;
    if (element == u"Y" || element == u"D" || element == u"Q")
        return 1;
    return 2;
}

} // namespace

// Writes no zero before the point and no exponent: 0.5 is ".5", -0.5 is "-.5" and 1e20 has all 21
// digits. With 15 significant digits, 0.1 + 0.2 reads ".3".
QString numberToText(double value)
{
    Decimal d = significant(value);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    // Zero has no digits left in either part and would otherwise give an empty text.
    if (d.integer.isEmpty() && d.fraction.isEmpty())
        return QStringLiteral("0");
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += d.integer;
    if (!d.fraction.isEmpty())
        text += QLatin1Char('.') + d.fraction;
    return text;
}

bool isNumberModel(const QString &model)
{
    return parseNumberModel(model).has_value();
}

QString numberToChar(double value, const QString &modelText)
{
    const auto parsed = parseNumberModel(modelText);
    if (!parsed)
        throw ConversionError(QCoreApplication::translate("OracleFormat", "Formato numérico não suportado: %1").arg(modelText));
    const NumberModel &model = *parsed;

    // Rounding comes before the width check: 999.5 under "999" becomes 1000, no longer fits and
    // prints "####".
    const Decimal d = limit(significant(value), int(model.fraction.size()), Cut::RoundHalfUp);
    // Judged on the rounded digits, so -0.001 under "9.99" shows no minus.
    const bool negative = value < 0 && !d.isZero();
    const qsizetype digitSlots = model.integer.size() - model.integer.count(QLatin1Char(','));
    if (d.integer.size() > digitSlots) {
        // The extra place is the sign's, so the overflow marks fill the same width as a number
        // that fits.
        const qsizetype width = model.integer.size() + (model.point ? 1 : 0) + model.fraction.size() + 1;
        return QString(width, QLatin1Char('#'));
    }

    // The lone zero is forced only when the model has no decimals: 0.5 under "9.99" keeps its
    // integer place blank and prints "  .50".
    QString body = integerPart(model, d.integer, model.fraction.isEmpty());
    if (model.point) {
        QString fraction = d.fraction;
        // FM drops trailing zeros in '9' places but keeps those in '0' places: 2 under "FM990.09"
        // is "2.0".
        if (model.fillMode) {
            while (!fraction.isEmpty() && fraction.endsWith(QLatin1Char('0'))
                   && model.fraction[fraction.size() - 1] == QLatin1Char('9'))
                fraction.chop(1);
        }
        body += QLatin1Char('.') + fraction;
    }

    QString text;
    switch (model.sign) {
    case SignPlace::Floating:
    case SignPlace::LeadingS: {
        const QChar sign = negative ? QLatin1Char('-')
                           : model.sign == SignPlace::LeadingS ? QLatin1Char('+')
                                                                : QLatin1Char(' ');
        // The blank added in front guarantees a place for the sign, which goes right before the
        // first visible character: -42 under "999" is " -42". The search ends because the body
        // holds at least a digit or the point.
        text = QLatin1Char(' ') + body;
        qsizetype first = 0;
        while (text[first] == QLatin1Char(' '))
            ++first;
        text[first - 1] = sign;
        break;
    }
    case SignPlace::TrailingS: text = body + (negative ? QLatin1Char('-') : QLatin1Char('+')); break;
    case SignPlace::TrailingMI: text = body + (negative ? QLatin1Char('-') : QLatin1Char(' ')); break;
    }
    // In fill mode the blanks at both ends go, including the one MI leaves after a positive
    // number.
    return model.fillMode ? trimLeft(text).trimmed() : text;
}

QString dateToChar(DateTime value, const QString &model)
{
    const QDate date = value.toQDate();
    const int seconds = value.secondsOfDay();
    const int hour = seconds / 3600;
    const int minute = seconds / 60 % 60;
    bool fill = false;
    QString out;
    for (const DateToken &t : tokenizeDateModel(model)) {
        if (t.kind == DateToken::Kind::Literal) {
            out += t.written;
            continue;
        }
        const QString &e = t.element;
        // FM is a switch: a second one in the same model brings the padding back for the elements
        // after it.
        if (e == u"FM") {
            fill = !fill;
        } else if (e == u"YYYY" || e == u"SYYYY" || e == u"RRRR") {
            out += padded(date.year(), 4, fill);
        } else if (e == u"YYY") {
            out += padded(date.year() % 1000, 3, fill);
        } else if (e == u"YY" || e == u"RR") {
            out += padded(date.year() % 100, 2, fill);
        } else if (e == u"Y") {
            out += QString::number(date.year() % 10);
        } else if (e == u"MONTH" || e == u"MON") {
            const bool full = e == u"MONTH";
            QString name = QString::fromUtf8((full ? kMonths : kMonthAbbrev)[date.month() - 1]);
            // Padding is added here, before the case is applied; abbreviations are never padded.
            if (full && !fill)
                name = name.leftJustified(kMonthWidth);
            out += inCaseOf(t.written, name);
        } else if (e == u"MM") {
            out += padded(date.month(), 2, fill);
        } else if (e == u"DDD") {
            out += padded(date.dayOfYear(), 3, fill);
        } else if (e == u"DD") {
            out += padded(date.day(), 2, fill);
        } else if (e == u"DAY" || e == u"DY") {
            const bool full = e == u"DAY";
            QString name = QString::fromUtf8((full ? kDays : kDayAbbrev)[date.dayOfWeek() - 1]);
            if (full && !fill)
                name = name.leftJustified(kDayWidth);
            out += inCaseOf(t.written, name);
        } else if (e == u"D") {
            out += QString::number(date.dayOfWeek() % 7 + 1); // Sunday is 1 in Brazil
        } else if (e == u"HH24") {
            out += padded(hour, 2, fill);
        } else if (e == u"HH" || e == u"HH12") {
            // Hours 0 and 12 both show as 12, and 15 shows as 03.
            out += padded(hour % 12 == 0 ? 12 : hour % 12, 2, fill);
        } else if (e == u"MI") {
            out += padded(minute, 2, fill);
        } else if (e == u"SS") {
            out += padded(seconds % 60, 2, fill);
        } else if (e == u"SSSSS") {
            out += padded(seconds, 5, fill);
        } else if (e == u"AM" || e == u"PM" || e == u"A.M." || e == u"P.M.") {
            const bool dotted = e.contains(QLatin1Char('.'));
            // The hour picks the marker, whichever of the two the model names: "AM" at 15:00
            // prints PM. The model decides just the dots and the case.
            const QString marker = hour < 12 ? (dotted ? QStringLiteral("A.M.") : QStringLiteral("AM"))
                                             : (dotted ? QStringLiteral("P.M.") : QStringLiteral("PM"));
            out += inCaseOf(t.written, marker);
        } else if (e == u"Q") {
            out += QString::number((date.month() - 1) / 3 + 1);
        } else if (e == u"J") {
            out += padded(date.toJulianDay(), 7, fill);
        } else if (e == u"IW") {
            out += padded(date.weekNumber(), 2, fill);
        }
    }
    return out;
}

// The loop collects the parts in model order, and the checks after it combine them, so the order
// of elements does not change the result. Parts the model lacks default to the current year and
// month, day 1 and midnight: "HH24:MI" alone gives a time on the first of this month.
std::optional<DateTime> toDate(const QString &text, const QString &model)
{
    const QDate today = QDate::currentDate();
    int year = today.year(), month = today.month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    // Kept apart from the plain fields because they are resolved after the loop: the 12-hour value
    // needs the marker, which may come later, and DDD needs the year.
    std::optional<int> hour12, secondsOfDay, dayOfYear, julian;
    bool pm = false;

    qsizetype pos = 0;
    for (const DateToken &t : tokenizeDateModel(model)) {
        if (t.kind == DateToken::Kind::Literal) {
            // Oracle lets any punctuation stand for any other, or be left out.
            if (t.written.size() == 1) {
                // A missing mark consumes nothing, so "05032024" fits "DD/MM/YYYY".
                if (pos < text.size() && !text[pos].isLetterOrNumber())
                    ++pos;
            } else if (text.mid(pos, t.written.size()).compare(t.written, Qt::CaseInsensitive) == 0) {
                pos += t.written.size();
            } else {
                return std::nullopt;
            }
            continue;
        }
        const QString &e = t.element;
        if (e == u"FM")
            continue;
        if (e == u"MONTH" || e == u"MON") {
            const auto m = readName(text, pos, {&kMonths, &kMonthAbbrev, &kEnglishMonthAbbrev});
            if (!m)
                return std::nullopt;
            month = *m + 1;
            continue;
        }
        if (e == u"DAY" || e == u"DY") {
            if (!skipDayName(text, pos))
                return std::nullopt;
            continue;
        }
        if (e == u"AM" || e == u"PM" || e == u"A.M." || e == u"P.M.") {
            const QString rest = text.mid(pos, 4).toUpper();
            if (rest.startsWith(u"A.M.") || rest.startsWith(u"P.M."))
                pos += 4;
            else if (rest.startsWith(u"AM") || rest.startsWith(u"PM"))
                pos += 2;
            else
                return std::nullopt;
            // The text decides the half of the day, not the marker written in the model.
            pm = rest.startsWith(QLatin1Char('P'));
            continue;
        }
        const qsizetype start = pos;
        const auto n = readNumber(text, pos, digitsOf(e));
        if (!n)
            return std::nullopt;
        const qsizetype read = pos - start;
        // Short years borrow their leading digits from today: in 2031, YY with 24 is 2024 and Y
        // with 4 is 2034. RR chooses the century through rrYear(), and RRRR does so for short
        // input.
        if (e == u"YYYY" || e == u"SYYYY")
            year = *n;
        else if (e == u"RRRR")
            year = read <= 2 ? rrYear(*n) : *n;
        else if (e == u"YYY")
            year = today.year() / 1000 * 1000 + *n;
        else if (e == u"YY")
            year = today.year() / 100 * 100 + *n;
        else if (e == u"RR")
            year = rrYear(*n);
        else if (e == u"Y")
            year = today.year() / 10 * 10 + *n;
        else if (e == u"MM")
            month = *n;
        else if (e == u"DD")
            day = *n;
        else if (e == u"DDD")
            dayOfYear = *n;
        else if (e == u"HH24")
            hour = *n;
        else if (e == u"HH" || e == u"HH12")
            hour12 = *n;
        else if (e == u"MI")
            minute = *n;
        else if (e == u"SS")
            second = *n;
        else if (e == u"SSSSS")
            secondsOfDay = *n;
        else if (e == u"J")
            julian = *n;
        // D, Q and IW say nothing a date needs.
    }
    // Trailing blanks are forgiven, anything else is not: "05/03/2024 10:00" does not fit
    // "DD/MM/YYYY".
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos != text.size())
        return std::nullopt;

    // An impossible day such as 31/02 makes this invalid rather than rolling into March. It is
    // checked only further down, because J or DDD may still replace it.
    QDate date(year, month, day);
    if (julian)
        date = QDate::fromJulianDay(*julian);
    else if (dayOfYear) {
        const QDate first(year, 1, 1);
        // Day 60 of 2023 is 1 March, and day 366 is accepted in leap years alone.
        date = *dayOfYear >= 1 && *dayOfYear <= first.daysInYear() ? first.addDays(*dayOfYear - 1) : QDate();
    }
    if (hour12) {
        if (*hour12 < 1 || *hour12 > 12)
            return std::nullopt;
        // 12 counts as 0 before the afternoon is added: 12 AM is hour 0 and 12 PM is hour 12.
        // Without a marker the hour is taken as morning.
        hour = *hour12 % 12 + (pm ? 12 : 0);
    }
    // Seconds of the day replace hour, minute and second: 3725 is 01:02:05, and 86399 is the last
    // second, 23:59:59.
    if (secondsOfDay) {
        if (*secondsOfDay > 86399)
            return std::nullopt;
        hour = *secondsOfDay / 3600;
        minute = *secondsOfDay / 60 % 60;
        second = *secondsOfDay % 60;
    }
    // The upper limits are enough, since readNumber() gives no negatives. 24:00 is refused.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime::fromDateTime(date.year(), date.month(), date.day(), hour, minute, second);
}

DateTime truncDate(DateTime value, const QString &modelText)
{
    const QString model = modelText.trimmed().toUpper();
    const QDate date = value.toQDate();
    const int seconds = value.secondsOfDay();
    // An empty model, which the SQL function passes when its argument is left out, cuts to the
    // day.
    if (model.isEmpty() || model == u"DD" || model == u"DDD" || model == u"J")
        return value.datePart();
    if (model == u"MM" || model == u"MON" || model == u"MONTH" || model == u"RM")
        return DateTime::fromDate(date.year(), date.month(), 1);
    if (model == u"YYYY" || model == u"SYYYY" || model == u"YYY" || model == u"YY" || model == u"Y"
        || model == u"YEAR" || model == u"SYEAR")
        return DateTime::fromDate(date.year(), 1, 1);
    // August is (8 - 1) / 3 * 3 + 1 = 7, so the quarter starts in July.
    if (model == u"Q")
        return DateTime::fromDate(date.year(), (date.month() - 1) / 3 * 3 + 1, 1);
    if (model == u"HH" || model == u"HH12" || model == u"HH24")
        return DateTime::fromDateTime(date.year(), date.month(), date.day(), seconds / 3600, 0, 0);
    if (model == u"MI")
        return DateTime::fromDateTime(date.year(), date.month(), date.day(), seconds / 3600, seconds / 60 % 60, 0);
    // Qt numbers Sunday 7, and 7 % 7 = 0 keeps a Sunday where it is; a Wednesday goes back three
    // days.
    if (model == u"D" || model == u"DY" || model == u"DAY")
        return DateTime::fromQDate(date.addDays(-(date.dayOfWeek() % 7))); // weeks start on Sunday
    // Here the week starts on Monday: a Wednesday goes back two days, a Sunday six.
    if (model == u"IW")
        return DateTime::fromQDate(date.addDays(1 - date.dayOfWeek()));
    throw ConversionError(QCoreApplication::translate("OracleFormat", "Formato de TRUNC não suportado: %1").arg(modelText));
}

// Cuts toward zero, because limit() sees no sign: -1.29 at one digit is -1.2. A negative `digits`
// clears places before the point.
double truncNumber(double value, int digits)
{
    return toDouble(limit(significant(value), digits, Cut::Truncate), value < 0);
}

// Halves move away from zero for both signs, as decided on the decimal digits.
double roundNumber(double value, int digits)
{
    return toDouble(limit(significant(value), digits, Cut::RoundHalfUp), value < 0);
}

} // namespace platform::db::sqlite::oracle
