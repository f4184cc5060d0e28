/*
 * Turns the bytes of a CNAB 240 statement into one Extrato and stops with ExtratoInvalido at the
 * first record that breaks the layout or does not add up. The bytes are cut into lines, each line
 * is wrapped in a Registro that decodes fields by position, and Leitor hands it to a handler by
 * record type. The order is fixed: file header, then lots made of a header, details and a trailer,
 * then the file trailer. Leitor carries the open lot, the running counts and the statement from
 * one record to the next, so the trailers can be checked against what was read.
 */
#include "module/conciliacao/leitura/leitorcnab240.h"

#include "module/conciliacao/leitura/cnab240layout.h"
#include "module/conciliacao/leitura/leitura_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>

#include <optional>

namespace orbek::conciliacao {

using namespace cnab240;
using detalhe::recusar;

namespace {

// One line of the file, read field by field through the layout's tables.
class Registro {
public:
    // Takes a view, not a copy: the buffer must outlive the Registro. The length is not checked
    // here; ler admits only lines of tamanhoRegistro bytes, and the field accessors rely on that.
    Registro(const QString &arquivo, int numero, QByteArrayView bytes)
        : m_arquivo(arquivo)
        , m_numero(numero)
        , m_bytes(bytes)
    { }

    // The line's place in the file, from 1. The overload that takes a Campo is unrelated: it reads
    // a numeric field.
    int numero() const { return m_numero; }
    // Layout positions count from 1 and the bytes from 0, so position 8 is index 7.
    char tipo() const { return m_bytes[registro.de - 1]; }

    [[noreturn]] void recusar(const QString &oQue) const { detalhe::recusar(m_arquivo, m_numero, oQue); }

    // Being noreturn, it lets saldo and the switch in registrar end on a refusal without returning
    // a value.
    [[noreturn]] void recusarCampo(const Campo &campo, const QString &oQue) const
    {
        recusar(QCoreApplication::translate("LeituraExtrato", "%1 (posições %2 a %3) %4")
                    .arg(detalhe::traduzir(campo.nome), QString::number(campo.de), QString::number(campo.ate), oQue));
    }

    // Untrimmed bytes of the field, both end positions included.
    QByteArrayView bruto(const Campo &campo) const { return m_bytes.sliced(campo.de - 1, campo.tamanho()); }

    // Latin-1, as the banks write these files; blanks around cut off.
    QString texto(const Campo &campo) const
    {
        const QByteArrayView b = bruto(campo);
        return QString::fromLatin1(b.data(), b.size()).trimmed();
    }

    // Accepts digits alone, so the result is never negative and a blank field is refused, not read
    // as zero. "000123" gives 123.
    std::int64_t numero(const Campo &campo) const
    {
        const QByteArrayView b = bruto(campo);
        std::int64_t valor = 0;
        for (char c : b) {
            if (c < '0' || c > '9')
                recusarCampo(campo,
                             QCoreApplication::translate("LeituraExtrato", "deveria ter só algarismos e traz \"%1\"")
                                 .arg(QString::fromLatin1(b.data(), b.size())));
            valor = valor * 10 + (c - '0'); // at most 18 digits: no overflow
        }
        return valor;
    }

    QDate data(const Campo &campo) const
    {
        const std::int64_t ddmmaaaa = numero(campo);
        // Splits the number from the right: 05032024 is read as 5032024, whose remainder by 10000
        // is the year 2024, 503 % 100 the month 3, and the quotient by 1000000 the day 5. A field
        // of zeros or a 31 February makes an invalid QDate and is refused.
        const QDate d(int(ddmmaaaa % 10000), int(ddmmaaaa / 10000 % 100), int(ddmmaaaa / 1000000));
        if (!d.isValid())
            recusarCampo(campo,
                         QCoreApplication::translate("LeituraExtrato", "não é uma data válida (DDMMAAAA): \"%1\"")
                             .arg(texto(campo)));
        return d;
    }

    // A balance: its value and its situation, D (debit, negative) or C (credit).
    std::int64_t saldo(const Campo &valor, const Campo &situacao) const
    {
        const std::int64_t v = numero(valor);
        const QString s = texto(situacao);
        if (s == QLatin1String("D"))
            return -v;
        // A blank situation passes only with a zero balance, where the sign does not matter; with
        // any other value the sign would be a guess.
        if (s == QLatin1String("C") || (s.isEmpty() && v == 0))
            return v;
        recusarCampo(
            situacao,
            QCoreApplication::translate("LeituraExtrato", "deveria ser D (devedor) ou C (credor) e traz \"%1\"")
                .arg(s));
    }

