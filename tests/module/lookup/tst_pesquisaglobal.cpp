// The lookup whose statement the caller writes: the typed text bound to
// :WordSearch by search mode, the title click that alternates the order,
// its "Erro no filtro!" path, and the columns GetResults keeps.

#include "lookupfixture.h"

#include "module/lookup/C_PesquisaGlobal.h"

#include <QRadioButton>
#include <QToolButton>

using namespace orbek;

using namespace lookuptest;
using platform::Variant;
using platform::ui::DbGrid;
using platform::ui::MessageButtons;
using platform::ui::MessageType;

namespace {

// Runs the dialog on the special rows. The dialog is a member of the derived class, so it is built
// after the fixture's services and destroyed before them.
class PesquisaGlobal : public LookupTest {
protected:
    // The special rows, searched by their upper-case name, or all listed.
    void prepare(bool wordSearch)
    {
        // CODIGO > 100000 leaves the twelve special rows. With the word search on, the statement
        // itself must hold :WordSearch, and it raises NOME because the dialog raises the typed
        // text.
        if (wordSearch) {
            dialog.Query.setSql({QStringLiteral("SELECT NOME, CODIGO FROM CLIENTE"),
                                 QStringLiteral("WHERE CODIGO > 100000 AND UPPER(NOME) LIKE :WordSearch")});
        } else {
            // The fixed order makes row positions predictable: the first row is 100001, and one
            // Down reaches 100002.
            dialog.Query.setSql({QStringLiteral("SELECT NOME, CODIGO FROM CLIENTE"),
                                 QStringLiteral("WHERE CODIGO > 100000 ORDER BY CODIGO")});
        }
        // Result fields count from 1, so 2 is CODIGO, the second column selected; the grid helper
        // below counts from 0 and reads the same column as 1.
        dialog.ResultField = 2;
        dialog.WordSearch = wordSearch;
    }

    // The script has to be queued before Open, because Open returns only after the dialog is done.
    // What the script sees must therefore be stored in locals and checked afterwards.
    Variant open(const std::function<void()> &userActs)
    {
        services.modal.onNext([&](QDialog &) { userActs(); });
        return dialog.Open();
    }

    QLineEdit *wordSearch() { return child<QLineEdit>(dialog, "Word_Search"); }
    DbGrid *grid() { return child<DbGrid>(dialog, "DBGrid1"); }
    QStringList codes() { return gridColumn(grid(), 1); }
    QString wordSearchParam() { return dialog.Query.paramByName(QStringLiteral("WordSearch")).value().toString(); }

