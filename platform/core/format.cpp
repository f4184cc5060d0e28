/*
 * Turns numbers and dates into text by mask, and typed dates back into values. A number mask is
 * split into sections, broken into tokens, summed up in a Layout and kept in a per-thread cache;
 * formatFloat picks a section, rounds the absolute value to decimal digits with toFixed and lets
 * render place them token by token. Date masks are not cached: formatDateTime walks the mask on
 * each call. The separators are read from the one formatSettings() object at the moment of use, so
 * a change there shows in the next call, even for a cached mask.
 */
#include "platform/core/format.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {

FormatSettings &formatSettings()
{
    // Built on the first call, so code that runs while other globals are being initialised can use
    // it too. Callers share this object and may write to it.
    static FormatSettings settings;
    return settings;
}

namespace {

// ---- numbers -------------------------------------------------------------

struct MaskToken {
    // Quoted characters become Literal, so a quoted 0 or # is printed as it stands and takes no
    // digit of the number.
    enum Kind { Literal, Zero, Hash, Point, Comma } kind;
    QChar ch;
};

// Both marks open literal text. The callers remember which one did, and only the same mark closes
// it, so an apostrophe inside double quotes is plain text.
bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Sections split at ';' outside quotes; an unclosed quote runs to the end.
QList<QStringView> splitSections(QStringView mask)
{
    // The views point into the mask and own nothing, so the mask must outlive them.
    QList<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    // Added even when empty, so the list has at least one entry and sections[0] can be read for
    // any mask.
    sections.append(mask.mid(start));
    return sections;
}

std::vector<MaskToken> tokenize(QStringView section)
{
    std::vector<MaskToken> tokens;
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                tokens.push_back({MaskToken::Literal, c});
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({MaskToken::Zero, c});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({MaskToken::Hash, c});
        } else if (c == QLatin1Char('.')) {
            tokens.push_back({MaskToken::Point, c});
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({MaskToken::Comma, c});
        } else {
            tokens.push_back({MaskToken::Literal, c});
        }
    }
    return tokens;
}

// What a section asks of the number. Only the first '.' is the decimal point.
struct Layout {
    // Placeholders before the point. This is no upper limit: a number with more integer digits is
    // still printed whole.
    int intPlaceholders = 0;
    int minIntDigits = 0; // placeholders from the first '0' up to the point
    int decimals = 0;
    int minDecimals = 0;  // decimal placeholders up to the last '0'
    bool grouping = false;
};

Layout layoutOf(const std::vector<MaskToken> &tokens)
{
    // For "#,#00.0#" the result is 4 integer placeholders, 2 minimum integer digits, 2 decimals, 1
    // minimum decimal, and grouping on.
    Layout l;
    bool afterPoint = false;
    int firstZero = -1;
    for (const MaskToken &t : tokens) {
        switch (t.kind) {
        case MaskToken::Zero:
        case MaskToken::Hash:
            if (afterPoint) {
                ++l.decimals;
                if (t.kind == MaskToken::Zero)
                    l.minDecimals = l.decimals;
            } else {
                if (t.kind == MaskToken::Zero && firstZero < 0)
                    firstZero = l.intPlaceholders;
                ++l.intPlaceholders;
            }
            break;
        case MaskToken::Point: afterPoint = true; break;
        case MaskToken::Comma: l.grouping = true; break;
        case MaskToken::Literal: break;
        }
    }
    // A '#' to the right of the first '0' counts as well: "0##" asks for 3 digits, "#00" for 2 and
    // "###" for none.
    l.minIntDigits = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
    return l;
}

// A number as decimal digits, split at the point.
struct Fixed {
    QString intDigits;  // no leading zeros; empty when the integer part is 0
    QString fracDigits; // exactly `decimals` digits
    bool isZero() const
    {
        return intDigits.isEmpty() && fracDigits.count(QLatin1Char('0')) == fracDigits.size();
    }
};

