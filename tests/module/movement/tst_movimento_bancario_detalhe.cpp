// The movement detail form through the bank screen on the demo database:
// the screen opens it for a new or a listed movement, and the test types
// codes, leaves fields, uses F3 lookups and saves as a user would, then
// reads what the form shows, what the screen's balance shows and what
// landed in MOVIMENTO_BANCARIO.

#include "tests/module/movement/movementsite.h"

#include "module/lookup/C_PesquisaGlobal.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "platform/ui/dbdateedit.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbtext.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace orbek;

using namespace movementtest;
using platform::Variant;
using platform::ui::DbEdit;
using platform::ui::MessageAnswer;
using platform::ui::MessageType;

namespace {

// The demo day used throughout: account 45678 has movements of origins
// B, O, P (with and without due date) and R on it.
const QString kConta = QStringLiteral("45678");
const QString kDia = QStringLiteral("02/01/2025");

// The style's palette with the button face a shade off the window colour,
// so a test sees which of the three states a field is in.
QPalette distinctPalette()
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Button, QColor(0xdc, 0xda, 0xd5));
    return palette;
}

class DetalheTest : public ScreenTest {
protected:
    void SetUp() override
    {
        QApplication::setPalette(distinctPalette());
        ScreenTest::SetUp();
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    }

    void TearDown() override
    {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
        ScreenTest::TearDown();
    }

    void reopen(erp::db::Chart chart, int company = 1)
    {
        delete F_PesquisaGlobal;
        open(chart, company);
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    }

    TF_Movimento_Bancario_Detalhe_Novo &detalhe() { return *F_Movimento_Bancario_Detalhe_Novo; }

    void abreConta(const QString &conta = kConta, const QString &dia = kDia)
    {
        showScreen();
        typeAccount(conta);
        typeDate(dia);
    }

    QToolButton *botao(QWidget &window, const char *name)
    {
        return window.findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // "&Novo" on the screen, with `action` run while the detail form is up.
    void novo(const std::function<void(QDialog &)> &action)
    {
        services.modal.onNext(action);
        botao(tela(), "B_Novo")->click();
    }

    // "&Altera" on the listed movement with this key.
    void altera(qint64 key, const std::function<void(QDialog &)> &action)
    {
        selectMovement(key);
        services.modal.onNext(action);
        botao(tela(), "B_Altera")->click();
    }

    // Replaces the edit's text by typing and leaves it with Tab.
    void digita(DbEdit *edit, const QString &text)
    {
        focus(edit);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Back in the detail form after a lookup closed, as the window manager
    // gives it back.
    void reativa()
    {
        detalhe().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&detalhe()));
        QCoreApplication::processEvents();
    }

    // Editable, locked with the menu colour, or locked by the history with
    // the button-face colour, as the user sees the field.
    static QString aparencia(QWidget *edit)
    {
        const QColor cor = edit->palette().color(QPalette::Base);
        const QPalette app = QApplication::palette();
        if (edit->isEnabled() && cor == app.color(QPalette::Base))
            return QStringLiteral("editável");
        if (!edit->isEnabled() && cor == app.color(QPalette::Window))
            return QStringLiteral("bloqueado");
        if (!edit->isEnabled() && cor == app.color(QPalette::Button))
            return QStringLiteral("travado");
        return QStringLiteral("?");
    }

