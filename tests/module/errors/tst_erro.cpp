// The error dialog as the module's handler of unhandled errors, on a copy of
// the demo database: the online accounting's errors listed as
// inconsistencies (and the table left empty), every other error shown as
// the database translates it, the technical copy, the inconsistency report
// as a real PDF, and a refused deletion of the bank screen reaching it.

#include "module/errors/U_Erro.h"
#include "module/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/format.h"
#include "platform/db/errors.h"
#include "platform/db/postgres/pgconnection.h"
#include "platform/db/sqlite/engine.h"
#include "platform/db/sqlite/sqliteconnection.h"
#include "platform/ui/gridtableview.h"
#include "platform/ui/moduleapplication.h"
#include "tests/module/movement/movementsite.h"
#include "tests/support/screenshot.h"

#include <QApplication>
#include <QMenu>
#include <libpq-fe.h>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

using namespace orbek;

using namespace movementtest;
using namespace platform;
using namespace platform::ui;

namespace {

// Gives each test a fresh dialog in F_Erro, the pointer the module itself uses, on top of the bank
// screen's site. The helpers provoke the errors, ask the database for the wording expected and
// read what the dialog or the report shows.
class Erro : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Created after the base has prepared the site and deleted before the base takes it down,
        // so the dialog never outlives what it was created on.
        F_Erro = new TF_Erro;
    }
    void TearDown() override
    {
        delete F_Erro;
        ScreenTest::TearDown();
    }

    int inconsistencies()
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }

    // A movement the online accounting refuses (a booked history without a
    // cost object): the database notes why and raises its marked error.
    QString refusedBooking()
    {
        try {
            exec(QStringLiteral(
                "INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                " DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, ORIGEM, SITUACAO, VALOR, DOCUMENTO)"
                " VALUES (990001, 1, TRUNC(SYSDATE), 101, 'CHE', 'B', 'L', 10, 'DOC-ERRO')"));
        } catch (const platform::Error &error) {
            return error.message();
        }
        // A function that returns a value cannot use ASSERT, so the failure is added and an empty
        // text returned. The callers then stop at their own check for CTB_ONLINE.
        ADD_FAILURE() << "the booking was accepted";
        return {};
    }

    QString translationOf(const QString &message)
    {
        // The wording is asked of the database, so the tests compare with what its package says
        // and hold no copy of it.
        return value(QStringLiteral("SELECT ORBEK.PKG_ERRO.MENSAGEM_ERRO(:M) FROM DUAL"), {{QStringLiteral("M"), message}})
            .toString();
    }

    static QString memo(QDialog &dialog)
    {
        // The memo is found by its object name: a dialog that renames it makes findChild return
        // null here.
        return dialog.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
    }

    // The table of inconsistencies refuses every row, as a full or broken
    // table would: the recording block fails.
    void refuseInconsistencies()
    {
        // Each engine needs a trigger in its own language, so neither can go through the
        // statements the module shares between them.
        if (onPostgres()) {
            // As the tables' owner, on a connection of its own.
            PGconn *owner = PQconnectdb(server->target().toUtf8().constData());
            // Sent as one string, the function and the trigger are created together or not at all,
            // because PQexec runs several statements as a single transaction. That transaction is
            // finished when the call returns, so the module's connection meets the trigger.
            PGresult *result = PQexec(owner,
                "CREATE FUNCTION orbek_fis.recusa_inconsistencia() RETURNS trigger LANGUAGE plpgsql AS"
                " $$BEGIN RAISE EXCEPTION 'tabela de inconsistências indisponível'; END$$;"
                "CREATE TRIGGER recusa BEFORE INSERT ON orbek_fis.inconsistencia_contabilizacao"
                " FOR EACH ROW EXECUTE FUNCTION orbek_fis.recusa_inconsistencia();");
            // The status and the error text belong to the result and have to be read before
            // PQclear frees it.
            EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQresultErrorMessage(result);
            PQclear(result);
            PQfinish(owner);
        } else {
            // The native call needs the concrete connection. It takes SQLite's own syntax and the
            // table's name in the file, where the schema and the table are joined by two
            // underscores.
            auto *connection = dynamic_cast<platform::db::sqlite::SqliteConnection *>(db().connection());
            ASSERT_NE(connection, nullptr);
            connection->executeNative(QStringLiteral(
                "CREATE TRIGGER RECUSA BEFORE INSERT ON ORBEK_FIS__INCONSISTENCIA_CONTABILIZACAO"
                " BEGIN SELECT RAISE(ABORT, 'tabela de inconsistências indisponível'); END;"));
        }
    }

    // The text pdftotext reads from the report of the inconsistency form.
    static QString reportText(TF_ProcessarContabilizacaoInconsistencia &form)
    {
        // The directory and the PDF in it are deleted when the function returns, so the text is
        // read out before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        EXPECT_TRUE(form.Relatorio.exportToPdf(pdf));
        QProcess pdftotext;
        // The layout option keeps the columns side by side as printed, and the last dash sends the
        // text to standard output. The program has to be installed where the tests run, or the
        // wait below returns false.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished());
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // Keys as the keyboard sends them, to the control that has the focus.
    static void press(QDialog &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Going through the focused control shows that it lets the key through to the dialog.
        // Without any focus the dialog gets the key itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, key, modifiers);
    }
};

