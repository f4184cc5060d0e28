// The filter builder behind a list form's "&Filtro" on a real form over a
// real SQLite table: the criterion built with the operator buttons or typed,
// the ordering, the check against the database, Cancel and "&Restaurar",
// the hidden run of AplicaFiltro, and criteria that try to reach beyond the
// list — each judged by the rows the list then shows and by what is left in
// the database.

#include "module/filter/C_FiltroGlobal.h"
#include "platform/ui/guard.h"
#include "platform/ui/qtservices.h"
#include "platform/ui/scriptedservices.h"
#include "tests/module/framework/listform.h"
#include "tests/support/screenshot.h"
#include "tests/support/uitestdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform;
using namespace platform::ui;

namespace {

const QString baseSql = QStringLiteral("SELECT ID, DOC, NOME, VALOR, DATA FROM MOVIMENTO");

class FiltroGlobalTest : public ::testing::Test {
protected:
    FiltroGlobalTest()
    {
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(20), NOME VARCHAR2(40),"
            " VALOR NUMBER(15,2), DATA DATE);"
            // Dates as day numbers: 45296 is 05/01/2024.
            "INSERT INTO MOVIMENTO VALUES (1, 'B-20', 'Bruna', 300, 45296), (2, 'A-10', 'Ana', 100, 45297),"
            " (3, 'C-30', 'Ana', 200, 45296.5), (4, 'O''Brien', 'Carlos', 1000, 45300);"
            "CREATE TABLE SEGREDO (SENHA VARCHAR2(20)); INSERT INTO SEGREDO VALUES ('s3nh4');"));
        filter::registerFilterBuilder();
        form.show();
    }

    ~FiltroGlobalTest() override { filter::unregisterFilterBuilder(); }

    // Clicks "&Filtro" and does `action` in the builder while it is up.
    void filterWith(const ScriptedModal::Action &action)
    {
        services.modal.onNext(action);
        form.button("B_Filtro")->click();
    }

    QStringList shownIds()
    {
        QStringList ids;
        form.Q_Movimento.first();
        while (!form.Q_Movimento.eof()) {
            ids << form.Q_Movimento.fieldByName(QStringLiteral("ID")).asString();
            form.Q_Movimento.next();
        }
        return ids;
    }

    QString listSql() const { return form.Q_Movimento.sql().join(u'\n'); }

    // Row count and a checksum of every table the tests touch.
    QStringList databaseState()
    {
        return database.rows(QStringLiteral("SELECT COUNT(*), SUM(ID * VALOR), SUM(LENGTH(DOC || NOME)) FROM MOVIMENTO"))
            + database.rows(QStringLiteral("SELECT SENHA FROM SEGREDO"));
    }

    ScriptedServices services;
    uitest::TestDatabase database;
    TestListForm form{QStringList{baseSql}};
};