    // The eight entry fields in screen order, then the four lookup buttons.
    QStringList estados()
    {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        QStringList shown;
        for (QWidget *edit : std::initializer_list<QWidget *>{d.DBEdit4, d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit6,
                                                              d.DBEdit5, d.DBEdit7, d.DBEdit8})
            shown << aparencia(edit);
        for (QToolButton *button : {d.b_Historico, d.b_Especie, d.b_Empenho, d.b_Objeto_Custo})
            shown << (button->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
        return shown;
    }

    QString texto(const char *name) { return detalhe().findChild<QLabel *>(QString::fromLatin1(name))->text(); }

    qint64 chave(const QString &where)
    {
        return value(QStringLiteral("SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :DIA AND ")
                         + where,
                     {{QStringLiteral("DIA"), day(2025, 1, 2)}})
            .toInt64();
    }

    QStringList movimento(qint64 key)
    {
        return rows(QStringLiteral("SELECT CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, "
                                   "CODIGO_OBJETO_CUSTO, NOMINAL, VALOR, ORIGEM, DATA_VENCIMENTO "
                                   "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), Variant(std::int64_t(key))}});
    }

    QStringList contaMovimentos()
    {
        return rows(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2"));
    }

    std::int64_t centavos(const char *campo)
    {
        return std::llround(tela().Q_Saldo.fieldByName(QString::fromLatin1(campo)).asFloat() * 100);
    }

    // Answers the lookup that opens next: optionally searches, then takes
    // the row whose column 1-based `column` holds `value` (Null: cancels).
    // The rows offered end up in `offered`, column `column` of each.
    void escolhe(const QString &search, int column, const Variant &choice, QStringList *offered = nullptr)
    {
        services.modal.onNext([=, this](QDialog &dialog) {
            if (!search.isEmpty()) {
                dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(search);
                botao(dialog, "B_Pesquisa")->click();
            }
            platform::db::Query &query = F_PesquisaGlobal->Query;
            if (offered) {
                for (query.first(); !query.eof(); query.next())
                    *offered << query.field(column - 1).asString();
            }
            if (choice.isNull()) {
                botao(dialog, "B_Cancela")->click();
                return;
            }
            ASSERT_TRUE(query.locate(query.field(column - 1).fieldName(), choice));
            botao(dialog, "B_OK")->click();
        });
    }
};

TEST_F(DetalheTest, NovoMovimentoDigitadoGravaComSaldoAtualizadoENovoSegueEditavel)
{
    abreConta();
    const std::int64_t debitoAntes = centavos("VALOR_DEBITO");
    const qint64 proximo = value(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "
                                                "ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64();
    services.messages.answer(MessageAnswer::No); // closing the second, untouched movement
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Detalhes Movimento de Contas"));
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit4);
        EXPECT_EQ(estados(), (QStringList{"editável", "editável", "editável", "editável", "editável", "editável",
                                          "editável", "editável", "on", "on", "on", "on"}));
        EXPECT_EQ(d.Label3->text(), QStringLiteral("Empenho"));
        EXPECT_TRUE(d.Panel3->isVisible());
        EXPECT_FALSE(d.DBEdit9->isVisible()); // an account in reais
        EXPECT_FALSE(d.DBDateEdit1->isVisible());

        digita(d.DBEdit4, QStringLiteral("101")); // PAGAMENTO A FORNECEDOR: CHE, 310101
        EXPECT_EQ(texto("DBText8"), QStringLiteral("PAGAMENTO A FORNECEDOR"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("CHE"));
        EXPECT_EQ(texto("DBText9"), QStringLiteral("Débito"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("310101"));
        EXPECT_EQ(texto("DBText10"), QStringLiteral("FORNECEDORES DIVERSOS"));
        digita(d.DBEdit2, QStringLiteral("100501"));
        digita(d.DBEdit6, QStringLiteral("20"));
        EXPECT_EQ(texto("DBText11"), QStringLiteral("COMERCIAL"));
        EXPECT_EQ(texto("DBText1"), QStringLiteral("310101")); // the accounting-account line
        EXPECT_EQ(texto("DBText2"), QStringLiteral("FORNECEDORES DIVERSOS"));
        digita(d.DBEdit7, QStringLiteral("Papelaria Central ME"));
        focus(d.DBEdit8);
        QTest::keyClicks(d.DBEdit8, QStringLiteral("1234,56"));
        uitest::saveScreenshot(dialog, "detalhe-novo");

        botao(dialog, "B_Novo")->click();
        EXPECT_TRUE(dialog.isVisible());
        // The saved movement is in the balances while the next one is typed.
        EXPECT_EQ(figures()[1], money(debitoAntes + 123456));
        EXPECT_EQ(texto("DBText15"), money(debitoAntes + 123456));
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), platform::db::Query::State::Insert);
        EXPECT_EQ(d.DBEdit4->text(), QString());
        EXPECT_EQ(estados()[0], QStringLiteral("editável"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    const qint64 key = value(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "
                                            "ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2"))
                           .toInt64();
    EXPECT_GT(key, proximo);
    EXPECT_EQ(movimento(key), QStringList{QStringLiteral("101|CHE|310101|20|Papelaria Central ME|1234.56|B|")});
    EXPECT_EQ(figures()[1], money(debitoAntes + 123456));
}

TEST_F(DetalheTest, GravaComCtrlSAtualizaOSaldoDaTela)
{
    abreConta();
    const std::int64_t creditoAntes = centavos("VALOR_CREDITO");
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit4, QStringLiteral("111")); // DEPÓSITO EM DINHEIRO: DIN, nothing else
        EXPECT_EQ(texto("DBText9"), QStringLiteral("Crédito"));
        EXPECT_EQ(aparencia(d.DBEdit7), QStringLiteral("bloqueado")); // no payee without a cheque
        focus(d.DBEdit8);
        QTest::keyClicks(d.DBEdit8, QStringLiteral("500"));
        QTest::keyClick(d.DBEdit8, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(figures()[2], money(creditoAntes + 50000));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE CODIGO_HISTORICO = 111 "
                                  "AND VALOR = 500 AND SEQUENCIAL_CONTA_CORRENTE = 2")),
              QStringList{QStringLiteral("1")});
}

TEST_F(DetalheTest, OrigemDecideOQueSePodeMudar)
{
    struct Caso {
        const char *origem;
        const char *screenshot;
        bool vencimentoVisivel;
        bool grava;
    };
    const Caso casos[] = {
        {"ORIGEM = 'O'", "detalhe-origem-o", false, false},
        {"ORIGEM = 'P' AND DATA_VENCIMENTO IS NULL", "detalhe-origem-p", true, true},
        {"ORIGEM = 'P' AND DATA_VENCIMENTO IS NOT NULL", nullptr, false, false},
        {"ORIGEM = 'R'", nullptr, false, false},
    };
    abreConta();
    const QStringList bloqueado{"bloqueado", "bloqueado", "bloqueado", "bloqueado", "bloqueado", "bloqueado",
                                "bloqueado", "bloqueado", "off", "off", "off", "off"};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.origem);
        const qint64 key = chave(QString::fromLatin1(caso.origem));
        ASSERT_GT(key, 0);
        const QStringList antes = movimento(key);
        altera(key, [&](QDialog &dialog) {
            TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
            EXPECT_EQ(estados(), bloqueado);
            EXPECT_EQ(d.DBDateEdit1->isVisible(), caso.vencimentoVisivel);
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("Label10"))->isVisible(), caso.vencimentoVisivel);
            EXPECT_EQ(botao(dialog, "B_Grava")->isEnabled(), caso.grava);
            if (caso.screenshot)
                uitest::saveScreenshot(dialog, caso.screenshot);
            botao(dialog, "B_Sair")->click(); // nothing changed: no question
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(movimento(key), antes);
    }
    EXPECT_TRUE(messages().isEmpty());

