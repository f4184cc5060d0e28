// The engine failing at every call of a save, a change, a deletion and a
// transfer (in one currency and between currencies) made through the real
// screen, with each result code a disk, a lock or memory can give. After
// each failure: the database holds the whole change or none of it, the
// daily totals equal the movements, the user was told the truth
// (saved or not saved; a refresh that failed after the commit is no failed
// save), the figures are still shown, and saving again saves exactly once.
//
// CI runs every call position with one code each, the codes taking turns;
// ORBEK_SWEEP=full runs every position with every code (scripts/fault-sweep).

#include "tests/module/movement/movementsite.h"

#include "erp/db/sqlite_file.h"
#include "module/framework/NumEdit.h"
#include "module/lookup/C_PesquisaGlobal.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "module/movement/U_Movimento_Bancario_Detalhe_Novo.h"
#include "module/movement/U_Transferencia_Manual.h"
#include "platform/db/sqlite/engine.h"
#include "tests/erp/db/erp_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

using namespace orbek;

using namespace movementtest;
using platform::Variant;
using platform::db::Query;
using platform::db::sqlite::EngineCall;
using platform::ui::MessageAnswer;
using platform::ui::MessageType;
namespace engine = platform::db::sqlite::engine;

namespace {

const QString kConta = QStringLiteral("45678"); // account 2, no movement on the day
const QString kDia = QStringLiteral("29/01/2025");
const int kCodes[] = {SQLITE_BUSY, SQLITE_IOERR, SQLITE_NOMEM, SQLITE_CONSTRAINT, SQLITE_FULL};

struct Tally {
    int runs = 0, injected = 0, violations = 0;
};

class FaultSweep : public ScreenTest {
protected:
    static bool full() { return qEnvironmentVariable("ORBEK_SWEEP") == QLatin1String("full"); }

    QString path() const { return dir->filePath(QStringLiteral("demo.db")); }

    void openDay()
    {
        showScreen();
        typeAccount(kConta);
        typeDate(kDia);
        ASSERT_EQ(messages(), QStringList());
    }

    // What the database holds, read beside the module's connection.
    QStringList stored(const char *sql, const QString &bound = QString())
    {
        erp::db::SqliteFile file(path(), false);
        erp::db::SqliteStatement st(file.handle(), sql);
        if (!bound.isNull())
            st.bind(1, bound);
        QStringList out;
        while (st.step())
            out << st.text(0);
        return out;
    }

    // The checks every run ends with; each broken one counts as a violation.
    void check(bool ok, Tally &tally, const std::string &what)
    {
        EXPECT_TRUE(ok) << what;
        if (!ok)
            ++tally.violations;
    }

    void checkCommon(Tally &tally, const std::string &where)
    {
        check(erp::db::testing::storedLedger(path()) == erp::db::testing::expectedLedger(
                  erp::db::testing::movementRows(path())),
              tally, where + ": daily totals differ from the movements");
        check(!db().inTransaction(), tally, where + ": a transaction was left open");
        const QStringList shown = figures();
        check(!shown.contains(QString()), tally, where + ": figures blanked: " + shown.join(u'|').toStdString());
    }

    // Unless the user was told they could not be refreshed, the figures
    // shown are those the database gives now (F9 reads them again).
    void checkFigures(const QList<platform::ui::ShownMessage> &told, Tally &tally, const std::string &where)
    {
        for (const auto &m : told) {
            if (m.text.contains(QStringLiteral("F9")))
                return;
        }
        const QStringList shown = figures();
        button(&tela(), "b_executa")->click();
        check(figures() == shown, tally, where + ": stale figures " + shown.join(u'|').toStdString() + " instead of "
                                             + figures().join(u'|').toStdString());
    }