    // The currency stays empty because only the lot header supplies it; headerDeLote fills it in.
    // The field needs its cnab240:: prefix since this method's name hides it.
    ContaExtrato conta() const
    {
        return {.banco = texto(banco),
                .agencia = detalhe::soDigitos(texto(agencia)),
                .conta = detalhe::soDigitos(texto(cnab240::conta)),
                .moeda = QString()};
    }

    // Compares the raw field, blanks included, so the expected text must be as long as the field.
    // The message must hold a %1 for the value found.
    void exigir(const Campo &campo, const char *esperado, const QString &oQue) const
    {
        if (bruto(campo) != QByteArrayView(esperado))
            recusarCampo(campo, oQue.arg(texto(campo)));
    }

private:
    QString m_arquivo;
    int m_numero;
    QByteArrayView m_bytes;
};

QString descreverConta(const ContaExtrato &c)
{
    return QCoreApplication::translate("LeituraExtrato", "banco %1, agência %2, conta %3")
        .arg(c.banco, c.agencia, c.conta);
}

// One amount fits in 64 bits but a sum may not: ten values of eighteen nines pass the limit of
// about 9.22 × 10^18. Signed overflow would be undefined, so the builtin detects it and the record
// is refused.
std::int64_t somar(std::int64_t a, std::int64_t b, const Registro &r)
{
    std::int64_t soma;
    if (__builtin_add_overflow(a, b, &soma))
        r.recusar(
            QCoreApplication::translate("LeituraExtrato", "os valores somados passam do que um extrato pode ter"));
    return soma;
}

// For messages only, with the decimal comma: -123456 gives "-1234,56".
QString valorEmReais(std::int64_t centavos)
{
    const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
    const std::uint64_t v = centavos < 0 ? 0 - std::uint64_t(centavos) : std::uint64_t(centavos);
    return QStringLiteral("%1%2,%3").arg(sinal).arg(v / 100).arg(int(v % 100), 2, 10, QLatin1Char('0'));
}

// The file's lines: LF or CR LF ends; blank lines after the last record are
// tolerated (as is DOS's end-of-file mark), blank lines between records are not.
QList<QByteArrayView> linhas(const QByteArray &conteudo)
{
    // The views point into the caller's buffer, which must stay alive and unchanged while they are
    // used.
    QList<QByteArrayView> resultado;
    QByteArrayView resto(conteudo);
    while (!resto.isEmpty()) {
        const qsizetype fim = resto.indexOf('\n');
        // A last line without a line feed still counts as a line.
        QByteArrayView linha = fim < 0 ? resto : resto.first(fim);
        resto = fim < 0 ? QByteArrayView() : resto.sliced(fim + 1);
        if (linha.endsWith('\r'))
            linha.chop(1);
        resultado.append(linha);
    }
    // Trims from the end only. A blank line further up stays in the list, keeps the numbering true
    // to the file, and is refused in ler for having 0 positions.
    while (!resultado.isEmpty() && (resultado.last().isEmpty() || resultado.last() == "\x1a"))
        resultado.removeLast();
    return resultado;
}

// What is gathered between a lot's header and its trailer. Debits and credits are both kept as
// positive sums; detalhes is the count and also the last sequence number seen.
struct Lote {
    int numero = 0;
    int linhaHeader = 0;
    std::int64_t saldoInicial = 0;
    std::int64_t debitos = 0;
    std::int64_t creditos = 0;
    int detalhes = 0;
};

// Reads one file per instance: the counters are not reset and ler moves the result out at the end.
class Leitor {
public:
    explicit Leitor(const QString &arquivo)
        : m_arquivo(arquivo)
    {
        m_extrato.formato = QStringLiteral("CNAB240");
    }

