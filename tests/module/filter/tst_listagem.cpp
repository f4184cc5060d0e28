// The grid listings on a real SQLite table, read back from the PDF files
// they write: the page frame, the turn to landscape, columns left out, the
// hidden-column and alignment rules of each family, empty datasets, the
// company logo read once, and "&Imprime" of a list form.

#include "module/filter/U_Listagem.h"
#include "module/filter/U_Listagem5.h"
#include "module/filter/listingreport.h"
#include "platform/db/routines.h"
#include "platform/report/previewdialog.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/gridtableview.h"
#include "platform/ui/scriptedservices.h"
#include "tests/module/framework/listform.h"
#include "tests/support/pdftools.h"
#include "tests/support/uitestdatabase.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace orbek;

using namespace platform::report;
using platform::Variant;
using platform::db::Query;
using platform::ui::DbGrid;
using platform::ui::DbGridColumn;

namespace {

// How often the current company was asked for: once per logo read.
int companyReads = 0;

// The current company's routine, counting its calls. Registered before the
// database opens, as the driver makes its SQL functions then.
struct CountingCompanyRoutine {
    // Adds the routine to the process-wide registry under the dotted name; building one object of
    // this type is enough, and nothing here takes the entry out again.
    CountingCompanyRoutine()
    {
        platform::db::RoutineRegistry::instance().add(
            {.name = QStringLiteral("ORBEK.PKG_ORBEK.GET_EMPRESA"),
             .resultType = platform::sql::ColumnType::Number,
             .body = [](platform::db::RoutineContext &, const std::vector<Variant> &) {
                 // Counts first, then answers company 1, the one row the fixture puts in the
                 // company table. Another number would find no logo there, and the image checks
                 // would fail.
                 ++companyReads;
                 return Variant(1);
             }});
    }
};

// A plain one-colour picture of 146 by 47 pixels, encoded as BMP in memory, so the logo tests need
// no file on disk. The bytes go into the company row as a blob.
QByteArray logoBitmap()
{
    QImage logo(146, 47, QImage::Format_RGB888);
    logo.fill(QColor(0, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    return bytes;
}

// Portrait's printable width is 718 design pixels, landscape's 1047.
const QList<DbGridColumn> kColumns = {
    {.fieldName = QStringLiteral("ID"), .title = QStringLiteral("Código"), .width = 60},
    {.fieldName = QStringLiteral("DOC"), .title = QStringLiteral("Documento"), .width = 100},
    {.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor"), .width = 100,
     .displayFormat = QStringLiteral("###,###,##0.00")},
};

// Each test gets a new database, an unopened query and a grid of 260 pixels of columns bound to
// it. A test calls fill() or opens the query itself, builds a listing with CriaRelatorio, exports
// it and reads the PDF back.
class ListagemTest : public ::testing::Test {
protected:
    ListagemTest()
    {
        // The counter is global and outlives a test, so it starts again from zero here; otherwise
        // the logo counts would depend on which tests ran before.
        companyReads = 0;
        // native() takes the table by its SQLite name, ORBEK_FIS__EMPRESA, while the Query below
        // reaches the same table as ORBEK_FIS.EMPRESA. The company row starts with a null logo
        // because the binary value is bound as a parameter afterwards.
        database.native(QStringLiteral(
            "CREATE TABLE MOVIMENTO (ID NUMBER(9) PRIMARY KEY, DOC VARCHAR2(10), VALOR NUMBER(15,2), OBS VARCHAR2(20));"
            "CREATE TABLE ORBEK_FIS__EMPRESA (CODIGO_EMPRESA NUMBER(4) PRIMARY KEY, LOGOTIPO BLOB);"
            "INSERT INTO ORBEK_FIS__EMPRESA VALUES (1, NULL);"));
        Query logo;
        logo.setDatabaseName(QStringLiteral("Data_Base"));
        logo.setSql({QStringLiteral("UPDATE ORBEK_FIS.EMPRESA SET LOGOTIPO = :L")});
        logo.paramByName(QStringLiteral("L")).setValue(Variant::blob(logoBitmap()));
        logo.execSQL();

        // The query is left closed: rows inserted later by the test must be in the table before it
        // opens. ORDER BY ID makes the row number equal the ID, which the page checks rely on.
        movimentos.setDatabaseName(QStringLiteral("Data_Base"));
        movimentos.setSql({QStringLiteral("SELECT ID, DOC, VALOR, OBS FROM MOVIMENTO ORDER BY ID")});
        source.setDataSet(&movimentos);
        grid.setDataSource(&source);
        grid.setColumns(kColumns);
        grid.resize(600, 300);
    }

    // Inserts rows 1 to count, then opens the query. Row i has the first 1 + (i - 1) % 10 letters
    // of the alphabet and i * 100.25 as value: row 3 is "ABC" and 300.75, row 11 is "A" again. The
    // count must be at least 1, since the recursion's first row is inserted whatever the limit
    // says.
    void fill(int count)
    {
        database.native(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO MOVIMENTO SELECT i, substr('ABCDEFGHIJ', 1, 1 + (i - 1) % 10), "
                                       "i * 100.25, 'obs' || i FROM n;")
                            .arg(count));
        movimentos.open();
    }

    // Paths lie in the test's own temporary folder, which QTemporaryDir removes with the fixture,
    // so a file name needs to be unique only within one test.
    QString pdf(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Sets the title, exports and returns the path. A failed export is recorded with EXPECT,
    // because ASSERT cannot be used in a function that returns a value; the path then comes back
    // anyway. Unsuitable for a listing expected to print nothing.
    template <class Listing>
    QString print(Listing &listing, const char *name)
    {
        listing.QRLabel1->caption = QStringLiteral("Listagem Movimentos");
        EXPECT_TRUE(listing.exportToPdf(pdf(name)));
        return pdf(name);
    }

    // The order of these members matters. They are built from top to bottom, so the routine is
    // registered before the database opens, and destroyed from bottom to top, so the grid goes
    // before its source, the source before the query and the query before the database.
    CountingCompanyRoutine routine;
    platform::ui::ScriptedServices services;
    uitest::TestDatabase database;
    Query movimentos;
    platform::db::DataSource source;
    DbGrid grid;
    QTemporaryDir dir;
};

// Listings are laid out in pixels of 1/96 inch and PDF positions are in points of 1/72 inch, so
// one pixel is 0.75 point.
constexpr qreal kPointsPerPixel = 72 / 96.0;
// The 10 mm page margin is about 28.35 points. A4 portrait, 595.3 points wide, keeps 538.6 between
// its margins, which is the 718 pixels given above.
constexpr qreal kMarginPoints = 10 / 25.4 * 72;

TEST_F(ListagemTest, ListingThatFitsStaysPortraitWithItsFrameOnEveryPage)
{
    // At 67 lines a page, 150 rows make two full pages and a third of 16 lines.
    fill(150);
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    EXPECT_EQ(listing.orientation, QPageLayout::Portrait);
    const QString file = print(listing, "retrato.pdf");

    const uitest::PdfInfo info = uitest::pdfInfo(file);
    EXPECT_NEAR(info.pageSize.width(), 595.3, 0.5);
    EXPECT_NEAR(info.pageSize.height(), 841.9, 0.5);
    // 49 of header, 18 of headings and 34 of footer leave 946 pixels: 67 lines of 14.
    ASSERT_EQ(info.pages, 3);
    for (int page = 1; page <= info.pages; ++page) {
        const QString text = uitest::pdfPageText(file, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Listagem Movimentos"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Código"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("ORBEK - Sistemas Corporativos"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Emissão:"))) << page;
        // The multiline option lets $ match at the end of any line of the page's text, so the
        // number must close its line but need not close the page.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\s*$").arg(page),
                                                     QRegularExpression::MultilineOption)))
            << page;
    }
    // Rows 67 and 68 stand on either side of the first page break, so a page height wrong by a
    // single line shows here: 67 * 100.25 = 6716.75 and 68 * 100.25 = 6817.00.
    EXPECT_TRUE(uitest::pdfPageText(file, 1).contains(QStringLiteral("6.716,75"))); // row 67
    EXPECT_TRUE(uitest::pdfPageText(file, 2).contains(QStringLiteral("6.817,00"))); // row 68
    EXPECT_TRUE(uitest::pdfPageText(file, 3).contains(QStringLiteral("15.037,50"))); // row 150

    // The footer items stand where the frame puts them.
    const QList<uitest::PdfWord> words = uitest::pdfWords(file);
    // Pixel 624 lies at 28.35 + 468 = 496.35 points from the page's left edge. value(0) gives an
    // empty word when the text is not found, so a lost label fails the comparison instead of
    // reading past the list.
    EXPECT_NEAR(uitest::pdfWordsNamed(words, QStringLiteral("Página:")).value(0).box.left(),
                kMarginPoints + 624 * kPointsPerPixel, 1.5);
    EXPECT_NEAR(uitest::pdfWordsNamed(words, QStringLiteral("Emissão:")).value(0).box.left(),
                kMarginPoints + 435 * kPointsPerPixel, 1.5);
}

// One set of column widths with the page it must lead to. The same expectations are checked for
// both listing families.
struct LandscapeCase {
    const char *name;
    QList<int> widths;          // of ID, DOC, VALOR, OBS
    bool landscape;
    QStringList printed;        // headings
    QStringList leftOut;
};

class ListagemLandscape : public ListagemTest, public ::testing::WithParamInterface<LandscapeCase> {};

TEST_P(ListagemLandscape, ColumnsThatDoNotFitTurnThePageOrAreLeftOut)
{
    fill(5);
    QList<DbGridColumn> columns = {
        {.fieldName = QStringLiteral("ID"), .title = QStringLiteral("Código")},
        {.fieldName = QStringLiteral("DOC"), .title = QStringLiteral("Documento")},
        {.fieldName = QStringLiteral("VALOR"), .title = QStringLiteral("Valor")},
        {.fieldName = QStringLiteral("OBS"), .title = QStringLiteral("Observação")},
    };
    // The widths are taken by position, so a case must give four of them, in the order of the
    // columns above.
    for (int i = 0; i < columns.size(); ++i)
        columns[i].width = GetParam().widths[i];
    grid.setColumns(columns);

    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    // Landscape has 1047 - 718 = 329 more printable pixels, and the footer items on the right move
    // by 328 of them. The shift is checked once per listing however many columns come after the
    // one that turned the page.
    const qreal shift = GetParam().landscape ? 328 : 0;
    EXPECT_EQ(listing.QRLabel5->left, 435 + shift);
    EXPECT_EQ(listing.QRSysData1->left, 496 + shift);
    EXPECT_EQ(listing.QRLabel6->left, 624 + shift);
    EXPECT_EQ(listing.QRSysData2->left, 676 + shift);
    // The second family's emission label starts at 393 instead of 435, but both families share the
    // page label's place and the same shift.
    EXPECT_EQ(listing5.QRLabel5->left, 393 + shift);
    EXPECT_EQ(listing5.QRLabel6->left, 624 + shift);

    for (const QString &file : {print(listing, "largura.pdf"), print(listing5, "largura5.pdf")}) {
        const uitest::PdfInfo info = uitest::pdfInfo(file);
        EXPECT_NEAR(info.pageSize.width(), GetParam().landscape ? 841.9 : 595.3, 0.5) << file.toStdString();
        const QString text = uitest::pdfText(file);
        for (const QString &heading : GetParam().printed)
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString() << " in " << file.toStdString();
        for (const QString &heading : GetParam().leftOut)
            EXPECT_FALSE(text.contains(heading)) << heading.toStdString() << " in " << file.toStdString();
        // The page number follows the turned page's right edge.
        const QList<uitest::PdfWord> words = uitest::pdfWords(file);
        // On a turned page this is 28.35 + (624 + 328) * 0.75 = 742.35 points, well beyond the
        // 595.3 of a portrait page.
        EXPECT_NEAR(uitest::pdfWordsNamed(words, QStringLiteral("Página:")).value(0).box.left(),
                    kMarginPoints + (624 + shift) * kPointsPerPixel, 1.5);
    }
}

// Widths are added from left to right, with a gap of 10 pixels between columns. 60 + 100 + 100 +
// 400 = 660 stays below 718 even with gaps; with 500 in the last place the sum is 760 and needs
// landscape. In the last case 300 + 500 already turns the page, and all four, 1000 and their gaps,
// still fit in 1047.
INSTANTIATE_TEST_SUITE_P(
    Widths, ListagemLandscape,
    ::testing::Values(
        LandscapeCase{"AllFitInPortrait", {60, 100, 100, 400}, false,
                      {"Código", "Documento", "Valor", "Observação"}, {}},
        LandscapeCase{"FourthTurnsThePage", {60, 100, 100, 500}, true,
                      {"Código", "Documento", "Valor", "Observação"}, {}},
        // The third fits nowhere; the fourth, narrower, takes its place.
        LandscapeCase{"WideColumnLeftOutNarrowerPrinted", {300, 300, 600, 200}, true,
                      {"Código", "Documento", "Observação"}, {"Valor"}},
        LandscapeCase{"SecondTurnsAndLaterOnesDoNotShiftAgain", {300, 500, 100, 100}, true,
                      {"Código", "Documento", "Valor", "Observação"}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ListagemTest, HiddenGridColumnIsPrintedOnlyByTheSecondFamily)
{
    // Three rows are enough: "ABC" occurs only as the document of row 3, and 300,75 is that same
    // row's value, which shows whether the row printed without its document.
    fill(3);
    grid.setColumnHidden(1, true);
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    const QString text = uitest::pdfText(print(listing, "oculta.pdf"));
    const QString text5 = uitest::pdfText(print(listing5, "oculta5.pdf"));
    EXPECT_FALSE(text.contains(QStringLiteral("Documento")));
    EXPECT_FALSE(text.contains(QStringLiteral("ABC")));
    EXPECT_TRUE(text.contains(QStringLiteral("300,75")));
    EXPECT_TRUE(text5.contains(QStringLiteral("Documento")));
    EXPECT_TRUE(text5.contains(QStringLiteral("ABC")));
    // At the width the hidden column keeps: the value column after it moves right.
    const QList<uitest::PdfWord> words = uitest::pdfWords(pdf("oculta.pdf"));
    const QList<uitest::PdfWord> words5 = uitest::pdfWords(pdf("oculta5.pdf"));
    // The hidden column takes its 100 pixels and a gap of 10, so the same figure stands 82.5
    // points further right in the second listing. Right edges are compared because figures are
    // right-aligned.
    EXPECT_NEAR(uitest::pdfWordsNamed(words5, QStringLiteral("300,75")).value(0).box.right()
                    - uitest::pdfWordsNamed(words, QStringLiteral("300,75")).value(0).box.right(),
                110 * kPointsPerPixel, 1.0);
}

// From a table view every column prints, a hidden one too; from a banded
// view only the visible ones. Texts print right-aligned from a view.
TEST_F(ListagemTest, TableViewsPrintHiddenColumnsUnlessBandedAndAlignTextsRight)
{
    fill(3);
    // Builds the same four columns with DOC hidden, with or without a band, so that banding is the
    // only difference between the two listings. The view is returned by pointer because a widget
    // cannot be copied.
    const auto view = [&](bool banded) {
        auto table = std::make_unique<platform::ui::GridTableView>();
        QList<platform::ui::GridColumn> columns = {
            {.fieldName = QStringLiteral("ID"), .caption = QStringLiteral("Código"), .width = 60},
            {.fieldName = QStringLiteral("DOC"), .caption = QStringLiteral("Documento"), .width = 100, .visible = false},
            {.fieldName = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 100,
             .displayFormat = QStringLiteral("###,###,##0.00")},
            {.fieldName = QStringLiteral("OBS"), .caption = QStringLiteral("Observação"), .width = 200},
        };
        // Every column is put in band 0, the only band defined. The columns are changed in the
        // local list, before setColumns hands them to the view.
        if (banded) {
            for (auto &column : columns)
                column.band = 0;
            table->setBands({{.caption = QStringLiteral("Movimento")}});
        }
        table->setColumns(columns);
        table->setDataSource(&source);
        table->resize(600, 300);
        return table;
    };
    const auto plain = view(false);
    const auto banded = view(true);
    TF_Listagem5 fromPlain;
    fromPlain.CriaRelatorio(*plain);
    TF_Listagem5 fromBanded;
    fromBanded.CriaRelatorio(*banded);
    const QString text = uitest::pdfText(print(fromPlain, "tabela.pdf"));
    const QString textBanded = uitest::pdfText(print(fromBanded, "bandas.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Documento")));
    EXPECT_TRUE(text.contains(QStringLiteral("ABC")));
    EXPECT_TRUE(text.contains(QStringLiteral("300,75")));
    EXPECT_FALSE(textBanded.contains(QStringLiteral("Documento")));
    EXPECT_FALSE(textBanded.contains(QStringLiteral("ABC")));
    EXPECT_TRUE(textBanded.contains(QStringLiteral("Observação")));
    // The text column ends where its heading ends: right-aligned.
    const QList<uitest::PdfWord> words = uitest::pdfWords(pdf("tabela.pdf"));
    // The two words have different lengths, so their right edges can agree only if both are
    // aligned right; aligned left, they would share the left edge instead.
    EXPECT_NEAR(uitest::pdfWordsNamed(words, QStringLiteral("obs1")).value(0).box.right(),
                uitest::pdfWordsNamed(words, QStringLiteral("Observação")).value(0).box.right(), 1.0);
}

TEST_F(ListagemTest, AlignmentFollowsTheGridInTheFirstFamilyAndTheFieldTypeInTheSecond)
{
    // The documents grow by one letter a row and the values keep two decimals, so words of
    // different width in one column reveal which edge they share.
    fill(8); // documents "A" to "ABCDEFGH", values 100,25 to 802,00
    QList<DbGridColumn> columns = kColumns;
    columns[1].alignment = Qt::AlignRight;          // a text column shown right-aligned
    columns[1].titleAlignment = Qt::AlignLeft;      // under a heading of its own alignment
    // The value column's heading has none: it follows its figures.
    grid.setColumns(columns);
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    const QList<uitest::PdfWord> words = uitest::pdfWords(print(listing, "alinha.pdf"));
    const QList<uitest::PdfWord> words5 = uitest::pdfWords(print(listing5, "alinha5.pdf"));
    const auto box = [](const QList<uitest::PdfWord> &in, const char *text) {
        return uitest::pdfWordsNamed(in, QString::fromLatin1(text)).value(0).box;
    };

    // First family: the grid's own alignments, a heading's own apart from the column's.
    EXPECT_NEAR(box(words, "AB").right(), box(words, "ABCDEFGH").right(), 0.8);
    EXPECT_NEAR(box(words, "100,25").right(), box(words, "802,00").right(), 0.8);
    EXPECT_NEAR(box(words, "Valor").right(), box(words, "802,00").right(), 2.0);
    // The heading is aligned left over right-aligned texts, so it must start clearly before the
    // short "AB", here by more than 20 points.
    EXPECT_LT(box(words, "Documento").left(), box(words, "AB").left() - 20);

    // Second family from a plain grid: numbers right, texts left, headings alike.
    EXPECT_NEAR(box(words5, "AB").left(), box(words5, "ABCDEFGH").left(), 0.8);
    EXPECT_NEAR(box(words5, "Documento").left(), box(words5, "AB").left(), 0.8);
    EXPECT_NEAR(box(words5, "100,25").right(), box(words5, "802,00").right(), 0.8);
    EXPECT_NEAR(box(words5, "Valor").right(), box(words5, "802,00").right(), 2.0);
    EXPECT_NEAR(box(words5, "1").right(), box(words5, "8").right(), 0.8);
}

TEST_F(ListagemTest, EmptyDatasetPrintsNothingInTheFirstFamilyAndAPageInTheSecond)
{
    // Opened without fill(), so the table has no rows but the dataset still knows its fields.
    movimentos.open();
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    // exportToPdf is called directly because print() expects success. With no rows it returns
    // false and must not leave an empty file behind.
    EXPECT_FALSE(listing.exportToPdf(pdf("vazio.pdf")));
    EXPECT_FALSE(QFile::exists(pdf("vazio.pdf")));

    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    // Here the empty dataset still gives one page with its headings and footer, so print() and its
    // check for success apply.
    const QString file = print(listing5, "vazio5.pdf");
    EXPECT_EQ(uitest::pdfInfo(file).pages, 1);
    const QString text = uitest::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Documento")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página:")));
}