    // Told the truth: a committed change shows no error (at most the warning
    // that the figures could not be refreshed); one that was not made shows
    // an error.
    void checkTold(bool done, const QList<platform::ui::ShownMessage> &shown, Tally &tally, const std::string &where)
    {
        bool error = false, refreshWarning = false;
        QStringList texts;
        for (const auto &m : shown) {
            error |= m.type == MessageType::Error;
            refreshWarning |= m.type == MessageType::Warning && m.text.contains(QStringLiteral("F9"));
            texts << m.text;
        }
        if (done)
            check(!error, tally, where + ": done, yet reported as failed: " + texts.join(u'|').toStdString());
        else
            check(error && !refreshWarning, tally, where + ": not done, yet not reported as failed: "
                                                       + texts.join(u'|').toStdString());
    }

    // Runs `action` with the nth engine call from now failing with `code`
    // (none with SQLITE_OK); whether the fault happened.
    template <class Action>
    bool withFault(quint64 nth, int code, Action &&action)
    {
        if (code == SQLITE_OK) {
            action();
            return false;
        }
        engine::FaultPlan plan({.call = std::nullopt, .nth = nth, .code = code});
        action();
        return plan.fired() > 0;
    }

    QToolButton *button(QWidget *window, const char *name)
    {
        return window->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    // The positions and codes of a sweep over `calls` calls.
    static std::vector<std::pair<quint64, int>> plan(quint64 calls)
    {
        std::vector<std::pair<quint64, int>> out;
        for (quint64 k = 1; k <= calls; ++k) {
            if (full()) {
                for (int code : kCodes)
                    out.emplace_back(k, code);
            } else {
                out.emplace_back(k, kCodes[k % std::size(kCodes)]);
            }
        }
        return out;
    }

    void report(const char *operation, quint64 calls, const Tally &t)
    {
        std::printf("[sweep] %s: %llu calls, %d runs, %d faults injected, %d violations\n", operation,
                    static_cast<unsigned long long>(calls), t.runs, t.injected, t.violations);
        std::fflush(stdout);
        EXPECT_EQ(t.violations, 0);
    }

    struct Outcome {
        bool fired = false;
        bool committedFirst = false; // the first attempt, with the fault, reached the database
        bool doneFirst = false;  // the first attempt finished (form closed, or row gone)
        bool doneRetry = false;  // the second attempt finished
        quint64 calls = 0;       // engine calls of the first attempt
        QList<platform::ui::ShownMessage> told; // after the first attempt
    };

    // The detail form shown by `open` (the screen's "&Novo" or "&Altera"):
    // `fill` sets the fields, "&Grava" is pressed with the fault armed, and
    // once more without it if the form is still up.
    template <class Fill>
    Outcome edit(const char *openButton, Fill &&fill, quint64 nth, int code, const std::function<bool()> &committed)
    {
        Outcome out;
        services.messages.clear();
        services.modal.onNext([&](QDialog &dialog) {
            Query &q = tela().Q_Movimento_Bancario;
            fill(q);
            QToolButton *grava = button(&dialog, "B_Grava");
            const quint64 before = engine::totalCalls();
            out.fired = withFault(nth, code, [&] { grava->click(); });
            out.calls = engine::totalCalls() - before;
            out.told = services.messages.shown();
            out.doneFirst = !dialog.isVisible();
            out.committedFirst = committed();
            if (dialog.isVisible()) {
                grava->click();
                out.doneRetry = !dialog.isVisible();
            }
            if (dialog.isVisible()) {
                q.cancel();
                dialog.close();
            }
        });
        button(&tela(), openButton)->click();
        return out;
    }

    Outcome exclui(std::int64_t key, quint64 nth, int code)
    {
        Outcome out;
        services.messages.clear();
        selectMovement(key);
        services.messages.answer(MessageAnswer::Yes);
        const quint64 before = engine::totalCalls();
        out.fired = withFault(nth, code, [&] { button(&tela(), "B_Exclui")->click(); });
        out.calls = engine::totalCalls() - before;
        out.told = services.messages.shown();
        out.doneFirst = stored("SELECT 1 FROM ORBEK_FIN__MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1",
                               QString::number(key))
                            .isEmpty();
        out.committedFirst = out.doneFirst;
        if (!out.doneFirst) {
            selectMovement(key);
            services.messages.answer(MessageAnswer::Yes);
            button(&tela(), "B_Exclui")->click();
            out.doneRetry = stored("SELECT 1 FROM ORBEK_FIN__MOVIMENTO_BANCARIO WHERE "
                                   "SEQUENCIAL_MOVIMENTO_BANCARIO = ?1",
                                   QString::number(key))
                                .isEmpty();
        }
        return out;
    }

    // Ordinary movements of the day, for the deletions, written as another
    // user would have.
    std::vector<std::int64_t> seedMovements(int count)
    {
        std::vector<std::int64_t> keys;
        for (int i = 0; i < count; ++i) {
            const std::int64_t key = 900000 + i;
            exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, VALOR, "
                                "DOCUMENTO, ORIGEM, SITUACAO) VALUES (:K, 2, :D, 'DIN', 111, :V, :DOC, 'B', 'L')"),
                 {{QStringLiteral("K"), double(key)}, {QStringLiteral("D"), day(2025, 1, 29)},
                  {QStringLiteral("V"), 10.0 + i}, {QStringLiteral("DOC"), QStringLiteral("X-%1").arg(i)}});
            keys.push_back(key);
        }
        return keys;
    }

