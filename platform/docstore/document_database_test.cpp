#include "platform/docstore/database_file.h"
#include "platform/docstore/document_database.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::docstore {
namespace {

using testkit::runTask;

DocumentDatabase openAt(const QString& path, OpenOptions options = {})
{
    auto opened = runTask(DocumentDatabase::open(path, std::move(options)));
    EXPECT_TRUE(opened.has_value()) << (opened ? "" : opened.error().toString().toStdString());
    return *opened;
}

std::vector<std::string> keysOf(const std::vector<Record>& records)
{
    std::vector<std::string> keys;
    for (const Record& record : records) {
        keys.push_back(record.key.toStdString());
    }
    return keys;
}

void appendBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(bytes);
}

class DocumentDatabaseTest : public ::testing::Test
{
protected:
    testkit::TempFolder folder;
    QString path = folder.file(QStringLiteral("store.db"));
};

TEST_F(DocumentDatabaseTest, WritesSurviveReopeningAndReadInKeyOrder)
{
    {
        DocumentDatabase db = openAt(path);
        EXPECT_FALSE(runTask(db.put("s", "b", Json{{"n", 2}})));
        EXPECT_FALSE(runTask(db.put("s", "a", Json{{"n", 1}})));
        EXPECT_FALSE(runTask(db.put("other", "x", Json::array({1, 2.5, "t"}))));
        EXPECT_EQ(runTask(db.add("s", "a", Json{{"n", 9}})), false);
        EXPECT_EQ(runTask(db.add("s", "c", Json{{"n", 3}})), true);
        EXPECT_EQ(runTask(db.remove("s", "c")), true);
        EXPECT_EQ(runTask(db.remove("s", "c")), false);
        EXPECT_FALSE(runTask(db.close()));
    }
    DocumentDatabase db = openAt(path);
    auto all = runTask(db.getAll("s"));
    ASSERT_TRUE(all);
    EXPECT_THAT(keysOf(*all), ::testing::ElementsAre("a", "b"));
    EXPECT_EQ((*all)[0].json(), (Json{{"n", 1}}));
    auto other = runTask(db.get("other", "x"));
    ASSERT_TRUE(other && *other);
    // Integers and reals stay apart through the file.
    EXPECT_TRUE((**other).json()[0].is_number_integer());
    EXPECT_TRUE((**other).json()[1].is_number_float());
    EXPECT_EQ(runTask(db.clear("s")), 2);
    EXPECT_EQ(runTask(db.count("s")), 0);
    EXPECT_THAT(db.storeNames(), ::testing::ElementsAre("other"));
}

TEST_F(DocumentDatabaseTest, TransactionIsAllOrNothing)
{
    DocumentDatabase db = openAt(path);
    ASSERT_FALSE(runTask(db.put("s", "keep", Json(1))));

    bool sawOwnWrite = false;
    StoreStatus failed = runTask(db.transaction([&](Transaction& t) -> StoreStatus {
        t.put("s", "new", Json(2));
        t.remove("s", "keep");
        sawOwnWrite = t.exists("s", "new") && !t.exists("s", "keep");
        return StoreError::invalidArgument("no");
    }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(sawOwnWrite);
    EXPECT_THAT(*runTask(db.keys("s")), ::testing::ElementsAre("keep"));

    StoreStatus thrown = runTask(db.transaction([](Transaction& t) -> StoreStatus {
        t.put("s", "new", Json(2));
        throw std::runtime_error("boom");
    }));
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->kind, StoreError::Kind::StepFailed);
    EXPECT_THAT(*runTask(db.keys("s")), ::testing::ElementsAre("keep"));
    EXPECT_EQ(db.stats().commits, 1u);
}

TEST_F(DocumentDatabaseTest, VersionChangeStepRunsBeforeOpenCompletes)
{
    std::vector<std::pair<int, int>> steps;
    auto options = [&](int version, bool fail) {
        OpenOptions o;
        o.version = version;
        o.onVersionChanged = [&steps, fail](DocumentDatabase database, int from,
                                            int to) -> QCoro::Task<StoreStatus> {
            steps.emplace_back(from, to);
            if (fail) {
                co_return StoreError::stepFailed("refused");
            }
            co_return co_await database.put("meta", "migrated", Json(to));
        };
        return o;
    };

    DocumentDatabase first = openAt(path, options(3, false));
    EXPECT_EQ(first.version(), 3);
    EXPECT_EQ((*runTask(first.get("meta", "migrated")))->json(), Json(3));
    ASSERT_FALSE(runTask(first.close()));

    openAt(path, options(3, false)).close();
    EXPECT_THAT(steps, ::testing::ElementsAre(std::pair(0, 3)));

    auto refused = runTask(DocumentDatabase::open(path, options(5, true)));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, StoreError::Kind::StepFailed);

    DocumentDatabase again = openAt(path, options(5, false));
    EXPECT_EQ(again.version(), 5);
    EXPECT_THAT(steps, ::testing::ElementsAre(std::pair(0, 3), std::pair(3, 5), std::pair(3, 5)));
}