    Extrato ler(const QByteArray &conteudo)
    {
        m_extrato.arquivo = m_arquivo;
        const QList<QByteArrayView> todas = linhas(conteudo);
        if (todas.isEmpty())
            recusar(m_arquivo, 0, QCoreApplication::translate("LeituraExtrato", "o arquivo está vazio"));
        for (qsizetype i = 0; i < todas.size(); ++i) {
            const int numero = int(i + 1);
            // This check must come before the Registro is used, since its accessors index the line
            // without testing its length.
            if (todas[i].size() != tamanhoRegistro)
                recusar(m_arquivo, numero,
                        QCoreApplication::translate("LeituraExtrato",
                                                    "o registro tem %1 posições; o leiaute CNAB 240 pede 240")
                            .arg(todas[i].size()));
            registrar(Registro(m_arquivo, numero, todas[i]));
        }
        // An open lot here means the file ended inside it. It is tested before the missing file
        // trailer because it tells the user more.
        if (m_lote)
            recusar(m_arquivo, 0,
                    QCoreApplication::translate("LeituraExtrato",
                                                "o lote %1 (linha %2) não tem trailer de lote (registro 5)")
                        .arg(m_lote->numero)
                        .arg(m_lote->linhaHeader));
        if (!m_fechado)
            recusar(m_arquivo, 0,
                    QCoreApplication::translate("LeituraExtrato",
                                                "o arquivo termina sem o trailer de arquivo (registro 9)"));
        // A member is not moved implicitly on return; without the move the vector of lines would
        // be copied.
        return std::move(m_extrato);
    }

private:
    void registrar(const Registro &r)
    {
        // Once record 9 has been accepted, any further record is refused, whatever its type.
        if (m_fechado)
            r.recusar(QCoreApplication::translate("LeituraExtrato",
                                                  "há registros depois do trailer de arquivo (registro 9)"));
        if (r.numero() == 1 && r.tipo() != '0')
            r.recusar(QCoreApplication::translate(
                          "LeituraExtrato",
                          "o arquivo deveria começar pelo header de arquivo (registro 0), e começa pelo registro "
                          "\"%1\"")
                          .arg(QLatin1Char(r.tipo())));
        // Done before the dispatch, so the handlers need not compare the bank again; noLote checks
        // only branch and account.
        if (r.numero() > 1 && r.texto(banco) != m_banco)
            r.recusarCampo(banco,
                           QCoreApplication::translate("LeituraExtrato", "traz \"%1\", e o arquivo é do banco %2")
                               .arg(r.texto(banco), m_banco));
        switch (r.tipo()) {
        case '0':
            return headerDeArquivo(r);
        case '1':
            return headerDeLote(r);
        case '3':
            return detalhe(r);
        case '5':
            return trailerDeLote(r);
        case '9':
            return trailerDeArquivo(r);
        default:
            r.recusarCampo(registro,
                           QCoreApplication::translate("LeituraExtrato",
                                                       "traz \"%1\", que não é registro de extrato (0, 1, 3, 5 ou 9)")
                               .arg(QLatin1Char(r.tipo())));
        }
    }

    void headerDeArquivo(const Registro &r)
    {
        // A record 0 can only be the first line; anywhere else it would start a second file inside
        // this one.
        if (r.numero() != 1)
            r.recusar(QCoreApplication::translate("LeituraExtrato",
                                                  "o arquivo tem um segundo header de arquivo (registro 0)"));
        r.exigir(lote, "0000",
                 QCoreApplication::translate("LeituraExtrato", "deveria ser 0000 no header de arquivo e traz \"%1\""));
        m_banco = r.texto(banco);
        // Both results are dropped: the calls are there for their checks, that the bank code is
        // numeric and the creation date exists.
        r.numero(banco);
        r.data(headerArquivo::dataGeracao);
    }