    // Replaces the edit's text as typed and leaves it with Tab.
    void type(QLineEdit *edit, const QString &text, bool leave = true)
    {
        focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        if (leave)
            QTest::keyClick(edit, Qt::Key_Tab);
    }

    // The transfer dialog from the screen's "&Transferência": `fill` types
    // into it, "&OK" is answered Yes with the nth engine call from then on
    // failing (the screen's refresh after the dialog included), and pressed
    // once more without the fault while the dialog stays up.
    Outcome transfere(const std::function<void(TF_Transferencia_Manual &)> &fill, quint64 nth, int code,
                      const std::function<bool()> &committed)
    {
        Outcome out;
        services.messages.clear();
        std::optional<engine::FaultPlan> fault;
        quint64 before = 0;
        qsizetype toldFirst = 0;
        services.modal.onNext([&](QDialog &dialog) {
            auto &t = static_cast<TF_Transferencia_Manual &>(dialog);
            fill(t);
            QToolButton *ok = button(&t, "B_OK");
            services.messages.answer(MessageAnswer::Yes);
            before = engine::totalCalls();
            if (code != SQLITE_OK)
                fault.emplace(engine::Fault{.call = std::nullopt, .nth = nth, .code = code});
            ok->click();
            toldFirst = services.messages.shown().size();
            out.doneFirst = !t.isVisible();
            out.committedFirst = committed();
            if (t.isVisible()) {
                if (services.messages.pendingAnswers() == 0)
                    services.messages.answer(MessageAnswer::Yes);
                ok->click();
                out.doneRetry = !t.isVisible();
            }
            if (t.isVisible())
                button(&t, "B_Cancela")->click();
        });
        button(&tela(), "b_transferencia")->click();
        out.calls = engine::totalCalls() - before;
        out.fired = fault && fault->fired() > 0;
        fault.reset();
        // What the first attempt told, the screen's refresh included when
        // the dialog closed on it.
        out.told = out.doneFirst ? services.messages.shown() : services.messages.shown().mid(0, toldFirst);
        while (services.messages.pendingAnswers() > 0) // an answer no question took
            services.messages.show(MessageType::Confirmation, QString(), platform::ui::MessageButtons::YesNo);
        return out;
    }

