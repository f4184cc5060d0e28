// The manual transfer dialog opened from the bank screen's "&Transferência"
// on copies of the demo database: the other account typed or chosen, the
// index row between currencies, both directions, the refusals before the
// question, and what lands in MOVIMENTO_BANCARIO and MOVIMENTO_INDICE. After
// each dialog the screen's figures and list are compared with the rows.

#include "tests/module/movement/movementsite.h"

#include "module/framework/NumEdit.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/movement/U_Transferencia_Manual.h"
#include "platform/ui/dbgrid.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>

using namespace orbek;

using namespace movementtest;
using platform::Variant;
using platform::ui::DbGrid;
using platform::ui::MessageAnswer;
using platform::ui::MessageType;
using platform::ui::ShownMessage;

namespace {

// Account 45678 (identifier 2, company 1, reais) has no movement on this
// Wednesday: the day's figures are the transfer's alone.
const QString kConta = QStringLiteral("45678");
const QString kDia = QStringLiteral("29/01/2025");
const QString kPergunta = QStringLiteral("Deseja executar essa Transferência Bancária?");
const QString kConcluida = QStringLiteral("Transferência Bancária Concluída!");
const QString kDolar = QStringLiteral("DÓLAR AMERICANO (PTAX VENDA)");
const QString kInformeConta = QStringLiteral("Informe a conta corrente da transferência!");
const QString kLidoDeNovo =
    QStringLiteral("O câmbio da transferência foi lido de novo. Confira-o e confirme a transferência outra vez.");

void chooseInDialog(QDialog &dialog, int column, const QString &text)
{
    auto *grid = dialog.findChild<DbGrid *>(QStringLiteral("DBGrid1"));
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        if (grid->model()->index(r, column).data().toString() == text)
            grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
}

class Transfer : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Skipped (no PostgreSQL server) or failed: no database to read.
        if (IsSkipped() || HasFatalFailure())
            return;
        F_PesquisaGlobal = new TF_PesquisaGlobal;
        dia = day(2025, 1, 29);
        cotacaoDolar = value(QStringLiteral("SELECT VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 "
                                            "AND DATA = :D"),
                             {{QStringLiteral("D"), dia}})
                           .toDouble();
        ASSERT_GT(cotacaoDolar, 0);
        totalAntes = value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64();
        showScreen();
        typeAccount(kConta);
        typeDate(kDia);
        ASSERT_EQ(messages(), QStringList());
        ASSERT_EQ(gridRowCount(), 0);
        saldoAnterior = movimentos("M.DATA < :D", 'C') - movimentos("M.DATA < :D", 'D');
    }

    // A fresh copy of the demo, the screen on the account and day again.
    void reabre()
    {
        services.messages.clear();
        open(erp::db::Chart::Separate);
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = new TF_PesquisaGlobal;
        showScreen();
        typeAccount(kConta);
        typeDate(kDia);
        ASSERT_EQ(messages(), QStringList());
        totalAntes = total();
    }

    double cotacaoDoDia()
    {
        return value(QStringLiteral("SELECT VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 "
                                    "AND DATA = :D"),
                     {{QStringLiteral("D"), dia}})
            .toDouble();
    }

    void TearDown() override
    {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
        ScreenTest::TearDown();
    }

    // The account 45678's movements of a kind (demonstrative ones aside), in cents.
    std::int64_t movimentos(const char *condicao, char tipo)
    {
        return value(QStringLiteral("SELECT NVL(SUM(ROUND(M.VALOR * 100)), 0) FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, "
                                    "ORBEK_FIN.ESPECIE_MOVIMENTO E "
                                    "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                                    "AND M.SEQUENCIAL_CONTA_CORRENTE = 2 AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' "
                                    "AND E.TIPO = :T AND ")
                         + QString::fromLatin1(condicao),
                     {{QStringLiteral("D"), dia}, {QStringLiteral("T"), QString(QLatin1Char(tipo))}})
            .toInt64();
    }

    // The screen after the dialog: its day figures and list are those of
    // the rows in the database.
    void confereTela()
    {
        const std::int64_t debitos = movimentos("M.DATA = :D", 'D');
        const std::int64_t creditos = movimentos("M.DATA = :D", 'C');
        const QStringList shown = figures();
        ASSERT_EQ(shown.size(), 6);
        EXPECT_EQ(shown.mid(0, 4),
                  (QStringList{money(saldoAnterior), money(debitos), money(creditos),
                               money(saldoAnterior - debitos + creditos)}));
        EXPECT_EQ(gridRowCount(),
                  value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                       "SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :D"),
                        {{QStringLiteral("D"), dia}})
                      .toInt());
    }

    // The rows the transfer booked: account, kind, value, rate, history,
    // document, complement; debit first.
    QStringList novos()
    {
        return rows(QStringLiteral("SELECT M.SEQUENCIAL_CONTA_CORRENTE, E.TIPO, M.VALOR, M.TC_VALOR, M.CODIGO_HISTORICO, "
                                   "M.DOCUMENTO, M.COMPLEMENTO, M.TRANSFERENCIA "
                                   "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
                                   "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                                   "AND M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT SEQUENCIAL_MOVIMENTO_BANCARIO "
                                   "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE DATA = :D AND TRANSFERENCIA = 1 "
                                   "AND ORIGEM = 'B' AND CODIGO_HISTORICO IN (201, 202, 203)) "
                                   "ORDER BY E.TIPO DESC, M.SEQUENCIAL_CONTA_CORRENTE"),
                    {{QStringLiteral("D"), dia}});
    }

    qint64 total() { return value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64(); }

    // Every quotation of the day, "index|value".
    QStringList cotacoes()
    {
        return rows(QStringLiteral("SELECT CODIGO_INDICE, VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE DATA = :D "
                                   "ORDER BY CODIGO_INDICE"),
                    {{QStringLiteral("D"), dia}});
    }

    // Clicks "&Transferência" and runs `action` while the dialog is up.
    void transfere(const std::function<void(TF_Transferencia_Manual &)> &action)
    {
        services.modal.onNext([action](QDialog &dialog) {
            auto *transferencia = qobject_cast<TF_Transferencia_Manual *>(&dialog);
            ASSERT_NE(transferencia, nullptr);
            action(*transferencia);
        });
        tela().b_transferencia->click();
        EXPECT_EQ(services.modal.leftOpen(), 0);
        EXPECT_TRUE(F_Transferencia_Manual.isNull()) << "the dialog is released";
    }

    void type(QLineEdit *edit, const QString &text, bool leave = true)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            // Accented letters come as text, as a keyboard layout gives them.
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Company, account, history, document, complement and value, as typed.
    void preenche(TF_Transferencia_Manual &t, const QString &empresa, const QString &conta, const QString &historico,
                  const QString &valor)
    {
        type(t.edEmpresa, empresa);
        type(t.edConta, conta);
        type(t.edHistorico, historico);
        type(t.edDocumento, QStringLiteral("TR-15"));
        type(t.edComplemento, QStringLiteral("Reforço de caixa"));
        type(t.edValor, valor, false);
    }

    void cancela(TF_Transferencia_Manual &t)
    {
        t.findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
    }

    void confirma(TF_Transferencia_Manual &t, MessageAnswer answer = MessageAnswer::Yes)
    {
        services.messages.answer(answer);
        t.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    }

    // The bank's code and name, and the agency's, of an account, each pair
    // joined by `juncao`.
    QStringList bancoEAgencia(int sequencial, const QString &juncao)
    {
        const QStringList r = rows(QStringLiteral("SELECT B.CODIGO_BANCO, B.NOME, A.CODIGO_AGENCIA, A.NOME "
                                                  "FROM ORBEK_FIN.CONTA_CORRENTE C, ORBEK_FIN.AGENCIA A, ORBEK_FIN.BANCO B "
                                                  "WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                                                  "AND B.CODIGO_BANCO = A.CODIGO_BANCO "
                                                  "AND C.SEQUENCIAL_CONTA_CORRENTE = :S"),
                                   {{QStringLiteral("S"), sequencial}});
        if (r.size() != 1)
            return {};
        const QStringList c = r[0].split(QLatin1Char('|'));
        return {c[0] + juncao + c[1], c[2] + juncao + c[3]};
    }

    platform::DateTime dia;
    double cotacaoDolar = 0;
    qint64 totalAntes = 0;
    std::int64_t saldoAnterior = 0;
};