TEST_F(Erro, AnAccountingErrorListsTheRecordedInconsistenciesAndLeavesTheTableEmpty)
{
    const QString message = refusedBooking();
    ASSERT_TRUE(message.contains(QStringLiteral("CTB_ONLINE"))) << message.toStdString();
    // The refused booking left no row behind. What the list shows further down was therefore
    // recorded while Translate ran.
    ASSERT_EQ(inconsistencies(), 0);

    QStringList listed;
    QString footer;
    QString pdfText;
    // The callback has to be in place before Translate is called, as the dialog is shown inside
    // that call. It collects what the checks afterwards need while the form still exists, and then
    // closes it.
    services.modal.onNext([&](QDialog &dialog) {
        auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(&dialog);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        form->Q_Inconsistencia.first();
        while (!form->Q_Inconsistencia.eof()) {
            listed << form->Q_Inconsistencia.fieldByName(QStringLiteral("DOCUMENTO")).asString();
            form->Q_Inconsistencia.next();
        }
        // The footer counts the rows of the list: one refused booking gives Total:1.
        footer = form->cxGrid1->footerText(0);
        uitest::saveScreenshot(*form, "inconsistencias");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        ASSERT_TRUE(form->Relatorio.exportToPdf(pdf));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished());
        pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
        dialog.close();
    });
    // The text put in front shows that the marker is looked for inside the message and not just at
    // its start.
    F_Erro->Translate(QStringLiteral("Falha ao gravar: ") + message);

    EXPECT_EQ(services.modal.shownCount(), 1); // the list, and no error dialog
    EXPECT_EQ(listed, QStringList{QStringLiteral("DOC-ERRO")});
    EXPECT_EQ(footer, QStringLiteral("Total:1"));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Empresa:"))) << pdfText.toStdString();
    // The one booking is dated today, so the period printed in the report begins and ends on the
    // same day.
    const QString today = formatDateTime(QStringLiteral("dd/mm/yyyy"), DateTime::today());
    EXPECT_TRUE(pdfText.contains(today + QStringLiteral(" a ") + today)) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("DOC-ERRO")));
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Orbek - Sistemas Corporativos - RB")));
    // The rows were there just for the list: once it is closed, the table is empty again.
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Erro, AnAccountingErrorWhoseInconsistenciesCannotBeRecordedIsShownTranslated)
{
    const QString message = QStringLiteral("Falha ao gravar: ") + refusedBooking();
    ASSERT_TRUE(message.contains(QStringLiteral("CTB_ONLINE"))) << message.toStdString();
    // The trigger comes after the refused booking. Put in earlier, it could fail that booking with
    // its own error, and the message would lack the marker this test needs.
    refuseInconsistencies();

    QString shown;
    const QDialog *dialogShown = nullptr;
    services.modal.onNext([&](QDialog &dialog) {
        dialogShown = &dialog;
        shown = memo(dialog);
        dialog.close();
    });
    F_Erro->Translate(message);

    EXPECT_EQ(services.modal.shownCount(), 1);
    // Compares the objects and not their class: it is the dialog of F_Erro that opens, and not the
    // list of inconsistencies.
    EXPECT_EQ(dialogShown, F_Erro);
    EXPECT_FALSE(shown.isEmpty());
    // Equal to the translation and different from the raw message: together the two checks rule
    // out a translation that merely hands its argument back. The raw text is kept for the
    // technical copy.
    EXPECT_EQ(shown, translationOf(message));
    EXPECT_NE(shown, message) << "the database's own text, untranslated";
    EXPECT_EQ(F_Erro->sMensagemTecnica, message);
    EXPECT_EQ(inconsistencies(), 0);
}