    void headerDeLote(const Registro &r)
    {
        if (m_lote)
            r.recusar(QCoreApplication::translate(
                          "LeituraExtrato",
                          "o lote %1 (linha %2) não tem trailer de lote (registro 5) antes do lote seguinte")
                          .arg(m_lote->numero)
                          .arg(m_lote->linhaHeader));
        r.exigir(headerLote::servico, "04",
                 QCoreApplication::translate(
                     "LeituraExtrato", "é \"%1\": o arquivo não é um extrato para conciliação bancária (serviço 04)"));
        // Lots are numbered from 1 without gaps. m_lotes counts closed lots, so after two of them
        // the next header must say 3.
        const int numero = int(r.numero(lote));
        if (numero != m_lotes + 1)
            r.recusarCampo(lote,
                           QCoreApplication::translate("LeituraExtrato", "é %1, e o lote anterior foi o %2")
                               .arg(numero)
                               .arg(m_lotes));
        ContaExtrato conta = r.conta();
        const QString moeda = r.texto(headerLote::moeda);
        conta.moeda = moeda.isEmpty() ? QStringLiteral("BRL") : moeda;
        const std::int64_t saldoInicial = r.saldo(headerLote::valorSaldoInicial, headerLote::situacaoSaldoInicial);
        const QDate dataInicial = r.data(headerLote::dataSaldoInicial);
        // The first lot sets the account, the start date and the opening balance of the whole
        // statement. Later lots may only continue it: same account and currency, opening where the
        // previous one closed.
        if (m_lotes == 0) {
            m_extrato.conta = conta;
            m_extrato.inicio = dataInicial;
            m_extrato.saldoInicialCentavos = saldoInicial;
        } else {
            if (conta.banco != m_extrato.conta.banco || conta.agencia != m_extrato.conta.agencia
                || conta.conta != m_extrato.conta.conta || conta.moeda != m_extrato.conta.moeda)
                r.recusar(QCoreApplication::translate(
                              "LeituraExtrato",
                              "o lote %1 é do %2, e o arquivo começou pelo %3: um extrato traz uma conta só")
                              .arg(numero)
                              .arg(descreverConta(conta), descreverConta(m_extrato.conta)));
            // The closing balance has a value here: m_lotes above zero means trailerDeLote has
            // already stored one.
            if (saldoInicial != m_extrato.saldoFinalCentavos)
                r.recusar(
                    QCoreApplication::translate(
                        "LeituraExtrato", "o saldo inicial do lote %1 (%2) não é o saldo final do lote anterior (%3)")
                        .arg(numero)
                        .arg(valorEmReais(saldoInicial), valorEmReais(*m_extrato.saldoFinalCentavos)));
        }
        // The lot opens only after its header has passed the checks; from here until its trailer
        // m_lote holds a value.
        m_lote = Lote{.numero = numero, .linhaHeader = r.numero(), .saldoInicial = saldoInicial};
    }

    void detalhe(const Registro &r)
    {
        if (!m_lote)
            r.recusar(QCoreApplication::translate("LeituraExtrato",
                                                  "o registro de detalhe (registro 3) está fora de um lote"));
        // Comes after the test for an open lot because noLote reads m_lote without checking it.
        noLote(r);
        r.exigir(
            segmentoE::segmento, "E",
            QCoreApplication::translate("LeituraExtrato", "é \"%1\"; o extrato para conciliação só tem o segmento E"));
        // The sequence restarts at 1 in each lot, so a lost, repeated or swapped line is refused
        // at once.
        const int sequencial = int(r.numero(segmentoE::sequencial));
        if (sequencial != m_lote->detalhes + 1)
            r.recusarCampo(segmentoE::sequencial,
                           QCoreApplication::translate("LeituraExtrato", "é %1, e o registro anterior do lote foi o %2")
                               .arg(sequencial)
                               .arg(m_lote->detalhes));
        m_lote->detalhes = sequencial;

        LinhaExtrato linha;
        linha.data = r.data(segmentoE::dataLancamento);
        linha.valorCentavos = r.numero(segmentoE::valor);
        const QString tipo = r.texto(segmentoE::tipoLancamento);
        if (tipo == QLatin1String("D")) {
            linha.direcao = Direcao::Debito;
            // The sums take in the amount before any line is left out, as the trailer's totals are
            // compared with them.
            m_lote->debitos = somar(m_lote->debitos, linha.valorCentavos, r);
        } else if (tipo == QLatin1String("C")) {
            linha.direcao = Direcao::Credito;
            m_lote->creditos = somar(m_lote->creditos, linha.valorCentavos, r);
        } else {
            r.recusarCampo(
                segmentoE::tipoLancamento,
                QCoreApplication::translate("LeituraExtrato", "deveria ser D (débito) ou C (crédito) e traz \"%1\"")
                    .arg(tipo));
        }
        linha.documento = r.texto(segmentoE::documento);
        linha.historico = r.texto(segmentoE::historico);
        linha.categoria = r.texto(segmentoE::categoria);
        linha.linhaArquivo = r.numero();
        // Must follow the assignments of date, direction, amount, document and memo, which make up
        // the key.
        linha.idBanco = idDaLinha(linha);
        // A zero amount is left out, keeping the rule that valorCentavos is above zero. The record
        // has already been counted in detalhes, so the sequence and the trailer's count still
        // match.
        if (linha.valorCentavos > 0)
            m_extrato.linhas.push_back(std::move(linha));
    }