TEST_F(Transfer, SendsBetweenAccountsOfOneCurrencyWithTheIndexRowCovered)
{
    const QStringList cotacoesAntes = cotacoes();
    transfere([&](TF_Transferencia_Manual &t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Transferência Bancária"));
        EXPECT_EQ(QApplication::focusWidget(), t.edEmpresa);
        EXPECT_TRUE(t.RadioEnviar->isChecked());
        EXPECT_EQ(t.edComplemento->maxLength(), 40);
        // A leading zero is the same number; the edit shows it as stored.
        preenche(t, QStringLiteral("2"), QStringLiteral("0130045"), QStringLiteral("201"), QStringLiteral("1500"));
        EXPECT_EQ(t.edConta->text(), QStringLiteral("130045"));
        EXPECT_EQ(t.L_Empresa->text(), value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ORBEK_FIS.EMPRESA "
                                                            "WHERE CODIGO_EMPRESA = 2")).toString());
        EXPECT_EQ(t.L_Conta->text(), QStringLiteral("Santander Filial Campinas"));
        // Typed: code and name joined without a separator.
        EXPECT_EQ((QStringList{t.L_Banco->text(), t.L_Agencia->text()}), bancoEAgencia(5, QString()));
        EXPECT_EQ(t.L_Historico->text(), QStringLiteral("TRANSFERÊNCIA ENTRE CONTAS"));
        EXPECT_FALSE(t.edtCambio->isVisible());
        EXPECT_EQ(t.lblIndice->text(), QString());
        EXPECT_EQ(t.edtCambio->Value(), 0.0);
        uitest::saveScreenshot(t, "transferencia");
        confirma(t);
        EXPECT_FALSE(t.isVisible());
        // Between one currency the rate sent is 1.
        EXPECT_EQ(t.Q_Transferencia_Manual.paramByName(QStringLiteral("cotacao")).value(), Variant(1.0));
    });
    EXPECT_EQ(messages(), (QStringList{kPergunta, kConcluida}));
    EXPECT_EQ(novos(), (QStringList{"2|D|1500|1|201|TR-15|Reforço de caixa|1", "5|C|1500|1|201|TR-15|Reforço de caixa|1"}));
    EXPECT_EQ(total(), totalAntes + 2);
    EXPECT_EQ(cotacoes(), cotacoesAntes);
    confereTela();
}

