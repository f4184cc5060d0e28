// The reconciliation screen on a copy of the demo database, with the
// demo's own January statement of account 45678, through real widgets:
// importing (twice: nothing more), the states of the lines, a line that two
// movements make up, bank fees created through the bank screen's "Novo",
// confirming, a confirmation another clerk spoils, undoing, the report read
// back from its PDF, and the closing proof: day by day the bank screen's
// "Saldo Extrato Banco" against the statement's running balance.

#include "erp/db/demo.h"
#include "module/conciliacao/U_Conciliacao_Bancaria.h"
#include "module/conciliacao/leitura/leitorofx.h"
#include "module/conciliacao/leitura/lerextrato.h"
#include "module/data/modulequery.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "platform/ui/dbedit.h"
#include "tests/module/movement/movementsite.h"
#include "tests/support/pdftools.h"
#include "tests/support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace orbek;
using namespace orbek::conciliacao;
using movementtest::money;
using platform::Variant;
using platform::ui::MessageAnswer;

namespace {

QString ofx, cnab;
std::unique_ptr<QTemporaryDir> extratos;

class Conciliacao : public movementtest::ScreenTest {
protected:
    static void SetUpTestSuite()
    {
        ScreenTest::SetUpTestSuite();
        // The demo is the same file on every run: its statements fit the
        // copy each test opens, on either engine.
        extratos = std::make_unique<QTemporaryDir>();
        const QString banco = extratos->filePath(QStringLiteral("demo.db"));
        erp::db::writeDemo(banco, erp::db::Chart::Separate, hosttest::kRolePassword);
        const QStringList escritos = erp::db::writeDemoStatements(banco, extratos->path());
        ofx = escritos.at(0);
        cnab = escritos.at(1);
    }
    static void TearDownTestSuite()
    {
        extratos.reset();
        ScreenTest::TearDownTestSuite();
    }
    void TearDown() override
    {
        conc.reset();
        ScreenTest::TearDown();
    }

    TF_Conciliacao_Bancaria &abre()
    {
        conc = std::make_unique<TF_Conciliacao_Bancaria>();
        conc->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(conc.get()));
        conc->Edit2->setFocus();
        QTest::keyClicks(conc->Edit2, QStringLiteral("45678"));
        QTest::keyClick(conc->Edit2, Qt::Key_Return);
        EXPECT_EQ(conc->seq_conta.toInt64(), 2);
        return *conc;
    }

