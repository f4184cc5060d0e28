// "&Imprime" on the bank screen on a busy demo day: the listing previewed
// from the screen's grid prints every row the grid shows, with the grid's
// texts, on a page turned to landscape for the grid's nine columns.

#include "tests/module/movement/movementsite.h"

#include "module/filter/U_Listagem.h"
#include "module/filter/listingreport.h"
#include "platform/report/previewdialog.h"
#include "platform/ui/dbgrid.h"
#include "tests/support/pdftools.h"
#include "tests/support/screenshot.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using namespace orbek;

using namespace movementtest;

namespace {

using Listing = ScreenTest;

// The printed rows of a listing page, each as its words left to right: a
// row starts with a date under the heading "Data". Texts cut at their
// column's edge are whole in the file, so rows are found by position.
QStringList printedRows(const QList<uitest::PdfWord> &words)
{
    const uitest::PdfWord heading = uitest::pdfWordsNamed(words, QStringLiteral("Data")).value(0);
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    QList<qreal> tops;
    for (const uitest::PdfWord &word : words) {
        if (word.page == 1 && word.box.top() > heading.box.bottom() && std::abs(word.box.left() - heading.box.left()) < 3
            && date.match(word.text).hasMatch())
            tops << word.box.top();
    }
    std::sort(tops.begin(), tops.end());
    QStringList rows;
    for (const qreal top : tops) {
        QList<uitest::PdfWord> line;
        for (const uitest::PdfWord &word : words) {
            if (word.page == 1 && std::abs(word.box.top() - top) < 1.5)
                line << word;
        }
        std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const uitest::PdfWord &word : line)
            texts << word.text;
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

TEST_F(Listing, BusyDayPrintsTheRowsOfTheGrid)
{
    // As the module does when it loads.
    filter::registerListingReport();
    const auto unregister = qScopeGuard([] { filter::unregisterListingReport(); });
    showBusiestDay();
    const int shown = gridRowCount();
    ASSERT_GE(shown, 4);
    tela().DBGrid1->setCurrentIndex(tela().DBGrid1->model()->index(2, 0));
    const int currentRow = tela().DBGrid1->currentIndex().row();

    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("listagem.pdf"));
    bool previewed = false;
    services.modal.onNext([&](QDialog &dialog) {
        auto &preview = dynamic_cast<platform::report::PreviewDialog &>(dialog);
        ASSERT_NE(F_Listagem, nullptr);
        EXPECT_EQ(F_Listagem->QRLabel1->caption, QStringLiteral("Listagem Movimento de Contas"));
        // Nine columns do not fit across a portrait page.
        EXPECT_EQ(F_Listagem->orientation, QPageLayout::Landscape);
        EXPECT_EQ(preview.pageCount(), 1);
        preview.resize(1100, 800);
        uitest::saveScreenshot(preview, "listagem-preview");
        F_Listagem->exportToPdf(file);
        preview.reject();
        previewed = true;
    });
    auto *imprime = tela().findChild<QToolButton *>(QStringLiteral("B_Print"));
    imprime->setEnabled(true);
    imprime->click();
    ASSERT_TRUE(previewed);
    EXPECT_EQ(F_Listagem, nullptr);
    EXPECT_EQ(messages(), QStringList());

    const QString page = uitest::pdfPageText(file, 1);
    EXPECT_TRUE(page.contains(QStringLiteral("Listagem Movimento de Contas")));
    const QStringList lines = printedRows(uitest::pdfWords(file));
    ASSERT_EQ(lines.size(), shown) << page.toStdString();
    const QStringList documentos = gridColumn(QStringLiteral("Documento"));
    const QStringList valores = gridColumn(QStringLiteral("Valor"));
    const QStringList tipos = gridColumn(QStringLiteral("Tipo"));
    const QStringList datas = gridColumn(QStringLiteral("Data"));
    const QStringList especies = gridColumn(QStringLiteral("Espécie"));
    for (int row = 0; row < shown; ++row) {
        const QString expected = QStringList{especies[row], datas[row], documentos[row]}.join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(lines[row].contains(expected)) << row << ": " << expected.toStdString() << " in " << lines[row].toStdString();
        EXPECT_TRUE(lines[row].contains(valores[row] + QLatin1Char(' ') + tipos[row])) << row << ": " << lines[row].toStdString();
    }
    // The company's logo heads the page; the grid stays on its row.
    EXPECT_GE(uitest::pdfImageCount(file), 1);
    EXPECT_EQ(tela().DBGrid1->currentIndex().row(), currentRow);

    // Page 1 as people see it, for the documentation.
    const QString shots = qEnvironmentVariable("ORBEK_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                       QStringLiteral("-singlefile"), file,
                                                       QDir(shots).filePath(QStringLiteral("listagem-pagina1"))});
    }
}

} // namespace