// Between currencies the row shows the destination index, the day and its
// quotation with two decimals (1,00 when the day has none). Left as shown,
// the amount is converted at the quotation as stored (5,5343, not 5,53) and
// the quotation stays; a rate the user typed converts and becomes the day's
// quotation.
TEST_F(Transfer, SendsToTheDollarAccountAtTheQuotationShown)
{
    struct Caso {
        const char *what;
        bool semCotacao;
        const char *digitada; // the rate typed over the one shown, or none
    };
    ASSERT_NE(std::round(cotacaoDolar * 100) / 100, cotacaoDolar) << "the demo's quotation has more than two decimals";
    for (const Caso caso : {Caso{"with the day's quotation", false, nullptr}, Caso{"without one", true, nullptr},
                            Caso{"another rate typed", false, "5,61"}}) {
        SCOPED_TRACE(caso.what);
        if (caso.semCotacao || caso.digitada) {
            // A fresh copy of the demo for each case.
            open(erp::db::Chart::Separate);
            delete F_PesquisaGlobal;
            F_PesquisaGlobal = new TF_PesquisaGlobal;
            if (caso.semCotacao)
                exec(QStringLiteral("DELETE FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = :D"),
                     {{QStringLiteral("D"), dia}});
            showScreen();
            typeAccount(kConta);
            typeDate(kDia);
        }
        const double mostrada = caso.semCotacao ? 1.0 : std::round(cotacaoDolar * 100) / 100;
        const double taxa = caso.digitada ? 5.61 : caso.semCotacao ? 1.0 : cotacaoDolar;
        const QStringList outras = rows(QStringLiteral("SELECT CODIGO_INDICE, VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE "
                                                       "WHERE DATA = :D AND CODIGO_INDICE <> 2"),
                                        {{QStringLiteral("D"), dia}});
        services.messages.clear();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QStringLiteral("3"), QStringLiteral("5500123"), QStringLiteral("201"), QStringLiteral("1000"));
            EXPECT_EQ(t.L_Conta->text(), QStringLiteral("Itaú Exportação (US$)"));
            EXPECT_TRUE(t.edtCambio->isVisible());
            EXPECT_EQ(t.lblIndice->text(), kDolar);
            EXPECT_EQ(t.lblDataCambio->text(), QStringLiteral("Câmbio de 29/01/2025"));
            EXPECT_EQ(t.edtCambio->Value(), mostrada);
            EXPECT_EQ(t.edtCambio->displayText(),
                      QString::number(mostrada, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
            if (!caso.semCotacao && !caso.digitada)
                uitest::saveScreenshot(t, "transferencia-cambio");
            if (caso.digitada)
                type(t.edtCambio, QString::fromLatin1(caso.digitada));
            confirma(t);
        });
        EXPECT_EQ(messages(), (QStringList{kPergunta, kConcluida}));
        const QString credito = QString::number(std::round(1000 / taxa * 100) / 100, 'g', 15);
        EXPECT_EQ(novos(), (QStringList{"2|D|1000|1|201|TR-15|Reforço de caixa|1",
                                        "7|C|" + credito + "|" + QString::number(taxa, 'g', 15)
                                            + "|201|TR-15|Reforço de caixa|1"}));
        // The day's dollar quotation is the one stored unless another rate
        // was typed; with none, none is made.
        EXPECT_EQ(value(QStringLiteral("SELECT VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 "
                                       "AND DATA = :D"),
                        {{QStringLiteral("D"), dia}}),
                  caso.semCotacao ? Variant() : Variant(taxa));
        EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO_INDICE, VALOR FROM ORBEK_FIN.MOVIMENTO_INDICE "
                                      "WHERE DATA = :D AND CODIGO_INDICE <> 2"),
                       {{QStringLiteral("D"), dia}}),
                  outras);
        confereTela();
    }
}