    // The legs of the transfers with that document: account, value, rate.
    QStringList legs(const QString &documento)
    {
        return stored("SELECT SEQUENCIAL_CONTA_CORRENTE || '|' || printf('%.2f', VALOR) || '|' || TC_VALOR FROM "
                      "ORBEK_FIN__MOVIMENTO_BANCARIO WHERE DOCUMENTO = ?1 AND TRANSFERENCIA = 1 "
                      "ORDER BY SEQUENCIAL_MOVIMENTO_BANCARIO",
                      documento);
    }

    // The day's dollar quotation as stored.
    QStringList dolar()
    {
        return stored("SELECT VALOR FROM ORBEK_FIN__MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = ?1",
                      QString::number(day(2025, 1, 29).days()));
    }

    // A transfer from the day's account to that account of that company,
    // at a typed rate when `comCambio`, with each engine call failing.
    void sweepTransfer(const char *what, const char *empresa, const char *conta, bool comCambio);

    void fillNew(Query &q, const QString &documento)
    {
        // A cash supply: no commitment, nothing for the online accounting.
        q.fieldByName(QStringLiteral("CODIGO_HISTORICO")).setValue(111);
        q.fieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO")).setValue(QStringLiteral("DIN"));
        q.fieldByName(QStringLiteral("DOCUMENTO")).setValue(documento);
        q.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QStringLiteral("varredura"));
        q.fieldByName(QStringLiteral("VALOR")).setValue(12.34);
    }
};

TEST_F(FaultSweep, NewMovementEveryCallFailingLosesNothingAndTellsTheTruth)
{
    openDay();
    const auto landed = [&](const QString &documento) {
        return stored("SELECT DOCUMENTO || '|' || COMPLEMENTO || '|' || printf('%.2f', VALOR) FROM "
                      "ORBEK_FIN__MOVIMENTO_BANCARIO WHERE DOCUMENTO = ?1",
                      documento);
    };
    const auto novo = [&](const QString &documento, quint64 nth, int code) {
        return edit("B_Novo", [&](Query &q) { fillNew(q, documento); }, nth, code,
                    [&] { return !landed(documento).isEmpty(); });
    };
    const Outcome dry = novo(QStringLiteral("D-0"), 0, SQLITE_OK);
    ASSERT_TRUE(dry.doneFirst) << messages().join(u'|').toStdString();
    ASSERT_GT(dry.calls, 10u);
    Tally tally;
    int n = 0;
    for (const auto &[k, code] : plan(dry.calls)) {
        const QString documento = QStringLiteral("D-%1").arg(++n);
        const std::string where = "new, call " + std::to_string(k) + ", code " + std::to_string(code);
        const Outcome out = novo(documento, k, code);
        ++tally.runs;
        tally.injected += out.fired;
        checkTold(out.committedFirst, out.told, tally, where);
        check(out.doneFirst == out.committedFirst, tally, where + ": the form does not show what happened");
        // All of it, once, on the first press or the second.
        const QStringList rows = landed(documento);
        check(rows == QStringList{documento + QStringLiteral("|varredura|12.34")}, tally,
              where + ": landed " + rows.join(u',').toStdString());
        check(out.doneFirst || out.doneRetry, tally, where + ": saving again did not save");
        checkCommon(tally, where);
        checkFigures(out.told, tally, where);
    }
    report("new", dry.calls, tally);
}

