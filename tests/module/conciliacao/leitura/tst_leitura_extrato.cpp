// The statement readers on the sample files under data/ (written by hand
// from the layouts, not by our writers), on a table of spoilt copies of
// them, and the writers read back.

#include "module/conciliacao/leitura/leitorcnab240.h"
#include "module/conciliacao/leitura/leitorofx.h"
#include "module/conciliacao/leitura/lerextrato.h"

#include "platform/core/errors.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace orbek::conciliacao;

// GoogleTest finds PrintTo by the namespace of its argument, so it must sit where QString does,
// also when Qt is built inside a namespace of its own. Without it a failed comparison would not
// show the text in readable form.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

QString amostra(const char *nome)
{
    // LEITURA_DATA is joined to "/" by the compiler, so the build must define it as a plain string
    // literal.
    return QStringLiteral(LEITURA_DATA "/") + QLatin1String(nome);
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A file that does not open marks the test as failed but does not stop it: the caller goes on
    // with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

QString gravar(const QTemporaryDir &pasta, const QString &nome, const QByteArray &bytes)
{
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    // WriteOnly empties a file that already has this name, so a loop may write the same name again
    // with other bytes and leave no tail of the longer one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // f closes as the function returns, which puts the buffered bytes on disk before the caller
    // hands the path to a reader.
    return caminho;
}

// A line as the test reads it: every field the reader fills.
struct Esperada {
    QDate data;
    // In centavos and without sign: a debit of 45.90 is 4590 here, with Direcao::Debito beside it.
    std::int64_t valor;
    Direcao direcao;
    // For OFX the file's own FITID. For CNAB 240 a key made of date, direction, value, document,
    // history and a rank, joined by "|".
    QString idBanco;
    QString documento;
    QString historico;
    QString categoria;
    // For CNAB 240 the line of the file counted from 1, so the first entry after the two headers
    // is 3. For OFX the rank of the transaction, in which a line left out still counts: 1, 2, 4 in
    // the Itaú sample.
    int linhaArquivo;
};

void conferirLinhas(const Extrato &e, const std::vector<Esperada> &esperadas)
{
    // Stops this function before the loop could index past the shorter list. It returns from here
    // only, so the calling test goes on with its own checks.
    ASSERT_EQ(e.linhas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "linha " << i);
        const LinhaExtrato &l = e.linhas[i];
        const Esperada &x = esperadas[i];
        EXPECT_EQ(l.data, x.data);
        EXPECT_EQ(l.valorCentavos, x.valor);
        EXPECT_EQ(l.direcao, x.direcao);
        EXPECT_EQ(l.idBanco, x.idBanco);
        EXPECT_EQ(l.documento, x.documento);
        EXPECT_EQ(l.historico, x.historico);
        EXPECT_EQ(l.categoria, x.categoria);
        EXPECT_EQ(l.linhaArquivo, x.linhaArquivo);
    }
}

// One-letter names keep the tables of expected lines narrow.
constexpr Direcao D = Direcao::Debito;
constexpr Direcao C = Direcao::Credito;

// Runs a reader and turns its refusal into text, so that tables can compare messages. Only
// ExtratoInvalido is caught: another exception goes on to GoogleTest and fails the test.
QString mensagemAoLer(const std::function<void()> &ler)
{
    try {
        ler();
    } catch (const ExtratoInvalido &e) {
        return e.message();
    }
    // No refusal reads like this, so a file accepted by mistake fails the comparison and shows
    // why.
    return QStringLiteral("<aceito>");
}

} // namespace

// ---------------------------------------------------------------- OFX

TEST(LeituraOfx, SgmlComoOsBancosBrasileirosExportam)
{
    const Extrato e = lerExtrato(amostra("itau_janeiro.ofx"));
    EXPECT_EQ(e.formato, "OFX");
    EXPECT_EQ(e.arquivo, amostra("itau_janeiro.ofx"));
    EXPECT_EQ(e.conta.banco, "341"); // BANKID 0341
    EXPECT_EQ(e.conta.agencia, "123"); // BRANCHID 0123
    EXPECT_EQ(e.conta.conta, "45678"); // ACCTID 45678-9, check digit apart
    EXPECT_EQ(e.conta.moeda, "BRL");
    EXPECT_EQ(e.inicio, QDate(2025, 1, 1));
    EXPECT_EQ(e.fim, QDate(2025, 1, 31));
    // The file's closing balance, from which the opening one is worked back: 1234744529 less the
    // credits 150000 and 1234567891, plus the debits 4590, 98765 and 7, gives 130000.
    EXPECT_EQ(e.saldoFinalCentavos, 1234744529);
    EXPECT_EQ(e.dataSaldoFinal, QDate(2025, 1, 31));
    // LEDGERBAL without the month's lines.
    EXPECT_EQ(e.saldoInicialCentavos, 130000);
    // CHARSET:1252 letters, "45,90" with a comma, 23:59 in Brasília still the
    // 10th, a value of 7 centavos, the zero "saldo do dia" line left out.
    conferirLinhas(
        e,
        {
            {QDate(2025, 1, 2), 150000, C, "20250102001", "000123", "DEPÓSITO EM DINHEIRO", "CREDIT", 1},
            {QDate(2025, 1, 3), 4590, D, "20250103002", "", "TARIFA MENSALIDADE PACOTE SERVIÇOS", "FEE", 2},
            {QDate(2025, 1, 10), 98765, D, "20250110003", "850123", "CHEQUE COMPENSADO", "CHECK", 4},
            {QDate(2025, 1, 15), 7, D, "20250115004", "", "IOF S/ SALDO DEVEDOR & JUROS", "DEBIT", 5},
            {QDate(2025, 1, 20), 1234567891, C, "20250120005", "", "PIX RECEBIDO - FULANO DE TAL", "CREDIT", 6},
        });
}