    // CNAB has no line id of its own: the line's keys, and its rank among
    // lines with the same keys, so that reading the same statement again,
    // or a later one that repeats the days, gives the same ids.
    QString idDaLinha(const LinhaExtrato &l)
    {
        // For example, two equal debits of 15,00 get "20240305|D|1500|123|TARIFA|1" and the same
        // ending in "|2". The document and memo go into one final arg call, so a "%1" inside the
        // bank's text is not taken for a placeholder.
        const QString chave = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(l.data.toString(QStringLiteral("yyyyMMdd")),
                                       l.direcao == Direcao::Debito ? QStringLiteral("D") : QStringLiteral("C"))
                                  .arg(l.valorCentavos)
                                  .arg(l.documento, l.historico);
        // A new key starts at 0 in the hash and is raised to 1 before use. Each call advances the
        // rank, so it must run once per line.
        return chave + QLatin1Char('|') + QString::number(++m_repeticoes[chave]);
    }

    // Closes the lot once its record count, both totals and the closing balance agree with the
    // lines read.
    void trailerDeLote(const Registro &r)
    {
        if (!m_lote)
            r.recusar(
                QCoreApplication::translate("LeituraExtrato", "o trailer de lote (registro 5) está fora de um lote"));
        noLote(r);
        const std::int64_t registros = r.numero(trailerLote::quantidadeRegistros);
        // The count includes the lot's header and trailer: three details must be declared as 5.
        if (registros != m_lote->detalhes + 2)
            r.recusarCampo(trailerLote::quantidadeRegistros,
                           QCoreApplication::translate("LeituraExtrato",
                                                       "diz %1, e o lote tem %2 (header, %3 lançamentos e trailer)")
                               .arg(registros)
                               .arg(m_lote->detalhes + 2)
                               .arg(m_lote->detalhes));
        conferirTotal(r, trailerLote::somaDebitos, m_lote->debitos);
        conferirTotal(r, trailerLote::somaCreditos, m_lote->creditos);
        const std::int64_t saldoFinal = r.saldo(trailerLote::valorSaldoFinal, trailerLote::situacaoSaldoFinal);
        // An opening of 1000 with credits of 500 and debits of 700 must close at 800. Both steps
        // go through somar, as the balance can overflow even when each total fits.
        const std::int64_t esperado = somar(somar(m_lote->saldoInicial, m_lote->creditos, r), -m_lote->debitos, r);
        if (saldoFinal != esperado)
            r.recusarCampo(trailerLote::valorSaldoFinal,
                           QCoreApplication::translate("LeituraExtrato",
                                                       "é %1, e o saldo inicial com os lançamentos do lote dá %2")
                               .arg(valorEmReais(saldoFinal), valorEmReais(esperado)));
        // Overwritten by each lot, so the last one gives the statement's closing balance and end
        // date; the next lot's header is compared with this balance.
        m_extrato.saldoFinalCentavos = saldoFinal;
        m_extrato.dataSaldoFinal = r.data(trailerLote::dataSaldoFinal);
        m_extrato.fim = m_extrato.dataSaldoFinal;
        m_registrosEmLotes += int(registros);
        ++m_lotes;
        // Emptying m_lote marks the lot as closed; a detail that follows without a new header is
        // refused.
        m_lote.reset();
    }

    // The field holds an unsigned total, compared with the positive sum of one direction.
    void conferirTotal(const Registro &r, const Campo &campo, std::int64_t somaDasLinhas)
    {
        const std::int64_t total = r.numero(campo);
        if (total != somaDasLinhas)
            r.recusarCampo(campo,
                           QCoreApplication::translate("LeituraExtrato", "é %1, e os lançamentos do lote somam %2")
                               .arg(valorEmReais(total), valorEmReais(somaDasLinhas)));
    }

