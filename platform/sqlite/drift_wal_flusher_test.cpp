#include "platform/sqlite/drift_wal_flusher.h"
#include "platform/sqlite/sqlite_test_fixture.h"
#include "platform/sqlite/write_ahead_log.h"

using namespace ondrel;
using namespace ondrel::sqlite;
using namespace ondrel::sqlite::testing;
using namespace std::chrono_literals;

namespace {

class WalFlusherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DatabaseOptions options{.clock = clock};
        options.name = QStringLiteral("packets");
        options.path = folder.file(QStringLiteral("packets.sqlite"));
        options.schema.entities.push_back(
            TableDecl{QStringLiteral("packets"),
                      {{QStringLiteral("id"), QStringLiteral("INTEGER PRIMARY KEY")}},
                      {},
                      false});
        options.setup = configureWriteAheadLog;
        db = Database::create(options);
        ASSERT_TRUE(run(db->open()));
    }

    void write()
    {
        ASSERT_TRUE(run(db->execute(QStringLiteral("INSERT INTO packets DEFAULT VALUES"), {},
                                    writesTo(QStringLiteral("packets")))));
        testkit::drainEvents(); // the flusher hears of the commit
    }

    // Checkpoints are the only statements run besides the test's own writes.
    quint64 statements()
    {
        settle(db);
        return db->statementCount();
    }

    testkit::TempFolder folder;
    VirtualClock clock;
    RecordedDiagnostics diagnostics;
    std::shared_ptr<Database> db;
};

TEST_F(WalFlusherTest, BurstOfWritesCheckpointsOnceTwoSecondsAfterItsFirstWrite)
{
    auto& flusher = DriftWalFlusher::of(*db, QStringLiteral("packets"));
    for (int i = 0; i < 10; ++i) {
        write();
        clock.advance(100ms);
    }
    EXPECT_TRUE(flusher.hasPendingTimer());
    const quint64 afterWrites = statements();
    clock.advance(999ms); // 1.999 s after the first write
    EXPECT_EQ(statements(), afterWrites);
    clock.advance(1ms);
    EXPECT_FALSE(flusher.hasPendingTimer());
    EXPECT_EQ(statements(), afterWrites + 1);
    clock.advance(10s);
    EXPECT_EQ(statements(), afterWrites + 1);

    // A write after the checkpoint arms a new timer.
    write();
    EXPECT_TRUE(flusher.hasPendingTimer());
}

TEST_F(WalFlusherTest, FlushCheckpointsNowAndCancelsThePendingTimer)
{
    auto& flusher = DriftWalFlusher::of(*db, QStringLiteral("packets"));
    const quint64 start = statements();
    run(flusher.flush()); // nothing pending: still one checkpoint
    EXPECT_EQ(statements(), start + 1);

    write();
    EXPECT_TRUE(flusher.hasPendingTimer());
    const quint64 afterWrite = statements();
    run(flusher.flush());
    EXPECT_FALSE(flusher.hasPendingTimer());
    clock.advance(5s);
    EXPECT_EQ(statements(), afterWrite + 1);
}

TEST_F(WalFlusherTest, OneFlusherPerDatabaseKeepsItsFirstName)
{
    auto& first = DriftWalFlusher::of(*db, QStringLiteral("first"));
    auto& second = DriftWalFlusher::of(*db, QStringLiteral("second"));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.name(), QStringLiteral("first"));

    // A checkpoint that cannot run is logged under the first name and never fails the caller.
    run(db->close());
    run(second.flush());
    ASSERT_EQ(diagnostics.logs.size(), 1u);
    EXPECT_EQ(diagnostics.logs[0].tag, QStringLiteral("DriftWalFlusher"));
    EXPECT_EQ(diagnostics.logs[0].level, LogLevel::Warning);
    EXPECT_EQ(diagnostics.logs[0].message, QStringLiteral("Could not flush first to disk"));
}

} // namespace