// "Receber" makes the screen's account the destination, company included.
// Changing the operation after the row was shown refreshes it: receiving
// dollars into reais sends the reais' rate 1 and leaves the dollar's
// quotation alone.
TEST_F(Transfer, ReceivingSwapsTheAccountsAndRefreshesTheIndexRow)
{
    const QStringList cotacoesAntes = cotacoes();
    transfere([&](TF_Transferencia_Manual &t) {
        preenche(t, QStringLiteral("3"), QStringLiteral("5500123"), QStringLiteral("202"), QStringLiteral("100"));
        ASSERT_EQ(t.lblIndice->text(), kDolar);
        t.RadioReceber->click();
        EXPECT_TRUE(t.edtCambio->isVisible());
        EXPECT_EQ(t.lblIndice->text(), QStringLiteral("REAL"));
        EXPECT_EQ(t.edtCambio->Value(), 1.0);
        t.RadioEnviar->click();
        EXPECT_EQ(t.lblIndice->text(), kDolar);
        t.RadioReceber->click();
        confirma(t);
    });
    EXPECT_EQ(messages(), (QStringList{kPergunta, kConcluida}));
    const QString reais = QString::number(std::round(100 * cotacaoDolar * 100) / 100, 'g', 15);
    EXPECT_EQ(novos(), (QStringList{"7|D|100|" + QString::number(cotacaoDolar, 'g', 15) + "|202|TR-15|Reforço de caixa|1",
                                    "2|C|" + reais + "|1|202|TR-15|Reforço de caixa|1"}));
    EXPECT_EQ(cotacoes(), cotacoesAntes);
    confereTela();
}

// 123456 is the number of two accounts of company 1: leaving the edit
// opens the lookup on those two only; choosing joins bank and agency code
// and name with a blank. Cancelling the lookup leaves a blank and "-".
TEST_F(Transfer, AccountLookupForADuplicateNumberAndItsCancel)
{
    transfere([&](TF_Transferencia_Manual &t) {
        type(t.edEmpresa, QStringLiteral("1"));
        QStringList listadas;
        services.modal.onNext([&](QDialog &dialog) {
            listadas = dialogColumn(dialog, 1);
            chooseInDialog(dialog, 1, QStringLiteral("Bradesco Pagamentos"));
        });
        type(t.edConta, QStringLiteral("123456"));
        EXPECT_EQ(listadas, (QStringList{"BB Conta Movimento", "Bradesco Pagamentos"}));
        EXPECT_EQ(t.sequencial_conta_corrente, Variant(3));
        EXPECT_EQ(t.edConta->text(), QStringLiteral("123456"));
        EXPECT_EQ(t.L_Conta->text(), QStringLiteral("Bradesco Pagamentos"));
        EXPECT_EQ((QStringList{t.L_Banco->text(), t.L_Agencia->text()}), bancoEAgencia(3, QStringLiteral(" ")));
        EXPECT_EQ(t.focusWidget(), t.edConta);
        EXPECT_FALSE(t.edtCambio->isVisible());

        // F3 lists every active account of the company; cancelling keeps
        // the identifier but shows no account.
        services.modal.onNext([&](QDialog &dialog) {
            listadas = dialogColumn(dialog, 1);
            dialog.findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
        });
        pressKey(t.edConta, Qt::Key_F3);
        listadas.sort();
        EXPECT_EQ(listadas, rows(QStringLiteral("SELECT NOME FROM ORBEK_FIN.CONTA_CORRENTE WHERE CODIGO_EMPRESA = 1 "
                                                "AND ATIVA = 'S' ORDER BY NOME")));
        EXPECT_EQ(t.edConta->text(), QStringLiteral(" "));
        EXPECT_EQ((QStringList{t.L_Conta->text(), t.L_Banco->text(), t.L_Agencia->text()}),
                  (QStringList{"-", "-", "-"}));
        EXPECT_EQ(t.sequencial_conta_corrente, Variant(3));
        cancela(t);
    });
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(services.modal.shownCount(), 3);
    EXPECT_EQ(total(), totalAntes);
    confereTela();
}