TEST_F(Erro, TheReportPrintsADescriptionOfAnyLengthWhole)
{
    QString description;
    // Each part has 48 characters, or 49 from the tenth on, so the loop stops after 15 parts with
    // 726 characters, well past the 250 of the list. The numbers make the parts differ, so one
    // that was dropped or printed twice would be noticed.
    for (int part = 1; description.size() <= 700; ++part)
        description += QStringLiteral("trecho %1 da conta contábil sem centro de custo, ").arg(part);
    description += QStringLiteral("e estas são as últimas palavras");
    // The row is written directly, without a booking, so that the description can be as long as
    // the test needs.
    execAsOwner(QStringLiteral("INSERT INTO ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO"
                        " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO)"
                        " VALUES (1, TRUNC(SYSDATE), 7, 'CHE', 'DOC-LONGO', :D, :U)"),
                {{QStringLiteral("D"), description}, {QStringLiteral("U"), value(QStringLiteral("SELECT USER FROM DUAL"))}});

    TF_ProcessarContabilizacaoInconsistencia form;
    ASSERT_FALSE(form.Q_Inconsistencia.isEmpty());
    // The list shows the first 250 characters; the report all of them.
    EXPECT_EQ(form.Q_Inconsistencia.fieldByName(QStringLiteral("DESCRICAO")).asString(), description.left(250));
    const QString text = reportText(form);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString flat = text;
    // The report breaks the description over several lines and pdftotext pads the columns with
    // blanks. Without any blanks on either side, the comparison does not depend on where the lines
    // break.
    flat.remove(blanks);
    QString whole = description;
    whole.remove(blanks);
    EXPECT_TRUE(flat.contains(whole)) << text.toStdString();
    // The last words are looked for with their blanks, in the text as it was printed, to show that
    // the end was not cut off.
    EXPECT_TRUE(text.contains(QStringLiteral("as últimas palavras"))) << text.toStdString();
}

