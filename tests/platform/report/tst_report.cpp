// The report engine on a real SQLite query, read back from the PDF files it
// writes: pages laid out as rows come, bands on every page, growing text,
// empty datasets, events, alignment, and the preview window.

#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/ui/scriptedservices.h"
#include "tests/support/pdftools.h"
#include "tests/support/uitestdatabase.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;
using platform::db::Query;

namespace {

// Each test gets a fresh fixture: an empty ITEM table and a query over it that is set up but not
// opened. A test usually calls fill() for rows and build() for the layout, then exports and reads
// the PDF back. The page counts, positions and amounts the tests expect are worked out from the
// row values in fill() and the sizes in build().
class ReportTest : public ::testing::Test {
protected:
    ReportTest()
    {
        database.native(QStringLiteral("CREATE TABLE ITEM (ID NUMBER(9) PRIMARY KEY, NOME VARCHAR2(40), "
                                       "VALOR NUMBER(15,2), OBS VARCHAR2(400));"));
        items.setDatabaseName(QStringLiteral("Data_Base"));
        items.setSql({QStringLiteral("SELECT ID, NOME, VALOR, OBS FROM ITEM ORDER BY ID")});
    }

    // Row i is named Item plus i in at least three digits and is worth i * 10.5: row 12 is Item012
    // with 126. Call it once per test, since a second call would repeat the IDs from 1, which the
    // primary key refuses. Even fill(0) inserts row 1, because the recursion starts with an
    // unconditional SELECT 1; the empty-table test leaves the call out.
    void fill(int count)
    {
        // QString::arg replaces only the lowest-numbered marker, so %1 takes the count and %03d
        // reaches SQLite's printf as written. A second arg() would take the 03 for a marker of its
        // own.
        database.native(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO ITEM SELECT i, printf('Item%03d', i), i * 10.5, NULL FROM n;")
                            .arg(count));
    }

    // A listing: title, column headings, one line per item, footer with the page.
    void build(Report &report)
    {
        report.setDataSet(&items);
        report.title = QStringLiteral("Itens");
        Band *header = report.addBand(Band::Type::PageHeader);
        header->height = 40;
        header->add<Label>(QStringLiteral("Cadastro de itens"))->top = 10;
        Band *headings = report.addBand(Band::Type::ColumnHeader);
        headings->height = 18;
        headings->add<Label>(QStringLiteral("Nome"))->left = 2;
        Label *valor = headings->add<Label>(QStringLiteral("Valor"));
        valor->left = 200;
        Band *detail = report.addBand(Band::Type::Detail);
        // With this height 47 rows fit on a page. A change to it, or to the header, heading or
        // footer heights, moves the page breaks and row names that several tests spell out.
        detail->height = 20;
        nome = detail->add<DBText>();
        nome->dataSet = &items;
        nome->dataField = QStringLiteral("NOME");
        nome->left = 2;
        valorText = detail->add<DBText>();
        valorText->dataSet = &items;
        valorText->dataField = QStringLiteral("VALOR");
        valorText->left = 200;
        valorText->width = 100;
        // A fixed box gives the right alignment a constant edge at 200 + 100 = 300 design pixels,
        // the figure RightAlignedTextsShareTheirRightEdge converts to points.
        valorText->autoSize = false;
        valorText->alignment = Qt::AlignRight;
        valorText->mask = QStringLiteral("###,##0.00");
        Band *footer = report.addBand(Band::Type::PageFooter);
        footer->height = 30;
        footer->frame.top = true;
        SysData *page = footer->add<SysData>(SysData::Data::PageNumber);
        page->text = QStringLiteral("Folha ");
        page->alignment = Qt::AlignRight;
        page->alignToBand = true;
        page->top = 8;
    }

