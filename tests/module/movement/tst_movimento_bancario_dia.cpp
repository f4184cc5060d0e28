// A day at the bank screen on the demo database, as a user lives it:
// movements typed into the detail form and saved with Ctrl+S, "&Grava" or
// "&Novo", changed from the grid, deleted; saves the checks or the database
// refuse; a change given up with Esc. After each step the balance panel is
// compared with figures worked out by hand from the rows that landed in
// MOVIMENTO_BANCARIO, and the rows with what the user typed.

#include "tests/module/movement/movementsite.h"

#include "module/lookup/C_PesquisaGlobal.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>

using namespace orbek;

using namespace movementtest;
using erp::db::Chart;
using platform::Variant;
using platform::db::Query;
using platform::ui::DbEdit;
using platform::ui::MessageAnswer;
using platform::ui::MessageType;

namespace {

// Account 45678 (identifier 2) has no movement on this Wednesday of the
// demo: every figure of the day starts from the opening balance.
const QString kConta = QStringLiteral("45678");
const QString kDia = QStringLiteral("29/01/2025");

// The demo's species: kind, and whether the bank clears them later (then
// the bank statement does not see them on their own day).
struct Especie {
    char tipo;
    bool compensa;
};
const QHash<QString, Especie> kEspecies = {
    {QStringLiteral("CHE"), {'D', true}},  {QStringLiteral("DEP"), {'C', true}},  {QStringLiteral("DIN"), {'C', false}},
    {QStringLiteral("TED"), {'D', false}}, {QStringLiteral("PIX"), {'C', false}}, {QStringLiteral("TAR"), {'D', false}},
    {QStringLiteral("REN"), {'C', false}},
};

std::int64_t centavos(const QString &valor)
{
    return std::llround(valor.toDouble() * 100);
}

// "1.234,56" as the panel shows it.
std::int64_t mostrado(const QString &texto)
{
    return centavos(QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
}

// "2345,67" as typed, as the database keeps it.
QString guardado(const char *digitado)
{
    return QString::number(QString::fromLatin1(digitado).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 'g', 15);
}

class DiaTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    }

    void TearDown() override
    {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
        ScreenTest::TearDown();
    }

    void reopen(Chart chart)
    {
        delete F_PesquisaGlobal;
        open(chart);
        F_PesquisaGlobal = new TF_PesquisaGlobal;
    }

    TF_Movimento_Bancario_Detalhe_Novo &detalhe() { return *F_Movimento_Bancario_Detalhe_Novo; }