    // The statement line (index) whose text is `historico`, the n-th of them.
    size_t linha(const QString &historico, int n = 0)
    {
        const auto &linhas = conc->conciliacao().linhas();
        for (size_t i = 0; i < linhas.size(); ++i)
            if (linhas[i].historico == historico && n-- == 0)
                return i;
        ADD_FAILURE() << "no line " << historico.toStdString();
        return 0;
    }
    void seleciona(size_t i)
    {
        const int r = conc->linhaNaGrade(i);
        ASSERT_GE(r, 0);
        conc->gdLinhas->setCurrentCell(r, 0);
    }
    QStringList situacoes()
    {
        QStringList out;
        for (int r = 0; r < conc->gdLinhas->rowCount(); ++r)
            out << conc->gdLinhas->item(r, 4)->text();
        return out;
    }
    // The two cheques the bank reported as one line: free cheques whose
    // window holds the line's day and whose sum is the line's.
    std::vector<std::int64_t> chequesDaLinha(size_t i)
    {
        const LinhaExtrato &l = conc->conciliacao().linhas()[i];
        std::vector<const Movimento *> doDia;
        for (const Movimento &m : conc->conciliacao().movimentos())
            if (m.direcao == Direcao::Debito && !m.documento.isEmpty() && conc->conciliacao().linhaDoMovimento(m.chave) < 0
                && naJanela(l, m, conc->conciliacao().regras()))
                doDia.push_back(&m);
        for (size_t a = 0; a < doDia.size(); ++a)
            for (size_t b = a + 1; b < doDia.size(); ++b)
                if (doDia[a]->valorCentavos + doDia[b]->valorCentavos == l.valorCentavos)
                    return {doDia[a]->chave, doDia[b]->chave};
        return {};
    }
    void marca(const std::vector<std::int64_t> &chaves)
    {
        conc->ckTodos->setChecked(true);
        for (int r = 0; r < conc->gdMovimentos->rowCount(); ++r) {
            QTableWidgetItem *item = conc->gdMovimentos->item(r, 0);
            const bool quer =
                std::find(chaves.begin(), chaves.end(), item->data(Qt::UserRole).toLongLong()) != chaves.end();
            item->setCheckState(quer ? Qt::Checked : Qt::Unchecked);
        }
    }
    // A fee nobody booked: created from the line on the bank screen's
    // detail form with history 105 (TARIFA BANCÁRIA).
    void criaTarifa(size_t i)
    {
        seleciona(i);
        services.modal.onNext([&](QDialog &dialog) {
            TF_Movimento_Bancario_Detalhe_Novo &d = *F_Movimento_Bancario_Detalhe_Novo;
            EXPECT_EQ(d.DBEdit8->text(), money(conc->conciliacao().linhas()[i].valorCentavos));
            d.DBEdit4->setFocus();
            QTest::keyClicks(d.DBEdit4, QStringLiteral("105"));
            QTest::keyClick(d.DBEdit4, Qt::Key_Tab);
            dialog.findChild<QToolButton *>(QStringLiteral("B_Grava"))->click();
        });
        conc->findChild<QPushButton *>(QStringLiteral("btCria"))->click();
        EXPECT_EQ(services.modal.leftOpen(), 0);
    }

    // What the bank screen shows for account 45678 on each day of January:
    // "Saldo Atual" and "Saldo Extrato Banco".
    std::vector<std::pair<QString, QString>> telaDoBanco()
    {
        showScreen();
        typeAccount(QStringLiteral("45678"));
        std::vector<std::pair<QString, QString>> out;
        for (int d = 1; d <= 31; ++d) {
            typeDate(QDate(2025, 1, d).toString(QStringLiteral("dd/MM/yyyy")));
            out.emplace_back(figures()[3], figures()[5]);
        }
        screen.reset();
        return out;
    }

    // "1.234,56" as the balance panel shows it, in cents.
    static std::int64_t centavosDe(QString texto)
    {
        texto.remove(u'.').remove(u',');
        bool ok = false;
        const std::int64_t c = texto.toLongLong(&ok);
        EXPECT_TRUE(ok) << texto.toStdString();
        return c;
    }

    std::unique_ptr<TF_Conciliacao_Bancaria> conc;
};

TEST_F(Conciliacao, TheDemoStatementShowsEachLinesStateAndASecondImportAddsNothing)
{
    abre().importaArquivo(ofx);
    ASSERT_TRUE(conc->extrato().has_value());
    const size_t n = conc->conciliacao().linhas().size();
    EXPECT_EQ(conc->gdLinhas->rowCount(), int(n));
    EXPECT_EQ(messages(), QStringList());
    // The fees and the two cheques in one line wait for the user.
    for (const size_t i : {linha(QStringLiteral("TARIFA EXTRATO AVULSO")), linha(QStringLiteral("TARIFA MANUTENCAO CONTA")),
                           linha(QStringLiteral("CHEQUES COMPENSADOS"))})
        EXPECT_EQ(conc->conciliacao().casamento(i).estado, Estado::SemCorrespondencia) << i;
    // Everything else has its movement: the PIX a day late within the window.
    int automaticas = 0;
    for (size_t i = 0; i < n; ++i)
        automaticas += conc->conciliacao().casamento(i).estado == Estado::Automatica;
    EXPECT_EQ(automaticas, int(n) - 3);
    conc->cbFiltro->setCurrentIndex(4); // sem correspondência
    conc->cbFiltro->activated(4);
    EXPECT_EQ(situacoes(), QStringList(3, QStringLiteral("sem correspondência")));
    conc->cbFiltro->setCurrentIndex(0);
    conc->cbFiltro->activated(0);
    // The line two cheques make up, with the account's free debits beside it.
    seleciona(linha(QStringLiteral("CHEQUES COMPENSADOS")));
    conc->ckTodos->setChecked(true);
    // Every other debit is some line's already: only the two cheques are left.
    EXPECT_EQ(conc->gdMovimentos->rowCount(), 2);
    conc->resize(1180, 640);
    uitest::saveScreenshot(*conc, "conciliacao-bancaria");

    const int linhas = value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA")).toInt();
    EXPECT_EQ(linhas, int(n));
    conc->importaArquivo(ofx);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("O extrato extrato-45678-2025-01.ofx já foi importado: nenhuma linha nova.")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_LINHA")).toInt(), linhas);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO")).toInt(), 1);
}

