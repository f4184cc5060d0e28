// The OFX 1.x file a Brazilian bank exports for a statement value: for the
// tests and the demo's files.

#include "module/conciliacao/leitura/leitorofx.h"

namespace orbek::conciliacao {

namespace {

// Noon at UTC-3 is 15:00 UTC, so a reader that converts the stamp to UTC still lands on the same
// calendar day.
QString dataOfx(const QDate &dia)
{
    return dia.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("120000[-3:BRT]");
}

QString valorOfx(std::int64_t centavos)
{
    // The sign is written apart because the division would lose it below one real: -5 centavos
    // gives v = 5, then 0 and 05, hence "-0.05".
    const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
    // Negating in unsigned arithmetic also holds for the lowest int64, whose magnitude does not
    // fit in a signed value.
    const std::uint64_t v = centavos < 0 ? 0 - std::uint64_t(centavos) : std::uint64_t(centavos);
    return QStringLiteral("%1%2.%3").arg(sinal).arg(v / 100).arg(int(v % 100), 2, 10, QLatin1Char('0'));
}

// SGML character data: the markup characters as entities, no line breaks.
QString textoOfx(QString texto)
{
    // The ampersand has to go first: replaced last, it would escape the ampersands of the entities
    // just written, and "<" would end up as "&amp;lt;".
    texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    // Values are written without closing tags, one to a line, so a break inside a memo could cut
    // it short. CR LF becomes two spaces.
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// Picks the TRNTYPE. It does not have to agree with the direction: a debit whose category is "INT"
// stays INT, and its minus sign goes in TRNAMT.
QString tipoOfx(const LinhaExtrato &l)
{
    static const QStringList conhecidos = {
        QStringLiteral("CREDIT"),    QStringLiteral("DEBIT"),     QStringLiteral("INT"),
        QStringLiteral("DIV"),       QStringLiteral("FEE"),       QStringLiteral("SRVCHG"),
        QStringLiteral("DEP"),       QStringLiteral("ATM"),       QStringLiteral("POS"),
        QStringLiteral("XFER"),      QStringLiteral("CHECK"),     QStringLiteral("PAYMENT"),
        QStringLiteral("CASH"),      QStringLiteral("DIRECTDEP"), QStringLiteral("DIRECTDEBIT"),
        QStringLiteral("REPEATPMT"), QStringLiteral("OTHER")};
    // The match is exact and case-sensitive. Anything else, such as a numeric CNAB category or an
    // empty one, falls back to the direction.
    if (conhecidos.contains(l.categoria))
        return l.categoria;
    return l.direcao == Direcao::Debito ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT");
}

// CHARSET:1252 is Latin-1 but for 0x80 to 0x9F, where Windows keeps the
// typographic marks (dashes, quotes, the euro); what it lacks becomes "?".
QByteArray emWindows1252(const QString &texto)
{
    // Index i stands for byte 0x80 + i, so the euro, at index 0, becomes 0x80 and U+2013, at index
    // 22, becomes 0x96. A zero marks a byte without a character.
    static const char16_t de0x80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int i = 0; i < 32; ++i) {
                if (de0x80[i] == u && u != 0)
                    b = char(0x80 + i);
            }
        }
        bytes += b;
    }
    return bytes;
}

} // namespace

QByteArray escreverOfx(const Extrato &extrato)
{
    const ContaExtrato &c = extrato.conta;
    // Without a stated period the first and last lines give it, which relies on the lines being in
    // date order. Today's date is used only when there is neither a start date nor a line.
    const QDate inicio = extrato.inicio.isValid() ? extrato.inicio
        : extrato.linhas.empty()                  ? QDate::currentDate()
                                                  : extrato.linhas.front().data;
    const QDate fim = extrato.fim.isValid() ? extrato.fim
        : extrato.linhas.empty()            ? inicio
                                            : extrato.linhas.back().data;
    // The empty line at the end separates the header block from the SGML body.
    QString ofx = QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                                 "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\n"
                                 "NEWFILEUID:NONE\r\n\r\n");
    // The server date is the statement's end, not the clock, so a statement with dates gives the
    // same bytes on each run.
    ofx += QStringLiteral("<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n"
                          "</STATUS>\r\n<DTSERVER>%1\r\n<LANGUAGE>POR\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n")
               .arg(dataOfx(fim));
    ofx += QStringLiteral("<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n"
                          "</STATUS>\r\n<STMTRS>\r\n<CURDEF>%1\r\n<BANKACCTFROM>\r\n<BANKID>%2\r\n<BRANCHID>%3\r\n"
                          "<ACCTID>%4\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n")
               .arg(c.moeda.isEmpty() ? QStringLiteral("BRL") : c.moeda, c.banco, c.agencia, c.conta);
    ofx += QStringLiteral("<BANKTRANLIST>\r\n<DTSTART>%1\r\n<DTEND>%2\r\n").arg(dataOfx(inicio), dataOfx(fim));
    for (const LinhaExtrato &l : extrato.linhas) {
        // LinhaExtrato keeps amounts positive; OFX wants the sign in TRNAMT.
        const std::int64_t valor = l.direcao == Direcao::Debito ? -l.valorCentavos : l.valorCentavos;
        ofx += QStringLiteral("<STMTTRN>\r\n<TRNTYPE>%1\r\n<DTPOSTED>%2\r\n<TRNAMT>%3\r\n<FITID>%4\r\n")
                   .arg(tipoOfx(l), dataOfx(l.data), valorOfx(valor), textoOfx(l.idBanco));
        if (!l.documento.isEmpty())
            ofx += QStringLiteral("<CHECKNUM>%1\r\n").arg(textoOfx(l.documento));
        ofx += QStringLiteral("<MEMO>%1\r\n</STMTTRN>\r\n").arg(textoOfx(l.historico));
    }
    ofx += QStringLiteral("</BANKTRANLIST>\r\n");
    // LEDGERBAL is mandatory in OFX.
    std::int64_t saldoFinal = extrato.saldoInicialCentavos.value_or(0);
    // Used only when the statement has no closing balance: an opening of 1000, a credit of 500 and
    // a debit of 200 give 1300, written "13.00".
    for (const LinhaExtrato &l : extrato.linhas)
        saldoFinal += l.direcao == Direcao::Debito ? -l.valorCentavos : l.valorCentavos;
    ofx += QStringLiteral("<LEDGERBAL>\r\n<BALAMT>%1\r\n<DTASOF>%2\r\n</LEDGERBAL>\r\n")
               .arg(valorOfx(extrato.saldoFinalCentavos.value_or(saldoFinal)),
                    dataOfx(extrato.dataSaldoFinal.isValid() ? extrato.dataSaldoFinal : fim));
    ofx += QStringLiteral("</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n");
    // Encoding comes last, over the whole text; the tags are ASCII and pass through unchanged.
    return emWindows1252(ofx);
}

} // namespace orbek::conciliacao