TEST_F(ListagemTest, GridWithoutDatasetGivesAListingWithoutColumns)
{
    // This grid has columns but no data source, so there are no fields to build from.
    // CriaRelatorio must accept that and leave the bands empty instead of failing.
    DbGrid bare;
    bare.setColumns(kColumns);
    TF_Listagem listing;
    listing.CriaRelatorio(bare);
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(bare);
    EXPECT_EQ(listing.dataSet(), nullptr);
    EXPECT_TRUE(listing.ColumnHeaderBand1->elements().isEmpty());
    EXPECT_TRUE(listing5.DetailBand1->elements().isEmpty());
}

TEST_F(ListagemTest, LogoIsReadOnceHoweverManyPagesAndPasses)
{
    // Several pages are needed because the logo belongs to the header repeated on each of them; a
    // read per page would show as a count of 5 or more.
    fill(300);
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    const QString file = print(listing5, "logo5.pdf");
    EXPECT_GE(uitest::pdfInfo(file).pages, 5);
    EXPECT_EQ(companyReads, 1);
    EXPECT_EQ(listing5.QRImage1->tag, 1);
    EXPECT_FALSE(listing5.QRImage1->picture.isNull());
    EXPECT_GE(uitest::pdfImageCount(file), 1);
    // Exporting the same listing a second time reuses the picture it already holds, so the count
    // stays at 1.
    print(listing5, "logo5-outra.pdf");
    EXPECT_EQ(companyReads, 1);

    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    print(listing, "logo.pdf");
    // A new listing object reads the logo for itself, which brings the count to 2: the picture is
    // kept per listing, not shared between them.
    EXPECT_EQ(companyReads, 2);
    EXPECT_GE(uitest::pdfImageCount(pdf("logo.pdf")), 1);
}