// An unknown company code keeps the user in the company edit; the company
// and history lookups fill their edits, and the history lookup offers
// transfer histories only, as leaving the edit accepts only those.
TEST_F(Transfer, CompanyAndHistoryCodesAndTheirLookups)
{
    transfere([&](TF_Transferencia_Manual &t) {
        type(t.edEmpresa, QStringLiteral("99"));
        EXPECT_EQ(services.messages.shown(),
                  (QList<ShownMessage>{{MessageType::Error, QStringLiteral("Código Empresa Inexistente! "),
                                        platform::ui::MessageButtons::Ok, MessageAnswer::Ok}}));
        EXPECT_EQ(QApplication::focusWidget(), t.edEmpresa);
        EXPECT_EQ(t.L_Empresa->text(), QString());

        QStringList listadas;
        services.modal.onNext([&](QDialog &dialog) {
            listadas = dialogColumn(dialog, 0);
            chooseInDialog(dialog, 0, QStringLiteral("3"));
        });
        pressKey(t.edEmpresa, Qt::Key_F3);
        EXPECT_EQ(listadas, rows(QStringLiteral("SELECT CODIGO_EMPRESA FROM ORBEK_FIS.EMPRESA ORDER BY CODIGO_EMPRESA")));
        EXPECT_EQ(t.edEmpresa->text(), QStringLiteral("3"));
        EXPECT_EQ(t.L_Empresa->text(), value(QStringLiteral("SELECT RAZAO_SOCIAL FROM ORBEK_FIS.EMPRESA "
                                                            "WHERE CODIGO_EMPRESA = 3")).toString());

        type(t.edHistorico, QStringLiteral("101"));
        EXPECT_EQ(t.L_Historico->text(), QString()) << "not a transfer history";
        services.modal.onNext([&](QDialog &dialog) {
            listadas = dialogColumn(dialog, 0);
            chooseInDialog(dialog, 0, QStringLiteral("APLICAÇÃO FINANCEIRA"));
        });
        t.b_historico->click();
        listadas.sort();
        EXPECT_EQ(listadas, rows(QStringLiteral("SELECT DESCRICAO FROM ORBEK_FIN.HISTORICO_BANCARIO "
                                                "WHERE TRANSFERENCIA = 1 ORDER BY DESCRICAO")));
        EXPECT_EQ(t.edHistorico->text(), QStringLiteral("203"));
        EXPECT_EQ(t.L_Historico->text(), QStringLiteral("APLICAÇÃO FINANCEIRA"));
        cancela(t);
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Código Empresa Inexistente! ")});
    EXPECT_EQ(total(), totalAntes);
    confereTela();
}

// A value of 0 or less, no account and no history are each refused before
// the question, with the focus on the field to fill; nothing is written.
TEST_F(Transfer, RefusesBeforeTheQuestion)
{
    struct Caso {
        const char *conta, *historico, *valor;
        const char *mensagem;
        const char *campo;
    };
    const Caso casos[] = {
        {"130045", "201", "", "Informe o valor correto / válido para a transferência!", "edValor"},
        {"130045", "201", "0", "Informe o valor correto / válido para a transferência!", "edValor"},
        {"130045", "201", "5-", "Informe o valor correto / válido para a transferência!", "edValor"},
        {"", "201", "10", "Informe a conta corrente da transferência!", "edConta"},
        {"130045", "", "10", "Informe o histórico da transferência!", "edHistorico"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.conta) + "/" + caso.historico + "/" + caso.valor);
        services.messages.clear();
        const int respostas = services.messages.pendingAnswers();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QStringLiteral("2"), QString::fromLatin1(caso.conta), QString::fromLatin1(caso.historico),
                     QString::fromLatin1(caso.valor));
            confirma(t);
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(t.focusWidget()->objectName(), QString::fromLatin1(caso.campo));
            cancela(t);
        });
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(services.messages.shown().first().type, MessageType::Information);
        // The answer waits: no question was asked.
        EXPECT_EQ(services.messages.pendingAnswers(), respostas + 1);
    }
    EXPECT_EQ(total(), totalAntes);
    confereTela();
}