template <class T>
T *child(QDialog &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void selectField(QDialog &dialog, const char *list, const char *name)
{
    auto *widget = child<QListWidget>(dialog, list);
    const QList<QListWidgetItem *> found = widget->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    widget->setCurrentItem(found.front());
}

void click(QDialog &dialog, const char *button)
{
    QAbstractButton *widget = child<QAbstractButton>(dialog, button);
    widget->click();
}

QString memo(QDialog &dialog)
{
    return child<QPlainTextEdit>(dialog, "MemoWhere")->toPlainText();
}

void typeCriterion(QDialog &dialog, const QString &text)
{
    child<QPlainTextEdit>(dialog, "MemoWhere")->setPlainText(text);
}

TEST_F(FiltroGlobalTest, NothingChosenWrapsTheBaseStatementWithoutWhere)
{
    filterWith([](QDialog &dialog) { click(dialog, "B_OK"); });
    EXPECT_EQ(listSql(), QStringLiteral("SELECT * FROM ( ") + baseSql + QStringLiteral(") X"));
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(services.modal.leftOpen(), 0);
}

TEST_F(FiltroGlobalTest, OnlyTheExtraConditionOfAplicaFiltroFormsTheWhereClause)
{
    form.AplicaFiltro(QStringLiteral("DOC <> 'C-30'"));
    EXPECT_EQ(services.modal.shownCount(), 0);
    EXPECT_EQ(listSql(), QStringLiteral("SELECT * FROM ( ") + baseSql + QStringLiteral(") X where (DOC <> 'C-30')"));
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(form.ULTIMA_CONDICAO_EXTRA, QStringLiteral("DOC <> 'C-30'"));

    // The next criterion is joined to it.
    services.input.type(QStringLiteral("150"));
    filterWith([](QDialog &dialog) {
        selectField(dialog, "ListFieldWhere", "VALOR");
        click(dialog, "SpeedButton6"); // ">"
        click(dialog, "B_OK");
    });
    EXPECT_TRUE(listSql().endsWith(QStringLiteral(" where ( \"VALOR\" > 150) AND (DOC <> 'C-30')")));
}

TEST_F(FiltroGlobalTest, OrderingByNameAscendingThenValueDescending)
{
    filterWith([](QDialog &dialog) {
        selectField(dialog, "ListFieldOrder", "NOME");
        click(dialog, "B_adiciona");
        child<QCheckBox>(dialog, "ckDesc")->setChecked(true);
        selectField(dialog, "ListFieldOrder", "VALOR");
        click(dialog, "B_adiciona");
        EXPECT_EQ(child<QListWidget>(dialog, "ListFieldOrder")->count(), 3);
        click(dialog, "B_OK");
    });
    EXPECT_TRUE(listSql().endsWith(QStringLiteral(") X/* Clausula ORDER BY */ order by NOME,\"VALOR\" desc")));
    EXPECT_EQ(shownIds(), (QStringList{"3", "2", "1", "4"}));
    EXPECT_EQ(form.ULTIMO_ORDER_BY_Filtro, QStringLiteral("NOME,\"VALOR desc\""));

    // It reopens with that ordering; "<< &Remove" gives VALOR back without " desc".
    filterWith([](QDialog &dialog) {
        auto *chosen = child<QListWidget>(dialog, "ListFieldOrderSelect");
        EXPECT_EQ(chosen->count(), 2);
        chosen->setCurrentRow(1);
        click(dialog, "B_Remove");
        EXPECT_EQ(child<QListWidget>(dialog, "ListFieldOrder")->findItems("VALOR", Qt::MatchExactly).size(), 1);
        click(dialog, "B_OK");
    });
    EXPECT_TRUE(listSql().endsWith(QStringLiteral(" order by NOME")));
}

TEST_F(FiltroGlobalTest, OperatorButtonsWriteComparisonsTheDatabaseAnswers)
{
    struct Case {
        const char *field;
        const char *button;
        QStringList typed;
        const char *piece;
        QStringList ids;
    };
    const Case cases[] = {
        {"DOC", "SpeedButton3", {"O'Brien"}, " \"DOC\" = 'O''Brien'", {"4"}},
        {"DOC", "SpeedButton3", {"x' OR '1'='1"}, " \"DOC\" = 'x'' OR ''1''=''1'", {}},
        {"VALOR", "SpeedButton10", {"00"}, " \"VALOR\" like '%00%'", {"1", "2", "3", "4"}},
        {"NOME", "SpeedButton9", {" An "}, " \"NOME\" like 'An%'", {"2", "3"}},
        {"NOME", "SpeedButton11", {"a"}, " \"NOME\" like '%a'", {"1", "2", "3"}},
        {"DATA", "SpeedButton7", {"5/1/2024"}, " \"DATA\" <= TO_DATE('05/01/2024', 'DD-MM-YYYY')", {"1"}},
        {"DATA", "SpeedButton12", {"05/01/2024", "06/01/2024"},
         " \"DATA\" BETWEEN TO_DATE('05/01/2024', 'DD-MM-YYYY') AND TO_DATE('06/01/2024', 'DD-MM-YYYY')", {"1", "2", "3"}},
        {"VALOR", "SpeedButton4", {"100"}, " \"VALOR\" <> 100", {"1", "3", "4"}},
    };
    for (const Case &each : cases) {
        for (const QString &value : each.typed)
            services.input.type(value);
        QString written;
        filterWith([&](QDialog &dialog) {
            click(dialog, "SpeedButton1"); // "&Limpar"
            selectField(dialog, "ListFieldWhere", each.field);
            click(dialog, each.button);
            written = memo(dialog);
            click(dialog, "B_OK");
        });
        EXPECT_EQ(written, QString::fromUtf8(each.piece)) << each.button;
        EXPECT_EQ(shownIds(), each.ids) << each.piece;
        EXPECT_EQ(services.messages.texts(), QStringList()) << each.piece;
    }
}

TEST_F(FiltroGlobalTest, FieldAndDateMistakesAreToldAndAppendNothing)
{
    services.input.type(QStringLiteral("100"));
    services.input.type(QStringLiteral("31/02/2024"));
    filterWith([](QDialog &dialog) {
        click(dialog, "SpeedButton3"); // no field selected
        EXPECT_EQ(memo(dialog), QString());
        selectField(dialog, "ListFieldWhere", "DATA");
        click(dialog, "SpeedButton3");
        EXPECT_EQ(memo(dialog), QString());
        click(dialog, "SpeedButton13"); // "E"
        EXPECT_EQ(memo(dialog), QStringLiteral(" AND "));
        click(dialog, "B_Cancela");
    });
    EXPECT_EQ(services.messages.texts(),
              (QStringList{QStringLiteral("Selecione um campo disponível!"),
                           QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA")}));
    EXPECT_EQ(listSql(), baseSql); // Cancel changes nothing
}

TEST_F(FiltroGlobalTest, CancelAndRestaurarKeepWhatTheListHad)
{
    filterWith([](QDialog &dialog) {
        typeCriterion(dialog, QStringLiteral("VALOR > 150"));
        click(dialog, "B_OK");
    });
    EXPECT_EQ(shownIds(), (QStringList{"1", "3", "4"}));
    const QString filtered = listSql();

    filterWith([](QDialog &dialog) {
        EXPECT_EQ(memo(dialog), QStringLiteral("VALOR > 150"));
        typeCriterion(dialog, QStringLiteral("VALOR > 999"));
        click(dialog, "SpeedButton2"); // "&Restaurar"
        EXPECT_EQ(memo(dialog), QStringLiteral("VALOR > 150"));
        typeCriterion(dialog, QStringLiteral("VALOR > 999"));
        click(dialog, "B_Cancela");
    });
    EXPECT_EQ(listSql(), filtered);
    EXPECT_EQ(form.GetCriterioFiltro(), QStringLiteral("VALOR > 150"));
    EXPECT_EQ(shownIds(), (QStringList{"1", "3", "4"}));
}

TEST_F(FiltroGlobalTest, ACriterionTheDatabaseRejectsKeepsTheDialogOpenWithItsMessage)
{
    bool stillOpen = false;
    filterWith([&](QDialog &dialog) {
        typeCriterion(dialog, QStringLiteral("SUBSTR(DOC) = 'A'"));
        click(dialog, "B_OK");
        stillOpen = dialog.isVisible();
        typeCriterion(dialog, QStringLiteral("DOC = 'A-10'"));
        click(dialog, "B_OK");
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_TRUE(services.messages.shown()[0].text.startsWith(
        QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n")));
    EXPECT_EQ(shownIds(), QStringList{"2"});
}

TEST_F(FiltroGlobalTest, AHiddenRunWithABadConditionStopsSilentlyAndLeavesTheList)
{
    guard([&] { form.AplicaFiltro(QStringLiteral("NAO_EXISTE = 1")); });
    ASSERT_EQ(services.messages.shown().size(), 1);
    EXPECT_TRUE(services.messages.shown()[0].text.startsWith(QStringLiteral("Erro no filtro!")));
    EXPECT_EQ(listSql(), baseSql);
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(FiltroGlobalTest, HostileCriteriaAreRefusedAndTheDatabaseIsUntouched)
{
    const QStringList before = databaseState();
    const char *hostile[] = {
        "VALOR > 0 AND EXISTS (SELECT 1 FROM SEGREDO)",
        "DOC = (SELECT SENHA FROM SEGREDO)",
        "DOC IN (SELECT SENHA FROM SEGREDO)",
        "1 = 1) UNION SELECT SENHA, SENHA, SENHA, 1, 1 FROM SEGREDO --",
        "1 = 1 UNION ALL SELECT 1, SENHA, SENHA, 1, 1 FROM SEGREDO",
        "1 = 1; DELETE FROM MOVIMENTO",
        "1 = 1); DROP TABLE SEGREDO; --",
        "1 = 1 -- and the rest",
        "1 = 1 /* comment */",
        "ORBEK.PKG_ORBEK.GET_NO_INSERT = 0",
        "ORBEK.PKG_ORBEK.GET_NO_INSERT() = 0",
        "VALOR > :MINIMO",
        "DOC = 'x' OR 'a' = 'a''",
        "SENHA = 's3nh4'",
        "MOVIMENTO.VALOR > 0",
        "X.VALOR > 0",
        "LOAD_EXTENSION('libx') IS NULL",
        "RANDOMBLOB(1000000000) IS NULL",
        "ID = 1 ORDER BY 1",
        "ID(+) = 1",
        "\"valor\" > 0",
    };
    for (const char *criterion : hostile) {
        services.messages.clear();
        bool stillOpen = false;
        filterWith([&](QDialog &dialog) {
            typeCriterion(dialog, QString::fromUtf8(criterion));
            click(dialog, "B_OK");
            stillOpen = dialog.isVisible();
            click(dialog, "B_Cancela");
        });
        EXPECT_TRUE(stillOpen) << criterion;
        ASSERT_EQ(services.messages.shown().size(), 1) << criterion;
        EXPECT_TRUE(services.messages.shown()[0].text.startsWith(QStringLiteral("Erro no filtro!"))) << criterion;
        EXPECT_EQ(listSql(), baseSql) << criterion;
    }
    // A 100 KB criterion and deep nesting.
    for (const QString &criterion : {QStringLiteral("VALOR = 1 OR ").repeated(8000) + QStringLiteral("VALOR = 1"),
                                     QStringLiteral("(").repeated(20000) + QStringLiteral("1 = 1") + QStringLiteral(")").repeated(20000)}) {
        services.messages.clear();
        filterWith([&](QDialog &dialog) {
            typeCriterion(dialog, criterion);
            click(dialog, "B_OK");
            click(dialog, "B_Cancela");
        });
        ASSERT_EQ(services.messages.shown().size(), 1);
        EXPECT_EQ(listSql(), baseSql);
    }
    EXPECT_EQ(databaseState(), before);
    EXPECT_EQ(shownIds(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(FiltroGlobalTest, TheValueBoxIsWideEnoughForItsTitle)
{
    // Qt's own input box, as the user gets it.
    platform::ui::QtInputService qtInput;
    platform::ui::Services mine = platform::ui::installServices({});
    mine.input = &qtInput;
    platform::ui::installServices(mine);
    QStringList titles;
    QList<int> room;
    const auto answer = [&](const QString &value) {
        QTimer::singleShot(0, [&, value] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            titles << box->windowTitle();
            QFont bold = box->font();
            bold.setBold(true);
            // Beside the title, the window's own buttons and icon.
            room << box->width() - QFontMetrics(bold).horizontalAdvance(box->windowTitle());
            box->setTextValue(value);
            box->accept();
        });
    };
    filterWith([&](QDialog &dialog) {
        selectField(dialog, "ListFieldWhere", "VALOR");
        answer(QStringLiteral("100"));
        click(dialog, "SpeedButton7"); // "<="
        selectField(dialog, "ListFieldWhere", "NOME");
        answer(QStringLiteral("An"));
        click(dialog, "SpeedButton11"); // "Finalizado por"
        EXPECT_EQ(memo(dialog), QStringLiteral(" \"VALOR\" <= 100 \"NOME\" like '%An'"));
        click(dialog, "B_Cancela");
    });
    EXPECT_EQ(titles, (QStringList{"Menor ou igual a", "Finalizado por"}));
    for (int each : room)
        EXPECT_GE(each, 150) << titles.join(u',').toStdString();
}

TEST_F(FiltroGlobalTest, Screenshots)
{
    services.input.type(QStringLiteral("100"));
    filterWith([](QDialog &dialog) {
        selectField(dialog, "ListFieldWhere", "VALOR");
        click(dialog, "SpeedButton8"); // ">="
        click(dialog, "SpeedButton13"); // "E"
        EXPECT_EQ(memo(dialog), QStringLiteral(" \"VALOR\" >= 100 AND "));
        typeCriterion(dialog, memo(dialog) + QStringLiteral("NOME LIKE 'A%'"));
        uitest::saveScreenshot(dialog, "filtro-criterio");
        child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
        selectField(dialog, "ListFieldOrder", "NOME");
        click(dialog, "B_adiciona");
        child<QCheckBox>(dialog, "ckDesc")->setChecked(true);
        selectField(dialog, "ListFieldOrder", "VALOR");
        click(dialog, "B_adiciona");
        uitest::saveScreenshot(dialog, "filtro-classificacao");
        click(dialog, "B_OK");
    });
    EXPECT_EQ(shownIds(), (QStringList{"3", "2"}));
}

} // namespace
