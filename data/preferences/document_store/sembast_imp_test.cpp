#include "data/preferences/document_store/sembast_imp.h"
#include "data/preferences/recording_logger_fixture.h"
#include "platform/testkit/test_support.h"

#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using docstore::DocumentDatabase;
using docstore::Json;
using testkit::runTask;
namespace layout = document_store_layout;

using Stores = std::map<QString, std::vector<std::pair<QString, Json>>>;

class SembastImpTest : public ::testing::Test
{
protected:
    void TearDown() override { closeAll(); }

    QString pathOf(const QString& file) const { return paths.getPersistentDataPath(file); }

    // Writes a file as an earlier run would have left it.
    void seed(const QString& file, std::optional<int> version, const Stores& stores)
    {
        docstore::OpenOptions options;
        options.version = version;
        DocumentDatabase db = *runTask(DocumentDatabase::open(pathOf(file), options));
        for (const auto& [store, records] : stores) {
            ASSERT_FALSE(runTask(db.putMany(store, records)));
        }
        ASSERT_FALSE(runTask(db.close()));
    }

    SembastImp& start()
    {
        sembast = std::make_unique<SembastImp>(paths);
        auto shared = runTask(sembast->initSembast());
        EXPECT_TRUE(shared) << (shared ? "" : shared.error().toString().toStdString());
        return *sembast;
    }

    void closeAll()
    {
        if (!sembast) {
            return;
        }
        if (auto shared = sembast->sharedDatabase()) {
            runTask(shared->close());
        }
        for (auto which : layout::kSplitDbs) {
            if (auto split = sembast->splitDatabase(which)) {
                runTask(split->close());
            }
        }
        sembast.reset();
    }

    static QStringList keysIn(const DocumentDatabase& db, const QString& store)
    {
        return *runTask(db.keys(store));
    }

    testing_support::RecordedLog log;
    testkit::TempFolder folder;
    AppStoragePaths paths{folder.path()};
    std::unique_ptr<SembastImp> sembast;
};

TEST_F(SembastImpTest, FirstStartRunsEveryStepAndPreparesTheSplitFiles)
{
    SembastImp& s = start();
    EXPECT_EQ(log.matching("Database version changed from 0 to 14 for ondrel_v2.db").size(), 1);
    EXPECT_EQ(log.matching("v8 migration: compacted waveforms in 0 message records").size(), 1);
    EXPECT_EQ(s.sharedDatabase()->version(), 14);
    for (auto which : layout::kSplitDbs) {
        EXPECT_TRUE(s.splitDatabase(which)) << layout::splitFileName(which).toStdString();
        EXPECT_TRUE(QFile::exists(pathOf(layout::splitFileName(which))));
    }
    auto schema = runTask(s.messagesDatabase()->get("db_metadata", "schema_version"));
    EXPECT_EQ((**schema).json(), Json(1));
    EXPECT_TRUE(s.databaseForStore("workspace_v1", *s.sharedDatabase()) == *s.workspaceDatabase());
    EXPECT_TRUE(s.databaseForStore("label", *s.sharedDatabase()) == *s.sharedDatabase());

    // The next start runs no version step, yet still opens and purges.
    closeAll();
    log.clear();
    start();
    EXPECT_TRUE(log.matching("Database version changed").isEmpty());
    EXPECT_TRUE(sembast->messagesDatabase());
}