TEST(LeituraOfx, Xml2x)
{
    const Extrato e = lerExtrato(amostra("bb_janeiro.ofx"));
    EXPECT_EQ(e.formato, "OFX");
    // The bank code keeps its three digits, zeros included, while branch 0123 of the other sample
    // comes back as 123.
    EXPECT_EQ(e.conta.banco, "001");
    EXPECT_EQ(e.conta.agencia, "3456");
    EXPECT_EQ(e.conta.conta, "98765");
    EXPECT_EQ(e.saldoFinalCentavos, -12050);
    // The closing balance is negative, and the opening one is found by undoing the lines: -12050 -
    // 250075 + 300000 = 37875.
    EXPECT_EQ(e.saldoInicialCentavos, 37875);
    conferirLinhas(
        e,
        {
            {QDate(2025, 1, 6), 250075, C, "2025010600001", "", "TED recebida — Cliente Ação", "XFER", 1},
            {QDate(2025, 1, 31), 300000, D, "2025013100002", "23790001", "Pagamento de boleto", "PAYMENT", 2},
        });
}

// libofx gives amounts as doubles: each must come back as the file's
// centavos, and an amount with fractions of a centavo is refused.
TEST(LeituraOfx, ValoresEmCentavosExatos)
{
    const QByteArray modelo = conteudo(amostra("itau_janeiro.ofx"));
    QTemporaryDir pasta;
    struct Caso {
        const char *valor;
        std::int64_t centavos; // 0: refused
    };
    // The table has values that a double cannot hold exactly, such as 0.29 and 1.15, where cutting
    // instead of rounding could lose a centavo. "1,005" has a decimal comma and is one and a half
    // thousandths short of nothing special: three decimals, so refused. 123456789012.34 has only
    // two decimals and is refused too, while 99999999999.99 passes, so the largest accepted amount
    // lies between them.
    const Caso casos[] = {
        {"0.01", 1},
        {"0.07", 7},
        {"0.29", 29},
        {"1.15", 115},
        {"-2.675", 0},
        {"4.35", 435},
        {"1,005", 0},
        {"-1234567.89", -123456789},
        {"123456789012.34", 0},
        {"99999999999.99", 9999999999999},
        {"9007199.25", 900719925},
        {"80.1", 8010},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.valor);
        QByteArray bytes = modelo;
        // Puts the case's amount in the first transaction. Should the sample stop having this
        // exact text, nothing would be replaced and the checks on linhas[0] would meet 1500.00.
        bytes.replace("<TRNAMT>1500.00", QByteArray("<TRNAMT>") + caso.valor);
        const QString caminho = gravar(pasta, QStringLiteral("valor.ofx"), bytes);
        // Since 0 stands for a refusal, a case that expects an amount of zero cannot be written in
        // this table.
        if (caso.centavos == 0) {
            // The message shows the amount with a decimal comma, so "-2.675" is expected as
            // "-2,675". Both texts go in by one call of arg, which does not look for place markers
            // inside the path it has just inserted.
            EXPECT_EQ(mensagemAoLer([&] { lerOfx(caminho); }),
                      QStringLiteral("Extrato \"%1\": transação 1: o valor %2 não é um valor em centavos.")
                          .arg(QDir::toNativeSeparators(caminho),
                               QString::fromLatin1(caso.valor).replace(QLatin1Char('.'), QLatin1Char(','))));
            continue;
        }
        const Extrato e = lerOfx(caminho);
        // Without a line there is no linhas[0] to look at, so the test ends here.
        ASSERT_FALSE(e.linhas.empty());
        // The sign moves from the value to the direction: -1234567.89 must come back as 123456789
        // with D.
        EXPECT_EQ(e.linhas[0].valorCentavos, caso.centavos < 0 ? -caso.centavos : caso.centavos);
        EXPECT_EQ(e.linhas[0].direcao, caso.centavos < 0 ? D : C);
    }
}