TEST_F(DocumentDatabaseTest, ListenersRunInsideTheWriteWithOldAndNewValues)
{
    DocumentDatabase db = openAt(path);
    ASSERT_FALSE(runTask(db.put("s", "a", Json(1))));

    std::vector<std::tuple<std::string, Json, Json>> seen;
    ChangeListener listener =
        db.addChangeListener("s", [&](const std::vector<RecordChange>& changes) {
            for (const RecordChange& change : changes) {
                seen.emplace_back(change.key.toStdString(),
                                  change.oldValue ? *change.oldValue : Json(),
                                  change.newValue ? *change.newValue : Json());
            }
        });
    ChangeListener otherStore =
        db.addChangeListener("t", [&](const std::vector<RecordChange>&) { FAIL(); });

    // The listener has run by the time the write call returns, before the file is written.
    auto pending = db.transaction([](Transaction& t) -> StoreStatus {
        t.put("s", "a", Json(2));
        t.put("s", "b", Json(3));
        t.remove("s", "missing");
        return std::nullopt;
    });
    ASSERT_EQ(seen.size(), 2u);
    runTask(std::move(pending));
    runTask(db.remove("s", "b"));
    listener.cancel();
    runTask(db.put("s", "c", Json(4)));

    using Row = std::tuple<std::string, Json, Json>;
    EXPECT_THAT(seen, ::testing::ElementsAre(Row{"a", Json(1), Json(2)}, Row{"b", Json(), Json(3)},
                                             Row{"b", Json(3), Json()}));
}

TEST_F(DocumentDatabaseTest, RecordStreamStartsWithTheCurrentState)
{
    DocumentDatabase db = openAt(path);
    ASSERT_FALSE(runTask(db.put("s", "a", Json(1))));

    std::vector<Json> values;
    Subscription subscription =
        db.watchRecord("s", "a").listen([&](const std::optional<Record>& record) {
            values.push_back(record ? record->json() : Json());
        });
    testkit::drainEvents();
    runTask(db.put("s", "a", Json(2)));
    runTask(db.put("s", "other", Json(9)));
    runTask(db.remove("s", "a"));
    testkit::drainEvents();
    EXPECT_THAT(values, ::testing::ElementsAre(Json(1), Json(2), Json()));
}

TEST_F(DocumentDatabaseTest, LiveQueryEmitsOnlyWhenItsResultChanges)
{
    DocumentDatabase db = openAt(path);
    Finder big = Finder::where([](const Json& v) { return v.value("n", 0) >= 10; });
    std::vector<std::vector<std::string>> results;
    bool done = false;
    Subscription subscription = db.watchQuery("s", big).listen(
        [&](const std::vector<Record>& records) { results.push_back(keysOf(records)); },
        [&] { done = true; });
    testkit::drainEvents();

    // Three commits in one turn are evaluated once.
    auto a = db.put("s", "a", Json{{"n", 10}});
    auto b = db.put("s", "b", Json{{"n", 11}});
    auto c = db.put("s", "c", Json{{"n", 1}});
    testkit::drainEvents();
    runTask(std::move(a));
    runTask(std::move(b));
    runTask(std::move(c));
    runTask(db.put("s", "c", Json{{"n", 2}})); // outside the result
    testkit::drainEvents();
    runTask(db.remove("s", "a"));
    testkit::drainEvents();
    EXPECT_THAT(results, ::testing::ElementsAre(std::vector<std::string>{},
                                                std::vector<std::string>{"a", "b"},
                                                std::vector<std::string>{"b"}));
    runTask(db.close());
    testkit::drainEvents();
    EXPECT_TRUE(done);
}