TEST_F(FaultSweep, ChangeEveryCallFailingLosesNothingAndTellsTheTruth)
{
    openDay();
    const std::int64_t key = seedMovements(1).front();
    pressKey(tela().Edit2, Qt::Key_F9);
    const auto landed = [&] {
        return stored("SELECT printf('%.2f', VALOR) || '|' || COMPLEMENTO FROM ORBEK_FIN__MOVIMENTO_BANCARIO "
                      "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = ?1",
                      QString::number(key));
    };
    const auto shown = [](double v) { return QStringList{QStringLiteral("%1|valor %2").arg(v, 0, 'f', 2).arg(v)}; };
    const auto change = [&](double valor, quint64 nth, int code) {
        selectMovement(key);
        return edit("B_Altera", [&](Query &q) {
            q.fieldByName(QStringLiteral("VALOR")).setValue(valor);
            q.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QStringLiteral("valor %1").arg(valor));
        }, nth, code, [&] { return landed() == shown(valor); });
    };
    const Outcome dry = change(20, 0, SQLITE_OK);
    ASSERT_TRUE(dry.doneFirst) << messages().join(u'|').toStdString();
    Tally tally;
    double valor = 20;
    for (const auto &[k, code] : plan(dry.calls)) {
        const std::string where = "change, call " + std::to_string(k) + ", code " + std::to_string(code);
        const double before = valor;
        valor += 1;
        const Outcome out = change(valor, k, code);
        ++tally.runs;
        tally.injected += out.fired;
        checkTold(out.committedFirst, out.told, tally, where);
        check(out.doneFirst == out.committedFirst, tally, where + ": the form does not show what happened");
        const QStringList rows = landed();
        check(rows == shown(valor) || (!out.doneFirst && !out.doneRetry && rows == shown(before)), tally,
              where + ": landed " + rows.join(u',').toStdString());
        check(out.doneFirst || out.doneRetry, tally, where + ": saving again did not save");
        if (rows != shown(valor))
            valor = before;
        checkCommon(tally, where);
        checkFigures(out.told, tally, where);
    }
    report("change", dry.calls, tally);
}

TEST_F(FaultSweep, DeletionEveryCallFailingLosesNothingAndTellsTheTruth)
{
    openDay();
    // Enough rows for the dry run and one deletion per position and code.
    std::vector<std::int64_t> keys = seedMovements(full() ? 1200 : 300);
    pressKey(tela().Edit2, Qt::Key_F9);
    const Outcome dry = exclui(keys.back(), 0, SQLITE_OK);
    keys.pop_back();
    ASSERT_TRUE(dry.doneFirst) << messages().join(u'|').toStdString();
    Tally tally;
    const auto positions = plan(dry.calls);
    ASSERT_LE(positions.size(), keys.size());
    for (const auto &[k, code] : positions) {
        const std::string where = "delete, call " + std::to_string(k) + ", code " + std::to_string(code);
        const std::int64_t key = keys.back();
        keys.pop_back();
        const Outcome out = exclui(key, k, code);
        ++tally.runs;
        tally.injected += out.fired;
        checkTold(out.doneFirst, out.told, tally, where);
        check(out.doneFirst || out.doneRetry, tally, where + ": deleting again did not delete");
        checkCommon(tally, where);
        checkFigures(out.told, tally, where);
    }
    report("delete", dry.calls, tally);
}

