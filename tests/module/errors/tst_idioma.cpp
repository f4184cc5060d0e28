// The module's windows in the interface's language whatever the machine's
// locale says: Qt's own texts and names of months and days, the titles of
// the lookups' columns, and texts that must show whole (the date column of
// the inconsistency list).

#include "module/errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "module/lookup/C_PesquisaGlobal5.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/gridtableview.h"
#include "tests/module/movement/movementsite.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <QTranslator>

using namespace orbek;

using namespace movementtest;

namespace {

class Idioma : public ScreenTest {
protected:
    void TearDown() override
    {
        ScreenTest::TearDown();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
};

// What a person reads of Qt's own: a calendar's month and day names and
// the file dialog's word for a folder (which Qt's catalogs lack).
struct QtTexts {
    QString month, day, folder;
    bool operator==(const QtTexts &) const = default;
};

void PrintTo(const QtTexts &texts, std::ostream *os)
{
    *os << texts.month.toStdString() << " / " << texts.day.toStdString() << " / " << texts.folder.toStdString();
}

// The type the file dialog (Qt's own, as "Exportar CSV…" shows it) gives a
// folder in its detailed list.
QString folderType()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("pasta"));
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return QStringLiteral("no list");
    QString type;
    const bool listed = QTest::qWaitFor([&] {
        const QModelIndex root = view->rootIndex();
        if (view->model()->rowCount(root) < 1)
            return false;
        type = view->model()->index(0, 2, root).data().toString();
        return !type.isEmpty();
    }, 5000);
    return listed ? type : QStringLiteral("not listed");
}

QtTexts qtTexts()
{
    QCalendarWidget calendar;
    return {calendar.locale().standaloneMonthName(1), calendar.locale().dayName(1, QLocale::ShortFormat), folderType()};
}

TEST_F(Idioma, QtsOwnTextsFollowTheInterfaceLanguageNotTheMachinesLocale)
{
    // A machine set to C (LANG=C.UTF-8) before the host's connection is taken over.
    QLocale::setDefault(QLocale::c());
    open(erp::db::Chart::Separate);
    EXPECT_EQ(qtTexts(), (QtTexts{QStringLiteral("janeiro"), QStringLiteral("seg."), QStringLiteral("Pasta")}));

    struct Step {
        TDataModule_Library::Idioma language;
        QtTexts texts;
    };
    const Step steps[] = {
        {TDataModule_Library::Espanhol, {QStringLiteral("enero"), QStringLiteral("lun"), QStringLiteral("Carpeta")}},
        {TDataModule_Library::Ingles, {QStringLiteral("January"), QStringLiteral("Mon"), QStringLiteral("Folder")}},
        {TDataModule_Library::Portugues, {QStringLiteral("janeiro"), QStringLiteral("seg."), QStringLiteral("Pasta")}},
    };
    for (const Step &step : steps) {
        dataModule->siLangDispatcher_Main.setActiveLanguage(step.language);
        EXPECT_EQ(qtTexts(), step.texts) << int(step.language);
    }
}

// A catalog with the lookups' column titles in English.
class LookupTitles final : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "lookup") != 0)
            return {};
        const QString text = QString::fromUtf8(source);
        if (text == QStringLiteral("Número Conta"))
            return QStringLiteral("Account Number");
        if (text == QStringLiteral("Agência"))
            return QStringLiteral("Branch");
        if (text == QStringLiteral("Nome"))
            return QStringLiteral("Name");
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST_F(Idioma, TheLookupsColumnTitlesAreTranslatedAndTheSearchStillFindsTheColumn)
{
    LookupTitles english;
    QCoreApplication::installTranslator(&english);
    showScreen();
    QStringList titles;
    QStringList columns;
    QString chosen;
    services.modal.onNext([&](QDialog &dialog) {
        auto *grid = dialog.findChild<platform::ui::DbGrid *>(QStringLiteral("DBGrid1"));
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c))
                titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        auto *column = dialog.findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        for (int i = 0; i < column->count(); ++i)
            columns << column->itemText(i);
        // Searching by the translated title searches its column: one row.
        column->setCurrentIndex(column->findText(QStringLiteral("Name")));
        dialog.findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(2); // "Contendo"
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("Word_Search"));
        search->setText(QStringLiteral("BB CONTA MOVIMENTO"));
        dialog.findChild<QToolButton *>(QStringLiteral("B_Localiza"))->click();
        chosen = dialog.isVisible() ? QStringLiteral("still open") : QStringLiteral("chosen");
    });
    typeAccount(QStringLiteral("123456"));
    QCoreApplication::removeTranslator(&english);

    ASSERT_GE(titles.size(), 3);
    EXPECT_EQ(titles.mid(0, 3), (QStringList{"Account Number", "Name", "Branch"}));
    EXPECT_EQ(columns.mid(0, 3), (QStringList{"Account Number", "Name", "Branch"}));
    EXPECT_EQ(chosen, QStringLiteral("chosen"));
    EXPECT_EQ(accountLabels().value(0), QStringLiteral("BB Conta Movimento"));
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(Idioma, TheInconsistencyListShowsTheDateWhole)
{
    execAsOwner(QStringLiteral("INSERT INTO ORBEK_FIS.INCONSISTENCIA_CONTABILIZACAO"
                        " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO)"
                        " VALUES (1, TO_DATE('28/02/2025', 'DD/MM/YYYY'), 7, 'CHE', 'DOC-1', 'sem centro de custo', :U)"),
                {{QStringLiteral("U"), value(QStringLiteral("SELECT USER FROM DUAL"))}});
    TF_ProcessarContabilizacaoInconsistencia form;
    form.show();
    platform::ui::GridTableView *grid = form.cxGrid1;
    int dataColumn = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Data"))
            dataColumn = c;
    }
    ASSERT_GE(dataColumn, 0);
    const QString shown = grid->model()->index(0, dataColumn).data().toString();
    EXPECT_EQ(shown, QStringLiteral("28/02/2025"));
    // A cell elides what does not fit between its margins.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    EXPECT_LE(grid->fontMetrics().horizontalAdvance(shown) + 2 * margin, grid->columnWidth(dataColumn));
}

} // namespace