TEST_F(DocumentDatabaseTest, UnawaitedWritesReachTheFileInOrder)
{
    {
        DocumentDatabase db = openAt(path);
        std::vector<QCoro::Task<StoreStatus>> writes;
        for (int i = 0; i < 200; ++i) {
            writes.push_back(db.put("s", QStringLiteral("k%1").arg(i % 7), Json(i)));
        }
        // Later writes were folded into fewer file writes than commits.
        EXPECT_FALSE(runTask(db.flush()));
        EXPECT_LT(db.stats().fileWrites, 200u);
        runTask(db.close());
    }
    DocumentDatabase db = openAt(path);
    for (int k = 0; k < 7; ++k) {
        const int last = 199 - ((199 - k) % 7);
        EXPECT_EQ((*runTask(db.get("s", QStringLiteral("k%1").arg(k))))->json(), Json(last));
    }
}

TEST_F(DocumentDatabaseTest, SnapshotRewriteKeepsEverything)
{
    OpenOptions small;
    small.journalLimit = 512;
    {
        DocumentDatabase db = openAt(path, small);
        for (int i = 0; i < 60; ++i) {
            runTask(db.put("s", QStringLiteral("k%1").arg(i % 10), Json{{"i", i}}));
        }
        runTask(db.remove("s", "k0"));
        EXPECT_GT(db.stats().snapshots, 0u);
        runTask(db.close());
    }
    DocumentDatabase db = openAt(path);
    auto all = *runTask(db.getAll("s"));
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all.back().json(), (Json{{"i", 59}}));
}

// The ways a crash can leave the files, and what the next open makes of each.
TEST_F(DocumentDatabaseTest, InterruptedWritesLeaveTheLastCompleteState)
{
    {
        DocumentDatabase db = openAt(path);
        runTask(db.put("s", "a", Json(1)));
        runTask(db.put("s", "b", Json(2)));
        runTask(db.close());
    }
    const QString journal = DatabaseFile::journalPath(path);

    // A transaction cut short in the journal, and a temporary snapshot that never got renamed.
    const QByteArray torn = DatabaseFile::encodeCommit(
        {RecordChange{"s", "a", nullptr, makeValue(Json(100))}}, std::nullopt);
    appendBytes(journal, torn.left(torn.size() / 2));
    appendBytes(path + ".tmp", "{\"half");
    {
        DocumentDatabase db = openAt(path);
        EXPECT_EQ((*runTask(db.get("s", "a")))->json(), Json(1));
        EXPECT_FALSE(QFile::exists(path + ".tmp"));
        // The tail was cut off, so what is written now is found again.
        runTask(db.put("s", "c", Json(3)));
        runTask(db.close());
    }
    {
        DocumentDatabase db = openAt(path);
        EXPECT_THAT(*runTask(db.keys("s")), ::testing::ElementsAre("a", "b", "c"));
        runTask(db.close());
    }

    // A line whose checksum fails (flipped bytes) ends the journal just the same.
    QByteArray flipped = DatabaseFile::encodeCommit(
        {RecordChange{"s", "z", nullptr, makeValue(Json(26))}}, std::nullopt);
    flipped[20] = 'X';
    appendBytes(journal, flipped);
    {
        DocumentDatabase db = openAt(path);
        EXPECT_THAT(*runTask(db.keys("s")), ::testing::ElementsAre("a", "b", "c"));
        runTask(db.close());
    }
}

TEST_F(DocumentDatabaseTest, JournalOfAnEarlierGenerationIsNotReplayedTwice)
{
    OpenOptions small;
    small.journalLimit = 300;
    const QString journal = DatabaseFile::journalPath(path);
    QByteArray staleJournal;
    int last = 0;
    {
        DocumentDatabase db = openAt(path, small);
        runTask(db.put("s", "gone", Json(1)));
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        staleJournal = f.readAll();
        f.close();
        runTask(db.remove("s", "gone"));
        // Write until a snapshot folds the journal in, and stop right there.
        while (db.stats().snapshots == 0) {
            runTask(db.put("s", "a", Json(++last)));
        }
        runTask(db.close());
    }
    // As after a crash between the snapshot's rename and the new journal's: the old journal
    // would bring "gone" back.
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(staleJournal);
    f.close();

    DocumentDatabase db = openAt(path);
    EXPECT_THAT(*runTask(db.keys("s")), ::testing::ElementsAre("a"));
    EXPECT_EQ((*runTask(db.get("s", "a")))->json(), Json(last));
}