    TF_PesquisaGlobal dialog;
};

TEST_F(PesquisaGlobal, OpensWithAnEmptySearchListingTheRowsWithAName)
{
    prepare(true);
    QString param, text;
    QStringList shown;
    QWidget *focus = nullptr;
    open([&] {
        param = wordSearchParam();
        text = wordSearch()->text();
        shown = codes();
        focus = QApplication::focusWidget();
        key(Qt::Key_Escape);
    });
    // An empty search text still gets both wildcards, so the parameter is %% and not an empty
    // string.
    EXPECT_EQ(param, QStringLiteral("%%"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(focus, wordSearch());
    // Every special row but the one without a name.
    EXPECT_EQ(shown.size(), 11);
    // UPPER of a NULL name is NULL, and NULL LIKE '%%' is not true, so the filter drops this row
    // even with nothing typed: 12 rows less 1 is 11.
    EXPECT_FALSE(shown.contains(QString::number(kSemNome)));
}

// Each mode opens the same dialog again, clicks its radio button and compares the bound value with
// the rows found.
TEST_F(PesquisaGlobal, ModesBindTheRaisedTextAndEnterSearchesThenFocusesTheGrid)
{
    prepare(true);
    struct Mode {
        const char *radio;
        const char *typed;
        const char *bound;
        QStringList found;
    };
    // RadioButton2 adds % at the end, RadioButton3 at the start and RadioButton1 at both. Blanks
    // at the ends go first, so "Cia " is bound as %CIA and finds "Ação; Cia". The value is bound
    // and not written into the statement, so a quote is not doubled here as it is in predicado.
    const QList<Mode> modes = {
        // Accented letters stay as typed while the database raises them.
        {"RadioButton2", " ação", "AçãO%", {}},
        {"RadioButton2", "desc", "DESC%", {QString::number(kDesconto)}},
        {"RadioButton3", "Cia ", "%CIA", {QString::number(kPontoEVirgula)}},
        {"RadioButton1", "o'brien", "%O'BRIEN%", {QString::number(kOBrien)}},
        {"RadioButton1", "'; delete", "%'; DELETE%", {QString::number(kDeleteLiteral)}},
        {"RadioButton1", "c:\\temp\\", "%C:\\TEMP\\%", {QString::number(kBarraInvertida)}},
    };
    // Taken before the loop, so one comparison after it covers the statements of every mode.
    const QStringList before = fingerprint();
    for (const Mode &mode : modes) {
        SCOPED_TRACE(mode.typed);
        QString bound;
        QStringList found;
        QWidget *focus = nullptr;
        bool stillOpen = false;
        open([&] {
            QTest::mouseClick(child<QRadioButton>(dialog, mode.radio), Qt::LeftButton);
            wordSearch()->setFocus();
            type(wordSearch(), QString::fromUtf8(mode.typed));
            key(Qt::Key_Return);
            // The parameter, the rows and the focus are read before Escape, while the search
            // result is still on show.
            bound = wordSearchParam();
            found = codes();
            focus = QApplication::focusWidget();
            stillOpen = dialog.isVisible();
            key(Qt::Key_Escape);
        });
        EXPECT_EQ(bound, QString::fromUtf8(mode.bound));
        EXPECT_EQ(found, mode.found);
        EXPECT_EQ(focus, grid());
        // One match is not chosen by itself.
        EXPECT_TRUE(stillOpen);
    }
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(errors, QStringList());
}

// The dialog object outlives its calls, and GetResults must go on giving the row of the last OK
// even when a later call is cancelled.
TEST_F(PesquisaGlobal, CancelAfterAnEarlierOkKeepsTheEarlierRow)
{
    prepare(false);
    // One Down from 100001 reaches 100002, and Return in the grid accepts it.
    const Variant chosen = open([&] {
        grid()->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(chosen, Variant(int(kDesconto)));
    EXPECT_EQ(dialog.GetResults(1), Variant(QStringLiteral("Desconto 50% à vista")));
    EXPECT_EQ(dialog.GetResults(2), Variant(int(kDesconto)));

    prepare(false);
    // Two Downs from the first row make 100003, a different row from the one accepted before, so
    // results overwritten on cancel would be noticed.
    const Variant cancelled = open([&] {
        grid()->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QTest::mouseClick(child<QToolButton>(dialog, "B_Cancela"), Qt::LeftButton);
    });
    EXPECT_EQ(cancelled, Variant());
    EXPECT_EQ(dialog.GetResults(1), Variant(QStringLiteral("Desconto 50% à vista")));
    EXPECT_EQ(dialog.GetResults(2), Variant(int(kDesconto)));
    // The statement selects two columns, so there is no third result to give.
    EXPECT_THROW(dialog.GetResults(3), platform::Error);
}

// Reorders a searched list three times by its code column and checks that the bound search text
// survives each rewrite.
TEST_F(PesquisaGlobal, TitleClicksAlternateTheOrderAndKeepTheSearch)
{
    prepare(true);
    QStringList firsts, counts;
    QString lastSql;
    open([&] {
        type(wordSearch(), QStringLiteral("a"));
        key(Qt::Key_Return); // names with an A: all but O'Brien and the DELETE one
        // The search leaves 100002 to 100006 and 100008 to 100010. The nameless row is out, and
        // the Diretório row has no plain A either, hence eight.
        for (int click = 0; click < 3; ++click) {
            clickTitle(grid(), 1);
            const QStringList shown = codes();
            firsts << shown.value(0);
            counts << QString::number(shown.size());
        }
        lastSql = dialog.Query.sql().join(u'\n');
        key(Qt::Key_Escape);
    });
    // The clicks give ascending, descending and ascending again, so the first row goes 100002,
    // 100010, 100002.
    EXPECT_EQ(firsts, (QStringList{QString::number(kDesconto), QString::number(kAcaoMinuscula),
                                   QString::number(kDesconto)}));
    EXPECT_EQ(counts, (QStringList{"8", "8", "8"}));
    // The statement ends with a single ordering, followed by a comment that names its direction.
    EXPECT_TRUE(lastSql.endsWith(QStringLiteral(" order by \"CODIGO\" ASC /* ORDER ASC */"))) << lastSql.toStdString();
    EXPECT_EQ(wordSearchParam(), QStringLiteral("%A%"));
    EXPECT_EQ(errors, QStringList());
}

// Clicking the title makes the dialog run a statement the database rejects. The user gets a
// message, and the rows and the SQL from before the click must be back.
TEST_F(PesquisaGlobal, AnOrderingTheStatementCannotTakeShowsErroNoFiltro)
{
    // The first "where" of the text is inside a literal, so the rewritten
    // statement is broken.
    dialog.Query.setSql({QStringLiteral("SELECT CODIGO, 'nowhere' LUGAR FROM CLIENTE WHERE CODIGO < 4")});
    dialog.ResultField = 1;
    dialog.WordSearch = false;
    QStringList shown;
    QStringList sqlAfter;
    bool stillOpen = false;
    const Variant result = open([&] {
        // The word "nowhere" holds the letters "where" ahead of the real WHERE, and that is the
        // spot the rewrite picks.
        clickTitle(grid(), 0);
        shown = gridColumn(grid(), 0);
        sqlAfter = dialog.Query.sql();
        stillOpen = dialog.isVisible();
        grid()->setFocus();
        key(Qt::Key_Return);
    });
    // An ASSERT, because the lines below call first(), which needs a list that is not empty.
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_EQ(services.messages.shown().first().text, QStringLiteral("Erro no filtro!"));
    EXPECT_EQ(services.messages.shown().first().type, MessageType::Error);
    EXPECT_EQ(services.messages.shown().first().buttons, MessageButtons::Ok);
    // The failure is dealt with inside the dialog: one message box, and nothing reaches the
    // application's exception handler.
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(shown, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(sqlAfter, QStringList{"SELECT CODIGO, 'nowhere' LUGAR FROM CLIENTE WHERE CODIGO < 4"});
    EXPECT_TRUE(stillOpen);
    // Return still accepts the first row, code 1, so the restored query can be used and not only
    // seen.
    EXPECT_EQ(result, Variant(1));
    EXPECT_EQ(services.cursor.depth(), 0);
}

// F3 and Escape do nothing while the focus is in the search field; after the focus moves to the
// grid, the same F3 searches.
TEST_F(PesquisaGlobal, KeysOfTheGridMenuActOnlyInTheGrid)
{
    prepare(true);
    bool openAfterEsc = false;
    // Starts as a value the dialog would never bind, so the later %% proves that the script read
    // the parameter.
    QString paramAfterF3 = QStringLiteral("unchanged");
    const Variant result = open([&] {
        wordSearch()->insert(QStringLiteral("brien"));
        key(Qt::Key_F3);
        paramAfterF3 = wordSearchParam();
        key(Qt::Key_Escape);
        openAfterEsc = dialog.isVisible();
        grid()->setFocus();
        key(Qt::Key_F3); // searches
        key(Qt::Key_Return);
    });
    EXPECT_EQ(paramAfterF3, QStringLiteral("%%"));
    EXPECT_TRUE(openAfterEsc);
    // The text inserted earlier is picked up only by the F3 pressed in the grid. It is raised and
    // wrapped on both sides, and it matches O'Brien alone.
    EXPECT_EQ(dialog.Query.paramByName(QStringLiteral("WordSearch")).value(), Variant(QStringLiteral("%BRIEN%")));
    EXPECT_EQ(result, Variant(int(kOBrien)));
}

// The statement has no :WordSearch to bind. The error goes to the application's handler instead of
// coming out of Open, so the call below needs no EXPECT_THROW.
TEST_F(PesquisaGlobal, WithoutTheParameterTheSearchFailsOnShow)
{
    dialog.Query.setSql({QStringLiteral("SELECT NOME, CODIGO FROM CLIENTE WHERE CODIGO = 1")});
    dialog.ResultField = 1;
    dialog.WordSearch = true;
    open([&] { key(Qt::Key_Escape); });
    ASSERT_EQ(errors.size(), 1);
    // Compared without regard to case, as only the parameter's name in the message matters and not
    // how it is spelled.
    EXPECT_TRUE(errors.first().contains(QStringLiteral("WORDSEARCH"), Qt::CaseInsensitive)) << errors.first().toStdString();
}

} // namespace