TEST(LeituraOfx, ArquivosRecusados)
{
    const QByteArray sgml = conteudo(amostra("itau_janeiro.ofx"));
    const QByteArray xml = conteudo(amostra("bb_janeiro.ofx"));
    QTemporaryDir pasta;
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString mensagem; // after "Extrato \"<path>\""
    };
    // A second statement response after the first, well formed and with the same bank and branch:
    // only the account, 99999-1, differs, so the refusal can only be about the number of accounts.
    const QByteArray segundaConta =
        QByteArray(sgml).replace("</STMTTRNRS>",
                                 "</STMTTRNRS>\r\n<STMTTRNRS>\r\n<TRNUID>1002\r\n<STATUS>\r\n<CODE>0\r\n"
                                 "<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>BRL\r\n"
                                 "<BANKACCTFROM>\r\n<BANKID>0341\r\n<BRANCHID>0123\r\n<ACCTID>99999-1\r\n"
                                 "<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<LEDGERBAL>\r\n<BALAMT>1.00\r\n"
                                 "<DTASOF>20250131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>");
    // Turns the bank statement into a card statement. The patterns leave out the "<" or "</" in
    // front, so one replacement renames both the opening and the closing tag. Bank, branch and
    // account type go away because a card account in OFX does not have them.
    QByteArray cartao = QByteArray(sgml)
                            .replace("BANKMSGSRSV1>", "CREDITCARDMSGSRSV1>")
                            .replace("STMTTRNRS>", "CCSTMTTRNRS>")
                            .replace("STMTRS>", "CCSTMTRS>")
                            .replace("BANKACCTFROM>", "CCACCTFROM>")
                            .replace("<BANKID>0341\r\n<BRANCHID>0123\r\n", "")
                            .replace("<ACCTTYPE>CHECKING\r\n", "");
    // Each case changes one thing in a good sample. Patterns that span lines of the SGML sample
    // contain "\r\n" and match only while that file keeps its CRLF line ends. A pattern that no
    // longer matches leaves the sample whole, and the case then fails with "<aceito>".
    const Caso casos[] = {
        {"cartao.ofx", cartao,
         ": o arquivo é extrato de cartão de crédito ou de investimentos, não de conta bancária."},
        {"sem_banco.ofx", QByteArray(xml).replace("<BANKID>001</BANKID>", "<BANKID></BANKID>"),
         ": o arquivo não diz de que banco é o extrato (BANKID)."},
        {"cortado.ofx", sgml.left(sgml.indexOf("<FITID>20250110003")),
         ", linha 65: a biblioteca OFX recusou o arquivo: \"STMTTRN\" not finished but document ended."},
        {"marcacao.ofx", QByteArray(sgml).replace("</BANKTRANLIST>", "</BANKTRANLIS>"),
         ", linha 86: a biblioteca OFX recusou o arquivo: end tag for element \"BANKTRANLIS\" which is not open."},
        {"xml_quebrado.ofx", QByteArray(xml).replace("</STMTTRN>", "</STMTTRNX>"),
         ", linha 25: a biblioteca OFX recusou o arquivo: end tag for element \"STMTTRNX\" which is not open."},
        {"sem_fitid.ofx", QByteArray(sgml).replace("<FITID>20250103002\r\n", ""),
         ", linha 52: a biblioteca OFX recusou o arquivo: start tag for \"FITID\" omitted, but its declaration does "
         "not permit this."},
        {"fitid_vazio.ofx", QByteArray(xml).replace("<FITID>2025013100002</FITID>", "<FITID> </FITID>"),
         ": transação 2: a transação não tem identificação do banco (FITID)."},
        {"duas_contas.ofx", segundaConta, ": o arquivo traz mais de uma conta; um extrato traz uma conta só."},
        {"erro_do_banco.ofx",
         QByteArray(sgml).replace("<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>",
                                  "<CODE>2000\r\n<SEVERITY>ERROR\r\n<MESSAGE>Conta bloqueada\r\n</STATUS>\r\n<STMTRS>"),
         ": o banco informou no arquivo o erro 2000 (Conta bloqueada)."},
        {"so_cabecalho.ofx", sgml.left(sgml.indexOf("<OFX>")),
         ", linha 1: a biblioteca OFX recusou o arquivo: no document element."},
        {"sem_extrato.ofx", sgml.left(sgml.indexOf("<BANKMSGSRSV1>")) + "</OFX>\r\n",
         ": a biblioteca OFX não encontrou no arquivo um extrato bancário que saiba ler."},
        {"vazio.ofx", QByteArray(), ": o arquivo não é um extrato OFX nem CNAB 240."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = gravar(pasta, QLatin1String(caso.nome), caso.bytes);
        const QString mensagem = mensagemAoLer([&] { lerExtrato(caminho); });
        const QString inicio = QStringLiteral("Extrato \"%1\"").arg(QDir::toNativeSeparators(caminho));
        // Only the start is compared, because the text that comes from the OFX library may go on
        // after the part in the table. The path is part of that start, so the message must name
        // the right file.
        EXPECT_TRUE(mensagem.startsWith(inicio + caso.mensagem)) << mensagem.toStdString();
    }
    // A missing file must be refused by the same exception as a bad one. The reason in brackets is
    // the operating system's own text, which is why it is in English.
    EXPECT_EQ(mensagemAoLer([&] { lerExtrato(pasta.filePath(QStringLiteral("nao_existe.ofx"))); }),
              QStringLiteral("Extrato \"%1\": o arquivo não pôde ser aberto (No such file or directory).")
                  .arg(QDir::toNativeSeparators(pasta.filePath(QStringLiteral("nao_existe.ofx")))));
}