    // A movement shown read-only leaves nothing locked for the next new one.
    novo([&](QDialog &dialog) {
        EXPECT_EQ(estados(), (QStringList{"editável", "editável", "editável", "editável", "editável", "editável",
                                          "editável", "editável", "on", "on", "on", "on"}));
        EXPECT_TRUE(botao(dialog, "B_Grava")->isEnabled());
        botao(dialog, "B_Sair")->click();
    });
}

TEST_F(DetalheTest, OrigemPSemVencimentoSoRecebeAData)
{
    abreConta();
    const qint64 key = chave(QStringLiteral("ORIGEM = 'P' AND DATA_VENCIMENTO IS NULL"));
    altera(key, [&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        EXPECT_EQ(aparencia(d.DBDateEdit1), QStringLiteral("editável"));
        focus(d.DBDateEdit1);
        d.DBDateEdit1->home(false);
        QTest::keyClicks(d.DBDateEdit1, QStringLiteral("20012025"));
        QTest::keyClick(d.DBDateEdit1, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT DATA_VENCIMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), Variant(std::int64_t(key))}}),
              Variant(day(2025, 1, 20)));
}

TEST_F(DetalheTest, HistoricoCopiaPadroesTravaOQueNaoSeAlteraEGuardaOQueFoiMudadoAMao)
{
    abreConta();
    novo([&](QDialog &) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        // PAGAMENTO DE SALÁRIOS: TED and 310102, neither may be changed.
        digita(d.DBEdit4, QStringLiteral("102"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("TED"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("310102"));
        EXPECT_EQ(estados().mid(0, 5), (QStringList{"editável", "travado", "editável", "travado", "editável"}));
        EXPECT_FALSE(d.b_Empenho->isEnabled());
        EXPECT_EQ(aparencia(d.DBEdit7), QStringLiteral("bloqueado"));
        // F3 in a field the history locks opens nothing.
        const int shown = services.modal.shownCount();
        d.DBEdit3->setEnabled(true); // as if the user could reach it
        focus(d.DBEdit3);
        QTest::keyClick(d.DBEdit3, Qt::Key_F3);
        EXPECT_EQ(services.modal.shownCount(), shown);

        // A code of no history empties and locks the three.
        digita(d.DBEdit4, QStringLiteral("999"));
        EXPECT_EQ(texto("DBText8"), QString());
        EXPECT_EQ((QStringList{d.DBEdit1->text(), d.DBEdit3->text(), d.DBEdit6->text()}),
                  (QStringList{"", "", ""}));
        EXPECT_EQ(estados().mid(0, 5), (QStringList{"editável", "travado", "editável", "travado", "travado"}));

        // PAGAMENTO A FORNECEDOR lets everything change; leaving the history
        // again with its code keeps what the user typed over its defaults.
        digita(d.DBEdit4, QStringLiteral("101"));
        EXPECT_EQ(estados().mid(0, 5), (QStringList{"editável", "editável", "editável", "editável", "editável"}));
        EXPECT_EQ(aparencia(d.DBEdit7), QStringLiteral("editável")); // a cheque has a payee
        digita(d.DBEdit7, QStringLiteral("Fulano"));
        digita(d.DBEdit1, QStringLiteral("dep"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("DEP"));
        EXPECT_EQ(texto("DBText9"), QStringLiteral("Crédito"));
        EXPECT_EQ(d.DBEdit7->text(), QString());
        EXPECT_TRUE(tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("NOMINAL")).isNull());
        EXPECT_EQ(aparencia(d.DBEdit7), QStringLiteral("bloqueado"));
        digita(d.DBEdit3, QStringLiteral("310104"));
        digita(d.DBEdit4, QStringLiteral("101"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("DEP"));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("310104"));
        EXPECT_EQ(texto("DBText10"), QStringLiteral("ALUGUÉIS"));
        services.messages.answer(MessageAnswer::No);
        botao(*F_Movimento_Bancario_Detalhe_Novo, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
}

// Every message of the form, from codes typed into a new movement.
TEST_F(DetalheTest, CodigosRecusadosAvisamEDevolvemOFocoAoCampo)
{
    // A cost object booked for the commitment that is no longer active.
    exec(QStringLiteral("INSERT INTO ORBEK_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, "
                        "CODIGO_CONTA_CONTABIL) VALUES (310101, 50, 10008)"));
    struct Caso {
        const char *empenho;
        const char *objeto;
        const char *mensagem; // nullptr: accepted
        bool focoNoObjeto;
    };
    const Caso casos[] = {
        {"310106", "", "Empenho Desativado!!", false},
        {"310107", "", "Empenho não ativado para Financeiro!!", false},
        {"310101", "50", "Objeto de Custo não esta Ativo !", true},
        {"310103", "20", "Objeto de Custo não cadastrado ou não pertence ao empenho informado !", true},
        // Only both codes together are checked against each other.
        {"", "20", nullptr, true},
        // A commitment that does not exist is the save's business.
        {"999999", "", nullptr, false},
        {"310103", "10", nullptr, true},
    };
    abreConta();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.empenho) + "/" + caso.objeto);
        services.messages.clear();
        novo([&](QDialog &dialog) {
            TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
            digita(d.DBEdit3, QString::fromLatin1(caso.empenho));
            if (*caso.objeto)
                digita(d.DBEdit6, QString::fromLatin1(caso.objeto));
            if (caso.mensagem) {
                ASSERT_EQ(services.messages.shown().size(), 1);
                EXPECT_EQ(services.messages.shown()[0].text, QString::fromUtf8(caso.mensagem));
                EXPECT_EQ(services.messages.shown()[0].type, MessageType::Warning);
                EXPECT_EQ(QApplication::focusWidget(), caso.focoNoObjeto ? d.DBEdit6 : d.DBEdit3);
                // The typing stays where it was.
                EXPECT_EQ(d.DBEdit3->text(), QString::fromLatin1(caso.empenho));
            } else {
                EXPECT_TRUE(services.messages.shown().isEmpty());
                EXPECT_NE(QApplication::focusWidget(), caso.focoNoObjeto ? d.DBEdit6 : d.DBEdit3);
            }
            if (QString::fromLatin1(caso.empenho) == QLatin1String("999999")) {
                EXPECT_EQ(texto("DBText10"), QString());
            }
            EXPECT_TRUE(dialog.isVisible());
            services.messages.answer(MessageAnswer::No);
            botao(dialog, "B_Sair")->click();
            EXPECT_FALSE(dialog.isVisible());
        });
    }
}

// Leaving the history runs the checks of the fields it filled: a history
// whose commitment was deactivated stops at the commitment.
TEST_F(DetalheTest, HistoricoComEmpenhoDesativadoParaNoEmpenho)
{
    exec(QStringLiteral("UPDATE ORBEK_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 310101"));
    abreConta();
    const QStringList antes = contaMovimentos();
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit4, QStringLiteral("101"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Empenho Desativado!!")});
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit3);
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("310101"));
        // Saving from there stops at the same check: nothing is written.
        QTest::keyClick(d.DBEdit3, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(messages().size(), 2);
        services.messages.answer(MessageAnswer::No);
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(contaMovimentos(), antes);
}

TEST_F(DetalheTest, LookupsEscrevemOCodigoEOfereceSoOQueCabe)
{
    abreConta();
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        // Transfer histories are never offered.
        QStringList historicos;
        escolhe(QString(), 2, Variant(101), &historicos);
        focus(d.DBEdit4);
        QTest::keyClick(d.DBEdit4, Qt::Key_F3);
        reativa();
        historicos.sort();
        EXPECT_EQ(historicos, (QStringList{"101", "102", "103", "104", "105", "106", "107", "108", "109", "110",
                                           "111", "112"}));
        // The search narrows the list by description.
        historicos.clear();
        escolhe(QStringLiteral("fornecedor"), 2, Variant(), &historicos);
        d.b_Historico->click();
        reativa();
        historicos.sort();
        EXPECT_EQ(historicos, (QStringList{"101", "108"}));
        EXPECT_EQ(d.DBEdit4->text(), QStringLiteral("101"));
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("CHE"));
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit1);

        QStringList especies;
        escolhe(QString(), 1, Variant(QStringLiteral("TAR")), &especies);
        QTest::keyClick(d.DBEdit1, Qt::Key_F3);
        reativa();
        EXPECT_EQ(especies.size(), 10); // the whole list, no search
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("TAR"));
        EXPECT_EQ(texto("DBText9"), QStringLiteral("Débito"));

        // Only active commitments enabled for finance.
        QStringList empenhos;
        escolhe(QString(), 1, Variant(310103), &empenhos);
        d.b_Empenho->click();
        reativa();
        EXPECT_FALSE(empenhos.contains(QStringLiteral("310106")));
        EXPECT_FALSE(empenhos.contains(QStringLiteral("310107")));
        EXPECT_TRUE(empenhos.contains(QStringLiteral("310101")));
        EXPECT_EQ(d.DBEdit3->text(), QStringLiteral("310103"));
        EXPECT_EQ(texto("DBText10"), QStringLiteral("TARIFAS BANCÁRIAS"));

        // With a commitment: the cost objects booked for it.
        QStringList objetos;
        escolhe(QString(), 1, Variant(10), &objetos);
        focus(d.DBEdit6);
        QTest::keyClick(d.DBEdit6, Qt::Key_F3);
        reativa();
        objetos.removeDuplicates(); // booked once per company's chart
        EXPECT_EQ(objetos, QStringList{QStringLiteral("10")});
        EXPECT_EQ(d.DBEdit6->text(), QStringLiteral("10"));
        EXPECT_EQ(texto("DBText11"), QStringLiteral("ADMINISTRAÇÃO"));

        // Without one: every active cost object; cancelling changes nothing.
        digita(d.DBEdit3, QString());
        objetos.clear();
        escolhe(QString(), 1, Variant(), &objetos);
        focus(d.DBEdit6);
        QTest::keyClick(d.DBEdit6, Qt::Key_F3);
        reativa();
        objetos.sort();
        EXPECT_EQ(objetos, (QStringList{"10", "20", "30", "40"}));
        EXPECT_EQ(d.DBEdit6->text(), QStringLiteral("10"));
        EXPECT_TRUE(messages().isEmpty());
        services.messages.answer(MessageAnswer::No);
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(DetalheTest, PlanoUnificadoDerivaOObjetoDeCustoDaContaContabil)
{
    reopen(erp::db::Chart::Unified);
    abreConta();
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        EXPECT_EQ(d.Label3->text(), QStringLiteral("Conta Contábil"));
        EXPECT_FALSE(d.Panel3->isVisible());

        // Accounts of the company without child accounts, of active
        // commitments enabled for finance. One cost object for the account:
        // filled in and locked.
        QStringList contas;
        escolhe(QString(), 1, Variant(310103), &contas);
        focus(d.DBEdit3);
        QTest::keyClick(d.DBEdit3, Qt::Key_F3);
        reativa();
        contas.sort();
        EXPECT_EQ(contas, (QStringList{"310101", "310102", "310103", "310104", "310105", "410101", "410102"}));
        EXPECT_EQ(d.DBEdit6->text(), QStringLiteral("10"));
        EXPECT_EQ(texto("DBText11"), QStringLiteral("ADMINISTRAÇÃO"));
        EXPECT_EQ(aparencia(d.DBEdit6), QStringLiteral("bloqueado"));
        EXPECT_FALSE(d.b_Objeto_Custo->isEnabled());

        // Several: the user chooses, among those apportioned to the account.
        digita(d.DBEdit3, QStringLiteral("310102"));
        EXPECT_EQ(aparencia(d.DBEdit6), QStringLiteral("editável"));
        QStringList objetos;
        focus(d.DBEdit6);
        escolhe(QString(), 1, Variant(30), &objetos);
        QTest::keyClick(d.DBEdit6, Qt::Key_F3);
        reativa();
        objetos.sort();
        EXPECT_EQ(objetos, (QStringList{"10", "20", "30"}));
        EXPECT_EQ(d.DBEdit6->text(), QStringLiteral("30"));
        digita(d.DBEdit6, QStringLiteral("40")); // not apportioned to 310102
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("Objeto de Custo não cadastrado ou não pertence ao empenho informado !")});
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit6);
        digita(d.DBEdit6, QStringLiteral("20"));
        EXPECT_EQ(messages().size(), 1);

        // No cost centre, or no account of the company: cleared and locked.
        for (const char *conta : {"310104", "999999"}) {
            SCOPED_TRACE(conta);
            digita(d.DBEdit3, QStringLiteral("310102"));
            digita(d.DBEdit6, QStringLiteral("20"));
            digita(d.DBEdit3, QString::fromLatin1(conta));
            EXPECT_EQ(d.DBEdit6->text(), QString());
            EXPECT_EQ(texto("DBText11"), QString());
            EXPECT_EQ(aparencia(d.DBEdit6), QStringLiteral("bloqueado"));
        }
        services.messages.answer(MessageAnswer::No);
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(DetalheTest, ValorCambioSoParaContaEmMoedaEstrangeira)
{
    struct Caso {
        int empresa;
        const char *conta;
        int seq;
        const char *moedaEstrangeira; // the setting's value, SQL
        bool visivel;
    };
    const Caso casos[] = {
        {3, "5500123", 7, "2", true},     // in dollars
        {1, "45678", 2, "2", false},      // in reais, the national currency
        {3, "5500123", 7, "NULL", false}, // no foreign currency at all
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.conta + std::string(" ") + caso.moedaEstrangeira);
        reopen(erp::db::Chart::Separate, caso.empresa);
        exec(QStringLiteral("UPDATE ORBEK.CONFIG_ORBEK SET MOEDA_ESTRANGEIRA1 = ") + QString::fromLatin1(caso.moedaEstrangeira));
        const Variant dia = value(QStringLiteral("SELECT MAX(DATA) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE "
                                                 "SEQUENCIAL_CONTA_CORRENTE = :S AND ORIGEM = 'B'"),
                                  {{QStringLiteral("S"), caso.seq}});
        abreConta(QString::fromLatin1(caso.conta), dia.toString());
        const qint64 key = value(QStringLiteral("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM "
                                                "ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :S "
                                                "AND ORIGEM = 'B' AND DATA = :D"),
                                 {{QStringLiteral("S"), caso.seq}, {QStringLiteral("D"), dia}})
                               .toInt64();
        altera(key, [&](QDialog &dialog) {
            EXPECT_EQ(detalhe().DBEdit9->isVisible(), caso.visivel);
            EXPECT_EQ(detalhe().findChild<QLabel *>(QStringLiteral("Label11"))->isVisible(), caso.visivel);
            botao(dialog, "B_Sair")->click();
        });
        EXPECT_EQ(services.modal.leftOpen(), 0);
    }
}