// No at the question closes the dialog; a transfer the procedure refuses
// keeps it open and leaves the day's quotation and the movements as they
// were, though the rate would have changed the quotation.
TEST_F(Transfer, NoAndARefusedTransferWriteNothing)
{
    const QStringList cotacoesAntes = cotacoes();
    transfere([&](TF_Transferencia_Manual &t) {
        preenche(t, QStringLiteral("3"), QStringLiteral("5500123"), QStringLiteral("201"), QStringLiteral("250"));
        confirma(t, MessageAnswer::No);
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_EQ(messages(), QStringList{kPergunta});
    services.messages.clear();

    transfere([&](TF_Transferencia_Manual &t) {
        // A history that is not for transfers: only the procedure refuses it.
        preenche(t, QStringLiteral("3"), QStringLiteral("5500123"), QStringLiteral("101"), QStringLiteral("250"));
        type(t.edtCambio, QStringLiteral("6,1"));
        ASSERT_NE(std::round(cotacaoDolar * 100) / 100, 6.1);
        confirma(t);
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.edValor->Value(), 250.0) << "the typing stays";
        cancela(t);
    });
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0], kPergunta);
    EXPECT_TRUE(messages()[1].contains(QStringLiteral("não é um histórico de transferência"))) << messages()[1].toStdString();
    EXPECT_EQ(services.messages.shown()[1].type, MessageType::Error);
    EXPECT_EQ(cotacoes(), cotacoesAntes);
    EXPECT_EQ(total(), totalAntes);
    EXPECT_FALSE(db().inTransaction());
    confereTela();
}

// Between currencies a rate of 0 or less is refused before the question,
// with the focus on the rate: nothing is booked and the quotation stays.
TEST_F(Transfer, RefusesARateOfZeroOrLessBetweenCurrencies)
{
    for (const char *taxa : {"", "0", "5-"}) {
        SCOPED_TRACE(std::string("rate '") + taxa + "'");
        services.messages.clear();
        const int respostas = services.messages.pendingAnswers();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QStringLiteral("3"), QStringLiteral("5500123"), QStringLiteral("201"), QStringLiteral("1000"));
            ASSERT_TRUE(t.edtCambio->isVisible());
            type(t.edtCambio, QString::fromLatin1(taxa));
            confirma(t);
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), t.edtCambio);
            cancela(t);
        });
        EXPECT_EQ(messages(), QStringList{QStringLiteral(
                                  "Informe o câmbio da transferência: entre moedas diferentes ele deve ser maior que zero!")});
        EXPECT_EQ(services.messages.pendingAnswers(), respostas + 1) << "no question was asked";
        EXPECT_EQ(total(), totalAntes);
        EXPECT_EQ(cotacaoDoDia(), cotacaoDolar);
    }
    confereTela();
}

// At "&OK" the currencies and the quotation are read again: when they are
// no longer what the row shows (another user changed the account's currency
// or the day's quotation), the row is shown again, the user is told and
// nothing is booked; confirming again books at what is now shown.
TEST_F(Transfer, ConfirmationReadsTheCurrenciesAgain)
{
    struct Caso {
        const char *what;
        const char *conta;
        const char *empresa;
        const char *outroUsuario; // run while the dialog is up
        bool linhaDepois;         // the index row after the reading
        double taxaDepois;        // the rate it shows
        double taxaGravada;       // TC_VALOR of the credit
    };
    const Caso casos[] = {
        {"the dollar account became reais", "5500123", "3",
         "UPDATE ORBEK_FIN.CONTA_CORRENTE SET CODIGO_INDICE = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 7", false, 0, 1},
        {"the reais account became dollars", "130045", "2",
         "UPDATE ORBEK_FIN.CONTA_CORRENTE SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_CONTA_CORRENTE = 5", true,
         std::round(cotacaoDolar * 100) / 100, cotacaoDolar},
        {"the day's quotation changed", "5500123", "3",
         "UPDATE ORBEK_FIN.MOVIMENTO_INDICE SET VALOR = 6.0625 WHERE CODIGO_INDICE = 2 AND DATA = :D", true, 6.06,
         6.0625},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.what);
        reabre();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QString::fromLatin1(caso.empresa), QString::fromLatin1(caso.conta), QStringLiteral("201"),
                     QStringLiteral("1000"));
            const QString outro = QString::fromLatin1(caso.outroUsuario);
            exec(outro, outro.contains(QLatin1String(":D")) ? hosttest::Params{{QStringLiteral("D"), dia}}
                                                           : hosttest::Params{});
            confirma(t);
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(messages(), QStringList{kLidoDeNovo});
            EXPECT_EQ(total(), totalAntes) << "nothing booked";
            EXPECT_EQ(t.edtCambio->isVisible(), caso.linhaDepois);
            EXPECT_EQ(t.edtCambio->Value(), caso.taxaDepois);
            EXPECT_EQ(t.lblIndice->text(), caso.linhaDepois ? kDolar : QString());
            services.messages.clear();
            confirma(t);
            EXPECT_FALSE(t.isVisible());
        });
        EXPECT_EQ(messages(), (QStringList{kPergunta, kConcluida}));
        EXPECT_EQ(total(), totalAntes + 2);
        const QStringList r = novos();
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r[1].section(QLatin1Char('|'), 3, 3), QString::number(caso.taxaGravada, 'g', 15)) << r[1].toStdString();
        confereTela();
    }
}