// The helper program words its refusal in the interface's language.
TEST(LeituraOfx, ARecusaVemNoIdiomaDaInterface)
{
    QTemporaryDir pasta;
    const QByteArray xml = conteudo(amostra("bb_janeiro.ofx"));
    const QString caminho = gravar(pasta, QStringLiteral("sem_banco.ofx"),
                                   QByteArray(xml).replace("<BANKID>001</BANKID>", "<BANKID></BANKID>"));
    // A default-constructed QLocale is a copy of the current default, kept to be put back below.
    // The default belongs to the whole process, and the other tests compare Portuguese messages.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The same file is read under three locales, so a wording fixed at the first call would show
    // up in the second or third.
    const QString ingles = mensagemAoLer([&] { lerOfx(caminho); });
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QString espanhol = mensagemAoLer([&] { lerOfx(caminho); });
    QLocale::setDefault(antes);
    EXPECT_TRUE(ingles.startsWith(QStringLiteral("Statement \"%1\"").arg(QDir::toNativeSeparators(caminho))))
        << ingles.toStdString();
    EXPECT_TRUE(ingles.contains(QStringLiteral("(BANKID)"))) << ingles.toStdString();
    // For Spanish it is enough that the Portuguese opening word is gone; the exact wording is left
    // free.
    EXPECT_FALSE(espanhol.startsWith(QStringLiteral("Extrato"))) << espanhol.toStdString();
    // Read once more after the default is restored, which shows that the language follows the
    // current setting and does not stick to the last one used.
    EXPECT_TRUE(mensagemAoLer([&] { lerOfx(caminho); }).startsWith(QStringLiteral("Extrato"))) << "pt again";
}

