// The CNAB 240 statement a bank would send for a statement value: for the
// tests and the demo's files. It writes through the same layout tables as
// the reader.

#include "module/conciliacao/leitura/cnab240layout.h"
#include "module/conciliacao/leitura/leitorcnab240.h"

#include <cstdlib>

namespace orbek::conciliacao {

using namespace cnab240;

namespace {

// Starts as 240 blanks and is overwritten field by field, so the fields can be set in any order.
// Set a text field once: a shorter second text would leave the end of the first.
class NovoRegistro {
public:
    NovoRegistro()
        : m_bytes(tamanhoRegistro, ' ')
    { }

    NovoRegistro &por(const Campo &campo, const QString &texto)
    {
        // Latin-1 gives one byte per character, which keeps byte offsets equal to the layout's
        // positions; in UTF-8 an accented letter would shift all that follows.
        QByteArray b = texto.toLatin1().left(campo.tamanho());
        if (campo.picture == Picture::Numerico)
            b = b.rightJustified(campo.tamanho(), '0');
        // Replaces as many bytes as it writes, so the record's length never changes; a short text
        // leaves the blanks after it.
        m_bytes.replace(campo.de - 1, b.size(), b);
        return *this;
    }

    NovoRegistro &por(const Campo &campo, std::int64_t numero) { return por(campo, QString::number(numero)); }