// The dialog shows the screen's account and the day. Tab or Enter in the
// account edit goes to the rate when the account's currency brings its row
// up, else to the history.
TEST_F(Transfer, TheAccountEditLeadsToTheRateWhenItsRowAppears)
{
    const QString nome = value(QStringLiteral("SELECT NOME FROM ORBEK_FIN.CONTA_CORRENTE WHERE "
                                              "SEQUENCIAL_CONTA_CORRENTE = 2")).toString();
    struct Caso {
        const char *empresa, *conta;
        Qt::Key tecla;
        const char *proximo;
    };
    const Caso casos[] = {
        {"3", "5500123", Qt::Key_Tab, "edtCambio"},
        {"3", "5500123", Qt::Key_Return, "edtCambio"},
        {"2", "130045", Qt::Key_Tab, "edHistorico"},
        {"2", "130045", Qt::Key_Enter, "edHistorico"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.conta) + " " + caso.proximo);
        transfere([&](TF_Transferencia_Manual &t) {
            EXPECT_EQ(t.lblContaTela->text(), QStringLiteral("Origem"));
            EXPECT_EQ(t.L_ContaTela->text(), kConta + QStringLiteral(" - ") + nome);
            EXPECT_EQ(t.L_Data->text(), kDia);
            type(t.edEmpresa, QString::fromLatin1(caso.empresa));
            type(t.edConta, QString::fromLatin1(caso.conta), false);
            QTest::keyClick(t.edConta, caso.tecla);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(caso.proximo));
            t.RadioReceber->click();
            EXPECT_EQ(t.lblContaTela->text(), QStringLiteral("Destino"));
            cancela(t);
        });
        EXPECT_EQ(messages(), QStringList());
    }
}

// 998877 is an inactive account of company 1: typing it says so, keeps the
// number and the user in the edit and chooses no account.
TEST_F(Transfer, ATypedInactiveAccountIsRefusedWithTheReason)
{
    transfere([&](TF_Transferencia_Manual &t) {
        type(t.edEmpresa, QStringLiteral("1"));
        type(t.edConta, QStringLiteral("998877"));
        EXPECT_EQ(services.messages.shown(),
                  (QList<ShownMessage>{{MessageType::Error,
                                        QStringLiteral("A conta 998877 está inativa e não pode ser usada na "
                                                       "transferência. Escolha uma conta ativa!"),
                                        platform::ui::MessageButtons::Ok, MessageAnswer::Ok}}));
        EXPECT_EQ(QApplication::focusWidget(), t.edConta);
        EXPECT_EQ(t.edConta->text(), QStringLiteral("998877"));
        EXPECT_EQ((QStringList{t.L_Conta->text(), t.L_Banco->text(), t.L_Agencia->text()}),
                  (QStringList{"-", "-", "-"}));
        type(t.edHistorico, QStringLiteral("201"));
        type(t.edValor, QStringLiteral("10"), false);
        services.messages.clear();
        confirma(t);
        EXPECT_EQ(messages(), QStringList{kInformeConta});
        cancela(t);
    });
    EXPECT_EQ(total(), totalAntes);
}

