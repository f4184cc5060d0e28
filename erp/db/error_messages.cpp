// ORBEK.PKG_ERRO.MENSAGEM_ERRO: a database error's text to a message for
// people, by the patterns of ORBEK.MENSAGEM_ERRO.

#include "erp/db/routines.h"

#include "platform/db/routines.h"

#include <QRegularExpression>

namespace erp::db {

using platform::Variant;
using platform::db::Routine;
using platform::db::RoutineContext;
using platform::sql::ColumnType;

namespace {

// SQLite names ORBEK_FIN.X as ORBEK_FIN__X, PostgreSQL orbek_fin.x; people
// read the ERP's name, in Oracle's upper case.
QString oracleNames(QString text)
{
    // The doubled underscore ends the schema part: ORBEK_FIN__SALDO_CONTA becomes
    // ORBEK_FIN.SALDO_CONTA.
    static const QRegularExpression mangled(QStringLiteral("\\b(ORBEK(?:_[A-Z]+)?)__"));
    static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_$#]*(\\.[a-z_][a-z0-9_$#]*)*$"));
    text = text.replace(mangled, QStringLiteral("\\1.")).trimmed();
    // Upper-cases the text only if the whole of it is a lower-case dotted name; a fragment with a
    // blank or a capital in it stays as it is.
    return plainName.match(text).hasMatch() ? text.toUpper() : text;
}

// The first row whose pattern matches wins, so the order of the rows decides between overlapping
// patterns. Matching ignores case, and a text no pattern knows comes back unchanged.
QString translateErrorText(const QString &text, const std::vector<std::vector<Variant>> &patterns)
{
    for (const auto &row : patterns) {
        const QRegularExpression re(row[0].toString(), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            continue;
        QString message = row[1].toString();
        // A group that took no part in the match captures an empty text, so its placeholder
        // disappears from the message.
        for (int i = re.captureCount(); i >= 1; --i) // %10 before %1
            message.replace(QLatin1Char('%') + QString::number(i), oracleNames(m.captured(i)));
        return message;
    }
    return text;
}

} // namespace

void registerErrorRoutines()
{
    platform::db::RoutineRegistry::instance().add(
        Routine{QStringLiteral("ORBEK.PKG_ERRO.MENSAGEM_ERRO"), Routine::Kind::Function, ColumnType::Text, 1, 1,
                [](RoutineContext &ctx, const std::vector<Variant> &args) {
                    // A null error gives a null message, without reading the pattern table.
                    if (args[0].isNull())
                        return Variant();
                    const auto patterns = ctx.query(QStringLiteral(
                        "SELECT PADRAO, MENSAGEM FROM ORBEK.MENSAGEM_ERRO ORDER BY CODIGO_MENSAGEM"));
                    return Variant(translateErrorText(args[0].toString(), patterns));
                }});
}

} // namespace erp::db
