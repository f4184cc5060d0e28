// Two processes saving movements on one account at once, as two clerks at
// two machines on the one database, each through the data layer as the
// screen saves (a number from the sequence, the insert, the commit). Every
// save reported done is there once, no number is given twice, the daily
// totals equal the movements, and a save that meets the other's lock
// fails as busy and succeeds when tried again.

#include "erp_fixture.h"

#include "platform/db/errors.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace erp::db;
using namespace erp::db::testing;
using platform::DateTime;
using platform::Variant;
using platform::db::DatabaseError;

namespace {

constexpr int kSaves = 150;

enum Exit { Done = 0, WrongError = 3, TooBusy = 4 };

// Saves kSaves movements "<clerk>-i", writing i to `report` after each
// commit; the exit code says how it went.
int clerk(const QString &target, char name, int report)
{
    ErpConnection conn(target);
    const std::int64_t d = day(2025, 6, 2);
    int busy = 0;
    for (int i = 0; i < kSaves;) {
        try {
            conn.database().startTransaction();
            const Variant key = conn.value(QStringLiteral("SELECT orbek_fin.sq_movimento_bancario.NEXTVAL FROM DUAL"));
            conn.exec(QStringLiteral("INSERT INTO ORBEK_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                     "SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, CODIGO_HISTORICO, "
                                     "VALOR, DOCUMENTO, ORIGEM, SITUACAO) VALUES (:K, 1, :D, 'DIN', 111, :V, :DOC, "
                                     "'B', 'L')"),
                      {{QStringLiteral("K"), key},
                       {QStringLiteral("D"), DateTime(double(d))},
                       {QStringLiteral("V"), 1.0 + i},
                       {QStringLiteral("DOC"), QStringLiteral("%1-%2").arg(QLatin1Char(name)).arg(i)}});
            conn.database().commit();
        } catch (const DatabaseError &e) {
            if (conn.database().inTransaction())
                conn.database().rollback();
            if (e.category() != DatabaseError::Category::Busy)
                return WrongError;
            if (++busy > 20 * kSaves)
                return TooBusy;
            continue;
        }
        if (write(report, &i, sizeof i) != sizeof i)
            return WrongError;
        ++i;
    }
    return Done;
}

class TwoClerks : public ErpEngineTest {};

TEST_P(TwoClerks, SavingAtOnceLoseNothingAndShareNoNumber)
{
    ErpDatabase db(engine(), Content::Reference);
    int pipes[2];
    ASSERT_EQ(pipe(pipes), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipes[0]);
        _exit(clerk(db.target(), 'B', pipes[1]));
    }
    close(pipes[1]);
    int own[2];
    ASSERT_EQ(pipe(own), 0);
    EXPECT_EQ(clerk(db.target(), 'A', own[1]), Done);
    close(own[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Done);

    const auto reported = [](int fd) {
        std::vector<int> out;
        int i = 0;
        while (read(fd, &i, sizeof i) == sizeof i)
            out.push_back(i);
        close(fd);
        return out;
    };
    EXPECT_EQ(reported(pipes[0]).size(), size_t(kSaves));
    EXPECT_EQ(reported(own[0]).size(), size_t(kSaves));

    ErpConnection conn(db.target());
    for (const char *name : {"A", "B"}) {
        const auto rows = conn.rows(QStringLiteral("SELECT DOCUMENTO, COUNT(*) FROM ORBEK_FIN.MOVIMENTO_BANCARIO "
                                                   "WHERE DOCUMENTO LIKE :P GROUP BY DOCUMENTO"),
                                    {{QStringLiteral("P"), QString::fromLatin1(name) + QStringLiteral("-%")}});
        EXPECT_EQ(rows.size(), size_t(kSaves)) << name;
        for (const Row &r : rows)
            EXPECT_EQ(r[1].toInt64(), 1) << r[0].toString().toStdString();
    }
    EXPECT_EQ(storedLedger(conn), expectedLedger(movementRows(conn)));
}

ERP_ON_BOTH_ENGINES(TwoClerks);

} // namespace