namespace {

// A file whose SGML never closes its elements: OpenSP's error recovery over
// it takes many minutes.
QByteArray ofxQueOParserLevaMinutos()
{
    QByteArray bytes = conteudo(amostra("itau_janeiro.ofx"));
    const qsizetype lista = bytes.indexOf("<STMTTRN>");
    // Keeps the sample up to its first transaction and from the end of the list on, so it still
    // begins as an OFX file. Between them go 200000 unclosed tags of three bytes, 600000 bytes in
    // place of the transactions.
    return bytes.left(lista) + QByteArray("<X>").repeated(200000) + bytes.mid(bytes.indexOf("</BANKTRANLIST>"));
}

// ORBEK_LER_OFX for one test: the helper replaced by a script.
class OutroLeitor {
public:
    // The variable belongs to the whole process, so only one object of this class should live at a
    // time, in a block that holds just the reads meant for the script.
    OutroLeitor(const QTemporaryDir &pasta, const QByteArray &script)
    {
        const QString caminho = gravar(pasta, QStringLiteral("leitor.sh"), "#!/bin/sh\n" + script + "\n");
        QFile::setPermissions(caminho, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("ORBEK_LER_OFX", QFile::encodeName(caminho));
    }
    // Clears the variable even when a check in the block fails, so that later reads do not start
    // the script.
    ~OutroLeitor() { qunsetenv("ORBEK_LER_OFX"); }
};

} // namespace

// libofx runs in a child process: what goes wrong there ends there.
TEST(LeituraOfx, OLeitorEmOutroProcessoNaoPrendeNemDerrubaOPrograma)
{
    QTemporaryDir pasta;
    const QString lento = gravar(pasta, QStringLiteral("lento.ofx"), ofxQueOParserLevaMinutos());
    const QString nome = QDir::toNativeSeparators(lento);
    // libofx's copy of the file, left behind by the stopped helper, goes too.
    QTemporaryDir temporaria;
    // The result is a null array when TMPDIR is not set and an empty one when it is set to
    // nothing; the restoring line below depends on that difference.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    // Points temporary files at a folder that is still empty, so whatever is found there
    // afterwards was left by this one read.
    qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    // Two seconds are far less than the parser needs for this file, so the read must end by the
    // limit. The message repeats the limit given.
    EXPECT_EQ(mensagemAoLer([&] { lerExtrato(lento, {.limite = std::chrono::seconds(2)}); }),
              QStringLiteral("Extrato \"%1\": a biblioteca OFX não terminou de ler o arquivo em 2 segundos; o arquivo "
                             "pode estar corrompido.")
                  .arg(nome));
    // Puts back exactly what was there: a variable that did not exist is removed again instead of
    // being left empty.
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    EXPECT_EQ(QDir(temporaria.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The callback says yes at the third question. The read must then end with platform::Abort,
    // not with a refusal of the file, and the count of exactly 3 shows that the reader goes on
    // asking while the helper works and stops asking after the yes.
    int perguntas = 0;
    EXPECT_THROW(lerOfx(lento, {.cancelado = [&] { return ++perguntas == 3; }}), platform::Abort);
    EXPECT_EQ(perguntas, 3);

    const QString bom = amostra("bb_janeiro.ofx");
    {
        // "$$" is the script's own process number, so the script ends by a segmentation fault
        // signal, as the helper would if the library crashed. The file given is a good one, so the
        // message can only come from the helper's end.
        OutroLeitor leitor(pasta, "kill -SEGV $$");
        EXPECT_EQ(mensagemAoLer([&] { lerOfx(bom); }),
                  QStringLiteral("Extrato \"%1\": a biblioteca OFX falhou ao ler o arquivo (o leitor de OFX caiu).")
                      .arg(QDir::toNativeSeparators(bom)));
    }
    {
        // Half an answer, then the end.
        OutroLeitor leitor(pasta, "printf '\\000\\000\\000\\013ORBEK-OFX/1\\000'; exit 3");
        // The first four bytes are 0, 0, 0 and octal 13, which is 11, the length of "ORBEK-OFX/1"
        // after them. One more byte follows and the script exits with 3. The exit code must be
        // what the message reports, not the broken answer.
        EXPECT_EQ(mensagemAoLer([&] { lerOfx(bom); }),
                  QStringLiteral("Extrato \"%1\": a biblioteca OFX falhou ao ler o arquivo (o leitor de OFX terminou "
                                 "com o código 3).")
                      .arg(QDir::toNativeSeparators(bom)));
    }
    // Names a file that does not exist. No script is needed for that, so the variable is set and
    // cleared by hand around the one read.
    qputenv("ORBEK_LER_OFX", QFile::encodeName(pasta.filePath(QStringLiteral("nao_ha"))));
    const QString semLeitor = mensagemAoLer([&] { lerOfx(bom); });
    qunsetenv("ORBEK_LER_OFX");
    // The comparison stops at the open bracket, because the reason that follows is worded by the
    // system.
    EXPECT_TRUE(semLeitor.startsWith(QStringLiteral("Extrato \"%1\": o leitor de OFX %2 não pôde ser iniciado (")
                                         .arg(QDir::toNativeSeparators(bom), pasta.filePath(QStringLiteral("nao_ha")))))
        << semLeitor.toStdString();
}

// ---------------------------------------------------------------- CNAB 240

TEST(LeituraCnab240, UmLote)
{
    const Extrato e = lerExtrato(amostra("extrato_um_lote.ret"));
    EXPECT_EQ(e.formato, "CNAB240");
    EXPECT_EQ(e.conta.banco, "001");
    EXPECT_EQ(e.conta.agencia, "3456");
    EXPECT_EQ(e.conta.conta, "98765");
    EXPECT_EQ(e.conta.moeda, "BRL");
    EXPECT_EQ(e.inicio, QDate(2025, 1, 1));
    EXPECT_EQ(e.fim, QDate(2025, 1, 31));
    EXPECT_EQ(e.saldoInicialCentavos, -12050); // "D": overdrawn
    // The balances agree with the lines: -12050 + 150000 - 4590 - 98765 - 98765 + 1 = -64169.
    EXPECT_EQ(e.saldoFinalCentavos, -64169);
    EXPECT_EQ(e.dataSaldoFinal, QDate(2025, 1, 31));
    // Two cheques alike on one day keep apart by their rank.
    conferirLinhas(e,
                   {
                       {QDate(2025, 1, 2), 150000, C, "20250102|C|150000|000000123|DEPOSITO ONLINE|1", "000000123",
                        "DEPOSITO ONLINE", "201", 3},
                       {QDate(2025, 1, 3), 4590, D, "20250103|D|4590||TARIFA PACOTE SERVIÇOS|1", "",
                        "TARIFA PACOTE SERVIÇOS", "105", 4},
                       {QDate(2025, 1, 10), 98765, D, "20250110|D|98765|850123|CHEQUE COMPENSADO|1", "850123",
                        "CHEQUE COMPENSADO", "101", 5},
                       {QDate(2025, 1, 10), 98765, D, "20250110|D|98765|850123|CHEQUE COMPENSADO|2", "850123",
                        "CHEQUE COMPENSADO", "101", 6},
                       {QDate(2025, 1, 15), 1, C, "20250115|C|1|E18236120202501151234|PIX RECEBIDO|1",
                        "E18236120202501151234", "PIX RECEBIDO", "202", 7},
                   });
}

TEST(LeituraCnab240, DoisLotesDaMesmaConta)
{
    const Extrato e = lerExtrato(amostra("extrato_dois_lotes.ret"));
    EXPECT_EQ(e.conta.banco, "341");
    EXPECT_EQ(e.conta.agencia, "123");
    EXPECT_EQ(e.conta.conta, "45678");
    EXPECT_EQ(e.inicio, QDate(2025, 1, 5));
    EXPECT_EQ(e.fim, QDate(2025, 1, 7));
    // The opening balance of the first batch and the closing balance of the last: 1000000 + 250075
    // - 1250 - 300000 = 948825. Between the batches the account stands at 1248825.
    EXPECT_EQ(e.saldoInicialCentavos, 1000000);
    EXPECT_EQ(e.saldoFinalCentavos, 948825);
    conferirLinhas(e,
                   {
                       {QDate(2025, 1, 6), 250075, C, "20250106|C|250075|CLIENTE ABC|TED RECEBIDA|1", "CLIENTE ABC",
                        "TED RECEBIDA", "206", 3},
                       {QDate(2025, 1, 6), 1250, D, "20250106|D|1250||TAR DOC/TED|1", "", "TAR DOC/TED", "105", 4},
                       {QDate(2025, 1, 7), 300000, D, "20250107|D|300000|23790001|PAGTO BOLETO|1", "23790001",
                        "PAGTO BOLETO", "108", 7},
                   });
}

namespace {

// The sample's lines, to spoil one field of one of them.
struct Cnab {
    QList<QByteArray> linhas;

    explicit Cnab(const QByteArray &bytes)
        : linhas(bytes.split('\n'))
    {
        // A file that ends in a line feed splits into one empty piece too many. Left in, it would
        // come out of bytes() as a blank line at the end.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
    }
    // Line and position count from 1, as in the layout and in the messages. As many bytes are
    // overwritten as por has, so the record keeps its 240 positions. Returning the object lets a
    // case go straight on to bytes().
    Cnab &trocar(int linha, int de, const QByteArray &por)
    {
        if (linha > linhas.size()) {
            // A case that names a line the sample does not have fails the test here instead of
            // indexing past the list.
            ADD_FAILURE() << "a amostra não tem a linha " << linha;
            return *this;
        }
        linhas[linha - 1].replace(de - 1, por.size(), por);
        return *this;
    }
    // Puts back the last line feed that the constructor took away, so an unspoilt sample comes out
    // as it went in.
    QByteArray bytes() const { return linhas.join('\n') + '\n'; }
};

} // namespace

TEST(LeituraCnab240, ArquivosRecusados)
{
    const QByteArray um = conteudo(amostra("extrato_um_lote.ret"));
    const QByteArray dois = conteudo(amostra("extrato_dois_lotes.ret"));
    QTemporaryDir pasta;
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QString mensagem; // after "Extrato \"<path>\""
    };
    Cnab semTrailer(um);
    semTrailer.linhas.removeLast();
    Cnab semTrailerDeLote(um);
    semTrailerDeLote.linhas.removeAt(7);
    Cnab curta(um);
    curta.linhas[3].chop(1);
    Cnab linhaVazia(um);
    linhaVazia.linhas.insert(3, QByteArray());
    Cnab outraConta(dois);
    for (int linha = 6; linha <= 8; ++linha)
        outraConta.trocar(linha, 59, "000000045679");
    const Caso casos[] = {
        {"curta_%1%2.ret", curta.bytes(), ", linha 4: o registro tem 239 posições; o leiaute CNAB 240 pede 240."},
        {"linha_vazia.ret", linhaVazia.bytes(), ", linha 4: o registro tem 0 posições; o leiaute CNAB 240 pede 240."},
        {"debitos.ret", Cnab(um).trocar(8, 177, "000000000000202119").bytes(),
         ", linha 8: somatória dos valores a débito (posições 177 a 194) é 2021,19, e os lançamentos do lote somam "
         "2021,20."},
        {"creditos.ret", Cnab(um).trocar(8, 195, "000000000000150002").bytes(),
         ", linha 8: somatória dos valores a crédito (posições 195 a 212) é 1500,02, e os lançamentos do lote somam "
         "1500,01."},
        {"quantidade.ret", Cnab(um).trocar(8, 171, "000006").bytes(),
         ", linha 8: quantidade de registros do lote (posições 171 a 176) diz 6, e o lote tem 7 (header, 5 "
         "lançamentos e trailer)."},
        {"saldo_final.ret", Cnab(um).trocar(8, 169, "C").bytes(),
         ", linha 8: valor do saldo final (posições 151 a 168) é 641,69, e o saldo inicial com os lançamentos do "
         "lote dá -641,69."},
        {"valor_alterado.ret", Cnab(um).trocar(5, 151, "000000000000098766").bytes(),
         ", linha 8: somatória dos valores a débito (posições 177 a 194) é 2021,20, e os lançamentos do lote somam "
         "2021,21."},
        {"valor_com_letra.ret", Cnab(um).trocar(5, 160, "O").bytes(),
         ", linha 5: valor do lançamento (posições 151 a 168) deveria ter só algarismos e traz "
         "\"000000000O00098765\"."},
        {"data.ret", Cnab(um).trocar(4, 143, "31022025").bytes(),
         ", linha 4: data do lançamento (posições 143 a 150) não é uma data válida (DDMMAAAA): \"31022025\"."},
        {"tipo.ret", Cnab(um).trocar(4, 169, "X").bytes(),
         ", linha 4: tipo do lançamento (posições 169 a 169) deveria ser D (débito) ou C (crédito) e traz \"X\"."},
        {"segmento.ret", Cnab(um).trocar(4, 14, "A").bytes(),
         ", linha 4: código do segmento (posições 14 a 14) é \"A\"; o extrato para conciliação só tem o segmento E."},
        {"sequencial.ret", Cnab(um).trocar(5, 9, "00004").bytes(),
         ", linha 5: número sequencial do registro no lote (posições 9 a 13) é 4, e o registro anterior do lote foi "
         "o 2."},
        {"cobranca.ret", Cnab(um).trocar(2, 10, "01").bytes(),
         ", linha 2: tipo de serviço (posições 10 a 11) é \"01\": o arquivo não é um extrato para conciliação "
         "bancária (serviço 04)."},
        {"registro.ret", Cnab(um).trocar(4, 8, "7").bytes(),
         ", linha 4: tipo de registro (posições 8 a 8) traz \"7\", que não é registro de extrato (0, 1, 3, 5 ou 9)."},
        {"banco.ret", Cnab(um).trocar(6, 1, "237").bytes(),
         ", linha 6: código do banco (posições 1 a 3) traz \"237\", e o arquivo é do banco 001."},
        {"lote.ret", Cnab(um).trocar(6, 4, "0002").bytes(),
         ", linha 6: lote de serviço (posições 4 a 7) é 2, e o registro está no lote 1."},
        {"conta_da_linha.ret", Cnab(um).trocar(6, 59, "000000098766").bytes(),
         ", linha 6: o registro é da agência 3456, conta 98766, e o lote é da agência 3456, conta 98765."},
        {"outra_conta.ret", outraConta.bytes(),
         ", linha 6: o lote 2 é do banco 341, agência 123, conta 45679, e o arquivo começou pelo banco 341, agência "
         "123, conta 45678: um extrato traz uma conta só."},
        {"saldos_partidos.ret", Cnab(dois).trocar(6, 151, "000000000001248826").bytes(),
         ", linha 6: o saldo inicial do lote 2 (12488,26) não é o saldo final do lote anterior (12488,25)."},
        {"qtd_arquivo.ret", Cnab(um).trocar(9, 24, "000008").bytes(),
         ", linha 9: quantidade de registros do arquivo (posições 24 a 29) diz 8, e o arquivo tem 9."},
        {"qtd_lotes.ret", Cnab(dois).trocar(9, 18, "000001").bytes(),
         ", linha 9: quantidade de lotes do arquivo (posições 18 a 23) diz 1, e o arquivo tem 2."},
        {"sem_trailer.ret", semTrailer.bytes(), ": o arquivo termina sem o trailer de arquivo (registro 9)."},
        {"sem_trailer_de_lote.ret", semTrailerDeLote.bytes(),
         ", linha 8: o lote 1 (linha 2) não tem trailer de lote (registro 5)."},
        {"depois_do_fim.ret", um + Cnab(um).linhas[3] + '\n',
         ", linha 10: há registros depois do trailer de arquivo (registro 9)."},
        {"comeca_pelo_lote.ret", Cnab(um).trocar(1, 8, "1").bytes(),
         ", linha 1: o arquivo deveria começar pelo header de arquivo (registro 0), e começa pelo registro \"1\"."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString caminho = gravar(pasta, QLatin1String(caso.nome), caso.bytes);
        // The reader is called directly, so the choice by content in lerExtrato has no part in the
        // result. The whole message is compared here, and the ending is added with "+" so that no
        // second arg meets the markers in the path.
        EXPECT_EQ(mensagemAoLer([&] { lerCnab240(caminho); }),
                  QStringLiteral("Extrato \"%1\"").arg(QDir::toNativeSeparators(caminho)) + caso.mensagem);
    }
}

// ---------------------------------------------------------------- choice, account, writers

TEST(LerExtrato, EscolheOLeitorPeloConteudo)
{
    QTemporaryDir pasta;
    // The extensions are exchanged on purpose: a choice made by file name would send each sample
    // to the wrong reader.
    const QString ofxComoRet = gravar(pasta, QStringLiteral("extrato.ret"), conteudo(amostra("itau_janeiro.ofx")));
    const QString cnabComoOfx = gravar(pasta, QStringLiteral("extrato.ofx"), conteudo(amostra("extrato_um_lote.ret")));
    // Text of neither format, which must be refused before either reader complains about its
    // details.
    const QString texto = gravar(pasta, QStringLiteral("extrato.txt"), "Saldo em 31/01/2025: R$ 10,00\n");
    EXPECT_EQ(lerExtrato(ofxComoRet).formato, "OFX");
    EXPECT_EQ(lerExtrato(cnabComoOfx).formato, "CNAB240");
    EXPECT_EQ(mensagemAoLer([&] { lerExtrato(texto); }),
              QStringLiteral("Extrato \"%1\": o arquivo não é um extrato OFX nem CNAB 240.")
                  .arg(QDir::toNativeSeparators(texto)));
}

TEST(ConferirConta, OutroBancoOuOutraContaRecusados)
{
    // No lines, dates or balances are filled in: comparing accounts needs just the account and the
    // file name for the message.
    Extrato e;
    e.arquivo = QStringLiteral("extrato.ofx");
    e.conta = {.banco = "341", .agencia = "123", .conta = "45678", .moeda = "BRL"};
    struct Caso {
        ContaExtrato esperada;
        QString mensagem; // empty: accepted
    };
    // Zeros on the left do not count, so 0341 equals 341, and an empty currency is not compared.
    // One extra digit at the end of the statement's account is let through, 45678 for 4567, but
    // two are not, 45678 for 456. The refusals name the bank first, then branch and account
    // together, then the currency.
    const Caso casos[] = {
        {{"341", "123", "45678", "BRL"}, {}},
        {{"0341", "0123", "0045678", ""}, {}},
        {{"341", "123", "4567", "BRL"}, {}}, // the statement glued the check digit on
        {{"237", "123", "45678", "BRL"},
         "Extrato \"extrato.ofx\": o extrato é do banco 341, e a conta escolhida é do banco 237."},
        {{"341", "124", "45678", "BRL"},
         "Extrato \"extrato.ofx\": o extrato é da agência 123, conta 45678, e a conta escolhida é a agência 124, "
         "conta 45678."},
        {{"341", "123", "45679", "BRL"},
         "Extrato \"extrato.ofx\": o extrato é da agência 123, conta 45678, e a conta escolhida é a agência 123, "
         "conta 45679."},
        {{"341", "123", "456", "BRL"},
         "Extrato \"extrato.ofx\": o extrato é da agência 123, conta 45678, e a conta escolhida é a agência 123, "
         "conta 456."},
        {{"341", "123", "45678", "USD"},
         "Extrato \"extrato.ofx\": o extrato está em BRL, e a conta escolhida é em USD."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.esperada.conta.toStdString() + " " + caso.esperada.banco.toStdString());
        const QString mensagem = mensagemAoLer([&] { conferirConta(e, caso.esperada); });
        // An empty message in the table means the account is accepted, which mensagemAoLer reports
        // as "<aceito>".
        EXPECT_EQ(mensagem, caso.mensagem.isEmpty() ? QStringLiteral("<aceito>") : caso.mensagem);
    }
}

namespace {

// The statement both writers are tested on. It has an overdrawn opening balance, markup
// characters, accented letters and an empty document, which are the places where writing and
// reading back could part ways.
Extrato extratoDeExemplo()
{
    Extrato e;
    e.conta = {.banco = "341", .agencia = "123", .conta = "45678", .moeda = "BRL"};
    e.inicio = QDate(2025, 1, 1);
    e.fim = QDate(2025, 1, 31);
    e.dataSaldoFinal = QDate(2025, 1, 31);
    e.saldoInicialCentavos = -5000;
    // The last field, the line in the file, is left out: it is the reader that gives it, so the
    // tests expect it only after reading back.
    e.linhas = {
        {QDate(2025, 1, 2), 1234, D, "T1", "000123", "Tarifa <avulsa> & cia", "105"},
        {QDate(2025, 1, 3), 123456, C, "T2", "", "PIX RECEBIDO AÇÃO", "201"},
        {QDate(2025, 1, 31), 99, D, "T3", "850001", "CHEQUE", "101"},
    };

    // Written as a sum to stay in step with the lines above; it comes to 117123. The CNAB 240
    // reader refuses a batch whose closing balance is not the opening one plus its lines.
    e.saldoFinalCentavos = -5000 - 1234 + 123456 - 99;
    return e;
}

} // namespace

TEST(EscritoresDeExtrato, CnabLidoDeVoltaEhOMesmoExtrato)
{
    const Extrato escrito = extratoDeExemplo();
    const QByteArray bytes = escreverCnab240(escrito);
    for (const QByteArray &linha : bytes.split('\n')) {
        // Splitting after the last line feed leaves an empty piece, which is not a record.
        if (!linha.isEmpty()) {
            EXPECT_EQ(linha.size(), 241) << linha.toStdString(); // 240 and the CR
        }
    }
    // Reads straight from memory; the name is given apart because there is no file to take it
    // from.
    const Extrato lido = lerCnab240(bytes, QStringLiteral("escrito.ret"));
    EXPECT_EQ(lido.conta.banco, escrito.conta.banco);
    EXPECT_EQ(lido.conta.agencia, escrito.conta.agencia);
    EXPECT_EQ(lido.conta.conta, escrito.conta.conta);
    EXPECT_EQ(lido.inicio, escrito.inicio);
    EXPECT_EQ(lido.fim, escrito.fim);
    EXPECT_EQ(lido.saldoInicialCentavos, escrito.saldoInicialCentavos);
    EXPECT_EQ(lido.saldoFinalCentavos, escrito.saldoFinalCentavos);
    conferirLinhas(
        lido,
        {
            {QDate(2025, 1, 2), 1234, D, "20250102|D|1234|000123|Tarifa <avulsa> & cia|1", "000123",
             "Tarifa <avulsa> & cia", "105", 3},
            {QDate(2025, 1, 3), 123456, C, "20250103|C|123456||PIX RECEBIDO AÇÃO|1", "", "PIX RECEBIDO AÇÃO", "201", 4},
            {QDate(2025, 1, 31), 99, D, "20250131|D|99|850001|CHEQUE|1", "850001", "CHEQUE", "101", 5},
        });
}

TEST(EscritoresDeExtrato, OfxLidoDeVoltaEhOMesmoExtrato)
{
    // Windows-1252's own marks too, where Latin-1 has none.
    Extrato escrito = extratoDeExemplo();
    escrito.linhas[1].historico = QStringLiteral("PIX “AÇÃO” — 5 €");
    QTemporaryDir pasta;
    const QByteArray bytes = escreverOfx(escrito);
    // The header must announce the character set the bytes are written in, or the quotes, the dash
    // and the euro sign would be read as something else.
    EXPECT_TRUE(bytes.contains("CHARSET:1252"));
    // Noon in Brasília is 15:00 UTC, so the day stays the same in either zone.
    EXPECT_TRUE(bytes.contains("<DTPOSTED>20250102120000[-3:BRT]"));
    // Goes through a file, unlike the CNAB 240 test, which reads from memory.
    const Extrato lido = lerOfx(gravar(pasta, QStringLiteral("escrito.ofx"), bytes));
    EXPECT_EQ(lido.conta.banco, escrito.conta.banco);
    EXPECT_EQ(lido.conta.agencia, escrito.conta.agencia);
    EXPECT_EQ(lido.conta.conta, escrito.conta.conta);
    EXPECT_EQ(lido.inicio, escrito.inicio);
    EXPECT_EQ(lido.fim, escrito.fim);
    // Worked back from the closing balance and the lines: 117123 + 1234 - 123456 + 99 = -5000.
    EXPECT_EQ(lido.saldoInicialCentavos, escrito.saldoInicialCentavos);
    EXPECT_EQ(lido.saldoFinalCentavos, escrito.saldoFinalCentavos);
    // Here the ids survive and the categories do not: 105, 201 and 101 come back as DEBIT or
    // CREDIT, by the direction of the line. The "<", ">" and "&" of the first history must return
    // as they were, though they are markup in OFX.
    conferirLinhas(lido,
                   {
                       {QDate(2025, 1, 2), 1234, D, "T1", "000123", "Tarifa <avulsa> & cia", "DEBIT", 1},
                       {QDate(2025, 1, 3), 123456, C, "T2", "", "PIX “AÇÃO” — 5 €", "CREDIT", 2},
                       {QDate(2025, 1, 31), 99, D, "T3", "850001", "CHEQUE", "DEBIT", 3},
                   });
}