// |value| rounded half away from zero to `decimals` places. Rounding works
// on the value's 15 significant digits, not on its binary expansion, so
// 2.675 (stored as 2.67499999...) rounds to 2.68 as the user typed it.
Fixed toFixed(double absValue, int decimals)
{
    // to_chars, not printf: the host's setlocale() would put a comma in it.
    std::array<char, 32> buf{};
    // One digit before the point and 14 after it make the 15 significant digits. The longest
    // result, with a three-digit exponent, is 21 characters and fits the buffer.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), absValue, std::chars_format::scientific, 14);
    // "d.dddddddddddddde+XX"
    QString digits;
    const char *p = buf.data();
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            digits += QLatin1Char(*p);
    }
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a '+' after the 'e' has to be skipped.
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    int pointPos = exponent + 1; // digits before the decimal point

    // Small numbers need their leading zeros back. For 0.005 the exponent is -3 and pointPos is
    // -2, so "5000..." becomes "005000..." with the point before its first digit.
    if (pointPos < 0) {
        digits.prepend(QString(-pointPos, QLatin1Char('0')));
        pointPos = 0;
    }
    // Number of digits to keep. Large numbers can have fewer: 1e20 has 15 digits here but needs 21
    // before the point, so zeros fill the rest.
    const int cut = pointPos + decimals;
    if (digits.size() < cut)
        digits.append(QString(cut - digits.size(), QLatin1Char('0')));
    if (digits.size() > cut) {
        // The first dropped digit decides. For 2.675 with 2 decimals cut is 3, digits[3] is 5, and
        // "267" becomes "268".
        const bool roundUp = digits[cut] >= QLatin1Char('5');
        digits.truncate(cut);
        int i = cut - 1;
        for (; roundUp && i >= 0; --i) {
            if (digits[i] != QLatin1Char('9')) {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
            digits[i] = QLatin1Char('0');
        }
        // The carry ran past the first digit, so the number grows by one place: 999.995 with 2
        // decimals goes from "99999" to "100000" and pointPos from 3 to 4, giving 1000 and 00. It
        // also covers cut 0, where 0.5 with no decimals becomes 1.
        if (roundUp && i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }

    Fixed f;
    f.intDigits = digits.left(pointPos);
    // Leaves nothing for an integer part of 0; the mask then decides whether a 0 is shown. For
    // 0.5, "0.00" gives "0,50" and "#.00" gives ",50".
    while (f.intDigits.startsWith(QLatin1Char('0')))
        f.intDigits.remove(0, 1);
    f.fracDigits = digits.mid(pointPos);
    return f;
}

QString render(const std::vector<MaskToken> &tokens, const Layout &l, const Fixed &f, bool minus)
{
    const FormatSettings &fs = formatSettings();

    QString intDigits = f.intDigits;
    if (intDigits.size() < l.minIntDigits)
        intDigits.prepend(QString(l.minIntDigits - intDigits.size(), QLatin1Char('0')));
    QString fracDigits = f.fracDigits;
    // Drops the trailing zeros that only '#' placeholders ask for: with "0.0#", 1.50 shows "1,5"
    // but 1.00 keeps "1,0".
    while (fracDigits.size() > l.minDecimals && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    // Placeholders that show nothing come first; digits beyond the
    // placeholders all go at the first one (or at the point, in ".00").
    const int blankSlots = std::max(0, l.intPlaceholders - int(intDigits.size()));
    // At most one of blankSlots and overflow is above zero. With 1234, "###,###,##0" has 9
    // placeholders and 5 blank slots, while ",0" has 1 placeholder and an overflow of 3.
    const int overflow = std::max(0, int(intDigits.size()) - l.intPlaceholders);

    QString out;
    // The minus waits for the first digit, or for the decimal separator if that comes first, so it
    // lands after leading literal text: "Total: 0.00" with -5 gives "Total: -5,00".
    bool signPending = minus;
    auto putSign = [&] {
        if (signPending)
            out += QLatin1Char('-');
        signPending = false;
    };
    auto putIntDigit = [&](int k) {
        putSign();
        out += intDigits[k];
        const int toTheRight = int(intDigits.size()) - 1 - k;
        // Counted from the right-hand end of the integer digits, not from the mask, so the
        // position of the ',' in the mask does not matter. In 1234 the digit 1 has three digits to
        // its right and is followed by the separator.
        if (l.grouping && toTheRight > 0 && toTheRight % 3 == 0)
            out += fs.thousandSeparator;
    };

    int intSlot = 0;
    int fracPos = 0;
    bool afterPoint = false;
    bool overflowDone = false;
    auto putOverflow = [&] {
        if (overflowDone)
            return;
        overflowDone = true;
        for (int k = 0; k < overflow; ++k)
            putIntDigit(k);
    };

    for (const MaskToken &t : tokens) {
        switch (t.kind) {
        case MaskToken::Literal: out += t.ch; break;
        case MaskToken::Comma: break;
        case MaskToken::Point:
            if (afterPoint)
                break;
            afterPoint = true;
            putOverflow();
            // With no decimals left the separator is dropped too: "0.##" shows 5 as "5", not "5,".
            if (!fracDigits.isEmpty()) {
                putSign();
                out += fs.decimalSeparator;
            }
            break;
        case MaskToken::Zero:
        case MaskToken::Hash:
            if (afterPoint) {
                if (fracPos < fracDigits.size()) {
                    putSign();
                    out += fracDigits[fracPos++];
                }
            } else {
                putOverflow();
                const int slot = intSlot++;
                // Slots before blankSlots print nothing. For 1234 under ",0" the overflow has
                // already printed digits 0 to 2, and slot 0 prints digit 3.
                if (slot >= blankSlots)
                    putIntDigit(slot - blankSlots + overflow);
            }
            break;
        }
    }
    return out;
}

QString shortestText(double value)
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    // Up to 15 significant digits without trailing zeros; very large or very small values come out
    // in exponent form.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return s;
}

// ---- dates ---------------------------------------------------------------

const char *const kShortDayNames[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
// Both day tables start on Monday because QDate::dayOfWeek() runs from 1 for Monday to 7 for
// Sunday, and the lookup subtracts one.
const char *const kLongDayNames[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                     "sexta-feira", "sábado", "domingo"};
const char *const kShortMonthNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
const char *const kLongMonthNames[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                       "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// The width is a minimum: shorter numbers get leading zeros, longer ones are not cut.
QString number(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Two-digit years fall within fifty years either side of this year, as
// people mean them when they type "24" or "99".
int expandYear(int twoDigits)
{
    // The window is 100 years long and starts at floorYear. If this year is 2024, floorYear is
    // 1974 and the century base 1900: 99 gives 1999, while 24 gives 1924, which is too early and
    // becomes 2024.
    const int floorYear = QDate::currentDate().year() - 50;
    int year = floorYear - floorYear % 100 + twoDigits;
    if (year < floorYear)
        year += 100;
    return year;
}

} // namespace

namespace {

// A mask read once: screens format the same few masks for every value shown.
struct ParsedMask {
    bool usable = false; // a non-empty positive section
    std::vector<MaskToken> positive, negative, zero;
    Layout positiveLayout, negativeLayout, zeroLayout;
    bool hasNegative = false;
};

const ParsedMask &parsedMask(const QString &mask)
{
    // One cache per thread, so no lock is needed. The returned reference lasts until a later miss
    // finds the cache full and clears it, so use it before asking for another mask and do not
    // store it.
    thread_local std::unordered_map<QString, ParsedMask> cache;
    if (const auto found = cache.find(mask); found != cache.end())
        return found->second;
    if (cache.size() >= 256) // masks come from code and settings; never many
        cache.clear();
    ParsedMask parsed;
    const QList<QStringView> sections = splitSections(mask);
    parsed.usable = !sections[0].isEmpty();
    parsed.positive = tokenize(sections[0]);
    parsed.positiveLayout = layoutOf(parsed.positive);
    // An empty section counts as absent. In "0.00;;-" negatives use the first section with a
    // minus, and zero prints "-".
    parsed.hasNegative = sections.size() > 1 && !sections[1].isEmpty();
    if (parsed.hasNegative) {
        parsed.negative = tokenize(sections[1]);
        parsed.negativeLayout = layoutOf(parsed.negative);
    }
    if (sections.size() > 2 && !sections[2].isEmpty()) {
        parsed.zero = tokenize(sections[2]);
        parsed.zeroLayout = layoutOf(parsed.zero);
    } else {
        parsed.zero = parsed.positive;
        parsed.zeroLayout = parsed.positiveLayout;
    }
    return cache.emplace(mask, std::move(parsed)).first->second;
}

} // namespace

QString formatFloat(const QString &mask, double value)
{
    if (mask.isEmpty() || !std::isfinite(value))
        return shortestText(value);

    const ParsedMask &parsed = parsedMask(mask);
    if (!parsed.usable)
        return shortestText(value);

    // A negative section shows the value without its sign; without one the
    // positive section is used with a minus before the first digit.
    const bool useNegative = value < 0 && parsed.hasNegative;
    // The section is chosen by the sign before rounding, because each section has its own number
    // of decimals to round to.
    const std::vector<MaskToken> &tokens = useNegative ? parsed.negative : parsed.positive;
    const Layout &layout = useNegative ? parsed.negativeLayout : parsed.positiveLayout;
    // The zero test comes after rounding: -0.004 under "0.00" becomes 0.00 and takes the zero
    // section. Zero is then laid out afresh there, since that section may ask for other decimals.
    const Fixed fixed = toFixed(std::fabs(value), layout.decimals);

    // A value that rounds to zero is zero: no "-0,00".
    if (fixed.isZero())
        return render(parsed.zero, parsed.zeroLayout, toFixed(0.0, parsed.zeroLayout.decimals), false);
    return render(tokens, layout, fixed, value < 0 && !useNegative);
}

QString formatDateTime(const QString &mask, DateTime value)
{
    const FormatSettings &fs = formatSettings();
    // secondsOfDay() and toQDate() both start from datePart(), so a value a hair below midnight
    // gives the next day with 00:00:00, not a mix of the two days.
    const int seconds = value.secondsOfDay();
    if (mask.isEmpty()) {
        const QString date = formatDateTime(fs.shortDateFormat, value);
        return seconds == 0 ? date : date + QLatin1Char(' ') + formatDateTime(QStringLiteral("hh:nn:ss"), value);
    }

    const QDate date = value.toQDate();
    const int hour = seconds / 3600;
    const int minute = seconds / 60 % 60;
    const int second = seconds % 60;

    QString out;
    // Only letter runs change this; separators, quoted text and other characters leave it alone.
    // In "dd/mm hh:mm" the first mm follows d and is the month, the second follows h and is the
    // minutes.
    QChar lastLetter;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QChar c = mask[i];
        if (isQuote(c)) {
            const qsizetype close = mask.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? mask.size() : close;
            out += QStringView(mask).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char(':')) {
            out += c == QLatin1Char('/') ? fs.dateSeparator : fs.timeSeparator;
            ++i;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }

        const QChar letter = c.toLower();
        // A run of the same letter, in either case, is one field, and its length picks the form.
        qsizetype count = 1;
        while (i + count < mask.size() && mask[i + count].toLower() == letter)
            ++count;

        // 'm' right after an hour (separators between allowed) is minutes.
        const bool minutes = letter == u'n' || (letter == u'm' && lastLetter == u'h');
        if (minutes) {
            out += number(minute, count == 1 ? 1 : 2);
        } else if (letter == u'd') {
            if (count <= 2)
                out += number(date.day(), int(count));
            else
                out += QString::fromUtf8((count == 3 ? kShortDayNames : kLongDayNames)[date.dayOfWeek() - 1]);
        } else if (letter == u'm') {
            if (count <= 2)
                out += number(date.month(), int(count));
            else
                out += QString::fromUtf8((count == 3 ? kShortMonthNames : kLongMonthNames)[date.month() - 1]);
        } else if (letter == u'y') {
            // One or two letters give the last two digits of the year, three or more the full
            // year.
            out += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
        } else if (letter == u'h') {
            out += number(hour, count == 1 ? 1 : 2);
        } else if (letter == u's') {
            out += number(second, count == 1 ? 1 : 2);
        } else {
            // Letters with no meaning here are copied as they stand. They still count as the last
            // letter, so in "hh x mm" the mm is the month.
            out += QStringView(mask).mid(i, count);
        }
        lastLetter = letter;
        i += count;
    }
    return out;
}

std::optional<DateTime> parseDate(const QString &text)
{
    const FormatSettings &fs = formatSettings();
    const QStringList parts = text.trimmed().split(fs.dateSeparator);
    if (parts.size() != 3)
        return std::nullopt;

    // The order of day, month and year is the short date format's.
    const QString order = fs.shortDateFormat.toLower();
    // Each pair is the position of a letter in the format and the letter itself, so sorting puts
    // the fields in the order they are typed: "mm/dd/yyyy" gives m, d, y. If a letter is missing,
    // the order stays day, month, year.
    std::array<std::pair<qsizetype, char>, 3> fields{{
        {order.indexOf(QLatin1Char('d')), 'd'},
        {order.indexOf(QLatin1Char('m')), 'm'},
        {order.indexOf(QLatin1Char('y')), 'y'},
    }};
    if (fields[0].first >= 0 && fields[1].first >= 0 && fields[2].first >= 0)
        std::sort(fields.begin(), fields.end());

    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString part = parts[k].trimmed();
        const int maxDigits = fields[k].second == 'y' ? 4 : 2;
        if (part.isEmpty() || part.size() > maxDigits)
            return std::nullopt;
        // toInt() would also take a sign, as in "+5", so only the digits 0 to 9 are let through.
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const int n = part.toInt();
        switch (fields[k].second) {
        case 'd': day = n; break;
        case 'm': month = n; break;
        case 'y': year = part.size() <= 2 ? expandYear(n) : n; break;
        }
    }
    // Ranges are checked here, by QDate: 31/02 or month 13 gives an invalid date and so nullopt.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return DateTime::fromQDate(date);
}

} // namespace platform