TEST_F(ListagemTest, LongGridListingRunsTheGridStatementAgainAndLeavesTheGridAsItWas)
{
    fill(5000);
    // Moves from record 1 to record 10, so that the position to be restored differs from the one a
    // freshly opened query would have.
    movimentos.moveBy(9);
    // Taken before the listing is built, to compare with what the query holds once the export has
    // given it back.
    const int heldBefore = movimentos.rowsRead();
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    int mostHeld = 0;
    // Runs before each detail line and keeps the largest number of rows the query held at that
    // moment. A maximum of 2 proves that the 5000 rows pass through without piling up in memory.
    listing.DetailBand1->beforePrint = [&](Band &, bool &) { mostHeld = std::max(mostHeld, movimentos.rowsRead()); };
    const QString file = print(listing, "longa.pdf");
    EXPECT_LE(mostHeld, 2);

    // 67 lines a page: 74 full pages and 42 lines on the last.
    ASSERT_EQ(uitest::pdfInfo(file).pages, 75);
    const QString first = uitest::pdfPageText(file, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("100,25")));
    EXPECT_TRUE(first.contains(QStringLiteral("Página:")));
    const QString last = uitest::pdfPageText(file, 75);
    EXPECT_TRUE(last.contains(QStringLiteral("497.139,75"))); // row 4959, the last page's first
    EXPECT_TRUE(last.contains(QStringLiteral("501.250,00"))); // row 5000
    // Row 4958, 4958 * 100.25 = 497039.50, closes page 74 and must not be repeated on page 75.
    EXPECT_FALSE(last.contains(QStringLiteral("497.039,50")));
    EXPECT_TRUE(last.contains(QStringLiteral("ORBEK - Sistemas Corporativos")));

    // Printing must hand the query back in its normal mode, on record 10 and with no more rows
    // read than that position needs. Going back by reading the whole result would satisfy the
    // position checks but fail the last two.
    EXPECT_EQ(movimentos.uniDirectional(), false);
    EXPECT_EQ(movimentos.recNo(), 10);
    EXPECT_EQ(movimentos.fieldByName(QStringLiteral("ID")).asInteger(), 10);
    EXPECT_LE(movimentos.rowsRead(), std::max(heldBefore, 10));
    EXPECT_FALSE(movimentos.allRowsRead());
}