TEST_F(Conciliacao, TheCnabFileOfTheSameMonthReadsTheSameLines)
{
    abre().importaArquivo(cnab);
    ASSERT_TRUE(conc->extrato().has_value());
    EXPECT_EQ(conc->extrato()->formato, QStringLiteral("CNAB240"));
    const auto linhasCnab = conc->conciliacao().linhas();
    int automaticas = 0;
    for (size_t i = 0; i < linhasCnab.size(); ++i)
        automaticas += conc->conciliacao().casamento(i).estado == Estado::Automatica;
    EXPECT_EQ(automaticas, int(linhasCnab.size()) - 3);
}

// The closing proof. The clerk has not reconciled January by hand: the
// cheques and deposits the bank cleared that month are still open in the
// book, and only the statement reconciles them.
TEST_F(Conciliacao, AfterConfirmingEveryLineTheBankScreensStatementBalanceIsTheStatementsDayByDay)
{
    const hosttest::Params janeiro{{QStringLiteral("DE"), platform::DateTime::fromDate(2025, 1, 1)},
                                   {QStringLiteral("ATE"), platform::DateTime::fromDate(2025, 1, 31)}};
    const QString abertosEmJaneiro =
        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA_CONCILIACAO BETWEEN :DE AND :ATE "
                       "AND CODIGO_ESPECIE_MOVIMENTO IN (SELECT CODIGO_ESPECIE_MOVIMENTO FROM "
                       "ORBEK_FIN.ESPECIE_MOVIMENTO WHERE COMPENSACAO = 1)");
    exec(QStringLiteral("DELETE FROM ORBEK_FIN.CONCILIACAO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT "
                        "SEQUENCIAL_MOVIMENTO_BANCARIO FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE ")
             + abertosEmJaneiro + QLatin1Char(')'),
         janeiro);
    ASSERT_GT(exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'L', DATA_CONCILIACAO = NULL WHERE ")
                       + abertosEmJaneiro,
                   janeiro),
              10);
    const auto antes = telaDoBanco();
    abre();
    // Cheques clear up to six business days after they are written.
    conc->edDias->setValue(10);
    conc->importaArquivo(ofx);
    const auto linhas = conc->conciliacao().linhas();
    ASSERT_FALSE(linhas.empty());

    const size_t juntos = linha(QStringLiteral("CHEQUES COMPENSADOS"));
    const std::vector<std::int64_t> cheques = chequesDaLinha(juntos);
    ASSERT_EQ(cheques.size(), 2u);
    seleciona(juntos);
    marca(cheques);
    conc->findChild<QPushButton *>(QStringLiteral("btEscolhe"))->click();
    EXPECT_EQ(conc->conciliacao().casamento(juntos).estado, Estado::Manual);
    const size_t tarifa1 = linha(QStringLiteral("TARIFA EXTRATO AVULSO"));
    const size_t tarifa2 = linha(QStringLiteral("TARIFA MANUTENCAO CONTA"));
    criaTarifa(tarifa1);
    criaTarifa(tarifa2);
    for (const size_t i : {tarifa1, tarifa2}) {
        EXPECT_TRUE(conc->conciliacao().casamento(i).criarMovimento) << i;
        EXPECT_EQ(conc->conciliacao().casamento(i).movimentos.size(), 1u) << i;
    }
    services.messages.clear();
    services.messages.answer(MessageAnswer::Yes);
    conc->B_Confirma->click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Conciliar %1 linhas do extrato?").arg(linhas.size()),
                                       QStringLiteral("%1 linhas conciliadas.").arg(linhas.size())}));
    for (size_t i = 0; i < linhas.size(); ++i)
        EXPECT_EQ(conc->conciliacao().casamento(i).estado, Estado::Conciliada) << i;
    conc->tabs->setCurrentIndex(1);
    conc->resize(1180, 640);
    uitest::saveScreenshot(*conc, "conciliacao-grafico");

    // The PIX the bank credited a day after the book: on the days between,
    // the bank screen counts it (its species does not clear) and the bank
    // does not yet.
    std::map<QDate, std::int64_t> pixAdiantado;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const auto &c = conc->conciliacao().casamento(i);
        ASSERT_FALSE(c.movimentos.empty()) << i;
        const Variant dia = value(QStringLiteral("SELECT M.DATA FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, "
                                                 "ORBEK_FIN.ESPECIE_MOVIMENTO E WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :K "
                                                 "AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                                                 "AND E.COMPENSACAO = 0"),
                                  {{QStringLiteral("K"), Variant(c.movimentos.front())}});
        if (dia.isNull())
            continue;
        for (QDate d = dia.toDateTime().toQDate(); d < linhas[i].data; d = d.addDays(1))
            pixAdiantado[d] += linhas[i].valorCentavos;
    }
    EXPECT_EQ(pixAdiantado.size(), 1u);

    const auto depois = telaDoBanco();
    EXPECT_NE(antes, depois); // the reconciliation moved the bank's figures
    std::int64_t extrato = *conc->extrato()->saldoInicialCentavos;
    std::int64_t criados = 0;
    size_t p = 0;
    std::vector<std::pair<QDate, std::int64_t>> porDia;
    for (const LinhaExtrato &l : linhas)
        porDia.emplace_back(l.data, l.direcao == Direcao::Credito ? l.valorCentavos : -l.valorCentavos);
    std::sort(porDia.begin(), porDia.end());
    for (int d = 1; d <= 31; ++d) {
        const QDate dia(2025, 1, d);
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        for (; p < porDia.size() && porDia[p].first <= dia; ++p)
            extrato += porDia[p].second;
        for (const size_t i : {tarifa1, tarifa2})
            if (linhas[i].data == dia)
                criados -= linhas[i].valorCentavos;
        const auto adiantado = pixAdiantado.find(dia);
        EXPECT_EQ(depois[size_t(d - 1)].second,
                  money(extrato + (adiantado == pixAdiantado.end() ? 0 : adiantado->second)));
        // The book moved only by the fees created from lines.
        EXPECT_EQ(depois[size_t(d - 1)].first, money(centavosDe(antes[size_t(d - 1)].first) + criados));
    }
    EXPECT_EQ(money(extrato), money(*conc->extrato()->saldoFinalCentavos));
    // The chart's days say the same.
    const auto saldos = conc->saldosDoPeriodo();
    ASSERT_EQ(saldos.size(), 31u);
    EXPECT_EQ(money(saldos.back().banco), depois.back().second);
    EXPECT_EQ(saldos.back().extrato, conc->extrato()->saldoFinalCentavos);

    // The report: statement against book, read back from the PDF.
    const QString pdf = dir->filePath(QStringLiteral("conciliacao.pdf"));
    ASSERT_TRUE(conc->exportaRelatorio(pdf));
    const QString texto = uitest::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Conciliação Bancária - extrato contra livro")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CHEQUES COMPENSADOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TARIFA MANUTENCAO CONTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("só no livro"))); // the cheques still out
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo final do extrato: %1").arg(money(*conc->extrato()->saldoFinalCentavos))));
    EXPECT_TRUE(texto.contains(QStringLiteral("diferença: 0,00; linhas sem movimento: 0")));
}