TEST_F(Erro, TheDialogOpensCentredEveryTimeWithItsPopupAtThePointerAndTheKeypadsEnterCloses)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    // A point near the corner, far from the centre, so that a menu opened in the middle of the
    // dialog could not pass for one at the pointer.
    const QPoint pointer = area.topLeft() + QPoint(90, 70);
    QCursor::setPos(pointer);

    QList<QPoint> centres;
    QPoint menuAt;
    QList<bool> closed;
    // The keypad's Enter is a key of its own for Qt, apart from Return, and carries the keypad
    // modifier. Whether the dialog is still visible is noted right after the key.
    const auto closeWithTheKeypad = [&](QDialog &dialog) {
        press(dialog, Qt::Key_Enter, Qt::KeypadModifier);
        closed << !dialog.isVisible();
    };
    services.modal.onNext([&](QDialog &dialog) {
        centres << dialog.geometry().center();
        auto *memo = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        // Queued before the menu is asked for: a menu that runs its own event loop holds up the
        // code below until it is closed, and just a call already waiting can then read its place
        // and close it.
        QTimer::singleShot(0, [&] {
            if (QWidget *menu = QApplication::activePopupWidget()) {
                menuAt = menu->pos();
                menu->close();
            }
        });
        // The signal is sent by hand with a point that is not the pointer's. The menu must follow
        // the pointer and leave this point unused.
        emit memo->customContextMenuRequested(QPoint(300, 80));
        // The keys come back to the dialog, not to the menu just closed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 2000));
        closeWithTheKeypad(dialog);
    });
    F_Erro->Translate(QStringLiteral("primeiro erro"));
    // The same dialog object is shown a second time, so a position left from the first showing
    // would be seen here.
    services.modal.onNext([&](QDialog &dialog) {
        centres << dialog.geometry().center();
        closeWithTheKeypad(dialog);
    });
    F_Erro->Translate(QStringLiteral("segundo erro"));

    ASSERT_EQ(centres.size(), 2);
    for (const QPoint &centre : centres) {
        // Centres are whole pixels, and an odd and an even size round differently. Up to 2 pixels,
        // across and down added together, are therefore let through.
        EXPECT_LE((centre - area.center()).manhattanLength(), 2) << centre.x() << "," << centre.y();
    }
    EXPECT_EQ(menuAt, pointer);
    EXPECT_EQ(closed, (QList<bool>{true, true}));
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(Erro, AnAccountingErrorWithNothingRecordedShowsNothing)
{
    // The marker is there, but no booking was refused before it, so there is nothing to list.
    // Unlike a recording that fails, this opens no error dialog either.
    F_Erro->Translate(QStringLiteral("ORA-20999: CTB_ONLINE - nada pendente"));
    EXPECT_EQ(services.modal.shownCount(), 0);
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Erro, OtherErrorsAreShownAsTheDatabaseTranslatesThem)
{
    struct Case {
        QString message;
        QString shown;
    };
    // The message is in SQLite's words on both engines. The test hands it over as text, so no row
    // has to break the constraint.
    const QString unique = QStringLiteral("UNIQUE constraint failed: ORBEK_FIN__CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE");
    const Case cases[] = {
        // The marker counts in capitals only: this one is translated and shown.
        {QStringLiteral("erro de ctb_online em minúsculas"), translationOf(QStringLiteral("erro de ctb_online em minúsculas"))},
        {unique, translationOf(unique)},
        {QString(), QString()}, // a null translation: an empty memo
    };
    for (const Case &each : cases) {
        QString shown;
        bool closedByEnter = false;
        // A callback serves one dialog, so it is set anew for each case. Return goes to the dialog
        // itself here, where the keypad test sends its key to the focused control.
        services.modal.onNext([&](QDialog &dialog) {
            shown = memo(dialog);
            QTest::keyClick(&dialog, Qt::Key_Return);
            closedByEnter = !dialog.isVisible();
        });
        F_Erro->Translate(each.message);
        EXPECT_EQ(shown, each.shown) << each.message.toStdString();
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(F_Erro->sMensagemTecnica, each.message);
    }
    EXPECT_EQ(services.modal.shownCount(), 3);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    // Without this check an empty translation would match an empty memo, and the second case would
    // pass while showing nothing.
    EXPECT_FALSE(translationOf(unique).isEmpty());
}

TEST_F(Erro, TheTechnicalCopyHoldsBothMessagesWithLineBreaks)
{
    services.modal.onNext([&](QDialog &dialog) {
        // The memo separates its lines with a single line feed, whatever the message used. The
        // copy below must bring the carriage returns back.
        EXPECT_EQ(memo(dialog), QStringLiteral("primeira linha\nsegunda linha"));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        uitest::saveScreenshot(dialog, "erro");
        // The copy is taken while the dialog is still open, and the button then closes it.
        dialog.findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
        dialog.findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    });
    F_Erro->Translate(QStringLiteral("primeira linha\r\nsegunda linha"));
    // The text shown comes first and the technical one last, each under its heading and with CR LF
    // at the line ends. Both hold the same words here, because the database hands back unchanged a
    // text it does not know.
    EXPECT_EQ(services.clipboard.text(),
              QStringLiteral("****** Mensagem Exibida ******\r\nprimeira linha\r\nsegunda linha\r\n\r\n\r\n"
                             "****** Mensagem Técnica ******\r\nprimeira linha\r\nsegunda linha\r\n"));
}