TEST_F(ListagemTest, MissingOrUnreadableLogoPrintsWithoutOne)
{
    fill(3);
    // Four bytes that form no picture: the read succeeds and the decoding does not. The listing
    // must still print, just without an image.
    database.native(QStringLiteral("UPDATE ORBEK_FIS__EMPRESA SET LOGOTIPO = X'00112233';"));
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    EXPECT_TRUE(uitest::pdfText(print(listing, "semlogo.pdf")).contains(QStringLiteral("Listagem Movimentos")));
    EXPECT_EQ(uitest::pdfImageCount(pdf("semlogo.pdf")), 0);

    // Now the read itself fails, as the table is gone. A new listing is used because the logo is
    // read per listing; it must still give its page, and no message may reach the user.
    database.native(QStringLiteral("DROP TABLE ORBEK_FIS__EMPRESA;"));
    TF_Listagem5 listing5;
    listing5.CriaRelatorio(grid);
    EXPECT_EQ(uitest::pdfInfo(print(listing5, "semtabela.pdf")).pages, 1);
    EXPECT_TRUE(services.messages.texts().isEmpty());
}

TEST_F(ListagemTest, ImprimeOfAListFormPreviewsTheGridAsAListing)
{
    // The IDs and the documents run in opposite orders, and both rows fit on the single page
    // expected in the preview.
    database.native(QStringLiteral("INSERT INTO MOVIMENTO VALUES (1, 'B-20', 300, NULL), (2, 'A-10', 100, NULL);"));
    // As the module does when it loads.
    filter::registerListingReport();
    // Runs at every way out of the test, a failed ASSERT included, so the registration does not
    // leak into later tests. Declared before the form, it acts after the form is destroyed.
    const auto unregister = qScopeGuard([] { filter::unregisterListingReport(); });
    TestListForm form({QStringLiteral("SELECT ID, DOC, VALOR FROM MOVIMENTO ORDER BY ID")});
    form.show();
    form.activateWindow();
    // Qt delivers a keyboard shortcut only in the active window, so the test waits for activation
    // before it sends Ctrl+P.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    bool previewed = false;
    // The handler must be queued before the key is sent, because the preview is modal and holds
    // the test until it closes. A failed ASSERT inside leaves only the handler; the flag then
    // stays false and is caught afterwards.
    services.modal.onNext([&](QDialog &dialog) {
        // Casting to a reference throws if the dialog that opened is not the preview, so the
        // checks below cannot run on another dialog.
        auto &preview = dynamic_cast<PreviewDialog &>(dialog);
        ASSERT_NE(F_Listagem, nullptr);
        EXPECT_EQ(F_Listagem->QRLabel1->caption, QStringLiteral("Listagem Movimentos"));
        EXPECT_EQ(F_Listagem->dataSet(), &form.Q_Movimento);
        EXPECT_EQ(preview.pageCount(), 1);
        // Exported while the preview is open, because F_Listagem is set only for that time: it is
        // null again once the preview has closed.
        F_Listagem->exportToPdf(pdf("imprime.pdf"));
        preview.reject();
        previewed = true;
    });
    // The button is enabled by hand before the shortcut is sent, so the test does not depend on
    // the form's own rules for enabling it.
    form.button("B_Print")->setEnabled(true);
    QTest::keyClick(form.DBGrid1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(F_Listagem, nullptr);
    EXPECT_EQ(services.modal.leftOpen(), 0);
    const QString text = uitest::pdfText(pdf("imprime.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Movimentos")));
    EXPECT_TRUE(text.contains(QStringLiteral("B-20")));
    EXPECT_TRUE(text.contains(QStringLiteral("300,00")));
    EXPECT_TRUE(services.messages.texts().isEmpty());

    // Without a plain grid, the form's table view is printed as a TF_Listagem5.
    platform::ui::GridTableView table;
    table.setDataSource(&form.DS_Movimento);
    // Clearing Grid is what makes the form turn to cxGridTV. The view shares the form's data
    // source, so the listing must still report Q_Movimento as its dataset.
    form.Grid = nullptr;
    form.cxGridTV = &table;
    bool fromView = false;
    services.modal.onNext([&](QDialog &dialog) {
        ASSERT_NE(F_Listagem5, nullptr);
        EXPECT_EQ(F_Listagem5->QRLabel1->caption, QStringLiteral("Listagem Movimentos"));
        EXPECT_EQ(F_Listagem5->dataSet(), &form.Q_Movimento);
        dialog.reject();
        fromView = true;
    });
    // This time the button is clicked, so both ways into printing are covered, the shortcut above
    // and the click here.
    form.button("B_Print")->click();
    EXPECT_TRUE(fromView);
    // The second family's global pointer follows the same rule as the first: set during the
    // preview, null after it.
    EXPECT_EQ(F_Listagem5, nullptr);
}

} // namespace
