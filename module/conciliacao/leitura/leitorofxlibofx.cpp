// OFX through libofx, in the process that calls it (the reader's helper
// program, and the fuzzer): its C callbacks fill our statement value here,
// and nowhere else. libofx hands amounts over as doubles and dates as time_t;
// both are brought back to what the file said (centavos, the bank's day)
// and checked on the way.

#include "module/conciliacao/leitura/leitorofx_p.h"
#include "module/conciliacao/leitura/leitura_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <libofx/libofx.h>

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <iostream>
#include <sstream>

namespace orbek::conciliacao {

using detalhe::recusar;

namespace {

// Brazilian banks date their statements in Brasília time; a day is read in it.
QDate diaDe(time_t instante)
{
    return QDateTime::fromSecsSinceEpoch(instante, QTimeZone(-3 * 3600)).date();
}

QString textoDe(const char *c, std::size_t maximo)
{
    return QString::fromUtf8(c, qsizetype(strnlen(c, maximo))).trimmed();
}

template <std::size_t N> QString textoDe(const char (&c)[N])
{
    return textoDe(c, N);
}

QString nomeDoTipo(TransactionType tipo)
{
    static const char *const nomes[] = {"CREDIT", "DEBIT",     "INT",         "DIV",       "FEE",   "SRVCHG",
                                        "DEP",    "ATM",       "POS",         "XFER",      "CHECK", "PAYMENT",
                                        "CASH",   "DIRECTDEP", "DIRECTDEBIT", "REPEATPMT", "OTHER"};
    const auto i = std::size_t(tipo);
    return i < std::size(nomes) ? QString::fromLatin1(nomes[i]) : QString();
}

// What the callbacks gather, checked once libofx is done.
struct Coleta {
    QString arquivo;
    Extrato extrato;
    QString contaId;
    int contas = 0;
    int extratos = 0;
    int transacoes = 0;
    std::optional<QString> erro; // the first thing refused; callbacks must not throw through C
    std::optional<QString> erroDoBanco;