// An account chosen, then the company changed without the account edit
// being left again: "&OK" asks for the account, asks nothing else and books
// nothing against the account of the company shown before.
TEST_F(Transfer, ACompanyChangedAfterTheAccountAsksForTheAccount)
{
    enum class Como { Digitada, PesquisaF3, BotaoDaPesquisa };
    for (const Como como : {Como::Digitada, Como::PesquisaF3, Como::BotaoDaPesquisa}) {
        SCOPED_TRACE(int(como));
        services.messages.clear();
        const int respostas = services.messages.pendingAnswers();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QStringLiteral("2"), QStringLiteral("130045"), QStringLiteral("201"), QStringLiteral("10"));
            ASSERT_EQ(t.sequencial_conta_corrente, Variant(5));
            if (como == Como::BotaoDaPesquisa) {
                // The account chosen in its lookup; the focus stays there.
                services.modal.onNext([&](QDialog &dialog) {
                    chooseInDialog(dialog, 1, QStringLiteral("Santander Filial Campinas"));
                });
                pressKey(t.edConta, Qt::Key_F3);
                ASSERT_EQ(t.focusWidget(), t.edConta);
            }
            if (como == Como::Digitada) {
                type(t.edEmpresa, QStringLiteral("3"), false);
            } else {
                services.modal.onNext([&](QDialog &dialog) { chooseInDialog(dialog, 0, QStringLiteral("3")); });
                if (como == Como::PesquisaF3)
                    pressKey(t.edEmpresa, Qt::Key_F3);
                else
                    t.b_Empresa->click();
            }
            ASSERT_EQ(t.edEmpresa->text(), QStringLiteral("3"));
            confirma(t);
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(t.focusWidget(), t.edConta);
            cancela(t);
        });
        EXPECT_EQ(messages(), QStringList{kInformeConta});
        EXPECT_EQ(services.messages.pendingAnswers(), respostas + 1) << "no question was asked";
        EXPECT_EQ(total(), totalAntes);
    }
    confereTela();
}

// What the columns hold, refused or cut at the field on both engines: the
// document takes 20 characters, the value at most 999.999.999.999,99 (the
// day's totals hold it), and NUL or half a surrogate pair is refused in the
// document and the complement.
TEST_F(Transfer, TheFieldsTakeWhatTheColumnsHold)
{
    const QString limite = QStringLiteral("Valor acima do limite: o maior aceito é 999.999.999.999,99.");
    struct Caso {
        const char *what;
        const char *campo;
        QString texto;
        QString mensagem;
    };
    const Caso recusados[] = {
        {"value above the bound", "edValor", QStringLiteral("1000000000000"), limite},
        {"NUL in the document", "edDocumento", QStringLiteral("TR") + QChar(0) + QStringLiteral("15"),
         QStringLiteral("O campo Documento contém um caractere que não pode ser gravado (caractere nulo ou inválido). "
                        "Corrija o texto.")},
        {"lone surrogate in the complement", "edComplemento", QStringLiteral("caixa ") + QChar(0xD800),
         QStringLiteral("O campo Complemento contém um caractere que não pode ser gravado (caractere nulo ou "
                        "inválido). Corrija o texto.")},
    };
    for (const Caso &caso : recusados) {
        SCOPED_TRACE(caso.what);
        services.messages.clear();
        transfere([&](TF_Transferencia_Manual &t) {
            preenche(t, QStringLiteral("2"), QStringLiteral("130045"), QStringLiteral("201"), QStringLiteral("10"));
            auto *edit = t.findChild<QLineEdit *>(QString::fromLatin1(caso.campo));
            focus(edit);
            edit->selectAll();
            edit->insert(caso.texto); // as a paste does
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), edit) << "refused when left";
            // No answer waits: a question would show among the messages.
            t.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
            EXPECT_TRUE(t.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), edit);
            cancela(t);
        });
        EXPECT_EQ(messages(), (QStringList{caso.mensagem, caso.mensagem}));
        EXPECT_EQ(services.messages.shown().first().type, MessageType::Error);
        EXPECT_EQ(total(), totalAntes);
    }

    // The longest document and the largest value land whole.
    services.messages.clear();
    transfere([&](TF_Transferencia_Manual &t) {
        preenche(t, QStringLiteral("2"), QStringLiteral("130045"), QStringLiteral("201"), QStringLiteral("999999999999,99"));
        type(t.edDocumento, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
        EXPECT_EQ(t.edDocumento->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
        confirma(t);
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_EQ(messages(), (QStringList{kPergunta, kConcluida}));
    EXPECT_EQ(novos(), (QStringList{"2|D|999999999999.99|1|201|ABCDEFGHIJKLMNOPQRST|Reforço de caixa|1",
                                    "5|C|999999999999.99|1|201|ABCDEFGHIJKLMNOPQRST|Reforço de caixa|1"}));
    confereTela();
}

} // namespace