    NovoRegistro &por(const Campo &campo, const QDate &data)
    {
        // An invalid date becomes eight zeros; 31 January 2024 becomes 31012024.
        return por(campo, data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000"));
    }

    // Numeric fields left unset are zeros, as the layout asks.
    QByteArray bytes(const auto &todos) const
    {
        QByteArray b = m_bytes;
        for (const Campo &c : todos) {
            // Needs the table of the record being built, as another record's would put zeros in
            // the wrong places. It fills a copy, so the record itself stays as it was.
            if (c.picture == Picture::Numerico && b.mid(c.de - 1, c.tamanho()).trimmed().isEmpty())
                b.replace(c.de - 1, c.tamanho(), QByteArray(c.tamanho(), '0'));
        }
        return b + "\r\n";
    }

private:
    QByteArray m_bytes;
};

// Not for the file trailer, where these positions are filler. The check digits are not set and
// stay blank.
void porConta(NovoRegistro &r, const ContaExtrato &c)
{
    r.por(banco, c.banco).por(agencia, c.agencia).por(cnab240::conta, c.conta);
}

} // namespace

// Writes five kinds of record in file order: file header, lot header, one segment E per line, lot
// trailer, file trailer. A statement without lines still gives the other four.
QByteArray escreverCnab240(const Extrato &extrato)
{
    const ContaExtrato &c = extrato.conta;
    const std::int64_t inicial = extrato.saldoInicialCentavos.value_or(0);
    std::int64_t debitos = 0;
    std::int64_t creditos = 0;
    // Whatever is not a debit counts as a credit, the same test that picks each line's letter
    // below, so totals and lines agree.
    for (const LinhaExtrato &l : extrato.linhas)
        (l.direcao == Direcao::Debito ? debitos : creditos) += l.valorCentavos;
    // A closing balance given is written as it is; otherwise it is worked out: opening 100000,
    // credits 25000 and debits 40000 give 85000 cents.
    const std::int64_t saldoFinal = extrato.saldoFinalCentavos.value_or(inicial + creditos - debitos);
    const QDate inicio = extrato.inicio.isValid() ? extrato.inicio
        : extrato.linhas.empty()                  ? QDate()
                                                  : extrato.linhas.front().data;
    // The last line's date serves only when the statement has neither date, and it is the latest
    // only if the lines are in date order.
    const QDate fim = extrato.dataSaldoFinal.isValid() ? extrato.dataSaldoFinal
        : extrato.fim.isValid()                        ? extrato.fim
        : extrato.linhas.empty()                       ? inicio
                                                       : extrato.linhas.back().data;
    // Indexed by "balance below zero": -5000 is written as 5000 with D.
    const QString situacao[] = {QStringLiteral("C"), QStringLiteral("D")};

    QByteArray arquivo;
    NovoRegistro header;
    porConta(header, c);
    header.por(lote, 0).por(registro, 0).por(tipoInscricao, 2).por(headerArquivo::codigo, 2);
    // Dated by the statement, not by the clock, so the same statement gives the same bytes.
    header.por(headerArquivo::dataGeracao, fim).por(headerArquivo::sequencia, 1);
    header.por(headerArquivo::versaoLeiaute, QStringLiteral("050"));
    arquivo += header.bytes(headerArquivo::todos);

    NovoRegistro headerDoLote;
    porConta(headerDoLote, c);
    headerDoLote.por(lote, 1).por(registro, 1).por(headerLote::operacao, QStringLiteral("E"));
    headerDoLote.por(headerLote::servico, 4).por(headerLote::formaLancamento, 40);
    headerDoLote.por(headerLote::versaoLeiaute, QStringLiteral("033")).por(tipoInscricao, 2);
    headerDoLote.por(headerLote::dataSaldoInicial, inicio).por(headerLote::valorSaldoInicial, std::abs(inicial));
    headerDoLote.por(headerLote::situacaoSaldoInicial, situacao[inicial < 0]);
    headerDoLote.por(headerLote::posicaoSaldoInicial, QStringLiteral("F"));
    headerDoLote.por(headerLote::moeda, c.moeda.isEmpty() ? QStringLiteral("BRL") : c.moeda);
    headerDoLote.por(headerLote::sequenciaExtrato, 1);
    arquivo += headerDoLote.bytes(headerLote::todos);

    int sequencial = 0;
    for (const LinhaExtrato &l : extrato.linhas) {
        NovoRegistro e;
        porConta(e, c);
        e.por(lote, 1).por(registro, 3).por(segmentoE::sequencial, ++sequencial);
        e.por(segmentoE::segmento, QStringLiteral("E")).por(tipoInscricao, 2);
        e.por(segmentoE::natureza, QStringLiteral("DPV")).por(segmentoE::dataContabil, l.data);
        // The amount is written as it is, with the direction in the letter beside it, so
        // valorCentavos has to be non-negative: a minus sign would land among the digits.
        e.por(segmentoE::dataLancamento, l.data).por(segmentoE::valor, l.valorCentavos);
        e.por(segmentoE::tipoLancamento, l.direcao == Direcao::Debito ? QStringLiteral("D") : QStringLiteral("C"));
        bool numerica = false;
        // The conversion only tests for a number. The text itself is written, so 12 becomes 012,
        // and an empty category becomes 000.
        l.categoria.toInt(&numerica);
        e.por(segmentoE::categoria, numerica ? l.categoria : QString());
        e.por(segmentoE::historico, l.historico).por(segmentoE::documento, l.documento);
        arquivo += e.bytes(segmentoE::todos);
    }

    NovoRegistro trailer;
    porConta(trailer, c);
    trailer.por(lote, 1).por(registro, 5).por(tipoInscricao, 2);
    trailer.por(trailerLote::dataSaldoFinal, fim).por(trailerLote::valorSaldoFinal, std::abs(saldoFinal));
    trailer.por(trailerLote::situacaoSaldoFinal, situacao[saldoFinal < 0]);
    trailer.por(trailerLote::posicaoSaldoFinal, QStringLiteral("F"));
    // The lines plus the lot's header and trailer; the file's count below adds its own two
    // records.
    trailer.por(trailerLote::quantidadeRegistros, sequencial + 2);
    trailer.por(trailerLote::somaDebitos, debitos).por(trailerLote::somaCreditos, creditos);
    arquivo += trailer.bytes(trailerLote::todos);

    NovoRegistro fecho;
    fecho.por(banco, c.banco).por(lote, 9999).por(registro, 9);
    fecho.por(trailerArquivo::quantidadeLotes, 1).por(trailerArquivo::quantidadeRegistros, sequencial + 4);
    fecho.por(trailerArquivo::quantidadeContas, 1);
    arquivo += fecho.bytes(trailerArquivo::todos);
    return arquivo;
}

} // namespace orbek::conciliacao
