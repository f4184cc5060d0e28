// A listing of many rows to PDF through the report engine, against the same
// rows drawn by plain QPainter calls with no report layer, and against the
// data layer's own time to read those rows (each field's display text, as
// the listing prints it) with nothing drawn.
//
// The report and the plain calls draw the same page: a title, a silver row
// of headings, one line of five columns per row (clipped, the value
// right-aligned) and a footer with the page number. The report is handed
// the query open as a grid leaves it (scrollable, a few rows read) and reads
// it forward-only; the plain calls and the reading read it forward-only
// themselves. Each reports pages per second and the process's peak resident
// memory (VmHWM) before and after, freed memory handed back and the peak
// reset first; with 1,000 and 100,000 rows the growth shows whether memory
// follows the row count. With ORBEK_PG (scripts/pg-cluster) the same runs
// are made on PostgreSQL. The program ends with the ratios.

#include "bench/bench_support.h"
#include "platform/db/database.h"
#include "platform/db/postgres/pgdriver.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/sqlitedriver.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using namespace platform;
using namespace platform::db;
using namespace platform::report;

namespace {

constexpr int kMaxRows = 100000;
const QString kSql = QStringLiteral("SELECT ID, DOCUMENTO, DATA, HISTORICO, VALOR FROM ORBEK_FIN.MOVIMENTO "
                                    "WHERE ID <= :N ORDER BY ID");

struct Column {
    const char *field;
    const char *title;
    qreal left;
    qreal width;
    Qt::Alignment alignment;
};
const Column kColumns[] = {
    {"ID", "Código", 2, 60, Qt::AlignRight},
    {"DOCUMENTO", "Documento", 72, 100, Qt::AlignLeft},
    {"DATA", "Data", 182, 80, Qt::AlignLeft},
    {"HISTORICO", "Histórico", 272, 300, Qt::AlignLeft},
    {"VALOR", "Valor", 582, 100, Qt::AlignRight},
};

struct Fixture {
    QTemporaryDir dir;
    Database database;

    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("bench.db"));
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE ORBEK_FIN__MOVIMENTO (ID INTEGER PRIMARY KEY, DOCUMENTO VARCHAR2(12), DATA DATE,"
                     " HISTORICO VARCHAR2(60), VALOR NUMBER(15,2));"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                     " INSERT INTO ORBEK_FIN__MOVIMENTO SELECT i, 'DOC-' || i, 45000 + i / 40,"
                     " 'Pagamento de fornecedor referente a nota ' || (i * 7 % 9973), (i % 5000) * 13.57 FROM n;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        registerSqliteDriver();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setDriverName(QStringLiteral("SQLITE"));
        database.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("USER NAME=BENCH")});
        database.open();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

const QString kSqlite = QStringLiteral("Data_Base");
const QString kPostgres = QStringLiteral("PG_Base");

// The same rows on the server ORBEK_PG names (scripts/pg-cluster), once per run.
struct PgFixture {
    Database database;

    explicit PgFixture(const QByteArray &info)
    {
        PGconn *conn = PQconnectdb(info.constData());
        PGresult *r = PQexec(conn,
                             "SET client_min_messages = warning; DROP SCHEMA IF EXISTS orbek_fin CASCADE;"
                             " CREATE SCHEMA orbek_fin;"
                             " CREATE TABLE orbek_fin.movimento (id integer PRIMARY KEY, documento varchar(12),"
                             " data timestamp(0), historico varchar(60), valor numeric(15,2));"
                             " INSERT INTO orbek_fin.movimento SELECT i, 'DOC-' || i,"
                             " TIMESTAMP '1899-12-30' + (45000 + i / 40) * INTERVAL '1 day',"
                             " 'Pagamento de fornecedor referente a nota ' || (i * 7 % 9973), (i % 5000) * 13.57"
                             " FROM generate_series(1, 100000) i; ANALYZE;");
        if (PQresultStatus(r) != PGRES_COMMAND_OK) {
            std::fprintf(stderr, "PostgreSQL: %s%s\n", PQerrorMessage(conn), r ? PQresultErrorMessage(r) : "");
            std::exit(1);
        }
        PQclear(r);
        PQfinish(conn);
        registerPostgresDriver();
        database.setDatabaseName(kPostgres);
        database.setDriverName(QStringLiteral("POSTGRESQL"));
        database.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(info)});
        database.open();
    }
};

void openRows(Query &query, const QString &alias, int rows, bool forwardOnly)
{
    query.close();
    query.setUniDirectional(forwardOnly);
    query.setDatabaseName(alias);
    query.setSql({kSql});
    query.paramByName(QStringLiteral("N")).setValue(rows);
    query.open();
}

long vmHwmKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Starts the peak over from the memory in use now, memory freed by earlier
// runs handed back first: otherwise a run could grow into it unseen.
void resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void report(benchmark::State &state, long before, int pages)
{
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["VmHWM_before_kB"] = double(before);
    state.counters["VmHWM_after_kB"] = double(vmHwmKb());
    state.counters["VmHWM_growth_kB"] = double(vmHwmKb() - before);
}

QFont detailFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

// The listing's bands, bound to `rows`.
void buildListing(Report &listing, Query &rows)
{
    listing.setDataSet(&rows);
    Band *header = listing.addBand(Band::Type::PageHeader);
    header->height = 49;
    Label *title = header->add<Label>(QStringLiteral("Listagem de movimentos"));
    title->font = QFont(QStringLiteral("Arial"), 14);
    title->alignment = Qt::AlignRight;
    title->alignToBand = true;
    title->top = 16;
    Band *headings = listing.addBand(Band::Type::ColumnHeader);
    headings->height = 18;
    headings->color = QColor(0xC0, 0xC0, 0xC0);
    headings->transparent = false;
    Band *detail = listing.addBand(Band::Type::Detail);
    detail->height = 14;
    detail->font = detailFont();
    for (const Column &column : kColumns) {
        Label *label = headings->add<Label>(QString::fromUtf8(column.title));
        label->font.setBold(true);
        label->left = column.left;
        label->top = 2;
        label->width = column.width;
        label->autoSize = false;
        label->alignment = column.alignment;
        DBText *text = detail->add<DBText>();
        text->dataSet = &rows;
        text->dataField = QString::fromLatin1(column.field);
        text->left = column.left;
        text->width = column.width;
        text->height = 14;
        text->autoSize = false;
        text->alignment = column.alignment;
    }
    Band *footer = listing.addBand(Band::Type::PageFooter);
    footer->height = 34;
    footer->frame.top = true;
    SysData *page = footer->add<SysData>(SysData::Data::PageNumber);
    page->text = QStringLiteral("Página: ");
    page->alignment = Qt::AlignRight;
    page->alignToBand = true;
    page->top = 12;

}

void BM_Report(benchmark::State &state, const QString &alias)
{
    const QString file = fixture().dir.filePath(QStringLiteral("report.pdf"));
    Query rows;
    Report listing;
    buildListing(listing, rows);
    resetPeak();
    const long before = vmHwmKb();
    int pages = 0;
    for (auto _ : state) {
        // As a grid leaves it: scrollable, open, a screenful read.
        openRows(rows, alias, int(state.range(0)), false);
        rows.readMore(30);
        listing.exportToPdf(file);
        pages = listing.pageCount();
    }
    report(state, before, pages);
}

