// Matching statement lines to movements, in memory: one candidate, several,
// none, sums chosen by the user, date windows and document numbers, as one
// table of cases; then the user's choices and their refusals.

#include "module/conciliacao/U_Conciliacao_Casamento.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>

using namespace orbek::conciliacao;

namespace {

// Builds statement lines and movements as day offsets from one base day, hands both lists to a
// Conciliacao, runs casar() and reads back each line's state, chosen keys and candidates by index.
// The table test gives every case a fresh object. The test of the user's choices drives a single
// object through refusals, an accepted pick, a release and a creation, so its steps depend on
// their order. The last test uses a long list of equal amounts to pin the date window on both
// sides.
const QDate kDia(2025, 1, 15);

// The bank id is made from the offset and the cents, so linha(0, 5000) gives "L0-5000". Two lines
// of the same day and amount therefore share an id, and the cases with such twins expect them to
// be matched as separate lines.
LinhaExtrato linha(int dias, std::int64_t cents, Direcao d = Direcao::Debito, const char *doc = "")
{
    LinhaExtrato l;
    l.data = kDia.addDays(dias);
    l.valorCentavos = cents;
    l.direcao = d;
    l.documento = QString::fromLatin1(doc);
    l.idBanco = QStringLiteral("L%1-%2").arg(dias).arg(cents);
    return l;
}

// The due date is a day offset like the movement's own date, and 999 means that none is set, which
// leaves 0 and negative offsets free for real due dates. For example, offsets -20 and -2 give a
// movement of 26 December 2024 due on 13 January 2025.
Movimento mov(std::int64_t chave, int dias, std::int64_t cents, Direcao d = Direcao::Debito, const char *doc = "",
              int vencimento = 999, bool cheque = false)
{
    Movimento m;
    m.chave = chave;
    m.data = kDia.addDays(dias);
    if (vencimento != 999)
        m.vencimento = kDia.addDays(vencimento);
    m.valorCentavos = cents;
    m.direcao = d;
    m.documento = QString::fromLatin1(doc);
    m.cheque = cheque;
    return m;
}

// The expectations are indexed by line, in the order of linhas. A suggested line also carries a
// chosen movement, the first of its candidates; candidatos may stay empty when a case has nothing
// to say about their order.
struct Caso {
    const char *nome;
    std::vector<LinhaExtrato> linhas;
    std::vector<Movimento> movimentos;
    // Per line: the state and the movements chosen.
    std::vector<std::pair<Estado, std::vector<std::int64_t>>> esperado;
    std::vector<std::vector<std::int64_t>> candidatos = {};
};

TEST(Casamento, EachLineFindsWhatTheTableSays)
{
    // Unless a case says otherwise, a movement fits from its date to three days later. A due date
    // moves that end: due at -2, the line at 0 is two days late and still fits, while a cheque due
    // at -1 does not. Document numbers agree despite leading zeros and letters, so "000123" picks
    // "CH 123" over a movement with a nearer date. A differing number lowers even a lone candidate
    // to a suggestion.
    const Caso casos[] = {
        {"one candidate: automatic", {linha(0, 10000)}, {mov(1, -1, 10000)}, {{Estado::Automatica, {1}}}},
        {"amount differs by a cent: none", {linha(0, 10000)}, {mov(1, 0, 10001)}, {{Estado::SemCorrespondencia, {}}}},
        {"other direction: none",
         {linha(0, 10000, Direcao::Credito)},
         {mov(1, 0, 10000, Direcao::Debito)},
         {{Estado::SemCorrespondencia, {}}}},
        {"several: nearest date offered first",
         {linha(0, 5000)},
         {mov(1, -3, 5000), mov(2, -1, 5000), mov(3, -2, 5000)},
         {{Estado::Sugerida, {2}}},
         {{2, 3, 1}}},
        {"document agrees: decides among several",
         {linha(0, 5000, Direcao::Debito, "000123")},
         {mov(1, 0, 5000, Direcao::Debito, "122"), mov(2, -2, 5000, Direcao::Debito, "CH 123"),
          mov(3, -1, 5000)},
         {{Estado::Automatica, {2}}}},
        {"single candidate with another cheque number: only suggested",
         {linha(0, 5000, Direcao::Debito, "555")},
         {mov(1, 0, 5000, Direcao::Debito, "556")},
         {{Estado::Sugerida, {1}}}},
        {"movement dated after the line: outside the window",
         {linha(0, 5000)},
         {mov(1, 1, 5000)},
         {{Estado::SemCorrespondencia, {}}}},
        {"tolerance: three days after the date is in, four is out",
         {linha(0, 5000), linha(0, 7000)},
         {mov(1, -3, 5000), mov(2, -4, 7000)},
         {{Estado::Automatica, {1}}, {Estado::SemCorrespondencia, {}}}},
        {"due date extends the window",
         {linha(0, 5000)},
         {mov(1, -20, 5000, Direcao::Debito, "", -2)},
         {{Estado::Automatica, {1}}}},
        {"cheque: up to its due date, no tolerance after it",
         {linha(0, 5000), linha(0, 6000)},
         {mov(1, -20, 5000, Direcao::Debito, "", 0, true), mov(2, -20, 6000, Direcao::Debito, "", -1, true)},
         {{Estado::Automatica, {1}}, {Estado::SemCorrespondencia, {}}}},
        {"two lines, two equal movements: each movement once",
         {linha(0, 5000), linha(1, 5000)},
         {mov(1, 0, 5000), mov(2, 1, 5000)},
         // Line 2 alone has both (line 1 only movement 1): line 1 takes 1, line 2 is left with 2.
         {{Estado::Automatica, {1}}, {Estado::Automatica, {2}}}},
        {"a movement taken by another line leaves none",
         {linha(0, 5000), linha(0, 5000)},
         {mov(1, 0, 5000)},
         {{Estado::Automatica, {1}}, {Estado::SemCorrespondencia, {}}},
         {{1}, {1}}},
        {"reconciled by the book: only a line of that day",
         {linha(0, 5000), linha(1, 6000)},
         [] {
             // Both movements are five days old, outside the ordinary three-day window, so the
             // first match can come only from conciliadoEm. The second line falls one day after
             // that date and gets nothing.
             Movimento a = mov(1, -5, 5000), b = mov(2, -5, 6000);
             a.conciliadoEm = kDia;
             b.conciliadoEm = kDia;
             return std::vector<Movimento>{a, b};
         }(),
         {{Estado::Automatica, {1}}, {Estado::SemCorrespondencia, {}}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Conciliacao conc(c.linhas, c.movimentos);
        conc.casar();
        // The loop runs over the expectations, not the lines, so a line added to a case needs its
        // own entry here to be compared.
        for (size_t i = 0; i < c.esperado.size(); ++i) {
            EXPECT_EQ(conc.casamento(i).estado, c.esperado[i].first) << "line " << i + 1;
            EXPECT_EQ(conc.casamento(i).movimentos, c.esperado[i].second) << "line " << i + 1;
            // Candidates outlive the assignment: when two lines want movement 1, the second ends
            // without a match but still lists it.
            if (i < c.candidatos.size()) {
                EXPECT_EQ(conc.casamento(i).candidatos, c.candidatos[i]) << "line " << i + 1;
            }
        }
    }
}

TEST(Casamento, TheUserPicksMovementsWhoseSumEqualsTheLine)
{
    // A deposit of three cheques the bank reports as one line.
    Conciliacao conc({linha(0, 30000, Direcao::Credito), linha(0, 999, Direcao::Credito)},
                     {mov(1, -1, 10000, Direcao::Credito), mov(2, -1, 15000, Direcao::Credito),
                      mov(3, 0, 5000, Direcao::Credito), mov(4, 0, 999, Direcao::Credito),
                      mov(5, 0, 30000, Direcao::Debito)});
    conc.casar();
    ASSERT_EQ(conc.casamento(0).estado, Estado::SemCorrespondencia);
    ASSERT_EQ(conc.casamento(1).estado, Estado::Automatica);

    // Several rows also have a wrong sum, which fixes the order of the checks. Keys 1, 2 and 4 add
    // up to 259,99 and keys 1, 1 and 2 to 350,00, yet the message speaks of the held or repeated
    // movement, so the sum is judged after those.
    const struct {
        const char *nome;
        std::vector<std::int64_t> chaves;
        const char *mensagem;
    } recusas[] = {
        {"nothing", {}, "Escolha ao menos um movimento."},
        {"sum short", {1, 2}, "A soma dos movimentos escolhidos (250,00) difere do valor da linha (300,00)."},
        {"the other direction", {5}, "O movimento 5 é um débito e a linha do extrato é um crédito."},
        {"held by another line", {1, 2, 4}, "O movimento 4 já está na linha 2 do extrato."},
        {"twice", {1, 1, 2}, "O movimento 1 foi escolhido duas vezes."},
        {"not open", {1, 2, 99}, "O movimento 99 não está entre os movimentos em aberto da conta."},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            conc.escolher(0, r.chaves);
            ADD_FAILURE() << "accepted";
        } catch (const platform::Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.mensagem));
        }
        // A refusal must leave the line as it was, so escolher has to finish its checks before it
        // stores anything. The next row also starts from this untouched state.
        EXPECT_EQ(conc.casamento(0).estado, Estado::SemCorrespondencia);
        EXPECT_TRUE(conc.casamento(0).movimentos.empty());
    }

