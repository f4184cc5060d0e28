// "&Filtro" on the bank-movement screen: the day's list of a demo account
// filtered and ordered through the builder shows exactly the movements the
// database holds for that criterion, and a later date keeps the filter.

#include "module/filter/C_FiltroGlobal.h"
#include "tests/module/movement/movementsite.h"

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
};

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