TEST_F(DocumentDatabaseTest, RefusesNewerOrDamagedFilesWithoutTouchingThem)
{
    {
        DocumentDatabase db = openAt(path);
        runTask(db.put("s", "a", Json(1)));
        runTask(db.close());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();

    struct Case
    {
        const char* name;
        QByteArray content;
        StoreError::Kind kind;
    };
    QByteArray newer = original;
    {
        // A header that a newer build wrote, with a valid checksum.
        Json header = {{"format", "ondrel-docstore"}, {"formatVersion", 2}, {"generation", 1}};
        const std::string text = header.dump();
        quint64 hash = 14695981039346656037ull;
        for (unsigned char ch : text) {
            hash = (hash ^ ch) * 1099511628211ull;
        }
        newer = QByteArray::number(hash, 16).rightJustified(16, '0') + ' ' +
                QByteArray::fromStdString(text) + '\n';
    }
    const std::vector<Case> cases = {
        {"newer format", newer, StoreError::Kind::NewerFormat},
        {"not ours", "hello\n", StoreError::Kind::Corrupt},
        {"damaged record", original.left(original.size() - 3) + "x}\n", StoreError::Kind::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        auto opened = runTask(DocumentDatabase::open(path));
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().kind, c.kind);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.content);
        file.close();
    }
}

TEST_F(DocumentDatabaseTest, OneDatabasePerFileAndDeleteClosesIt)
{
    EXPECT_FALSE(DocumentDatabase::databaseExists(path));
    auto first = DocumentDatabase::open(path);
    auto second = DocumentDatabase::open(path);
    DocumentDatabase a = *runTask(std::move(first));
    DocumentDatabase b = *runTask(std::move(second));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(DocumentDatabase::databaseExists(path));

    runTask(a.put("s", "k", Json(1)));
    EXPECT_FALSE(runTask(DocumentDatabase::deleteDatabase(path)));
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(DocumentDatabase::databaseExists(path));
    EXPECT_FALSE(QFile::exists(DatabaseFile::journalPath(path)));
    auto late = runTask(b.put("s", "k", Json(2)));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->kind, StoreError::Kind::Closed);

    DocumentDatabase fresh = openAt(path);
    EXPECT_EQ(runTask(fresh.count("s")), 0);
}

TEST(EncodedRecordValuesSize, MeasuresTheJsonTextOfTheList)
{
    EXPECT_EQ(encodedRecordValuesSize(std::vector<Json>{Json{{"a", 1}}}), 9u);
    EXPECT_EQ(encodedRecordValuesSize(std::vector<Record>{Record{"k", makeValue({{"a", 1}})},
                                                          Record{"l", makeValue("é")}}),
              QByteArray(R"([{"a":1},"é"])").size());
}

// A writer process killed at a random moment: every record the next open finds is whole, and the
// records are a prefix of the sequence written.
TEST(DocumentDatabaseKill, KilledWriterLeavesAConsistentFile)
{
    if (qEnvironmentVariableIsSet("ONDREL_DOCSTORE_WRITER")) {
        const QString target = qEnvironmentVariable("ONDREL_DOCSTORE_WRITER");
        OpenOptions small;
        small.journalLimit = 64 * 1024; // rewrites happen while being killed, too
        DocumentDatabase db = *runTask(DocumentDatabase::open(target, small));
        const std::string payload(2000, 'p');
        for (int i = 0;; ++i) {
            runTask(db.put("s", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                           Json{{"i", i}, {"payload", payload}}));
            if (i == 50) {
                fputs("ready\n", stdout);
                fflush(stdout);
            }
        }
    }

    testkit::TempFolder folder;
    const QString target = folder.file("killed.db");
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ONDREL_DOCSTORE_WRITER", target);
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=DocumentDatabaseKill.KilledWriterLeavesAConsistentFile"});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray output;
    ASSERT_TRUE(testkit::waitUntil([&] {
        output += writer.readAllStandardOutput();
        return output.contains("ready") || writer.state() == QProcess::NotRunning;
    })) << output.toStdString()
        << writer.readAllStandardError().toStdString();
    ASSERT_EQ(writer.state(), QProcess::Running);
    writer.kill();
    writer.waitForFinished();

    DocumentDatabase db = openAt(target);
    auto all = *runTask(db.getAll("s"));
    ASSERT_GE(all.size(), 51u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].key, QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(all[i].json().value("i", -1), static_cast<int>(i));
        EXPECT_EQ(all[i].json().value("payload", std::string()).size(), 2000u);
    }
}

} // namespace
} // namespace ondrel::docstore