    conc.escolher(0, {1, 2, 3});
    EXPECT_EQ(conc.casamento(0).estado, Estado::Manual);
    EXPECT_EQ(conc.casamento(0).movimentos, (std::vector<std::int64_t>{1, 2, 3}));
    // The index returned here counts from zero and -1 means that no line holds the movement,
    // whereas the messages to the user count lines from one.
    EXPECT_EQ(conc.linhaDoMovimento(2), 0);
    // Taken back: the movements are free for another line.
    conc.liberar(0);
    EXPECT_EQ(conc.linhaDoMovimento(2), -1);
    EXPECT_EQ(conc.casamento(0).estado, Estado::SemCorrespondencia);
    // A bank fee nobody booked: created from the line.
    conc.criarMovimento(0, 77);
    // Key 77 is not among the movements given to the constructor. escolher refuses such a key, but
    // here it is accepted and the flag tells the two kinds of manual match apart.
    EXPECT_TRUE(conc.casamento(0).criarMovimento);
    EXPECT_EQ(conc.casamento(0).movimentos, std::vector<std::int64_t>{77});
    EXPECT_EQ(conc.casamento(0).estado, Estado::Manual);
}

TEST(Casamento, LinesOfAnotherAmountNeverLookAtTheMovementsOfThisOne)
{
    // Many movements of one amount on many days: a line of another amount
    // finds nothing, a line of that amount finds only those of its window.
    std::vector<Movimento> movs;
    // Key i + 1 lies i days before the base day, so a key can be read back as a date: 10001 is day
    // -10000.
    for (int i = 0; i < 20000; ++i)
        movs.push_back(mov(i + 1, -i, 12345));
    Conciliacao conc({linha(0, 12346), linha(-10000, 12345)}, movs);
    conc.casar();
    EXPECT_EQ(conc.casamento(0).estado, Estado::SemCorrespondencia);
    EXPECT_TRUE(conc.casamento(0).candidatos.empty());
    // Four movements share the amount and no document decides between them, so the line is only
    // suggested. Key 10000, one day after the line, stays out, and so does 10005, four days before
    // it.
    EXPECT_EQ(conc.casamento(1).estado, Estado::Sugerida);
    // Days -10000 to -10003: the line's day and the three before it.
    EXPECT_EQ(conc.casamento(1).candidatos, (std::vector<std::int64_t>{10001, 10002, 10003, 10004}));
}

} // namespace
