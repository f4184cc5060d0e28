// "&Filtro" on the bank-movement screen: the day's list of a demo account
// filtered and ordered through the builder shows exactly the movements the
// database holds for that criterion, and a later date keeps the filter; a
// criterion that fails only on the rows puts the list back, a value
// corrected only in its letter case is a new filter, and a title click
// after filtering a statement that carries its own ordering marker orders
// the filtered rows.

#include "module/filter/C_FiltroGlobal.h"
#include "tests/module/framework/listform.h"
#include "tests/module/movement/movementsite.h"

#include <QHeaderView>
#include <QTest>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace orbek;

using namespace movementtest;

namespace {

class FilteredScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        filter::registerFilterBuilder();
    }
    void TearDown() override
    {
        filter::unregisterFilterBuilder();
        ScreenTest::TearDown();
    }

    // The values of the account's movements on `date` (dd/mm/yyyy) above
    // `cents`, largest first, as the grid shows money.
    QStringList valuesAbove(const QString &date, int cents)
    {
        QStringList values;
        const QStringList stored = rows(QStringLiteral(
            "SELECT ROUND(M.VALOR * 100) FROM ORBEK_FIN.MOVIMENTO_BANCARIO M, ORBEK_FIN.ESPECIE_MOVIMENTO E"
            " WHERE M.SEQUENCIAL_CONTA_CORRENTE = 1 AND M.DATA = TO_DATE('%1', 'DD/MM/YYYY')"
            " AND E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO AND E.CODIGO_ESPECIE_MOVIMENTO <> 'DEV'"
            " AND M.VALOR * 100 > %2 ORDER BY M.VALOR DESC").arg(date).arg(cents));
        for (const QString &each : stored)
            values << money(each.toLongLong());
        return values;
    }

    // "&Filtro" with `criterion` typed in the builder, then OK; what the
    // builder offered first is kept in `offered` and the memo's text it
    // opened with in `opened`.
    void filterBy(const QString &criterion, QStringList *offered = nullptr, QString *opened = nullptr)
    {
        services.modal.onNext([&](QDialog &dialog) {
            auto *fields = dialog.findChild<QListWidget *>(QStringLiteral("ListFieldWhere"));
            auto *memo = dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"));
            if (offered) {
                for (int i = 0; i < fields->count(); ++i)
                    *offered << fields->item(i)->text();
            }
            if (opened)
                *opened = memo->toPlainText();
            memo->setPlainText(criterion);
            dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        tela().findChild<QToolButton *>(QStringLiteral("B_Filtro"))->click();
    }

    // The first day of account 1 with a document that is not a number, and
    // that document.
    std::pair<QString, QString> dayWithATextDocument()
    {
        const QStringList found = rows(QStringLiteral(
            "SELECT TO_CHAR(DATA, 'DD/MM/YYYY'), DOCUMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO"
            " WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND DOCUMENTO LIKE 'E%' ORDER BY DATA, DOCUMENTO"));
        if (found.isEmpty())
            return {};
        return {found[0].section(u'|', 0, 0), found[0].section(u'|', 1, 1)};
    }
};

TEST_F(FilteredScreen, ACriterionThatFailsOnTheRowsPutsTheListBackAndTheBuilderStillOffersTheColumns)
{
    showScreen();
    chooseAccount1();
    const auto [date, document] = dayWithATextDocument();
    ASSERT_FALSE(document.isEmpty());
    typeDate(date);
    const QStringList shown = gridColumn(QStringLiteral("Documento"));
    ASSERT_TRUE(shown.contains(document));

    // The check reads no row, so only the list's own open meets the text.
    filterBy(QStringLiteral("TO_NUMBER(DOCUMENTO) > 0"));
    ASSERT_EQ(messages().size(), 1) << messages().join(u'|').toStdString();
    EXPECT_TRUE(messages()[0].startsWith(
        QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n")))
        << messages()[0].toStdString();
    EXPECT_GT(messages()[0].size(), 70) << "the database's own text";
    EXPECT_EQ(gridColumn(QStringLiteral("Documento")), shown);

    // The builder opens with the columns and the criterion to correct.
    QStringList offered;
    QString opened;
    filterBy(QStringLiteral("DOCUMENTO = '%1'").arg(document), &offered, &opened);
    EXPECT_TRUE(offered.contains(QStringLiteral("DOCUMENTO"))) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("VALOR")));
    EXPECT_EQ(opened, QStringLiteral("TO_NUMBER(DOCUMENTO) > 0"));
    EXPECT_EQ(gridColumn(QStringLiteral("Documento")), QStringList{document});
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(FilteredScreen, AValueCorrectedOnlyInItsLetterCaseIsANewFilter)
{
    showScreen();
    chooseAccount1();
    const auto [date, document] = dayWithATextDocument();
    ASSERT_FALSE(document.isEmpty());
    typeDate(date);
    filterBy(QStringLiteral("DOCUMENTO = '%1'").arg(document));
    EXPECT_EQ(gridColumn(QStringLiteral("Documento")), QStringList{document});
    filterBy(QStringLiteral("DOCUMENTO = '%1'").arg(document.toLower()));
    EXPECT_EQ(gridRowCount(), 0);
    filterBy(QStringLiteral("DOCUMENTO = '%1'").arg(document));
    EXPECT_EQ(gridColumn(QStringLiteral("Documento")), QStringList{document});
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(FilteredScreen, ATitleClickAfterFilteringAStatementWithItsOwnOrderingMarkerOrdersTheFilteredRows)
{
    const auto [date, document] = dayWithATextDocument();
    ASSERT_FALSE(document.isEmpty());
    const QString day = QStringLiteral("DATA = TO_DATE('%1', 'DD/MM/YYYY')").arg(date);
    TestListForm form({QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO ID, DOCUMENTO DOC, VALOR"
                                      " FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND ")
                           + day,
                       QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY ID")});
    form.show();
    services.modal.onNext([](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"))->setPlainText(QStringLiteral("DOC IS NOT NULL"));
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    form.button("B_Filtro")->click();
    ASSERT_EQ(form.Q_Movimento.state(), platform::db::Query::State::Browse);

    QHeaderView *header = form.DBGrid1->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(messages(), QStringList());
    ASSERT_EQ(form.Q_Movimento.state(), platform::db::Query::State::Browse);
    QStringList shown;
    for (form.Q_Movimento.first(); !form.Q_Movimento.eof(); form.Q_Movimento.next())
        shown << form.Q_Movimento.fieldByName(QStringLiteral("DOC")).asString();
    const QStringList expected = rows(QStringLiteral("SELECT DOCUMENTO FROM ORBEK_FIN.MOVIMENTO_BANCARIO"
                                                     " WHERE SEQUENCIAL_CONTA_CORRENTE = 1 AND ")
                                      + day + QStringLiteral(" AND DOCUMENTO IS NOT NULL ORDER BY DOCUMENTO"));
    ASSERT_GE(expected.size(), 2);
    EXPECT_EQ(shown, expected);
}

TEST_F(FilteredScreen, TheBuilderOffersTheListsColumnsAlsoWhenItsStatementWasNeverOpened)
{
    const auto [date, document] = dayWithATextDocument();
    ASSERT_FALSE(document.isEmpty());
    const QString base = QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO ID, DOCUMENTO DOC, VALOR"
                                        " FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 1"
                                        " AND DATA = TO_DATE('%1', 'DD/MM/YYYY')").arg(date);
    TestListForm form({base});
    form.show();
    // As after an ordering whose reopen failed: another text, never opened.
    form.Q_Movimento.setSql({QStringLiteral("SELECT * FROM (") + base + QStringLiteral(") X"),
                             QStringLiteral("/* Clausula ORDER BY */"),
                             QStringLiteral("ORDER BY \"NAO_EXISTE\" ASC /* ORDER ASC */")});
    ASSERT_EQ(form.Q_Movimento.fieldCount(), 0);

    services.input.type(document);
    QStringList offered;
    QString written;
    services.modal.onNext([&](QDialog &dialog) {
        auto *fields = dialog.findChild<QListWidget *>(QStringLiteral("ListFieldWhere"));
        for (int i = 0; i < fields->count(); ++i)
            offered << fields->item(i)->text();
        const QList<QListWidgetItem *> doc = fields->findItems(QStringLiteral("DOC"), Qt::MatchExactly);
        ASSERT_EQ(doc.size(), 1);
        fields->setCurrentItem(doc.front());
        dialog.findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click(); // "="
        written = dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"))->toPlainText();
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    form.button("B_Filtro")->click();
    EXPECT_EQ(offered, (QStringList{"DOC", "ID", "VALOR"}));
    // The column's type is known too: the text is written as a literal.
    EXPECT_EQ(written, QStringLiteral(" \"DOC\" = '%1'").arg(document));
    EXPECT_EQ(messages(), QStringList());
    QStringList shown;
    for (form.Q_Movimento.first(); !form.Q_Movimento.eof(); form.Q_Movimento.next())
        shown << form.Q_Movimento.fieldByName(QStringLiteral("DOC")).asString();
    EXPECT_EQ(shown, QStringList{document});
}

TEST_F(FilteredScreen, TheDaysListFilteredAndOrderedShowsTheMatchingMovements)
{
    showScreen();
    chooseAccount1();
    typeDate(QStringLiteral("20/05/2025"));
    // A threshold that splits the day: the middle value.
    QStringList cents = rows(QStringLiteral(
        "SELECT ROUND(VALOR * 100) FROM ORBEK_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = 1"
        " AND DATA = TO_DATE('20/05/2025', 'DD/MM/YYYY') ORDER BY VALOR"));
    ASSERT_GE(cents.size(), 3);
    const int threshold = cents[cents.size() / 2].toInt();
    const QStringList expected = valuesAbove(QStringLiteral("20/05/2025"), threshold);
    ASSERT_GT(gridRowCount(), expected.size());
    ASSERT_FALSE(expected.isEmpty());

    const QString criterion = QStringLiteral("VALOR > %1.%2").arg(threshold / 100).arg(threshold % 100, 2, 10, QLatin1Char('0'));
    services.modal.onNext([&](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("MemoWhere"))->setPlainText(criterion);
        auto *order = dialog.findChild<QListWidget *>(QStringLiteral("ListFieldOrder"));
        order->setCurrentItem(order->findItems(QStringLiteral("VALOR"), Qt::MatchExactly).front());
        dialog.findChild<QCheckBox *>(QStringLiteral("ckDesc"))->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("B_adiciona"))->click();
        dialog.findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    tela().findChild<QToolButton *>(QStringLiteral("B_Filtro"))->click();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), expected);

    // Another day keeps the filter and the ordering.
    typeDate(QStringLiteral("14/03/2025"));
    EXPECT_EQ(gridColumn(QStringLiteral("Valor")), valuesAbove(QStringLiteral("14/03/2025"), threshold));
    EXPECT_EQ(messages(), QStringList());
}

} // namespace
