#pragma once
// The PostgreSQL server the tests run on: the one scripts/pg-cluster starts
// (its libpq connection string in ORBEK_PG). Without it, every PostgreSQL
// test skips and says why, unless ORBEK_PG_REQUIRED is set (as the test
// command sets it), when they fail instead. At the end the program says how
// many tests ran on PostgreSQL.

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

namespace testpg {

inline QString connectionString()
{
    return QString::fromLocal8Bit(qgetenv("ORBEK_PG"));
}

// Empty when a server answers; else why not.
inline QString unavailableReason()
{
    static const QString reason = [] {
        const QByteArray info = qgetenv("ORBEK_PG");
        if (info.isEmpty())
            return QStringLiteral("no PostgreSQL server: ORBEK_PG is not set (scripts/pg-cluster run sets it)");
        PGconn *conn = PQconnectdb(info.constData());
        QString why;
        if (PQstatus(conn) != CONNECTION_OK)
            why = QStringLiteral("PostgreSQL server not reachable: ") + QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return why;
    }();
    return reason;
}

inline bool required()
{
    return !qgetenv("ORBEK_PG_REQUIRED").isEmpty();
}

// Counts the tests whose name says PostgreSQL, and how many of them skipped.
class Report : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        const std::string name = std::string(info.test_suite_name()) + '.' + info.name();
        if (name.find("PostgreSQL") == std::string::npos)
            return;
        ++m_total;
        if (info.result()->Skipped())
            ++m_skipped;
        else if (info.result()->Failed())
            ++m_failed;
    }
    void OnTestProgramEnd(const ::testing::UnitTest &) override
    {
        if (m_total == 0)
            return;
        std::printf("[ POSTGRES ] %d tests on PostgreSQL: %d ran (%d failed), %d skipped%s%s\n", m_total,
                    m_total - m_skipped, m_failed, m_skipped, m_skipped ? ": " : "",
                    m_skipped ? unavailableReason().toStdString().c_str() : "");
    }

private:
    int m_total = 0;
    int m_skipped = 0;
    int m_failed = 0;
};

inline bool installReport()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new Report);
    return true;
}

// Every test program that includes this reports its PostgreSQL part.
inline const bool reportInstalled = installReport();

} // namespace testpg

// In a test or fixture SetUp: skips (or fails, when the server is required)
// without a server.
#define ORBEK_REQUIRE_PG()                                                                      \
    do {                                                                                        \
        const QString why_ = testpg::unavailableReason();                                       \
        if (!why_.isEmpty()) {                                                                  \
            if (testpg::required())                                                             \
                FAIL() << why_.toStdString();                                                   \
            GTEST_SKIP() << why_.toStdString();                                                 \
        }                                                                                       \
    } while (false)