TEST_F(Conciliacao, AConfirmationAnotherClerkSpoilsWritesNothingAndKeepsTheUsersWork)
{
    abre().importaArquivo(ofx);
    const size_t juntos = linha(QStringLiteral("CHEQUES COMPENSADOS"));
    seleciona(juntos);
    marca(chequesDaLinha(juntos));
    conc->findChild<QPushButton *>(QStringLiteral("btEscolhe"))->click();
    ASSERT_EQ(conc->conciliacao().casamento(juntos).estado, Estado::Manual);
    // The last automatic line's movement is reconciled by someone else.
    size_t ultima = 0;
    for (size_t i = 0; i < conc->conciliacao().linhas().size(); ++i)
        if (conc->conciliacao().casamento(i).estado == Estado::Automatica
            && !conc->conciliacao().movimento(conc->conciliacao().casamento(i).movimentos.front())->conciliadoEm.isValid())
            ultima = i;
    const std::int64_t tomado = conc->conciliacao().casamento(ultima).movimentos.front();
    exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET SITUACAO = 'C', DATA_CONCILIACAO = DATA "
                        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
         {{QStringLiteral("K"), Variant(tomado)}});
    const QStringList antes = rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SITUACAO, DATA_CONCILIACAO "
                                                  "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2 "
                                                  "ORDER BY 1"));
    services.messages.answer(MessageAnswer::Yes);
    conc->B_Confirma->click();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1], QStringLiteral("A conciliação não foi gravada: O movimento %1 já foi conciliado por outro "
                                            "usuário. Abra o extrato de novo.")
                                 .arg(tomado));
    EXPECT_EQ(rows(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SITUACAO, DATA_CONCILIACAO "
                                  "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2 ORDER BY 1")),
              antes);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.EXTRATO_BANCARIO_CONCILIACAO")).toInt(), 0);
    // The user's choice is still on the screen.
    EXPECT_EQ(conc->conciliacao().casamento(juntos).estado, Estado::Manual);
    EXPECT_EQ(conc->gdLinhas->item(conc->linhaNaGrade(juntos), 4)->text(), QStringLiteral("manual"));
}

