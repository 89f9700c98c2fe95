#include "platform/docstore/atomic_file.h"
#include "platform/prefs/preferences_file.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::prefs {
namespace {

using testkit::runTask;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

std::shared_ptr<PreferencesFile> loaded(const QString& path,
                                        PreferencesFile::LoadReport* report = nullptr)
{
    auto file = PreferencesFile::create(path);
    auto result = runTask(file->load());
    EXPECT_TRUE(result) << (result ? "" : result.error().toString().toStdString());
    if (report && result) {
        *report = *result;
    }
    return file;
}

class PreferencesFileTest : public ::testing::Test
{
protected:
    testkit::TempFolder folder;
    QString path = folder.file("prefs.json");
};

TEST_F(PreferencesFileTest, ValuesSurviveReloadInTheOrderFirstWritten)
{
    {
        auto file = loaded(path);
        EXPECT_FALSE(runTask(file->setValue("zeta", Json("text"))));
        EXPECT_FALSE(runTask(file->setValue("alpha", Json(3))));
        EXPECT_FALSE(runTask(file->setValue("mid", Json(2.0))));
        EXPECT_FALSE(runTask(file->setValue("zeta", Json::array({"a", "b"}))));
        EXPECT_FALSE(runTask(file->remove("alpha")));
    }
    auto file = loaded(path);
    EXPECT_THAT(file->keys(), ::testing::ElementsAre("zeta", "mid"));
    EXPECT_EQ(file->value("zeta"), Json::array({"a", "b"}));
    EXPECT_TRUE(file->value("mid")->is_number_float());
    EXPECT_FALSE(file->value("alpha"));
    EXPECT_EQ(Json::parse(contentOf(path).toStdString()),
              (Json{{"zeta", {"a", "b"}}, {"mid", 2.0}}));
}

TEST_F(PreferencesFileTest, UnawaitedWritesReachTheFileInOrder)
{
    auto file = loaded(path);
    std::vector<QCoro::Task<StoreStatus>> writes;
    for (int i = 0; i < 100; ++i) {
        writes.push_back(file->setValue(QStringLiteral("k%1").arg(i % 3), Json(i)));
        // Memory is ahead of the file.
        EXPECT_EQ(file->value(QStringLiteral("k%1").arg(i % 3)), Json(i));
    }
    EXPECT_FALSE(runTask(file->flush()));
    EXPECT_LT(file->fileWrites(), 100u);
    EXPECT_EQ(Json::parse(contentOf(path).toStdString()),
              (Json{{"k0", 99}, {"k1", 97}, {"k2", 98}}));
}

TEST_F(PreferencesFileTest, DamagedFileFallsBackToItsBackup)
{
    {
        auto file = loaded(path);
        runTask(file->setValue("a", Json(1)));
        runTask(file->setValue("a", Json(2)));
    }
    const QString backup = docstore::AtomicFile::backupPath(path);
    EXPECT_EQ(Json::parse(contentOf(backup).toStdString()), (Json{{"a", 1}}));

    overwrite(path, "{\"a\": 2, \"b\"");
    PreferencesFile::LoadReport report;
    auto recovered = loaded(path, &report);
    EXPECT_TRUE(report.recoveredFromBackup);
    EXPECT_EQ(recovered->value("a"), Json(1));

    overwrite(path, "[]");
    overwrite(backup, "nope");
    auto empty = loaded(path, &report);
    EXPECT_TRUE(report.startedEmpty);
    EXPECT_TRUE(empty->keys().isEmpty());
    EXPECT_EQ(contentOf(path + ".damaged"), "[]");

    // An erase leaves no backup holding the erased values.
    runTask(empty->setValue("secretish", Json("x")));
    runTask(empty->setValue("other", Json("y")));
    EXPECT_FALSE(runTask(empty->erase()));
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(Json::parse(contentOf(path).toStdString()), Json::object());
}

TEST_F(PreferencesFileTest, WatchGivesTheCurrentValueThenEachChange)
{
    auto file = loaded(path);
    runTask(file->setValue("k", Json(1)));
    std::vector<Json> seen;
    Subscription subscription = file->watch("k").listen(
        [&](const std::optional<Json>& value) { seen.push_back(value.value_or(Json())); });
    testkit::drainEvents();
    runTask(file->setValue("k", Json(1))); // unchanged: nothing
    runTask(file->setValue("other", Json(5)));
    runTask(file->setValue("k", Json(2)));
    runTask(file->remove("k"));
    runTask(file->setValue("k", Json(3)));
    runTask(file->erase());
    testkit::drainEvents();
    EXPECT_THAT(seen, ::testing::ElementsAre(Json(1), Json(2), Json(), Json(3), Json()));
}

// A writer process killed at any moment never leaves a file that fails to read whole.
TEST(PreferencesFileKill, KilledWriterLeavesAWholeFile)
{
    if (qEnvironmentVariableIsSet("ONDREL_PREFS_WRITER")) {
        auto file = PreferencesFile::create(qEnvironmentVariable("ONDREL_PREFS_WRITER"));
        runTask(file->load());
        const std::string payload(20000, 'p');
        for (int i = 0;; ++i) {
            runTask(file->setValue("payload", Json(payload + std::to_string(i))));
            runTask(file->setValue("n", Json(i)));
            if (i == 20) {
                fputs("ready\n", stdout);
                fflush(stdout);
            }
        }
    }

    testkit::TempFolder folder;
    const QString target = folder.file("killed.json");
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ONDREL_PREFS_WRITER", target);
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=PreferencesFileKill.KilledWriterLeavesAWholeFile"});
    ASSERT_TRUE(writer.waitForStarted());
    QByteArray output;
    ASSERT_TRUE(testkit::waitUntil([&] {
        output += writer.readAllStandardOutput();
        return output.contains("ready") || writer.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(writer.state(), QProcess::Running);
    writer.kill();
    writer.waitForFinished();

    const QByteArray bytes = contentOf(target);
    const Json object = Json::parse(bytes.toStdString(), nullptr, false);
    ASSERT_TRUE(object.is_object()) << "the file was left half written";
    const int n = object.value("n", -1);
    EXPECT_GE(n, 20);
    // "payload" is written before "n" in each round, so it is never behind it.
    const std::string payload = object.value("payload", std::string());
    EXPECT_GE(std::stoi(payload.substr(20000)), n);
}

} // namespace
} // namespace ondrel::prefs