// Two clerks on one movement: the second one's save, made on the row as it
// read it, does not overwrite what the first saved meanwhile, nor report a
// movement deleted meanwhile as saved. The clerk is told which, and the list
// shows the movement as it now is.
TEST_F(FaultSweep, ASecondClerkNeverOverwritesTheFirstsChange)
{
    const struct {
        const char *what;
        const char *other; // the first clerk's statement, on another connection
        QString told;
        QStringList after;
    } cases[] = {
        {"changed", "UPDATE ORBEK_FIN.MOVIMENTO_BANCARIO SET VALOR = 77, COMPLEMENTO = 'primeiro' "
                    "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 900000",
         QStringLiteral("Este movimento foi alterado por outro usuário depois que você o abriu. Ele foi lido de novo; "
                        "faça a sua alteração outra vez."),
         {QStringLiteral("77.00|primeiro")}},
        {"deleted", "DELETE FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 900000",
         QStringLiteral("Este movimento foi excluído por outro usuário depois que você o abriu."), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        open(erp::db::Chart::Separate);
        openDay();
        const std::int64_t key = seedMovements(1).front();
        pressKey(tela().Edit2, Qt::Key_F9);
        selectMovement(key);
        const QStringList saldo = figures();
        services.messages.clear();
        bool closed = false;
        services.modal.onNext([&](QDialog &dialog) {
            Query &q = tela().Q_Movimento_Bancario;
            q.fieldByName(QStringLiteral("VALOR")).setValue(55.0);
            q.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(QStringLiteral("segundo"));
            erp::db::testing::ErpConnection(path()).exec(QString::fromLatin1(c.other));
            button(&dialog, "B_Grava")->click();
            closed = !dialog.isVisible();
        });
        button(&tela(), "B_Altera")->click();
        EXPECT_TRUE(closed);
        EXPECT_EQ(messages(), QStringList{c.told});
        EXPECT_EQ(stored("SELECT printf('%.2f', VALOR) || '|' || COMPLEMENTO FROM ORBEK_FIN__MOVIMENTO_BANCARIO "
                         "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 900000"),
                  c.after);
        // The list and the figures show the movement as the first clerk left it.
        const Query &q = tela().Q_Movimento_Bancario;
        EXPECT_EQ(q.state(), Query::State::Browse);
        EXPECT_EQ(gridColumn(QStringLiteral("Documento")).contains(QStringLiteral("X-0")), !c.after.isEmpty());
        if (!c.after.isEmpty()) {
            EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).value(), Variant(key));
            EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).value(), Variant(77.0));
        }
        EXPECT_NE(figures(), saldo);
        EXPECT_FALSE(db().inTransaction());
    }
}

// A transfer to another company's account in reais and one to the dollar
// account at a typed rate: both legs (and the typed quotation) land or
// neither does, the dialog stays up with the typing when nothing landed, a
// refresh that failed after the commit says so instead of inviting a
// second transfer, and confirming again books exactly once.
void FaultSweep::sweepTransfer(const char *what, const char *empresa, const char *conta, bool comCambio)
{
    openDay();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    const auto fim = qScopeGuard([] {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
    });
    const struct {
        const char *what;
        const char *empresa, *conta;
        bool cambio;
    } caso{what, empresa, conta, comCambio};
    int n = 0;
    const auto taxa = [&](int i) { return 5.0 + i / 100.0; };
    const auto transferencia = [&](quint64 nth, int code) {
        const QString documento = QStringLiteral("%1-%2").arg(QLatin1Char(caso.cambio ? 'C' : 'T')).arg(n);
        const double cambio = taxa(n);
        return transfere([&](TF_Transferencia_Manual &t) {
            type(t.edEmpresa, QString::fromLatin1(caso.empresa));
            type(t.edConta, QString::fromLatin1(caso.conta));
            if (caso.cambio)
                type(t.edtCambio, QString::number(cambio, 'f', 2).replace(u'.', u','));
            type(t.edHistorico, QStringLiteral("201"));
            type(t.edDocumento, documento);
            type(t.edValor, QStringLiteral("100"), false);
        }, nth, code, [&] { return !legs(documento).isEmpty(); });
    };
    // What one transfer books, legs in order of their keys.
    const auto booked = [&](int i) {
        const double cambio = caso.cambio ? taxa(i) : 1.0;
        const QString credito =
            caso.cambio ? QStringLiteral("%1").arg(100 / cambio, 0, 'f', 2) : QStringLiteral("100.00");
        return QStringList{QStringLiteral("2|100.00|1"),
                           QStringLiteral("%1|%2|%3").arg(caso.cambio ? 7 : 5).arg(credito).arg(cambio, 0, 'g', 15)};
    };
    const Outcome dry = transferencia(0, SQLITE_OK);
    ASSERT_TRUE(dry.doneFirst) << caso.what << ": " << messages().join(u'|').toStdString();
    const auto documento = [&](int i) {
        return QStringLiteral("%1-%2").arg(QLatin1Char(caso.cambio ? 'C' : 'T')).arg(i);
    };
    ASSERT_EQ(legs(documento(0)), booked(0)) << caso.what;
    ASSERT_GT(dry.calls, 10u);
    Tally tally;
    QStringList quotation = dolar();
    for (const auto &[k, code] : plan(dry.calls)) {
        ++n;
        const std::string where =
            std::string(caso.what) + ", call " + std::to_string(k) + ", code " + std::to_string(code);
        const Outcome out = transferencia(k, code);
        ++tally.runs;
        tally.injected += out.fired;
        checkTold(out.committedFirst, out.told, tally, where);
        check(out.doneFirst == out.committedFirst, tally, where + ": the dialog does not show what happened");
        const QStringList rows = legs(documento(n));
        check(rows == booked(n), tally, where + ": landed " + rows.join(u',').toStdString());
        check(out.doneFirst || out.doneRetry, tally, where + ": confirming again did not book");
        if (caso.cambio) {
            // The rate typed became the day's quotation with the booking.
            const QStringList now = dolar();
            check(now == QStringList{QString::number(taxa(n), 'g', 15)}, tally,
                  where + ": quotation " + now.join(u',').toStdString());
            quotation = now;
        } else {
            check(dolar() == quotation, tally, where + ": the dollar quotation changed");
        }
        checkCommon(tally, where);
        checkFigures(out.told, tally, where);
    }
    report(caso.what, dry.calls, tally);
}