    QString pdf(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    platform::ui::ScriptedServices services;
    uitest::TestDatabase database;
    // Declared after the database, so it is destroyed before the database it reads.
    Query items;
    DBText *nome = nullptr;
    DBText *valorText = nullptr;
    QTemporaryDir dir;
};

TEST_F(ReportTest, RowsFlowOverPagesWithHeadersAndFootersOnEach)
{
    fill(120);
    Report report;
    build(report);
    ASSERT_TRUE(report.exportToPdf(pdf("itens.pdf")));

    // A4 portrait with 10 mm margins: 1047 design pixels tall, 40 + 18 of
    // headers and 30 of footer leave room for 47 lines of 20 pixels.
    const uitest::PdfInfo info = uitest::pdfInfo(pdf("itens.pdf"));
    // 120 rows at 47 a page make pages of 47, 47 and 26 rows.
    EXPECT_EQ(info.pages, 3);
    EXPECT_EQ(report.pageCount(), 3);
    EXPECT_NEAR(info.pageSize.width(), 595.3, 0.5);
    EXPECT_NEAR(info.pageSize.height(), 841.9, 0.5);
    for (int page = 1; page <= 3; ++page) {
        const QString text = uitest::pdfPageText(pdf("itens.pdf"), page);
        EXPECT_TRUE(text.contains(QStringLiteral("Cadastro de itens"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Nome"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Folha %1").arg(page))) << page;
    }
    EXPECT_TRUE(uitest::pdfPageText(pdf("itens.pdf"), 1).contains(QStringLiteral("Item047")));
    EXPECT_FALSE(uitest::pdfPageText(pdf("itens.pdf"), 1).contains(QStringLiteral("Item048")));
    EXPECT_TRUE(uitest::pdfPageText(pdf("itens.pdf"), 2).contains(QStringLiteral("Item048")));
    EXPECT_TRUE(uitest::pdfPageText(pdf("itens.pdf"), 3).contains(QStringLiteral("Item120")));
    // Every row once, in order, with its formatted value.
    const QList<uitest::PdfWord> words = uitest::pdfWords(pdf("itens.pdf"));
    QStringList names;
    for (const uitest::PdfWord &word : words) {
        if (word.text.startsWith(QLatin1String("Item")))
            names << word.text;
    }
    ASSERT_EQ(names.size(), 120);
    EXPECT_EQ(names.first(), QStringLiteral("Item001"));
    EXPECT_EQ(names.last(), QStringLiteral("Item120"));
    // Row 120 is worth 120 * 10.5 = 1260, and no other row has that value.
    EXPECT_EQ(uitest::pdfWordsNamed(words, QStringLiteral("1.260,00")).size(), 1);
}

TEST_F(ReportTest, RightAlignedTextsShareTheirRightEdge)
{
    fill(12);
    Report report;
    build(report);
    ASSERT_TRUE(report.exportToPdf(pdf("itens.pdf")));
    const QList<uitest::PdfWord> words = uitest::pdfWords(pdf("itens.pdf"));
    const uitest::PdfWord ten = uitest::pdfWordsNamed(words, QStringLiteral("10,50")).value(0);
    const uitest::PdfWord big = uitest::pdfWordsNamed(words, QStringLiteral("126,00")).value(0);
    EXPECT_NEAR(ten.box.right(), big.box.right(), 1.0);
    // The shorter text has to start further right, which shows that both are pushed to the edge
    // and do not just happen to be equally wide.
    EXPECT_GT(ten.box.left(), big.box.left() + 2);
    // 300 design pixels from the band's left edge, which is 10 mm in.
    EXPECT_NEAR(ten.box.right(), (10 / 25.4 + 300 / 96.0) * 72, 2.5);
    const uitest::PdfWord first = uitest::pdfWordsNamed(words, QStringLiteral("Item001")).value(0);
    const uitest::PdfWord last = uitest::pdfWordsNamed(words, QStringLiteral("Item012")).value(0);
    EXPECT_NEAR(first.box.left(), last.box.left(), 0.5);
    // The page number sits at the band's right edge, 10 mm from the paper's.
    const uitest::PdfWord folha = uitest::pdfWordsNamed(words, QStringLiteral("1")).value(0);
    EXPECT_NEAR(folha.box.right(), 595.3 - 10 / 25.4 * 72, 2.5);
}

// The table stays empty because fill() is not called. One report is exported twice, so the second
// run also shows that printIfEmpty is read at each export and that a refused run does not spoil
// the next.
TEST_F(ReportTest, EmptyDatasetPrintsAPageOnlyWhenAskedTo)
{
    Report report;
    build(report);
    report.printIfEmpty = false;
    EXPECT_FALSE(report.exportToPdf(pdf("vazio.pdf")));
    EXPECT_FALSE(QFile::exists(pdf("vazio.pdf")));
    EXPECT_FALSE(QFile::exists(pdf("vazio.pdf.part")));
    EXPECT_EQ(report.pageCount(), 0);

    report.printIfEmpty = true;
    ASSERT_TRUE(report.exportToPdf(pdf("vazio.pdf")));
    EXPECT_EQ(uitest::pdfInfo(pdf("vazio.pdf")).pages, 1);
    const QString text = uitest::pdfText(pdf("vazio.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Cadastro de itens")));
    EXPECT_TRUE(text.contains(QStringLiteral("Folha 1")));
    // The match is case-sensitive, so "Cadastro de itens" does not count; "Item" could come only
    // from a detail row.
    EXPECT_FALSE(text.contains(QStringLiteral("Item")));
}

TEST_F(ReportTest, EventsDecideWhatPrints)
{
    fill(60);
    Report report;
    build(report);
    int reportEvents = 0;
    report.beforePrint = [&](Report &, bool &print) {
        // First export: the counter becomes 1, 1 > 1 is false and the print is cancelled. Second
        // export: 2 > 1 lets it through. The final count of 2 shows one call per export.
        ++reportEvents;
        print = reportEvents > 1;
    };
    // Cancelled before it starts: nothing at all.
    EXPECT_FALSE(report.exportToPdf(pdf("eventos.pdf")));

    // Odd rows only; the page header left off the first page.
    report.band(Band::Type::Detail)->beforePrint = [&](Band &, bool &print) {
        // The handler reads the field through the shared query, so the query has to stand on the
        // row whose band is about to print.
        print = items.fieldByName(QStringLiteral("ID")).asInteger() % 2 == 1;
    };
    report.printFirstPageHeader = false;
    ASSERT_TRUE(report.exportToPdf(pdf("eventos.pdf")));
    EXPECT_EQ(reportEvents, 2);
    // The 30 odd rows fit on one page of 47. Rows turned down must take up no height: 60 lines
    // would need two pages.
    EXPECT_EQ(report.pageCount(), 1);
    const QString text = uitest::pdfText(pdf("eventos.pdf"));
    EXPECT_FALSE(text.contains(QStringLiteral("Cadastro de itens")));
    EXPECT_TRUE(text.contains(QStringLiteral("Item059")));
    EXPECT_FALSE(text.contains(QStringLiteral("Item058")));
}

TEST_F(ReportTest, TextBlockGrowsItsBandAndPushesTheNextRowDown)
{
    fill(3);
    database.native(QStringLiteral("UPDATE ITEM SET OBS = 'alfa beta gama delta epsilon zeta eta teta iota kapa "
                                   "lambda mi ni csi omicron pi ro sigma tau upsilon fi qui psi omega' WHERE ID = 2;"));
    Report report;
    build(report);
    auto *obs = report.band(Band::Type::Detail)->add<TextBlock>();
    obs->dataSet = &items;
    obs->dataField = QStringLiteral("OBS");
    obs->left = 320;
    obs->width = 120;
    ASSERT_TRUE(report.exportToPdf(pdf("obs.pdf")));
    const QList<uitest::PdfWord> words = uitest::pdfWords(pdf("obs.pdf"));
    const QRectF alfa = uitest::pdfWordsNamed(words, QStringLiteral("alfa")).value(0).box;
    const QRectF omega = uitest::pdfWordsNamed(words, QStringLiteral("omega")).value(0).box;
    const QRectF item2 = uitest::pdfWordsNamed(words, QStringLiteral("Item002")).value(0).box;
    const QRectF item3 = uitest::pdfWordsNamed(words, QStringLiteral("Item003")).value(0).box;
    const QRectF item1 = uitest::pdfWordsNamed(words, QStringLiteral("Item001")).value(0).box;
    EXPECT_NEAR(alfa.top(), item2.top(), 1.0);
    EXPECT_GT(omega.top(), alfa.top() + 30); // wrapped over several lines
    EXPECT_GE(item3.top(), omega.bottom() - 0.5);  // the next row comes after the whole block
    // Row 1 has no OBS text, so its band keeps the 20 pixels it was given, 15 points on paper.
    EXPECT_NEAR(item2.top() - item1.top(), 20 * 72 / 96.0, 0.5);
}

TEST_F(ReportTest, ReadingRowsLeavesTheDatasetWhereItStood)
{
    fill(30);
    items.open();
    items.moveBy(4);
    Report report;
    build(report);
    ASSERT_TRUE(report.exportToPdf(pdf("itens.pdf")));
    EXPECT_EQ(items.recNo(), 5);
    EXPECT_FALSE(items.controlsDisabled());
}

TEST_F(ReportTest, LongListingReadsItsRowsForwardOnlyAndTheGridKeepsItsPlace)
{
    fill(3000);
    items.open();
    items.moveBy(4);
    Report report;
    build(report);
    int mostHeld = 0;
    report.band(Band::Type::Detail)->beforePrint = [&](Band &, bool &) {
        // Taken before each detail band, so it samples the rows held all through the print.
        // Reading the whole list first would show 3000 here.
        mostHeld = std::max(mostHeld, items.rowsRead());
    };
    ASSERT_TRUE(report.exportToPdf(pdf("longa.pdf")));
    EXPECT_LE(mostHeld, 2);

    // 47 lines a page: 63 full pages and 39 lines on the last.
    EXPECT_EQ(uitest::pdfInfo(pdf("longa.pdf")).pages, 64);
    EXPECT_EQ(report.pageCount(), 64);
    const QString first = uitest::pdfPageText(pdf("longa.pdf"), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Item001")));
    EXPECT_TRUE(first.contains(QStringLiteral("Folha 1")));
    const QString last = uitest::pdfPageText(pdf("longa.pdf"), 64);
    // 63 full pages hold 63 * 47 = 2961 rows, so the last page starts with row 2962.
    EXPECT_TRUE(last.contains(QStringLiteral("Item2962")));
    EXPECT_TRUE(last.contains(QStringLiteral("Item3000")));
    EXPECT_TRUE(last.contains(QStringLiteral("31.500,00")));
    EXPECT_TRUE(last.contains(QStringLiteral("Folha 64")));
    EXPECT_FALSE(last.contains(QStringLiteral("Item2961")));

    // The grid's dataset is back as the user left it: open, scrollable, on
    // its row, holding only the rows it had reached.
    EXPECT_EQ(items.uniDirectional(), false);
    EXPECT_EQ(items.recNo(), 5);
    // Getting back to row 5 must not mean reading all 3000 rows again.
    EXPECT_LT(items.rowsRead(), 10);
    // Stepping back needs a scrollable query, so this tries out what the flag checked above
    // claims.
    items.prior();
    EXPECT_EQ(items.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Item004"));
    EXPECT_FALSE(items.controlsDisabled());

    // Printed again it gives the same pages.
    ASSERT_TRUE(report.exportToPdf(pdf("longa2.pdf")));
    EXPECT_EQ(uitest::pdfText(pdf("longa2.pdf")), uitest::pdfText(pdf("longa.pdf")));
}

// The edit is posted to the query's memory only, so the table still holds Item003. A report that
// ran the SQL again for itself would print that name; finding Alterado instead shows that it
// prints the rows as the open query holds them.
TEST_F(ReportTest, ChangesKeptInMemoryPrintAsTheUserSeesThem)
{
    fill(5);
    items.setCachedUpdates(true);
    items.open();
    items.moveBy(2);
    items.edit();
    items.setFieldValues(QStringLiteral("NOME"), platform::Variant(QStringLiteral("Alterado")));
    items.post();
    items.first();
    Report report;
    build(report);
    ASSERT_TRUE(report.exportToPdf(pdf("pendente.pdf")));
    const QString text = uitest::pdfText(pdf("pendente.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Alterado")));
    EXPECT_FALSE(text.contains(QStringLiteral("Item003")));
    EXPECT_TRUE(text.contains(QStringLiteral("Item005")));
    // Printing must neither write the pending change to the database nor throw it away.
    EXPECT_EQ(items.updatesPending(), true);
    EXPECT_EQ(items.recNo(), 1);
}

TEST_F(ReportTest, ForwardOnlyDatasetIsReadFromItsFirstRowOnEveryPrint)
{
    fill(60);
    // A forward-only query cannot go back to row 1, so the second export finds Item001 only if the
    // query is started again.
    items.setUniDirectional(true);
    Report report;
    build(report);
    ASSERT_TRUE(report.exportToPdf(pdf("um.pdf")));
    ASSERT_TRUE(report.exportToPdf(pdf("dois.pdf")));
    for (const char *name : {"um.pdf", "dois.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(uitest::pdfInfo(pdf(name)).pages, 2);
        const QString text = uitest::pdfText(pdf(name));
        EXPECT_TRUE(text.contains(QStringLiteral("Item001")));
        EXPECT_TRUE(text.contains(QStringLiteral("Item060")));
    }
}

TEST_F(ReportTest, UnwritableFileIsAnErrorForPeople)
{
    fill(2);
    Report report;
    build(report);
    try {
        report.exportToPdf(dir.filePath(QStringLiteral("nao-existe/itens.pdf")));
        FAIL() << "no error";
    } catch (const platform::Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível abrir a saída do relatório."));
    }
    // The controls must be enabled on the error path too, not just after a finished print.
    EXPECT_FALSE(items.controlsDisabled());
}

// The preview window is handed to a handler queued beforehand in the scripted services. So the
// handlers are registered before report.preview() is called, and the dialogs are driven from
// inside them.
TEST_F(ReportTest, PreviewShowsThePagesAndSavesThemAsPdf)
{
    fill(120);
    Report report;
    build(report);
    // Becomes true as the handler's last step, so a preview that never opened a dialog fails the
    // test.
    bool checked = false;
    services.modal.onNext([&](QDialog &dialog) {
        auto &preview = dynamic_cast<PreviewDialog &>(dialog);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Itens"));
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.previewWidget()->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_EQ(preview.pageCount(), 3);
        EXPECT_EQ(preview.currentPage(), 1);
        EXPECT_FALSE(preview.action(QStringLiteral("previous"))->isEnabled());
        preview.action(QStringLiteral("next"))->trigger();
        EXPECT_EQ(preview.currentPage(), 2);
        preview.action(QStringLiteral("last"))->trigger();
        EXPECT_EQ(preview.currentPage(), 3);
        EXPECT_FALSE(preview.action(QStringLiteral("next"))->isEnabled());
        preview.action(QStringLiteral("first"))->trigger();
        EXPECT_EQ(preview.currentPage(), 1);

        // "Salvar como PDF" asks for a PDF file name and writes the report there.
        services.modal.onNext([&](QDialog &asked) {
            auto &files = dynamic_cast<QFileDialog &>(asked);
            EXPECT_EQ(files.defaultSuffix(), QStringLiteral("pdf"));
            // The report's title is the name offered.
            EXPECT_EQ(files.selectedFiles().value(0).section(QLatin1Char('/'), -1), QStringLiteral("Itens.pdf"));
            // The name is typed without an extension and the default suffix adds it, which is why
            // the file is looked up as salvo.pdf below.
            files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(pdf("salvo"));
            // QFileDialog declares accept() protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own accept() still runs.
            static_cast<QDialog &>(files).accept();
        });
        // The file dialog opens during this trigger, so its handler had to be queued before it.
        preview.action(QStringLiteral("savePdf"))->trigger();
        preview.action(QStringLiteral("close"))->trigger();
        checked = true;
    });
    report.preview();
    EXPECT_TRUE(checked);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    EXPECT_EQ(uitest::pdfInfo(pdf("salvo.pdf")).pages, 3);
    EXPECT_TRUE(uitest::pdfText(pdf("salvo.pdf")).contains(QStringLiteral("Item120")));
}

} // namespace