TEST_F(Conciliacao, UndoingALinePutsItsMovementsBack)
{
    abre().importaArquivo(ofx);
    // A line whose movement the book had not reconciled.
    size_t alvo = 0;
    std::int64_t mov = 0;
    for (size_t i = 0; i < conc->conciliacao().linhas().size() && !mov; ++i) {
        const auto &c = conc->conciliacao().casamento(i);
        if (c.estado == Estado::Automatica && !conc->conciliacao().movimento(c.movimentos.front())->conciliadoEm.isValid()) {
            alvo = i;
            mov = c.movimentos.front();
        }
    }
    ASSERT_NE(mov, 0);
    const QString sql = QStringLiteral("SELECT SITUACAO, DATA_CONCILIACAO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                       "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K");
    const QStringList antes = rows(sql, {{QStringLiteral("K"), Variant(mov)}});
    services.messages.answer(MessageAnswer::Yes);
    conc->B_Confirma->click();
    ASSERT_NE(rows(sql, {{QStringLiteral("K"), Variant(mov)}}), antes);
    seleciona(alvo);
    ASSERT_TRUE(conc->B_Desfaz->isEnabled());
    services.messages.answer(MessageAnswer::Yes);
    conc->B_Desfaz->click();
    EXPECT_EQ(rows(sql, {{QStringLiteral("K"), Variant(mov)}}), antes);
    EXPECT_EQ(conc->conciliacao().casamento(alvo).estado, Estado::Automatica);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.CONCILIACAO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), Variant(mov)}})
                  .toInt(),
              0);
}