TEST_F(FaultSweep, TransferEveryCallFailingLosesNothingAndTellsTheTruth)
{
    sweepTransfer("transfer", "2", "130045", false);
}

TEST_F(FaultSweep, TransferBetweenCurrenciesEveryCallFailingLosesNothingAndTellsTheTruth)
{
    sweepTransfer("transfer between currencies", "3", "5500123", true);
}

// The dollar account typed with the engine failing at each call of leaving
// the account edit: the index row shows the dollar and its quotation or is
// covered, never a rate of 0; confirming (twice at most) books at the day's
// quotation as stored or books nothing, never one real for one dollar.
TEST_F(FaultSweep, TransferAccountReadFailingNeverBooksOneToOne)
{
    openDay();
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    const auto fim = qScopeGuard([] {
        delete F_PesquisaGlobal;
        F_PesquisaGlobal = nullptr;
    });
    const QStringList cotacao = dolar();
    ASSERT_EQ(cotacao.size(), 1);
    const double q = cotacao.first().toDouble();
    const QStringList certo{QStringLiteral("2|1000.00|1"),
                            QStringLiteral("7|%1|%2").arg(1000 / q, 0, 'f', 2).arg(q, 0, 'g', 15)};
    quint64 calls = 0;
    Tally tally;
    int n = 0;
    const auto tenta = [&](quint64 k, int code) {
        const QString documento = QStringLiteral("A-%1").arg(n++);
        const std::string where = "account read, call " + std::to_string(k) + ", code " + std::to_string(code);
        services.messages.clear();
        services.modal.onNext([&](QDialog &dialog) {
            auto &t = static_cast<TF_Transferencia_Manual &>(dialog);
            type(t.edEmpresa, QStringLiteral("3"));
            type(t.edHistorico, QStringLiteral("201"));
            type(t.edDocumento, documento);
            type(t.edValor, QStringLiteral("1000"));
            type(t.edConta, QStringLiteral("5500123"), false);
            const quint64 before = engine::totalCalls();
            tally.injected += withFault(k, code, [&] { QTest::keyClick(t.edConta, Qt::Key_Tab); });
            if (code == SQLITE_OK)
                calls = engine::totalCalls() - before;
            if (t.pnlIndice->isVisible()) {
                check(t.lblIndice->text() == QStringLiteral("DÓLAR AMERICANO (PTAX VENDA)")
                          && t.edtCambio->Value() == std::round(q * 100) / 100,
                      tally, where + ": row shows '" + t.lblIndice->text().toStdString() + "' at "
                                 + std::to_string(t.edtCambio->Value()));
            }
            for (int vez = 0; vez < 2 && t.isVisible(); ++vez) {
                services.messages.answer(MessageAnswer::Yes);
                button(&t, "B_OK")->click();
                while (services.messages.pendingAnswers() > 0)
                    services.messages.show(MessageType::Confirmation, QString(), platform::ui::MessageButtons::YesNo);
            }
            if (t.isVisible())
                button(&t, "B_Cancela")->click();
        });
        button(&tela(), "b_transferencia")->click();
        const QStringList rows = legs(documento);
        check(rows.isEmpty() || rows == certo, tally, where + ": landed " + rows.join(u',').toStdString());
        check(code != SQLITE_OK || rows == certo, tally, where + ": without a fault nothing was booked");
        check(rows.isEmpty() != messages().contains(QStringLiteral("Transferência Bancária Concluída!")), tally,
              where + ": told " + messages().join(u'|').toStdString());
        check(dolar() == cotacao, tally, where + ": the quotation changed");
        checkCommon(tally, where);
    };
    tenta(0, SQLITE_OK);
    ASSERT_EQ(tally.violations, 0);
    ASSERT_GT(calls, 5u);
    for (const auto &[k, code] : plan(calls)) {
        tenta(k, code);
        ++tally.runs;
    }
    report("transfer account read", calls, tally);
}