    QToolButton *botao(QWidget &window, const char *name)
    {
        return window.findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // The quiet day on the screen; its opening figures are kept as the base
    // every later figure is worked out from.
    void abreDia()
    {
        totalAntes = value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64();
        ASSERT_EQ(doDia(), QStringList()) << "the day must start empty";
        // Every earlier movement of the account, demonstrative ones aside.
        saldoAnterior = value(QStringLiteral("SELECT SUM(ROUND(DECODE(E.TIPO, 'C', M.VALOR, -M.VALOR) * 100)) "
                                             "FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E "
                                             "WHERE E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO "
                                             "AND M.SEQUENCIAL_CONTA_CORRENTE = 2 AND M.DATA < :D "
                                             "AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV'"),
                              {{QStringLiteral("D"), day(2025, 1, 29)}})
                            .toInt64();
        showScreen();
        typeAccount(kConta);
        typeDate(kDia);
        ASSERT_EQ(messages(), QStringList());
        const QStringList base = figures();
        ASSERT_EQ(base.size(), 6);
        EXPECT_EQ(base.mid(0, 4), (QStringList{money(saldoAnterior), "0,00", "0,00", money(saldoAnterior)}));
        semPreBase = mostrado(base[4]);
        bancoBase = mostrado(base[5]);
    }

    // The day's rows of the account as "DOC|HIST|ESP|EMP|OBJ|COMPL|NOMINAL|VALOR|ORIGEM|SITUACAO|TC_VALOR".
    QStringList doDia()
    {
        return rows(QStringLiteral("SELECT DOCUMENTO, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, "
                                   "CODIGO_OBJETO_CUSTO, COMPLEMENTO, NOMINAL, VALOR, ORIGEM, SITUACAO, TC_VALOR "
                                   "FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :D "
                                   "ORDER BY DOCUMENTO"),
                    {{QStringLiteral("D"), day(2025, 1, 29)}});
    }

    // The six figures, by hand from the day's rows in the database: debits
    // and credits add up, the book balance moves by their difference, the
    // balance without post-dated cheques with it (nothing here is
    // post-dated), the bank's balance only by what it sees on the day.
    QStringList esperado()
    {
        std::int64_t debito = 0, credito = 0, extrato = 0;
        const QStringList dia = rows(QStringLiteral("SELECT CODIGO_ESPECIE_MOVIMENTO, VALOR FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :D"),
                                     {{QStringLiteral("D"), day(2025, 1, 29)}});
        for (const QString &linha : dia) {
            const QString especie = linha.section(QLatin1Char('|'), 0, 0);
            const std::int64_t valor = centavos(linha.section(QLatin1Char('|'), 1, 1));
            if (!kEspecies.contains(especie)) {
                ADD_FAILURE() << "unexpected species " << especie.toStdString();
                continue;
            }
            const Especie e = kEspecies.value(especie);
            (e.tipo == 'D' ? debito : credito) += valor;
            if (!e.compensa)
                extrato += e.tipo == 'C' ? valor : -valor;
        }
        const std::int64_t atual = saldoAnterior - debito + credito;
        return {money(saldoAnterior), money(debito),  money(credito),
                money(atual),         money(semPreBase + atual - saldoAnterior), money(bancoBase + extrato)};
    }

    // Key by key; accented letters too, which QTest only takes as text.
    static void tecla(QWidget *widget, const QString &text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(widget, char(ch.unicode()));
                continue;
            }
            const auto key = Qt::Key(ch.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, widget, key, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, key, QString(ch), Qt::NoModifier);
        }
    }

    // Replaces the edit's text by typing and leaves it with Tab.
    void digita(DbEdit *edit, const QString &text)
    {
        focus(edit);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            tecla(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Types into the value edit and stays there, as before saving.
    void digitaValor(const QString &text)
    {
        DbEdit *edit = detalhe().DBEdit8;
        focus(edit);
        edit->selectAll();
        tecla(edit, text);
    }

    void reativaTela()
    {
        tela().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tela()));
        QCoreApplication::processEvents();
    }

    void reativa()
    {
        detalhe().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&detalhe()));
        QCoreApplication::processEvents();
    }

    // F3 in the edit; the lookup takes the row whose column `column` holds
    // `choice`, after searching `search` when given.
    void pesquisa(DbEdit *edit, const QString &search, int column, const Variant &choice)
    {
        services.modal.onNext([=, this](QDialog &dialog) {
            if (!search.isEmpty()) {
                dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(search);
                botao(dialog, "B_Pesquisa")->click();
            }
            Query &query = F_PesquisaGlobal->Query;
            ASSERT_TRUE(query.locate(query.field(column - 1).fieldName(), choice));
            botao(dialog, "B_OK")->click();
        });
        focus(edit);
        QTest::keyClick(edit, Qt::Key_F3);
        reativa();
    }

    QStringList textos()
    {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        QStringList shown;
        for (DbEdit *edit : {d.DBEdit4, d.DBEdit1, d.DBEdit2, d.DBEdit3, d.DBEdit6, d.DBEdit5, d.DBEdit7, d.DBEdit8})
            shown << edit->text();
        return shown;
    }

    void ctrlS() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }

    // Clicks (or double-clicks) the grid row of the movement with this document.
    void clicaLinha(const QString &documento, bool duplo = false)
    {
        const int linha = gridColumn(QStringLiteral("Documento")).indexOf(documento);
        ASSERT_GE(linha, 0) << documento.toStdString() << " not in the grid";
        platform::ui::DbGrid *grid = tela().DBGrid1;
        const QModelIndex index = grid->model()->index(linha, 1);
        grid->scrollTo(index);
        const QPoint ponto = grid->visualRect(index).center();
        if (duplo)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, ponto);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, ponto);
        QCoreApplication::processEvents();
    }

    std::int64_t totalAntes = 0;
    std::int64_t saldoAnterior = 0;
    std::int64_t semPreBase = 0;
    std::int64_t bancoBase = 0;
};

enum class Salva { CtrlS, Grava, Novo };