    void recusarDepois(int linha, const QString &oQue)
    {
        if (!erro)
            erro = linha > 0 ? QCoreApplication::translate("LeituraExtrato", "transação %1: %2").arg(linha).arg(oQue)
                             : oQue;
    }
};

int aoStatus(const OfxStatusData status, void *dados)
{
    auto &c = *static_cast<Coleta *>(dados);
    if (status.severity_valid && status.severity == OfxStatusData::ERROR && !c.erroDoBanco) {
        const QString descricao = status.server_message_valid && status.server_message
            ? QString::fromUtf8(status.server_message).trimmed()
            : status.code_valid && status.name ? QString::fromUtf8(status.name)
                                               : QString();
        c.erroDoBanco = QCoreApplication::translate("LeituraExtrato", "o banco informou no arquivo o erro %1 (%2)")
                            .arg(status.code)
                            .arg(descricao);
    }
    return 0;
}

int aoConta(const OfxAccountData conta, void *dados)
{
    auto &c = *static_cast<Coleta *>(dados);
    const QString id = conta.account_id_valid ? textoDe(conta.account_id) : QString();
    if (c.contas > 0 && id == c.contaId)
        return 0;
    if (++c.contas > 1) {
        c.recusarDepois(0,
                        QCoreApplication::translate("LeituraExtrato",
                                                    "o arquivo traz mais de uma conta; um extrato traz uma conta só"));
        return 0;
    }
    c.contaId = id;
    if (conta.account_type_valid
        && (conta.account_type == OfxAccountData::OFX_CREDITCARD || conta.account_type == OfxAccountData::OFX_INVESTMENT
            || conta.account_type == OfxAccountData::OFX_401K)) {
        c.recusarDepois(
            0,
            QCoreApplication::translate("LeituraExtrato",
                                        "o arquivo é extrato de cartão de crédito ou de investimentos, não de "
                                        "conta bancária"));
        return 0;
    }
    ContaExtrato &e = c.extrato.conta;
    if (conta.bank_id_valid) {
        // "0341" and "341" are one bank: three digits, as COMPE numbers them.
        const QString banco = detalhe::soDigitos(textoDe(conta.bank_id));
        e.banco = banco.isEmpty() || banco.size() >= 3 ? banco : banco.rightJustified(3, QLatin1Char('0'));
    }
    if (conta.branch_id_valid)
        e.agencia = detalhe::soDigitos(textoDe(conta.branch_id).section(QLatin1Char('-'), 0, 0));
    if (conta.account_number_valid)
        e.conta = detalhe::soDigitos(textoDe(conta.account_number).section(QLatin1Char('-'), 0, 0));
    if (conta.currency_valid)
        e.moeda = textoDe(conta.currency);
    return 0;
}

// Amounts as libofx gives them: a double near a whole number of centavos.
// Beyond 100 billion the double can no longer tell a centavo apart.
std::optional<std::int64_t> emCentavos(double valor)
{
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e11)
        return std::nullopt;
    const double centavos = valor * 100.0;
    const double inteiro = std::nearbyint(centavos);
    if (std::fabs(centavos - inteiro) > 0.01)
        return std::nullopt;
    return std::int64_t(inteiro);
}

// The amount as the file wrote it, near enough, for a message.
QString comoNoArquivo(double valor)
{
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

int aoExtrato(const OfxStatementData extrato, void *dados)
{
    auto &c = *static_cast<Coleta *>(dados);
    if (++c.extratos > 1)
        return 0;
    Extrato &e = c.extrato;
    if (extrato.currency_valid && e.conta.moeda.isEmpty())
        e.conta.moeda = textoDe(extrato.currency);
    if (extrato.date_start_valid)
        e.inicio = diaDe(extrato.date_start);
    if (extrato.date_end_valid)
        e.fim = diaDe(extrato.date_end);
    if (extrato.ledger_balance_valid) {
        const auto saldo = emCentavos(extrato.ledger_balance);
        if (!saldo)
            c.recusarDepois(
                0,
                QCoreApplication::translate("LeituraExtrato", "o saldo (LEDGERBAL) %1 não é um valor em centavos")
                    .arg(comoNoArquivo(extrato.ledger_balance)));
        e.saldoFinalCentavos = saldo;
        if (extrato.ledger_balance_date_valid)
            e.dataSaldoFinal = diaDe(extrato.ledger_balance_date);
    }
    return 0;
}

int aoTransacao(const OfxTransactionData t, void *dados)
{
    auto &c = *static_cast<Coleta *>(dados);
    const int ordem = ++c.transacoes;
    if (!t.amount_valid)
        return c.recusarDepois(ordem,
                               QCoreApplication::translate("LeituraExtrato", "a transação não tem valor (TRNAMT)")),
               0;
    if (!t.date_posted_valid)
        return c.recusarDepois(ordem,
                               QCoreApplication::translate("LeituraExtrato", "a transação não tem data (DTPOSTED)")),
               0;
    if (!t.fi_id_valid || textoDe(t.fi_id).isEmpty())
        return c.recusarDepois(
                   ordem,
                   QCoreApplication::translate("LeituraExtrato", "a transação não tem identificação do banco (FITID)")),
               0;
    const auto centavos = emCentavos(t.amount);
    if (!centavos)
        return c.recusarDepois(ordem,
                               QCoreApplication::translate("LeituraExtrato", "o valor %1 não é um valor em centavos")
                                   .arg(comoNoArquivo(t.amount))),
               0;
    if (*centavos == 0)
        return 0; // banks list "saldo do dia" lines without a value: nothing to reconcile

    LinhaExtrato l;
    l.data = diaDe(t.date_posted);
    l.valorCentavos = *centavos < 0 ? -*centavos : *centavos;
    l.direcao = *centavos < 0 ? Direcao::Debito : Direcao::Credito;
    l.idBanco = textoDe(t.fi_id);
    l.documento = t.check_number_valid ? textoDe(t.check_number)
        : t.reference_number_valid     ? textoDe(t.reference_number)
                                       : QString();
    const QString nome = t.name_valid ? textoDe(t.name) : QString();
    const QString memo = t.memo_valid ? textoDe(t.memo) : QString();
    l.historico = nome.isEmpty() || memo.contains(nome) ? memo
        : memo.isEmpty() || nome.contains(memo)         ? nome
                                                        : nome + QStringLiteral(" - ") + memo;
    l.categoria = t.transactiontype_valid ? nomeDoTipo(t.transactiontype) : QString();
    l.linhaArquivo = ordem;
    c.extrato.linhas.push_back(std::move(l));
    return 0;
}

// libofx writes its trace and its complaints to std::cerr. Only the
// errors are kept, and caught here instead of reaching the terminal: the
// first one becomes the user's message.
class QueixasDaLibofx {
public:
    QueixasDaLibofx()
    {
        for (int *nivel : {&ofx_PARSER_msg, &ofx_DEBUG_msg, &ofx_DEBUG1_msg, &ofx_DEBUG2_msg, &ofx_DEBUG3_msg,
                           &ofx_DEBUG4_msg, &ofx_DEBUG5_msg, &ofx_STATUS_msg, &ofx_INFO_msg, &ofx_WARNING_msg})
            *nivel = 0;
        ofx_ERROR_msg = 1;
        ofx_show_position = 0;
        m_anterior = std::cerr.rdbuf(m_texto.rdbuf());
    }
    ~QueixasDaLibofx() { std::cerr.rdbuf(m_anterior); }
    QueixasDaLibofx(const QueixasDaLibofx &) = delete;
    QueixasDaLibofx &operator=(const QueixasDaLibofx &) = delete;

    // The parser's first error: its line in the file and its text (as
    // OpenSP words it: "<file>:<line>:<column>:E: <text>"). libofx hands
    // OpenSP the file from its <OFX> line on, hence `linhasAntes`.
    std::pair<int, QString> primeira(int linhasAntes) const
    {
        static const QRegularExpression posicionada(QStringLiteral(":(\\d+):\\d+:E: (.*)$"));
        const QStringList linhas = QString::fromStdString(m_texto.str()).split(QLatin1Char('\n'));
        for (const QString &linha : linhas) {
            const QRegularExpressionMatch m = posicionada.match(linha);
            if (m.hasMatch())
                return {m.captured(1).toInt() + linhasAntes, m.captured(2).trimmed()};
        }
        for (const QString &linha : linhas) {
            if (linha.startsWith(QLatin1String("LibOFX ERROR:")))
                return {0, linha.mid(13).trimmed()};
        }
        return {0, QString()};
    }

private:
    std::ostringstream m_texto;
    std::streambuf *m_anterior;
};

int linhasAntesDoOfx(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // An XML file goes to the parser whole; an SGML one without its header.
    const QByteArray cabeca = f.read(64 * 1024).toUpper();
    const qsizetype ofx = cabeca.indexOf("<OFX");
    return ofx < 0 || cabeca.trimmed().startsWith("<?XML") ? 0 : int(cabeca.left(ofx).count('\n'));
}

} // namespace

Extrato detalhe::lerOfxComLibofx(const QString &caminho, const QString &arquivo)
{
    if (!QFileInfo(caminho).isFile())
        recusar(arquivo, 0, QCoreApplication::translate("LeituraExtrato", "o arquivo não pôde ser aberto"));
    Coleta coleta;
    coleta.arquivo = arquivo;
    coleta.extrato.formato = QStringLiteral("OFX");
    coleta.extrato.arquivo = arquivo;

    int resultado;
    std::pair<int, QString> queixa;
    {
        QueixasDaLibofx queixas;
        LibofxContextPtr contexto = libofx_get_new_context();
        ofx_set_status_cb(contexto, aoStatus, &coleta);
        ofx_set_account_cb(contexto, aoConta, &coleta);
        ofx_set_statement_cb(contexto, aoExtrato, &coleta);
        ofx_set_transaction_cb(contexto, aoTransacao, &coleta);
        resultado = libofx_proc_file(contexto, QFile::encodeName(caminho).constData(), OFX);
        libofx_free_context(contexto);
        queixa = queixas.primeira(linhasAntesDoOfx(caminho));
    }

    // What the parser found wrong may have cost lines of the statement:
    // a statement is taken whole or not at all.
    if (resultado != 0 && !queixa.second.isEmpty())
        recusar(
            arquivo, queixa.first,
            QCoreApplication::translate("LeituraExtrato", "a biblioteca OFX recusou o arquivo: %1").arg(queixa.second));
    if (coleta.erroDoBanco)
        recusar(arquivo, 0, *coleta.erroDoBanco);
    if (coleta.erro)
        recusar(arquivo, 0, *coleta.erro);
    if (resultado != 0 || coleta.extratos == 0 || coleta.contas == 0)
        recusar(arquivo, 0,
                QCoreApplication::translate(
                    "LeituraExtrato", "a biblioteca OFX não encontrou no arquivo um extrato bancário que saiba ler"));
    if (coleta.extratos > 1)
        recusar(arquivo, 0,
                QCoreApplication::translate("LeituraExtrato",
                                            "o arquivo traz mais de um extrato; importe um extrato de cada vez"));

    Extrato &e = coleta.extrato;
    if (e.conta.moeda.isEmpty())
        e.conta.moeda = QStringLiteral("BRL");
    if (e.conta.banco.isEmpty())
        recusar(arquivo, 0,
                QCoreApplication::translate("LeituraExtrato", "o arquivo não diz de que banco é o extrato (BANKID)"));
    if (e.conta.conta.isEmpty())
        recusar(arquivo, 0,
                QCoreApplication::translate("LeituraExtrato", "o arquivo não diz de que conta é o extrato (ACCTID)"));
    // OFX has no opening balance: it is the closing one without the lines,
    // as the bank's own printout shows it.
    if (e.saldoFinalCentavos) {
        std::int64_t inicial = *e.saldoFinalCentavos;
        for (const LinhaExtrato &l : e.linhas)
            inicial += l.direcao == Direcao::Debito ? l.valorCentavos : -l.valorCentavos;
        e.saldoInicialCentavos = inicial;
    }
    return std::move(e);
}

} // namespace orbek::conciliacao