// scripts/crash-test drives these two: the worker saves new movements
// through the screen on the database it is given until it is killed,
// printing each document once the screen has reported it saved; the check
// then reads what survived. Skipped unless ORBEK_CRASH_DB is set.
class CrashTest : public FaultSweep {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("ORBEK_CRASH_DB").isEmpty())
            GTEST_SKIP() << "run by scripts/crash-test";
    }
    static QString crashDb() { return qEnvironmentVariable("ORBEK_CRASH_DB"); }
};

TEST_F(CrashTest, Worker)
{
    host = std::make_unique<erp::host::HostConnection>(crashDb(), hosttest::kUser, 1);
    dataModule = std::make_unique<TDataModule_Library>();
    dataModule->AssumeConexaoDoHost(host->handle());
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    const QString round = qEnvironmentVariable("ORBEK_CRASH_ROUND");
    if (round == QLatin1String("0"))
        return; // the demo database is made, before any kill
    openDay();
    for (int i = 1;; ++i) {
        const QString documento = QStringLiteral("K%1-%2").arg(round).arg(i);
        const Outcome out = edit("B_Novo", [&](Query &q) { fillNew(q, documento); }, 0, SQLITE_OK,
                                 [] { return true; });
        if (out.doneFirst) {
            std::printf("saved %s\n", qPrintable(documento));
            std::fflush(stdout);
        }
    }
}

TEST_F(CrashTest, Check)
{
    const QString path = crashDb();
    erp::db::SqliteFile file(path, false);
    EXPECT_EQ(file.scalarInt("SELECT COUNT(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'"), 0);
    EXPECT_EQ(erp::db::testing::storedLedger(path),
              erp::db::testing::expectedLedger(erp::db::testing::movementRows(path)));
    // Every document the screen reported saved survived, each once.
    for (const QString &documento : qEnvironmentVariable("ORBEK_CRASH_SAVED").split(u' ', Qt::SkipEmptyParts)) {
        erp::db::SqliteStatement st(file.handle(),
                                    "SELECT COUNT(*) FROM ORBEK_FIN__MOVIMENTO_BANCARIO WHERE DOCUMENTO = ?1");
        st.bind(1, documento);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.int64(0), 1) << documento.toStdString();
    }
    EXPECT_EQ(file.scalarInt("SELECT COUNT(*) FROM (SELECT DOCUMENTO FROM ORBEK_FIN__MOVIMENTO_BANCARIO "
                             "WHERE DOCUMENTO LIKE 'K%' GROUP BY DOCUMENTO HAVING COUNT(*) > 1)"),
              0);
}

} // namespace