// What the user types for one movement; nullptr leaves a field as the
// history filled it. A field marked F3 is chosen in its lookup.
struct Lancamento {
    const char *documento;
    const char *historico;
    const char *buscaHistorico; // chosen with F3 after this search
    const char *empenho;
    bool empenhoPorF3;
    const char *objeto;
    bool objetoPorF3;
    const char *nominal;
    const char *complemento;
    const char *valor;
    Salva salva;
    const char *gravado; // history, species, commitment and cost object as stored
};

TEST_F(DiaTest, UmDiaDeLancamentosComSaldosAposCadaPasso)
{
    const Lancamento lancamentos[] = {
        {"D01", "111", nullptr, nullptr, false, nullptr, false, nullptr, "Suprimento do caixa", "1500", Salva::CtrlS,
         "111|DIN||"},
        // Three in one showing of the form: "&Novo" saves and starts the next.
        {"D02", "101", nullptr, nullptr, false, "20", false, "Papelaria Central ME", "Cheque 000101", "2345,67",
         Salva::Novo, "101|CHE|310101|20"},
        {"D03", "103", "cliente", nullptr, false, nullptr, false, nullptr, "Cliente Alfa", "789,10", Salva::Novo,
         "103|PIX|410101|20"},
        {"D04", "105", nullptr, nullptr, false, nullptr, false, nullptr, nullptr, "12,50", Salva::Grava,
         "105|TAR|310103|10"},
        {"D05", "102", nullptr, nullptr, false, "30", false, nullptr, "Folha de janeiro", "8000", Salva::CtrlS,
         "102|TED|310102|30"},
        {"D06", "104", nullptr, nullptr, false, nullptr, false, nullptr, "Cheques de clientes", "3210", Salva::Grava,
         "104|DEP|410101|20"},
        {"D07", "109", nullptr, nullptr, false, nullptr, false, nullptr, "Aluguel da sede", "4500", Salva::CtrlS,
         "109|TED|310104|10"},
        {"D08", "106", nullptr, nullptr, false, nullptr, false, nullptr, nullptr, "45,32", Salva::CtrlS,
         "106|REN|410102|10"},
        {"D09", "112", nullptr, nullptr, false, nullptr, false, "Fulano de Tal", "Despesa miúda", "99,99", Salva::Grava,
         "112|CHE||"},
        {"D10", "101", nullptr, "310102", true, "10", true, "Gráfica Paulista", nullptr, "1000", Salva::Grava,
         "101|CHE|310102|10"},
    };
    abreDia();
    QMap<QString, QString> modelo; // document -> the row as it must be stored
    auto linha = [](const Lancamento &l, const QString &complemento, const QString &valor) {
        return QStringList{QString::fromLatin1(l.documento), QString::fromUtf8(l.gravado), complemento,
                           QString::fromUtf8(l.nominal ? l.nominal : ""), valor, "B", "L", "1"}
            .join(QLatin1Char('|'));
    };
    // While the form is still up after "&Novo", the grid also lists the
    // movement being typed.
    auto confere = [&](const QString &passo, int emDigitacao = 0) {
        SCOPED_TRACE(passo.toStdString());
        EXPECT_EQ(doDia(), QStringList(modelo.values()));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO")).toInt64(),
                  totalAntes + modelo.size());
        EXPECT_EQ(figures(), esperado());
        EXPECT_EQ(gridRowCount(), modelo.size() + emDigitacao);
    };
    auto preenche = [&](const Lancamento &l) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        if (l.buscaHistorico)
            pesquisa(d.DBEdit4, QString::fromLatin1(l.buscaHistorico), 2, Variant(QString::fromLatin1(l.historico).toInt()));
        else
            digita(d.DBEdit4, QString::fromLatin1(l.historico));
        digita(d.DBEdit2, QString::fromLatin1(l.documento));
        if (l.empenho && l.empenhoPorF3)
            pesquisa(d.DBEdit3, QString(), 1, Variant(QString::fromLatin1(l.empenho).toInt()));
        else if (l.empenho)
            digita(d.DBEdit3, QString::fromLatin1(l.empenho));
        if (l.objeto && l.objetoPorF3)
            pesquisa(d.DBEdit6, QString(), 1, Variant(QString::fromLatin1(l.objeto).toInt()));
        else if (l.objeto)
            digita(d.DBEdit6, QString::fromLatin1(l.objeto));
        if (l.complemento)
            digita(d.DBEdit5, QString::fromUtf8(l.complemento));
        if (l.nominal)
            digita(d.DBEdit7, QString::fromUtf8(l.nominal));
        digitaValor(QString::fromLatin1(l.valor));
        modelo[QString::fromLatin1(l.documento)] =
            linha(l, QString::fromUtf8(l.complemento ? l.complemento : ""), guardado(l.valor));
    };

    // Entering: each showing of the form takes movements until one is saved
    // with Ctrl+S or "&Grava", which closes it.
    size_t proximo = 0;
    while (proximo < std::size(lancamentos)) {
        services.modal.onNext([&](QDialog &dialog) {
            while (proximo < std::size(lancamentos)) {
                const Lancamento &l = lancamentos[proximo++];
                SCOPED_TRACE(l.documento);
                preenche(l);
                if (l.salva == Salva::Novo) {
                    botao(dialog, "B_Novo")->click();
                    ASSERT_TRUE(dialog.isVisible());
                    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Insert);
                    EXPECT_EQ(detalhe().DBEdit4->text(), QString());
                    confere(QStringLiteral("novo ") + QString::fromLatin1(l.documento), 1);
                    continue;
                }
                if (l.salva == Salva::CtrlS)
                    ctrlS();
                else
                    botao(dialog, "B_Grava")->click();
                EXPECT_FALSE(dialog.isVisible());
                return;
            }
        });
        botao(tela(), "B_Novo")->click();
        ASSERT_EQ(messages(), QStringList());
        confere(QStringLiteral("lançamento ") + QString::fromLatin1(lancamentos[proximo - 1].documento));
    }

    // The fee was 21,50: a double click on its row, the value retyped.
    services.modal.onNext([&](QDialog &dialog) {
        EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Edit);
        EXPECT_EQ(detalhe().DBEdit2->text(), QStringLiteral("D04"));
        digitaValor(QStringLiteral("21,50"));
        ctrlS();
        EXPECT_FALSE(dialog.isVisible());
    });
    const int mostradas = services.modal.shownCount();
    clicaLinha(QStringLiteral("D04"), true);
    ASSERT_EQ(services.modal.shownCount(), mostradas + 1);
    modelo[QStringLiteral("D04")] = linha(lancamentos[3], QString(), guardado("21,50"));
    confere(QStringLiteral("valor de D04 alterado"));

    // The cheque's complement, through "&Altera" on its row.
    const QString complemento = QStringLiteral("Cheque 000101 - material de escritório");
    services.modal.onNext([&](QDialog &dialog) {
        EXPECT_EQ(detalhe().DBEdit2->text(), QStringLiteral("D02"));
        digita(detalhe().DBEdit5, complemento);
        botao(dialog, "B_Grava")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    clicaLinha(QStringLiteral("D02"));
    botao(tela(), "B_Altera")->click();
    ASSERT_EQ(services.modal.shownCount(), mostradas + 2);
    modelo[QStringLiteral("D02")] = linha(lancamentos[1], complemento, guardado("2345,67"));
    confere(QStringLiteral("complemento de D02 alterado"));

    // The yield goes.
    clicaLinha(QStringLiteral("D08"));
    services.messages.answer(MessageAnswer::Yes);
    botao(tela(), "B_Exclui")->click();
    ASSERT_EQ(messages(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(services.messages.shown()[0].type, MessageType::Confirmation);
    modelo.remove(QStringLiteral("D08"));
    confere(QStringLiteral("D08 excluído"));
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

// A save refused by a check or by the database keeps the form open with
// everything typed and writes nothing; corrected, the same typing saves.
TEST_F(DiaTest, GravacaoRecusadaGuardaODigitadoECorrigidaGrava)
{
    struct Caso {
        Chart chart;
        const char *historico;
        const char *empenho; // typed over the history's ("": erased); nullptr keeps it
        const char *mensagem;
        MessageType tipo;
        bool doBanco; // the database's refusal: its text carries this code
        const char *corrigeEmpenho;
        const char *corrigeObjeto;
        const char *gravado; // history, species, commitment and cost object once saved
    };
    const Caso casos[] = {
        {Chart::Separate, "102", nullptr, "É obrigatório informar um Objeto de Custo!", MessageType::Warning, false,
         nullptr, "20", "102|TED|310102|20"},
        {Chart::Separate, "101", "310105",
         "Este empenho não está permitido para lançamentos no movimento bancário! Verifique no cadastro de Empenho.",
         MessageType::Error, false, "310101", "20", "101|CHE|310101|20"},
        // The online accounting books no movement without its commitment.
        {Chart::Separate, "101", "", "CTB_ONLINE", MessageType::Error, true, "310101", "20", "101|CHE|310101|20"},
        {Chart::Unified, "111", nullptr, "ATENÇÃO: É necessário informar a conta contábil !", MessageType::Error, false,
         "310103", nullptr, "111|DIN|310103|10"},
        {Chart::Unified, "101", "310105",
         "Esta conta contábil não está permitida para lançamentos no movimento bancário! Verifique no cadastro de "
         "Plano de Contas, na aba \"Financeiro\".",
         MessageType::Error, false, "310102", "20", "101|CHE|310102|20"},
    };
    for (const Caso &caso : casos) {
        const QString mensagem = QString::fromUtf8(caso.mensagem);
        SCOPED_TRACE(caso.mensagem);
        services.messages.clear();
        reopen(caso.chart);
        abreDia();
        const QStringList saldo = figures();
        services.modal.onNext([&](QDialog &dialog) {
            TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
            digita(d.DBEdit4, QString::fromLatin1(caso.historico));
            digita(d.DBEdit2, QStringLiteral("R01"));
            if (caso.empenho)
                digita(d.DBEdit3, QString::fromLatin1(caso.empenho));
            digita(d.DBEdit5, QStringLiteral("Segunda tentativa"));
            digita(d.DBEdit8, QStringLiteral("250"));
            const QStringList digitado = textos();
            ctrlS();
            ASSERT_TRUE(dialog.isVisible());
            ASSERT_EQ(services.messages.shown().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
            const platform::ui::ShownMessage &shown = services.messages.shown()[0];
            if (caso.doBanco)
                EXPECT_TRUE(shown.text.contains(mensagem)) << shown.text.toStdString();
            else
                EXPECT_EQ(shown.text, mensagem);
            EXPECT_EQ(shown.type, caso.tipo);
            EXPECT_EQ(textos(), digitado);
            EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Insert);
            EXPECT_EQ(doDia(), QStringList());
            EXPECT_FALSE(db().inTransaction());
            EXPECT_EQ(figures(), saldo);

            if (caso.corrigeEmpenho)
                digita(d.DBEdit3, QString::fromLatin1(caso.corrigeEmpenho));
            if (caso.corrigeObjeto)
                digita(d.DBEdit6, QString::fromLatin1(caso.corrigeObjeto));
            focus(d.DBEdit8);
            ctrlS();
            EXPECT_FALSE(dialog.isVisible());
        });
        botao(tela(), "B_Novo")->click();
        EXPECT_EQ(services.messages.shown().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(doDia(), QStringList{QStringLiteral("R01|") + QString::fromLatin1(caso.gravado)
                                       + QStringLiteral("|Segunda tentativa||250|B|L|1")});
        EXPECT_EQ(figures(), esperado());
        EXPECT_NE(figures(), saldo);
        EXPECT_EQ(services.modal.leftOpen(), 0);
    }
}

// Esc on a changed movement asks; Cancel goes back to the typing, No drops
// it: the row is as it was in the grid, the database and the balances.
TEST_F(DiaTest, AlteracaoDesistidaComEscDeixaOMovimentoComoEra)
{
    showScreen();
    typeAccount(kConta);
    typeDate(QStringLiteral("02/01/2025"));
    const Variant chave = value(QStringLiteral("SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                               "WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :D AND ORIGEM = 'B' "
                                               "AND TRANSFERENCIA IS NULL"),
                                {{QStringLiteral("D"), day(2025, 1, 2)}});
    ASSERT_FALSE(chave.isNull());
    auto gravado = [&] {
        return rows(QStringLiteral("SELECT CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, COMPLEMENTO, VALOR, "
                                   "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, DATA_VENCIMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), chave}});
    };
    selectMovement(chave.toInt64());
    const int linha = tela().DBGrid1->currentIndex().row();
    ASSERT_GE(linha, 0);
    auto naGrade = [&] {
        QAbstractItemModel *model = tela().DBGrid1->model();
        QStringList shown;
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->index(linha, c).data(Qt::DisplayRole).toString();
        return shown;
    };
    const QStringList antes = gravado();
    const QStringList grade = naGrade();
    const QStringList saldo = figures();
    ASSERT_EQ(antes.size(), 1);

    services.messages.answer(MessageAnswer::Cancel);
    services.messages.answer(MessageAnswer::No);
    services.modal.onNext([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit5, QStringLiteral("Nunca gravado"));
        digitaValor(QStringLiteral("999,99"));
        const QStringList digitado = textos();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(textos(), digitado);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    botao(tela(), "B_Altera")->click();
    const QString pergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(messages(), (QStringList{pergunta, pergunta}));
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
    EXPECT_FALSE(tela().Q_Movimento_Bancario.updatesPending());
    EXPECT_EQ(naGrade(), grade);
    EXPECT_EQ(gravado(), antes);
    EXPECT_EQ(figures(), saldo);
}

// However the list comes back to a movement — an insert given up, a save
// the database refused and then given up, the deletion of the row before
// it, a reload on it — "&Altera" and "&Exclui" follow that movement, every
// origin: one of another module survives Ctrl+Del.
TEST_F(DiaTest, ComandosSeguemOMovimentoAoQualAListaVolta)
{
    showScreen();
    typeAccount(kConta);
    typeDate(QStringLiteral("02/01/2025"));
    ASSERT_EQ(messages(), QStringList());
    auto chave = [&](const char *origem) {
        return value(QStringLiteral("SELECT MIN(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                    "WHERE SEQUENCIAL_CONTA_CORRENTE = 2 AND DATA = :D AND ORIGEM = :O "
                                    "AND TRANSFERENCIA IS NULL AND ID_MOVIMENTO_CONTRAPARTIDA IS NULL"),
                     {{QStringLiteral("D"), day(2025, 1, 2)}, {QStringLiteral("O"), QString::fromLatin1(origem)}})
            .toInt64();
    };
    const std::int64_t deOutraOrigem = chave("R");
    const std::int64_t doBanco = chave("B");
    auto atual = [&] {
        return tela().Q_Movimento_Bancario.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value().toInt64();
    };
    auto existe = [&](std::int64_t k) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                     {{QStringLiteral("K"), Variant(k)}})
                   .toInt64()
            == 1;
    };
    auto naGrade = [&] {
        QTest::keyClick(tela().DBGrid1, Qt::Key_Insert);
        reativaTela();
    };
    int novaChave = 900100;
    const QString kPergunta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

    const struct Volta {
        const char *como;
        std::function<void(std::int64_t)> faz;
    } voltas[] = {
        {"novo desistido com Esc",
         [&](std::int64_t k) {
             selectMovement(k);
             services.messages.answer(MessageAnswer::No);
             services.modal.onNext([&](QDialog &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
             naGrade();
             EXPECT_EQ(messages(), QStringList{kPergunta});
             services.messages.clear();
         }},
        {"gravação recusada pelo banco, depois desistida",
         [&](std::int64_t k) {
             selectMovement(k);
             services.messages.answer(MessageAnswer::No);
             services.modal.onNext([&](QDialog &dialog) {
                 TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
                 digita(d.DBEdit4, QStringLiteral("101"));
                 digita(d.DBEdit2, QStringLiteral("V01"));
                 digita(d.DBEdit3, QString());
                 digitaValor(QStringLiteral("250"));
                 ctrlS();
                 ASSERT_TRUE(dialog.isVisible());
                 ASSERT_EQ(services.messages.shown().size(), 1);
                 EXPECT_TRUE(messages()[0].contains(QStringLiteral("CTB_ONLINE"))) << messages()[0].toStdString();
                 services.messages.clear();
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
             naGrade();
             EXPECT_EQ(messages(), QStringList{kPergunta});
             services.messages.clear();
         }},
        {"exclusão do movimento antes dele",
         [&](std::int64_t k) {
             const Variant criado = value(QStringLiteral("SELECT DATA_CRIACAO FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                         "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                                          {{QStringLiteral("K"), Variant(k)}});
             const std::int64_t antes = ++novaChave;
             exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                 "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, "
                                 "ORIGEM, SITUACAO, DATA_CRIACAO) VALUES (:K, 2, :D, 'DIN', 111, 10, 'B', 'L', :C)"),
                  {{QStringLiteral("K"), Variant(antes)},
                   {QStringLiteral("D"), day(2025, 1, 2)},
                   {QStringLiteral("C"), platform::DateTime(criado.toDateTime().days() - 1.0 / 86400)}});
             QTest::keyClick(tela().DBGrid1, Qt::Key_F9);
             selectMovement(antes);
             ASSERT_TRUE(enabled("B_Exclui"));
             services.messages.answer(MessageAnswer::Yes);
             botao(tela(), "B_Exclui")->click();
             EXPECT_FALSE(existe(antes));
             services.messages.clear();
         }},
        {"F9 com ele em primeiro",
         [&](std::int64_t k) {
             exec(QStringLiteral("UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET DATA_CRIACAO = :C "
                                 "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                  {{QStringLiteral("K"), Variant(k)},
                   {QStringLiteral("C"), platform::DateTime(day(2025, 1, 2).days() - (++novaChave - 900000) / 86400.0)}});
             // From a row of the other rule.
             selectMovement(k == doBanco ? deOutraOrigem : doBanco);
             QTest::keyClick(tela().DBGrid1, Qt::Key_F9);
         }},
    };
    for (const char *origem : {"B", "O", "R", "P"}) {
        const std::int64_t k = chave(origem);
        ASSERT_GT(k, 0) << origem;
        const bool exclui = QLatin1String(origem) == QLatin1String("B");
        for (const Volta &volta : voltas) {
            SCOPED_TRACE(std::string(origem) + ", " + volta.como);
            services.messages.clear();
            focus(tela().DBGrid1);
            volta.faz(k);
            QCoreApplication::processEvents();
            EXPECT_EQ(services.modal.leftOpen(), 0);
            EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Browse);
            EXPECT_FALSE(tela().Q_Movimento_Bancario.updatesPending());
            ASSERT_EQ(atual(), k);
            EXPECT_EQ(enabled("B_Exclui"), exclui);
            EXPECT_EQ(enabled("Exclui1"), exclui);
            EXPECT_TRUE(enabled("B_Altera"));
            EXPECT_TRUE(enabled("Altera1"));
            if (!exclui) {
                focus(tela().DBGrid1);
                QTest::keyClick(tela().DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
                EXPECT_EQ(messages(), QStringList());
                EXPECT_TRUE(existe(k));
            }
            EXPECT_EQ(services.messages.pendingAnswers(), 0);
        }
    }

    // The day's one movement deleted: nothing is left to change or delete.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                        "DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, ORIGEM, SITUACAO) "
                        "VALUES (900001, 2, :D, 'DIN', 111, 10, 'B', 'L')"),
         {{QStringLiteral("D"), day(2025, 1, 29)}});
    typeDate(kDia);
    ASSERT_EQ(gridRowCount(), 1);
    ASSERT_TRUE(enabled("B_Exclui"));
    services.messages.answer(MessageAnswer::Yes);
    botao(tela(), "B_Exclui")->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(gridRowCount(), 0);
    for (const char *comando : {"B_Altera", "Altera1", "B_Exclui", "Exclui1"})
        EXPECT_FALSE(enabled(comando)) << comando;
}

// A save that cannot go names the field as the form shows it, never a
// column, and puts the user there; the typing stays and nothing is
// written. An unknown history is taken when its field is left (it empties
// and locks the species) and refused by the save in people's words.
TEST_F(DiaTest, GravacaoRecusadaNomeiaOCampoComoOFormularioOMostra)
{
    struct Caso {
        const char *historico;
        const char *especie; // typed over the history's; nullptr keeps it
        const char *valor;
        const char *mensagem;
        DbEdit *TF_Movimento_Bancario_Detalhe_Novo::*campo;
    };
    const Caso casos[] = {
        {"999", nullptr, "250", "O histórico 999 não existe. Informe um histórico cadastrado (F3 mostra a lista).",
         &TF_Movimento_Bancario_Detalhe_Novo::DBEdit4},
        {"111", "", "250", "O campo Espécie é obrigatório.", &TF_Movimento_Bancario_Detalhe_Novo::DBEdit1},
        {"111", "XYZ", "250", "A espécie XYZ não existe. Informe uma espécie cadastrada (F3 mostra a lista).",
         &TF_Movimento_Bancario_Detalhe_Novo::DBEdit1},
        {"111", nullptr, "", "O campo Valor é obrigatório.", &TF_Movimento_Bancario_Detalhe_Novo::DBEdit8},
    };
    abreDia();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        services.messages.clear();
        services.messages.answer(MessageAnswer::No);
        services.modal.onNext([&](QDialog &dialog) {
            TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
            digita(d.DBEdit4, QString::fromLatin1(caso.historico));
            if (QLatin1String(caso.historico) == QLatin1String("999")) {
                EXPECT_EQ(messages(), QStringList());
                EXPECT_EQ(d.DBEdit1->text(), QString());
                EXPECT_FALSE(d.DBEdit1->isEnabled());
            }
            if (caso.especie)
                digita(d.DBEdit1, QString::fromLatin1(caso.especie));
            digita(d.DBEdit2, QStringLiteral("N01"));
            digita(d.DBEdit8, QString::fromLatin1(caso.valor));
            const QStringList digitado = textos();
            ctrlS();
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(caso.mensagem)});
            EXPECT_EQ(QApplication::focusWidget(), d.*caso.campo);
            EXPECT_EQ(textos(), digitado);
            EXPECT_EQ(tela().Q_Movimento_Bancario.state(), Query::State::Insert);
            EXPECT_FALSE(db().inTransaction());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        botao(tela(), "B_Novo")->click();
        EXPECT_EQ(doDia(), QStringList());
        EXPECT_EQ(services.modal.leftOpen(), 0);
    }

    // A code the field cannot take is refused when it is left, by its caption.
    services.messages.clear();
    services.messages.answer(MessageAnswer::No);
    services.modal.onNext([&](QDialog &) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit4, QStringLiteral("234,56"));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("'234,56' não é um valor válido para o campo Histórico.")});
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    botao(tela(), "B_Novo")->click();
    EXPECT_EQ(doDia(), QStringList());
}

// What no engine keeps as typed is refused in its field, alike on every
// engine: a NUL or half a surrogate pair pasted into the document or the
// complement, a value the day's totals or the balance cannot hold. The
// user stays in the field; a value that fits then saves.
TEST_F(DiaTest, OQueNenhumBancoGuardaERecusadoNoCampo)
{
    abreDia();
    const QString kCaractere = QStringLiteral("tem um caractere que não pode ser gravado");
    const QString kGrande = QStringLiteral("Valor grande demais: com ele, o total do dia ou o saldo da conta passaria de "
                                           "9.999.999.999.999,99. Informe um valor menor.");
    services.modal.onNext([&](QDialog &dialog) {
        TF_Movimento_Bancario_Detalhe_Novo &d = detalhe();
        digita(d.DBEdit4, QStringLiteral("111"));
        const struct {
            DbEdit *edit;
            const char *titulo;
            QString colado;
        } colados[] = {
            {d.DBEdit2, "Documento", QStringLiteral("NF") + QChar(0) + QStringLiteral("12")},
            {d.DBEdit5, "Complemento", QStringLiteral("Recibo ") + QChar(0xD83D) + QStringLiteral(" pago")},
            {d.DBEdit5, "Complemento", QStringLiteral("Fim ") + QChar(0xDE00)},
        };
        for (const auto &c : colados) {
            SCOPED_TRACE(c.colado.toStdString());
            services.messages.clear();
            focus(c.edit);
            c.edit->selectAll();
            QApplication::clipboard()->setText(c.colado);
            QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(c.edit->text(), c.colado) << "the paste must reach the edit whole";
            QTest::keyClick(c.edit, Qt::Key_Tab);
            ASSERT_EQ(messages().size(), 1);
            EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("O campo ") + QString::fromUtf8(c.titulo) + QLatin1Char(' ')
                                                 + kCaractere))
                << messages()[0].toStdString();
            EXPECT_EQ(QApplication::focusWidget(), c.edit);
            // Typed again by hand, it is taken.
            c.edit->selectAll();
            QTest::keyClicks(c.edit, QStringLiteral("NF12"));
            QTest::keyClick(c.edit, Qt::Key_Tab);
            EXPECT_EQ(messages().size(), 1);
        }

        for (const char *valor : {"9999999999999,99", "99999999999999,99"}) {
            SCOPED_TRACE(valor);
            services.messages.clear();
            digita(d.DBEdit8, QString::fromLatin1(valor));
            EXPECT_EQ(messages(), QStringList{kGrande});
            EXPECT_EQ(QApplication::focusWidget(), d.DBEdit8);
            ctrlS();
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(doDia(), QStringList());
        }
        services.messages.clear();
        digitaValor(QStringLiteral("1000000000,00"));
        ctrlS();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(messages(), QStringList());
    });
    botao(tela(), "B_Novo")->click();
    EXPECT_EQ(doDia(), QStringList{QStringLiteral("NF12|111|DIN|||NF12||1000000000|B|L|1")});
    EXPECT_EQ(figures(), esperado());
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

} // namespace