    void trailerDeArquivo(const Registro &r)
    {
        if (m_lote)
            r.recusar(QCoreApplication::translate("LeituraExtrato",
                                                  "o lote %1 (linha %2) não tem trailer de lote (registro 5)")
                          .arg(m_lote->numero)
                          .arg(m_lote->linhaHeader));
        r.exigir(lote, "9999",
                 QCoreApplication::translate("LeituraExtrato", "deveria ser 9999 no trailer de arquivo e traz \"%1\""));
        // A header and trailer alone would give a statement with no account or balance, so at
        // least one lot is required.
        if (m_lotes == 0)
            r.recusar(QCoreApplication::translate("LeituraExtrato", "o arquivo não traz nenhum lote de extrato"));
        const std::int64_t lotes = r.numero(trailerArquivo::quantidadeLotes);
        if (lotes != m_lotes)
            r.recusarCampo(
                trailerArquivo::quantidadeLotes,
                QCoreApplication::translate("LeituraExtrato", "diz %1, e o arquivo tem %2").arg(lotes).arg(m_lotes));
        const std::int64_t registros = r.numero(trailerArquivo::quantidadeRegistros);
        // Adds the file's own header and trailer: two lots with three and no details have 5 and 2
        // records, so the trailer must say 9.
        if (registros != m_registrosEmLotes + 2)
            r.recusarCampo(trailerArquivo::quantidadeRegistros,
                           QCoreApplication::translate("LeituraExtrato", "diz %1, e o arquivo tem %2")
                               .arg(registros)
                               .arg(m_registrosEmLotes + 2));
        m_fechado = true;
    }

    // Needs an open lot. The account is compared with the statement's, which is also the lot's,
    // since headerDeLote lets no other account in.
    void noLote(const Registro &r)
    {
        const std::int64_t numero = r.numero(lote);
        if (numero != m_lote->numero)
            r.recusarCampo(lote,
                           QCoreApplication::translate("LeituraExtrato", "é %1, e o registro está no lote %2")
                               .arg(numero)
                               .arg(m_lote->numero));
        const ContaExtrato conta = r.conta();
        if (conta.agencia != m_extrato.conta.agencia || conta.conta != m_extrato.conta.conta)
            r.recusar(QCoreApplication::translate(
                          "LeituraExtrato", "o registro é da agência %1, conta %2, e o lote é da agência %3, conta %4")
                          .arg(conta.agencia, conta.conta, m_extrato.conta.agencia, m_extrato.conta.conta));
    }

    QString m_arquivo;
    Extrato m_extrato;
    QString m_banco;
    // Holds a value only between a lot's header and its trailer.
    std::optional<Lote> m_lote;
    // Closed lots; the one being read is not counted yet.
    int m_lotes = 0;
    int m_registrosEmLotes = 0;
    bool m_fechado = false;
    // Kept for the whole file, not per lot, so equal lines in different lots still get different
    // ids.
    QHash<QString, int> m_repeticoes;
};

} // namespace

Extrato lerCnab240(const QByteArray &conteudo, const QString &arquivo)
{
    return Leitor(arquivo).ler(conteudo);
}

Extrato lerCnab240(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        recusar(caminho, 0,
                QCoreApplication::translate("LeituraExtrato", "o arquivo não pôde ser aberto (%1)")
                    .arg(arquivo.errorString()));
    // The temporary returned by readAll lives until the call ends, long enough for the views into
    // it.
    return lerCnab240(arquivo.readAll(), caminho);
}

// A cheap test on the opening bytes; a file that passes can still be refused by the reader.
bool pareceCnab240(const QByteArray &inicio)
{
    const qsizetype fim = inicio.indexOf('\n');
    qsizetype tamanho = fim < 0 ? inicio.size() : fim;
    if (tamanho > 0 && inicio[tamanho - 1] == '\r')
        --tamanho;
    // The size test comes first so that a short or empty input is never indexed past its end.
    if (tamanho < registro.de || inicio[registro.de - 1] != '0')
        return false;
    // Bank and lot are adjacent fields, so one loop covers both; it asks only for digits, not for
    // the lot 0000.
    for (int i = banco.de - 1; i < lote.ate; ++i) {
        if (inicio[i] < '0' || inicio[i] > '9')
            return false;
    }
    // With a line end in sight the line must have exactly 240 positions. Without one the input may
    // be a file's first chunk or records run together, so 240 or more is enough.
    return fim < 0 ? tamanho >= tamanhoRegistro : tamanho == tamanhoRegistro;
}

} // namespace orbek::conciliacao