// Which steps run depends on the version the file had.
TEST_F(SembastImpTest, UpgradesRunOnlyTheStepsAboveTheStoredVersion)
{
    struct Case
    {
        int from;
        bool compacts;
        QStringList cleared;
        QStringList notCleared;
    };
    const std::vector<Case> cases = {
        {7,
         true,
         {"messages_table_v2", "message_forward", "action_items", "inbox_notifications",
          "ai_magic_responses_list3", "ai_magic_prompts_list_2", "request_time_info"},
         {"channel_v2", "message_v3"}},
        {8, false, {"message_forward", "action_items"}, {"channel_v2"}},
        {13, false, {"messages_table_v2", "request_time_info"}, {"ai_magic_prompts_list_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        closeAll();
        testkit::TempFolder run;
        paths = AppStoragePaths(run.path());
        seed(layout::kSharedFileName, c.from, {});
        log.clear();
        start();
        EXPECT_EQ(log.matching(QStringLiteral("changed from %1 to 14").arg(c.from)).size(), 1);
        EXPECT_EQ(log.matching("v8 migration").size(), c.compacts ? 1 : 0);
        for (const QString& store : c.cleared) {
            EXPECT_FALSE(log.matching("from table: " + store).isEmpty()) << store.toStdString();
        }
        for (const QString& store : c.notCleared) {
            EXPECT_TRUE(log.matching("from table: " + store).isEmpty()) << store.toStdString();
        }
        closeAll();
    }
}

// A shared file of version 7 with waveforms stored as lists of numbers.
TEST_F(SembastImpTest, OldFileKeepsLocalMessagesAndCompactsTheirWaveforms)
{
    const Json waveform = Json::array({0.0, 0.5, 1});
    seed(layout::kSharedFileName, 7,
         {{"messages_table_v2",
           {{"queued",
             {{"status", "queued"},
              {"audioModels", {{{"waveformPercentages", waveform}}, {{"other", 1}}}}}},
            {"paused", {{"status", "paused"}, {"audioModels", Json::array()}}},
            {"sequenced",
             {{"status", "paused"},
              {"channelSequence", 5},
              {"audioModels", {{{"waveformPercentages", waveform}}}}}},
            {"sent", {{"status", "sent"}}},
            {"not a map", Json::array({1, 2})}}},
          {"channel_v2", {{"c1", {{"name", "kept"}}}}},
          {"action_items", {{"a1", {{"title", "gone"}}}}}});
    SembastImp& s = start();

    EXPECT_EQ(log.matching("v8 migration: compacted waveforms in 2 message records").size(), 1);
    const DocumentDatabase messages = *s.messagesDatabase();
    EXPECT_THAT(keysIn(messages, "messages_table_v2"), ::testing::ElementsAre("paused", "queued"));
    const Json queued = (*runTask(messages.get("messages_table_v2", "queued")))->json();
    EXPECT_EQ(queued["audioModels"][0]["waveformPercentages"], Json("0iz"));
    EXPECT_EQ(queued["audioModels"][1], (Json{{"other", 1}}));
    EXPECT_THAT(keysIn(*s.conversationsDatabase(), "channel_v2"), ::testing::ElementsAre("c1"));
    EXPECT_TRUE(keysIn(*s.sharedDatabase(), "action_items").isEmpty());
    EXPECT_TRUE(keysIn(*s.sharedDatabase(), "messages_table_v2").isEmpty());
}

TEST_F(SembastImpTest, MovesStoresIntoSplitFilesWhereTheSplitCopyWins)
{
    seed(layout::kSharedFileName, 14,
         {{"workspace_v1", {{"a", Json("shared a")}, {"b", Json("shared b")}}},
          {"messages_table_v2", {{"m", {{"status", "sent"}}}}},
          {"request_time_info",
           {{"labelrefresh-1", Json(1)},
            {"notesrefresh-2", Json(2)},
            {"startup-labels-prime", Json(3)}}},
          {"reactions", {{"r", Json(1)}}}});
    seed(layout::splitFileName(layout::SplitDb::workspace), std::nullopt,
         {{"workspace_v1", {{"a", Json("split a")}}}, {"reactions", {{"r", Json(1)}}}});
    SembastImp& s = start();

    const DocumentDatabase workspace = *s.workspaceDatabase();
    EXPECT_EQ((*runTask(workspace.get("workspace_v1", "a")))->json(), Json("split a"));
    EXPECT_EQ((*runTask(workspace.get("workspace_v1", "b")))->json(), Json("shared b"));
    EXPECT_TRUE(keysIn(*s.sharedDatabase(), "workspace_v1").isEmpty());
    EXPECT_THAT(keysIn(*s.sharedDatabase(), "request_time_info"),
                ::testing::ElementsAre("startup-labels-prime"));
    EXPECT_TRUE(keysIn(*s.sharedDatabase(), "reactions").isEmpty());
    EXPECT_TRUE(keysIn(workspace, "reactions").isEmpty());
    EXPECT_EQ(log.matching("Migrated 1 of 2 workspace_v1 records into split db").size(), 1);
    EXPECT_EQ(log.matching("Reset 2 message-search cursor(s) after message db migration").size(),
              1);
    EXPECT_EQ(log.matching("Purged 2 stale migrated store(s) from the shared db").size(), 1);
}

TEST_F(SembastImpTest, UnopenableSplitFileLeavesItsStoreInTheSharedFile)
{
    seed(layout::kSharedFileName, 14, {{"contacts", {{"x", Json(1)}}}});
    const QString contacts = pathOf(layout::splitFileName(layout::SplitDb::contacts));
    QFile damaged(contacts);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database\n");
    damaged.close();

    SembastImp& s = start();
    EXPECT_FALSE(s.contactsDatabase());
    EXPECT_TRUE(s.databaseForStore("contacts", *s.sharedDatabase()) == *s.sharedDatabase());
    EXPECT_THAT(keysIn(*s.sharedDatabase(), "contacts"), ::testing::ElementsAre("x"));
    EXPECT_EQ(
        log.matching("Failed to open split db ondrel_contacts.db; its stores fall back to the "
                     "shared db this session")
            .size(),
        1);
    QFile check(contacts);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "not a database\n");
}

TEST_F(SembastImpTest, NewerSharedFileIsRefusedAndKept)
{
    seed(layout::kSharedFileName, 15, {{"label", {{"l", Json(1)}}}});
    SembastImp s(paths);
    auto shared = runTask(s.initSembast());
    ASSERT_FALSE(shared);
    EXPECT_TRUE(shared.error().toString().contains("version 15"));

    DocumentDatabase again = *runTask(DocumentDatabase::open(pathOf(layout::kSharedFileName)));
    EXPECT_EQ(again.version(), 15);
    EXPECT_THAT(keysIn(again, "label"), ::testing::ElementsAre("l"));
    runTask(again.close());
}

// What a logout leaves, with and without keeping unsent work.
TEST_F(SembastImpTest, LogoutClearsExactlyTheListedStores)
{
    struct Case
    {
        bool preserve;
        QStringList sharedSurvivors;
        QStringList messagesSplitSurvivors;
        bool pendingSplitKept;
        bool legacyKept;
    };
    const std::vector<Case> cases = {
        {false, {"db_metadata"}, {"db_metadata", "request_time_info"}, false, false},
        {true,
         {"bytes_packets_2", "db_metadata", "pending_message_translations_v2", "unsent_messages"},
         {"db_metadata", "request_time_info"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preserve);
        closeAll();
        testkit::TempFolder run;
        paths = AppStoragePaths(run.path());
        SembastImp& s = start();
        const DocumentDatabase shared = *s.sharedDatabase();
        for (const char* store : {"label", "db_metadata", "unsent_messages", "bytes_packets_2",
                                  "channel", "reactions", "pending_message_translations_v2"}) {
            ASSERT_FALSE(runTask(shared.put(store, "k", Json(1))));
        }
        const DocumentDatabase messages = *s.messagesDatabase();
        ASSERT_FALSE(runTask(messages.put("messages_table_v2", "m", {{"status", "queued"}})));
        ASSERT_FALSE(runTask(messages.put("request_time_info", "c", Json(1))));
        ASSERT_FALSE(runTask(s.pendingMessagesDatabase()->put("pending_messages", "p", Json(1))));
        seed(layout::kLegacyFileName, std::nullopt, {{"bytes_packets_2", {{"b", Json(1)}}}});

        runTask(s.clearAllStoresForLogout(c.preserve));

        EXPECT_EQ(shared.storeNames(), c.sharedSurvivors);
        EXPECT_EQ(messages.storeNames(), c.messagesSplitSurvivors);
        EXPECT_EQ(keysIn(*s.pendingMessagesDatabase(), "pending_messages").size(),
                  c.pendingSplitKept ? 1 : 0);
        EXPECT_EQ(s.legacyDatabaseExists(), c.legacyKept);
        closeAll();
    }
}

TEST_F(SembastImpTest, MeasuresTheJsonSizeOfTheStores)
{
    SembastImp& s = start();
    EXPECT_EQ(runTask(s.measureSharedStoreBytes()), 0);
    runTask(s.sharedDatabase()->put("label", "l", {{"a", 1}}));
    runTask(s.sharedDatabase()->put("not known", "x", {{"a", 1}}));
    EXPECT_EQ(runTask(s.measureSharedStoreBytes()), 9);
    runTask(s.apiRequestQueueDatabase()->put("api_request_queue", "r", {{"a", 1}}));
    EXPECT_EQ(runTask(s.measureUncategorizedSplitStoreBytes()), 9);
}

} // namespace
} // namespace ondrel