// The same page drawn line by line: no bands, no elements, no events.
void BM_PlainPainter(benchmark::State &state, const QString &alias)
{
    const QString file = fixture().dir.filePath(QStringLiteral("plain.pdf"));
    Query rows;
    resetPeak();
    const long before = vmHwmKb();
    int pages = 0;
    for (auto _ : state) {
        openRows(rows, alias, int(state.range(0)), true);
        std::vector<Field *> fields;
        for (const Column &column : kColumns)
            fields.push_back(&rows.fieldByName(QString::fromLatin1(column.field)));
        QPdfWriter writer(file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        const qreal scale = writer.logicalDpiX() / 96.0;
        painter.scale(scale, scale);
        const qreal width = 718, height = 1047;
        QFont titleFont(QStringLiteral("Arial"));
        titleFont.setPointSizeF(14 * 96.0 / writer.logicalDpiY());
        QFont headingFont(QStringLiteral("Arial"));
        headingFont.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
        headingFont.setBold(true);
        QFont footerFont(QStringLiteral("Arial"));
        footerFont.setPointSizeF(10 * 96.0 / writer.logicalDpiY());
        const QFont rowFont = detailFont();
        pages = 0;
        qreal y = 0;
        const auto footer = [&] {
            painter.setFont(footerFont);
            painter.drawLine(QPointF(0, height - 34), QPointF(width, height - 34));
            painter.drawText(QRectF(0, height - 22, width, 17), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("Página: ") + QString::number(pages));
        };
        const auto newPage = [&] {
            if (pages > 0) {
                footer();
                writer.newPage();
            }
            ++pages;
            painter.setFont(titleFont);
            painter.drawText(QRectF(0, 16, width, 24), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Listagem de movimentos"));
            painter.fillRect(QRectF(0, 49, width, 18), QColor(0xC0, 0xC0, 0xC0));
            painter.setFont(headingFont);
            for (const Column &column : kColumns)
                painter.drawText(QRectF(column.left, 51, column.width, 15), int(column.alignment) | Qt::AlignTop,
                                 QString::fromUtf8(column.title));
            painter.setFont(rowFont);
            y = 67;
        };
        newPage();
        for (; !rows.eof(); rows.next()) {
            if (y + 14 > height - 34)
                newPage();
            for (size_t i = 0; i < std::size(kColumns); ++i)
                painter.drawText(QRectF(kColumns[i].left, y, kColumns[i].width, 14),
                                 int(kColumns[i].alignment) | Qt::AlignTop | Qt::TextSingleLine, fields[i]->displayText());
            y += 14;
        }
        footer();
    }
    report(state, before, pages);
}

// The rows alone: read forward-only, each field's display text taken.
void BM_ReadRows(benchmark::State &state, const QString &alias)
{
    Query rows;
    resetPeak();
    const long before = vmHwmKb();
    qint64 characters = 0;
    for (auto _ : state) {
        openRows(rows, alias, int(state.range(0)), true);
        std::vector<Field *> fields;
        for (const Column &column : kColumns)
            fields.push_back(&rows.fieldByName(QString::fromLatin1(column.field)));
        for (; !rows.eof(); rows.next()) {
            for (Field *field : fields)
                characters += field->displayText().size();
        }
    }
    benchmark::DoNotOptimize(characters);
    report(state, before, 0);
}

constexpr int kFewRows = 1000;
// Report, plain calls and reading, in that order, on one engine.
void registerRuns(const std::string &engine, const QString &alias)
{
    using Run = void (*)(benchmark::State &, const QString &);
    for (const auto &[name, run] : {std::pair<const char *, Run>{"BM_Report", BM_Report},
                                    {"BM_PlainPainter", BM_PlainPainter}, {"BM_ReadRows", BM_ReadRows}})
        benchmark::RegisterBenchmark((std::string(name) + "/" + engine).c_str(),
                                     [run, alias](benchmark::State &state) { run(state, alias); })
            ->Arg(kFewRows)
            ->Arg(kMaxRows)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->UseRealTime();
}

// Fonts and the PDF engine are set up once per process, and the engine's
// page cache (SQLite's is bounded, 2 MB by default) fills once over the
// table: neither is a cost of the first run measured.
void warmUp(const QString &alias)
{
    Query rows;
    Report listing;
    buildListing(listing, rows);
    openRows(rows, alias, 100, false);
    listing.exportToPdf(fixture().dir.filePath(QStringLiteral("warm-up.pdf")));
    openRows(rows, alias, kMaxRows, true);
    while (!rows.eof())
        rows.next();
}

void printRatios(const bench::MedianReporter &reporter, const std::string &engine)
{
    const auto name = [&](const char *benchmark, int rows) {
        return std::string(benchmark) + "/" + engine + "/" + std::to_string(rows);
    };
    std::printf("\n%s, same rows to PDF; time as a ratio (report target: at most 1.5 times plain QPainter)\n",
                engine.c_str());
    for (const int rows : {kFewRows, kMaxRows}) {
        const double reportTime = reporter.time(name("BM_Report", rows));
        const double plainTime = reporter.time(name("BM_PlainPainter", rows));
        const double readTime = reporter.time(name("BM_ReadRows", rows));
        if (reportTime > 0 && plainTime > 0 && readTime > 0)
            std::printf("  %6d rows: report / plain %5.2f   report / reading the rows %6.2f\n", rows,
                        reportTime / plainTime, reportTime / readTime);
    }
    std::printf("%s, peak memory growth (VmHWM), %d rows -> %d rows; flat: it does not follow the row count\n",
                engine.c_str(), kFewRows, kMaxRows);
    for (const char *benchmark : {"BM_Report", "BM_PlainPainter", "BM_ReadRows"}) {
        if (reporter.has(name(benchmark, kMaxRows)))
            std::printf("  %-16s %7.0f kB -> %7.0f kB\n", benchmark, reporter.counter(name(benchmark, kFewRows), "VmHWM_growth_kB"),
                        reporter.counter(name(benchmark, kMaxRows), "VmHWM_growth_kB"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each run writes whole PDFs: three repetitions are enough for a median.
    bench::Arguments args(argc, argv, 3);
    benchmark::Initialize(&args.argc(), args.argv());
    fixture();
    warmUp(kSqlite);
    registerRuns("sqlite", kSqlite);
    const QByteArray pg = qgetenv("ORBEK_PG");
    std::unique_ptr<PgFixture> pgFixture;
    if (!pg.isEmpty()) {
        pgFixture = std::make_unique<PgFixture>(pg);
        warmUp(kPostgres);
        registerRuns("postgresql", kPostgres);
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, "sqlite");
    if (pgFixture)
        printRatios(reporter, "postgresql");
    benchmark::Shutdown();
    return 0;
}