TEST_F(Erro, WithoutTheTranslationTheErrorItselfIsShown)
{
    // The translation's statement fails in the engine, as with a lost
    // connection: on the server, the connection's own backend is ended
    // inside a transaction, so that the driver does not connect again
    // before it is rolled back.
    std::optional<platform::db::sqlite::engine::FaultPlan> fault;
    if (onPostgres()) {
        auto *connection = dynamic_cast<platform::db::postgres::PostgresConnection *>(db().connection());
        ASSERT_NE(connection, nullptr);
        db().startTransaction();
        // A backend that ends itself cannot answer, so the call is expected to fail and its error
        // is dropped. The lost connection is what the test is after.
        try {
            connection->executeNative(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())"));
        } catch (const platform::Error &) {
        }
    } else {
        fault.emplace(platform::db::sqlite::engine::Fault{.nth = 1, .code = SQLITE_IOERR});
    }
    QString shown;
    services.modal.onNext([&](QDialog &dialog) {
        shown = memo(dialog);
        dialog.close();
    });
    F_Erro->Translate(QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação"));
    EXPECT_EQ(shown, QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação"));
    // Closes the transaction opened above, which frees the driver to connect again for the
    // clean-up that follows.
    if (onPostgres())
        db().rollback();
}

TEST_F(Erro, ARefusedDeletionOfTheScreenReachesTheDialogInPeoplesWords)
{
    ModuleApplication application;
    std::optional<platform::db::DatabaseError> caught;
    // The handler gets the exception as a pointer and has to throw it again to learn its type. A
    // database error is copied for the checks below, and any other leaves the optional empty, so
    // the test stops at the check of caught.
    application.setExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const platform::db::DatabaseError &e) {
            caught = e;
        } catch (...) {
        }
        // Hands over the exception itself and not just its message, which lets the dialog keep the
        // database's text and the statement as well.
        F_Erro->Translate(error);
    });

    // Looks in the demo data for a movement of account 1 that fits these conditions. The order by
    // key makes the choice the same on each run.
    const QStringList found = rows(QStringLiteral(
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, TO_CHAR(M.DATA, 'DD/MM/YYYY') FROM ORBEK_FIN.MOVIMENTO_BANCARIO M"
        " WHERE M.SEQUENCIAL_CONTA_CORRENTE = 1 AND M.ORIGEM = 'B' AND M.TRANSFERENCIA IS NULL"
        " AND M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV' AND M.SITUACAO = 'L' ORDER BY 1"));
    ASSERT_FALSE(found.isEmpty());
    // A row comes as one text with its columns joined by a bar: 15|03/02/2024 would give the key
    // 15 and the date 03/02/2024.
    const std::int64_t chave = found[0].section(u'|', 0, 0).toLongLong();
    const QString dia = found[0].section(u'|', 1, 1);
    // A reconciliation that points to the movement is what makes the database refuse its deletion.
    exec(QStringLiteral("INSERT INTO ORBEK_FIN.CONCILIACAO (SEQUENCIAL_CONCILIACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA)"
                        " VALUES (990001, :K, SYSDATE)"),
         {{QStringLiteral("K"), chave}});
    showScreen();
    chooseAccount1();
    typeDate(dia);
    selectMovement(chave);

    // The screen may have shown dialogs of its own while it was opened, so the difference is
    // counted and not the total.
    const int shownBefore = services.modal.shownCount();
    QString shown;
    services.modal.onNext([&](QDialog &dialog) {
        EXPECT_EQ(&dialog, F_Erro) << dialog.metaObject()->className();
        shown = memo(dialog);
        dialog.findChild<QAction *>(QStringLiteral("Copiarinformaestcnicas1"))->trigger();
        dialog.close();
    });
    // The answer to the screen's question is set before the click, because the deletion, its
    // failure and the error dialog all happen inside that click.
    services.messages.answer(MessageAnswer::Yes);
    tela().findChild<QToolButton *>(QStringLiteral("B_Exclui"))->click();
    ASSERT_EQ(services.modal.shownCount(), shownBefore + 1);
    ASSERT_TRUE(caught.has_value()) << "a database error reaches the handler";
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, translationOf(caught->message()));
    EXPECT_NE(shown, caught->databaseText()) << "the database's own text, untranslated";
    // Support reads what the database said and where: the technical copy
    // holds the message, the database's text and the statement's line.
    ASSERT_FALSE(caught->databaseText().isEmpty());
    ASSERT_FALSE(caught->statement().isEmpty());
    // The technical text opens with the message and ends with the statement after the word
    // Comando, which the clipboard closes with a line break.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(caught->message())) << F_Erro->sMensagemTecnica.toStdString();
    const QString copy = services.clipboard.text();
    for (const QString &part : {caught->message(), caught->databaseText(),
                                QStringLiteral("Comando: ") + caught->statement()}) {
        EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(part)) << part.toStdString();
        EXPECT_TRUE(copy.contains(part)) << part.toStdString() << "\n" << copy.toStdString();
    }
    EXPECT_TRUE(copy.endsWith(QStringLiteral("Comando: ") + caught->statement() + QStringLiteral("\r\n")))
        << copy.toStdString();
    EXPECT_FALSE(shown.contains(caught->statement())) << "people read no SQL";
    // The movement is still in the table: the refused deletion changed nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"),
                    {{QStringLiteral("K"), chave}}).toInt(), 1);
}

} // namespace