TEST_F(Conciliacao, TheBankScreensPopupMenuOpensItOnTheAccountAndDay)
{
    showScreen();
    // What the module's start-up does to every bank screen it opens.
    ofereceConciliacao(tela());
    typeAccount(QStringLiteral("45678"));
    typeDate(QStringLiteral("15/01/2025"));
    QAction *acao = tela().findChild<QAction *>(QStringLiteral("Conciliacao1"));
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_TRUE(tela().popupMenu()->actions().contains(acao));
    bool aberta = false;
    services.modal.onNext([&](QDialog &dialog) {
        auto *c = qobject_cast<TF_Conciliacao_Bancaria *>(&dialog);
        ASSERT_NE(c, nullptr);
        aberta = true;
        EXPECT_EQ(c->seq_conta.toInt64(), 2);
        EXPECT_EQ(c->Edit2->text(), QStringLiteral("45678"));
        dialog.close();
    });
    acao->trigger();
    EXPECT_TRUE(aberta);
}

// As on the bank screen: with the update right withheld in the company
// (JOAO.SOUZA in company 3) nothing can be reconciled or undone, and with
// the insert right withheld no statement imported nor movement created.
TEST_F(Conciliacao, TheRightsOfTheUsersCompanyGovernTheCommands)
{
    const struct {
        const char *usuario;
        bool permite;
    } casos[] = {{"JOAO.SOUZA", false}, {"MARIA.SILVA", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.usuario);
        open(erp::db::Chart::Separate, 3, QString::fromLatin1(c.usuario));
        // An account of company 3 and a statement of it made here.
        const QStringList conta = rows(QStringLiteral(
            "SELECT A.CODIGO_BANCO || '|' || A.CODIGO_AGENCIA FROM ORBEK_FIN.CONTA_CORRENTE C, ORBEK_FIN.AGENCIA A "
            "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND C.NUMERO_CONTA = 778899"));
        ASSERT_EQ(conta.size(), 1);
        Extrato e;
        e.conta = {conta[0].section(u'|', 0, 0), conta[0].section(u'|', 1, 1), QStringLiteral("778899"),
                   QStringLiteral("BRL")};
        e.inicio = QDate(2025, 1, 1);
        e.fim = QDate(2025, 1, 31);
        e.saldoInicialCentavos = 0;
        LinhaExtrato l;
        l.data = QDate(2025, 1, 10);
        l.valorCentavos = 12345;
        l.direcao = Direcao::Credito;
        l.idBanco = QStringLiteral("R1");
        l.historico = QStringLiteral("CREDITO");
        e.linhas = {l};
        const QString arquivo = dir->filePath(QStringLiteral("778899.ofx"));
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(escreverOfx(e));
        }
        conc = std::make_unique<TF_Conciliacao_Bancaria>();
        conc->show();
        conc->Edit2->setFocus();
        QTest::keyClicks(conc->Edit2, QStringLiteral("778899"));
        QTest::keyClick(conc->Edit2, Qt::Key_Return);
        ASSERT_FALSE(conc->seq_conta.isNull());
        EXPECT_EQ(conc->B_Abrir->isEnabled(), c.permite);
        if (!c.permite) {
            // Imported by someone who may: this user only looks at it.
            BaseConciliacao(moduledata::dataBaseAlias()).importar(conc->seq_conta.toInt64(), lerExtrato(arquivo));
            services.input.type(QStringLiteral("1")); // the first (only) statement of the list
            conc->B_Importados->click();
        } else {
            conc->importaArquivo(arquivo);
        }
        ASSERT_TRUE(conc->extrato().has_value()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(conc->B_Confirma->isEnabled(), c.permite);
        EXPECT_EQ(conc->findChild<QPushButton *>(QStringLiteral("btCria"))->isEnabled(), c.permite);
        EXPECT_EQ(conc->findChild<QPushButton *>(QStringLiteral("btEscolhe"))->isEnabled(), c.permite);
        conc.reset();
    }
}

} // namespace