// The longest value the edit may hold fits in it, with the line edit's frame
// and its own 2-pixel text margins taken off its contents rectangle.
int espacoDoTexto(const QLineEdit *edit)
{
    const QMargins margens = edit->textMargins();
    return edit->contentsRect().width() - 2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
        - 2 * 2 - margens.left() - margens.right();
}

// The longest descriptions of the demo data squeeze no edit: each edit
// shows its whole value, a description that does not fit ends in "…" with
// the whole text as its tooltip, and the form keeps its size and layout.
TEST_F(DetalheTest, DescricoesLongasNaoApertamOsCampos)
{
    abreConta();
    auto longa = [&](const char *sql) { return rows(QString::fromLatin1(sql)).value(0); };
    const QString historico = longa("SELECT DESCRICAO FROM ORBEK_FIN.HISTORICO_BANCARIO ORDER BY LENGTH(DESCRICAO) DESC");
    const QString empenho = longa("SELECT DESCRICAO FROM ORBEK_GER.EMPENHO ORDER BY LENGTH(DESCRICAO) DESC");
    const QString objeto = longa("SELECT DESCRICAO FROM ORBEK_GER.OBJETO_CUSTO ORDER BY LENGTH(DESCRICAO) DESC");
    const QString conta = longa("SELECT NOME FROM ORBEK_FIN.CONTA_CORRENTE ORDER BY LENGTH(NOME) DESC");
    const QString banco = longa("SELECT NOME FROM ORBEK_FIN.BANCO ORDER BY LENGTH(NOME) DESC");
    const QString agencia = longa("SELECT NOME FROM ORBEK_FIN.AGENCIA ORDER BY LENGTH(NOME) DESC");
    ASSERT_GE(historico.size(), 30);

    QSize tamanho;
    QList<QRect> lugares;
    auto confere = [&](QDialog &dialog, const char *quando) {
        SCOPED_TRACE(quando);
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        platform::db::Query &mov = tela().Q_Movimento_Bancario;
        if (tamanho.isEmpty())
            tamanho = dialog.size();
        const std::pair<const char *, Variant> valores[] = {
            {"DESCRICAO_HISTORICO", historico}, {"DESCRICAO_EMPENHO", empenho}, {"DESCRICAO_OBJETO_CUSTO", objeto},
            {"NOME_CONTA", conta}, {"NOME_BANCO", banco}, {"NOME_AGENCIA", agencia},
            {"CODIGO_HISTORICO", 999999}, {"CODIGO_ESPECIE_MOVIMENTO", QStringLiteral("CHE")},
            {"DOCUMENTO", QStringLiteral("CHQ-000123/2025-ABCD")}, {"CODIGO_EMPENHO", 999999999999.0},
            {"CODIGO_OBJETO_CUSTO", 99999999}, {"VALOR", 1500.0}, {"DATA_VENCIMENTO", Variant(day(2025, 12, 28))},
        };
        for (const auto &[campo, valor] : valores)
            mov.fieldByName(QString::fromLatin1(campo)).setValue(valor);
        QCoreApplication::processEvents();
        EXPECT_EQ(d.DBEdit8->text(), QStringLiteral("1.500,00"));
        for (QLineEdit *edit : std::initializer_list<QLineEdit *>{d.DBEdit4, d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit6,
                                                                  d.DBEdit8, d.DBDateEdit1}) {
            SCOPED_TRACE(edit->objectName().toStdString() + " " + edit->text().toStdString());
            EXPECT_FALSE(edit->text().isEmpty());
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), espacoDoTexto(edit));
        }
        // A click aimed at a field lands in it: no edit overlaps another.
        EXPECT_FALSE(d.DBEdit1->geometry().intersects(d.DBEdit2->geometry()));
        EXPECT_EQ(d.DBEdit1->maxLength(), 3);
        auto *descricao = d.findChild<platform::ui::DbText *>(QStringLiteral("DBText8"));
        EXPECT_EQ(descricao->text(), historico);
        EXPECT_TRUE(descricao->shownText().endsWith(QChar(0x2026))) << descricao->shownText().toStdString();
        EXPECT_EQ(descricao->toolTip(), historico);
        EXPECT_LE(descricao->geometry().right(), descricao->parentWidget()->contentsRect().right());
        QList<QRect> agora;
        for (QWidget *w : std::initializer_list<QWidget *>{d.DBEdit4, d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit6,
                                                           d.DBEdit5, d.DBEdit8, descricao})
            agora << w->geometry();
        if (lugares.isEmpty())
            lugares = agora;
        EXPECT_EQ(dialog.size(), tamanho);
        EXPECT_EQ(agora, lugares);
    };
    const qint64 key = chave(QStringLiteral("ORIGEM = 'P' AND DATA_VENCIMENTO IS NULL"));
    altera(key, [&](QDialog &dialog) {
        confere(dialog, "origem P");
        uitest::saveScreenshot(dialog, "detalhe-descricoes-longas");
        tela().Q_Movimento_Bancario.cancel();
        botao(dialog, "B_Sair")->click();
    });
    altera(key, [&](QDialog &dialog) {
        confere(dialog, "reaberto");
        tela().Q_Movimento_Bancario.cancel();
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

// What a new movement cannot save, it does not offer: the insert writes no
// due date, so after a post-dated item was completed the field is gone.
TEST_F(DetalheTest, NovoMovimentoNaoOfereceOVencimentoQueNaoGrava)
{
    abreConta();
    const qint64 key = chave(QStringLiteral("ORIGEM = 'P' AND DATA_VENCIMENTO IS NULL"));
    altera(key, [&](QDialog &dialog) {
        EXPECT_EQ(aparencia(detalhe().DBDateEdit1), QStringLiteral("editável"));
        botao(dialog, "B_Sair")->click();
    });
    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        EXPECT_FALSE(d.DBDateEdit1->isEnabled());
        EXPECT_FALSE(d.DBDateEdit1->isVisible());
        EXPECT_FALSE(d.findChild<QLabel *>(QStringLiteral("Label10"))->isVisible());
        services.messages.answer(MessageAnswer::No); // not saved
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

// A movement shown only for viewing locks "Valor Câmbio" with the rest.
TEST_F(DetalheTest, ValorCambioBloqueadoNumMovimentoSoParaVer)
{
    reopen(erp::db::Chart::Separate, 3);
    exec(QStringLiteral("UPDATE ORBEK.CONFIG_ORBEK SET MOEDA_ESTRANGEIRA1 = 2"));
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO, TC_VALOR) "
                        "VALUES (900010, 7, :D, 'DIN', 111, 10, 'O', 'L', 5.1234)"),
         {{QStringLiteral("D"), day(2025, 1, 2)}});
    abreConta(QStringLiteral("5500123"), kDia);
    altera(900010, [&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        EXPECT_TRUE(d.DBEdit9->isVisible());
        EXPECT_EQ(aparencia(d.DBEdit9), QStringLiteral("bloqueado"));
        EXPECT_NE(QApplication::focusWidget(), d.DBEdit9);
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

// The accounting-account line shows the account and its description whole,
// for a listed movement and for a new one typed.
TEST_F(DetalheTest, LinhaDaContaContabilMostraContaEDescricaoInteiras)
{
    abreConta();
    auto linha = [&] {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.Panel3->isVisible());
        QStringList shown;
        for (const char *name : {"DBText1", "DBText2"})
            shown << d.findChild<platform::ui::DbText *>(QString::fromLatin1(name))->shownText();
        return shown;
    };
    const QStringList tarifas{QStringLiteral("310103"), QStringLiteral("TARIFAS BANCÁRIAS")};
    // A bank fee of the day: history 105, commitment 310103, cost object 10.
    const qint64 key = chave(QStringLiteral("CODIGO_HISTORICO = 105 AND CODIGO_OBJETO_CUSTO = 10"));
    ASSERT_GT(key, 0);
    altera(key, [&](QDialog &dialog) {
        EXPECT_EQ(linha(), tarifas);
        botao(dialog, "B_Sair")->click();
    });
    services.messages.answer(MessageAnswer::No);
    novo([&](QDialog &dialog) {
        digita(detalhe().DBEdit4, QStringLiteral("105"));
        EXPECT_EQ(linha(), tarifas);
        botao(dialog, "B_Sair")->click();
    });
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

} // namespace

namespace {

// A value or date the field cannot take is told once for each thing the
// user does, the user stays in the field with the typing kept, and nothing
// is saved; also when a lookup took the user away from the field before
// its check ran, the save brings the user back to it.
TEST_F(DetalheTest, ValorOuDataInvalidosAvisamUmaVezPorAcaoESemGravar)
{
    abreConta();
    const QStringList antes = contaMovimentos();
    const QString kValor = QStringLiteral("'12,3,4' não é um valor válido para o campo Valor.");
    const QString kData = QStringLiteral("'31/02/2025' não é uma data válida.");
    // Each step must add exactly one message, this one, and leave the user
    // in `campo` with the typing kept.
    auto umaVez = [&](const char *passo, DbEdit *campo, const QString &mensagem, const std::function<void()> &acao) {
        SCOPED_TRACE(passo);
        const QString digitado = campo->text();
        const QStringList antes = messages();
        acao();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages(), antes + QStringList{mensagem});
        EXPECT_EQ(QApplication::focusWidget(), campo);
        EXPECT_EQ(campo->text(), digitado);
        EXPECT_TRUE(campo->window()->isVisible());
    };
    auto gravaComCtrlS = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); };
    auto sai = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };

    novo([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit4, QStringLiteral("111"));
        focus(d.DBEdit8);
        QTest::keyClicks(d.DBEdit8, QStringLiteral("12,3,4"));
        umaVez("Ctrl+S", d.DBEdit8, kValor, gravaComCtrlS);
        umaVez("Tab", d.DBEdit8, kValor, sai);
        umaVez("Ctrl+S de novo", d.DBEdit8, kValor, gravaComCtrlS);
        umaVez("&Grava", d.DBEdit8, kValor, [&] { botao(dialog, "B_Grava")->click(); });
        // The species lookup opens without leaving the field; when it closes
        // the focus goes to the species, and the value was never checked.
        services.modal.onNext([&](QDialog &lookup) { botao(lookup, "B_Cancela")->click(); });
        d.b_Especie->click();
        reativa();
        ASSERT_EQ(QApplication::focusWidget(), d.DBEdit1);
        umaVez("Ctrl+S na espécie", d.DBEdit8, kValor, gravaComCtrlS);
        umaVez("Tab depois", d.DBEdit8, kValor, sai);
        uitest::saveScreenshot(dialog, "detalhe-valor-invalido");
        d.DBEdit8->selectAll();
        QTest::keyClick(d.DBEdit8, Qt::Key_Delete);
        services.messages.answer(MessageAnswer::No);
        botao(dialog, "B_Sair")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(contaMovimentos(), antes);

    // The due date of a post-dated item, the only field it may change.
    const qint64 key = chave(QStringLiteral("ORIGEM = 'P' AND DATA_VENCIMENTO IS NULL"));
    const QStringList vencimento = movimento(key);
    altera(key, [&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        DbEdit *data = d.DBDateEdit1;
        focus(data);
        data->home(false);
        QTest::keyClicks(data, QStringLiteral("31022025"));
        umaVez("Ctrl+S", data, kData, gravaComCtrlS);
        umaVez("&Grava", data, kData, [&] { botao(dialog, "B_Grava")->click(); });
        umaVez("Ctrl+S de novo", data, kData, gravaComCtrlS);
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        services.messages.answer(MessageAnswer::No);
        botao(dialog, "B_Sair")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(movimento(key), vencimento);
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

} // namespace
