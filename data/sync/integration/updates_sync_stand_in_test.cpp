// The updates sync against the stand-in service serving scripted feed pages: a run bounded to 100
// pages of each feed, its position in the real cursor store, the next run after a restart going on
// from there, and pages that fail, stall or are refused.
#include "api/facade/ondrel_api.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/feed/api_updates_remote_source.h"
#include "data/sync/feed/updates_repository_impl.h"
#include "data/sync/integration/stand_in_fixture.h"
#include "data/sync/sync/updates_sync_manager.h"
#include "data/sync/sync_test_fixture.h"

#include <QUrlQuery>

using namespace ondrel;
using namespace ondrel::sync_testing;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

namespace {

const DateTime kStart = *DateTime::tryParse(u"2024-03-01T00:00:00Z"_qs);

std::string iso(const DateTime& time)
{
    return time.toIso8601String().toStdString();
}

class UpdatesSyncAgainstStandIn : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        api.addInterceptor(std::make_shared<ScopeHeader>(scope));
        preferences.signIn(u"me"_qs);
        cursors->write({.id = u"me"_qs,
                        .type = RequestTimeInfoType::appUpdates,
                        .lastRequestTime = kStart.millisecondsSinceEpoch(),
                        .cursor = std::nullopt});
    }

    std::unique_ptr<UpdatesSyncManager> manager()
    {
        return std::make_unique<UpdatesSyncManager>(
            UpdatesSyncManager::Dependencies{.updates = feed,
                                             .cursors = cursors->repository,
                                             .localRepository = preferences.repository,
                                             .conversations = conversations,
                                             .workspaces = workspaces,
                                             .messages = messages,
                                             .labels = std::make_shared<RecordingLabels>(),
                                             .ai = std::make_shared<RecordingAi>(),
                                             .live = std::make_shared<RecordingLive>(),
                                             .clock = &clock});
    }
    NetworkOutcome run() { return testkit::runTask(manager()->processUpdates()); }
    std::optional<qint64> appUpdates()
    {
        const auto info = cursors->read(u"me"_qs, RequestTimeInfoType::appUpdates);
        return info ? info->lastRequestTime : std::nullopt;
    }

    // Change-log page `k` of `last`: one entry, the keyset a second further on.
    void scriptUpdatesPage(int k, int last)
    {
        script("GET", "/v4/updates", 200,
               Json{{"updates",
                     {{{"id", "u" + std::to_string(k)},
                       {"date", iso(kStart.add(std::chrono::seconds(k)))},
                       {"resource", "folder"},
                       {"action", "created"},
                       {"object_id", "f" + std::to_string(k)}}}},
                    {"number_of_updates", 1},
                    {"has_more", k < last},
                    {"newest_event_id", "e" + std::to_string(k)},
                    {"newest_event_date", iso(kStart.add(std::chrono::seconds(k + 1)))}});
    }
    // Counters page `k` of `last`: one conversation, the keyset half a second further on.
    void scriptCountersPage(int k, int last)
    {
        script("GET", "/v4/channel-updates", 200,
               Json{{"channel_updates",
                     {{{"channel_id", "c" + std::to_string(k)},
                       {"seen_seq", k},
                       {"date", iso(kStart.add(std::chrono::milliseconds(500 * k)))},
                       {"channel_sort_order", iso(kStart)},
                       {"notified", 0},
                       {"max_sequence_number", k}}}},
                    {"number_of_channel_updates", 1},
                    {"has_more", k < last},
                    {"next_since", iso(kStart.add(std::chrono::milliseconds(500 * (k + 1))))},
                    {"next_channel_id", "c" + std::to_string(k)}});
    }

    ondrel::testing::RecordedLogs logs;
    testkit::TempFolder folder;
    std::unique_ptr<CursorStore> cursors = std::make_unique<CursorStore>(folder.path());
    Preferences preferences{folder.path()};
    HttpClient api{HttpClientOptions{.baseUrl = baseUrl()}, clock};
    OndrelApi facade{api};
    std::shared_ptr<UpdatesRepositoryImpl> feed =
        std::make_shared<UpdatesRepositoryImpl>(std::make_shared<ApiUpdatesRemoteSource>(facade));
    std::shared_ptr<RecordingConversations> conversations =
        std::make_shared<RecordingConversations>();
    std::shared_ptr<RecordingWorkspaces> workspaces = std::make_shared<RecordingWorkspaces>();
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
};

TEST_F(UpdatesSyncAgainstStandIn, ARunReadsAtMostOneHundredPagesOfEachFeedAndTheNextGoesOn)
{
    for (int k = 0; k < 150; ++k) {
        scriptUpdatesPage(k, 149);
    }
    for (int k = 0; k < 130; ++k) {
        scriptCountersPage(k, 129);
    }

    EXPECT_TRUE(run().isSuccess());
    EXPECT_EQ(received("/v4/updates").size(), 100u);
    EXPECT_EQ(received("/v4/channel-updates").size(), 100u);
    // The counters feed is the slower one: after 100 pages it stands at 50 s.
    const qint64 progress = kStart.add(50s).millisecondsSinceEpoch() - 1;
    EXPECT_EQ(appUpdates(), progress);
    EXPECT_EQ(conversations->channelUpdateBatches.size(), 4);

    // The next run, after a restart, starts where this one stopped.
    cursors->restart();
    clock.advance(1min);
    const qint64 secondRunStart = clock.epochMilliseconds();
    EXPECT_TRUE(run().isSuccess());
    const auto updates = received("/v4/updates");
    ASSERT_EQ(updates.size(), 150u);
    const QUrlQuery firstOfSecondRun(QString::fromStdString(updates[100]["query"]));
    EXPECT_EQ(firstOfSecondRun.queryItemValue(u"since"_qs, QUrl::FullyDecoded),
              DateTime::fromMillisecondsSinceEpoch(progress, true).toIso8601String());
    EXPECT_FALSE(firstOfSecondRun.hasQueryItem(u"id"_qs));
    EXPECT_EQ(received("/v4/channel-updates").size(), 130u);
    EXPECT_EQ(appUpdates(), secondRunStart) << "both feeds read to their end";
}

TEST_F(UpdatesSyncAgainstStandIn, PagesThatFailStallOrAreRefusedLeaveThePositionAlone)
{
    struct Case
    {
        const char* name;
        std::function<void()> scriptPages;
        NetworkOutcomeKind outcome;
        QString logged;
    };
    const Case cases[] = {
        {"server error on the second page",
         [&] {
             scriptUpdatesPage(0, 5);
             script("GET", "/v4/updates", 500, Json{{"message", "down"}});
         },
         NetworkOutcomeKind::knownRetryable, u"fetchUpdates failed"_qs},
        {"refused",
         [&] {
             script("GET", "/v4/updates", 403, Json{{"message", "no access"}});
         },
         NetworkOutcomeKind::terminal, u"fetchUpdates failed"_qs},
        {"a page that hands back its own position",
         [&] {
             scriptUpdatesPage(0, 5);
             scriptUpdatesPage(0, 5);
         },
         NetworkOutcomeKind::unknownRetryable, u"/v4/updates paging stalled at "_qs},
        {"more to come but no position",
         [&] {
             script("GET", "/v4/channel-updates", 200,
                    Json{{"channel_updates", Json::array()},
                         {"number_of_channel_updates", 0},
                         {"has_more", true}});
         },
         NetworkOutcomeKind::unknownRetryable,
         u"/v4/channel-updates returned has_more with no next_since at "_qs},
    };
    for (const Case& c : cases) {
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        logs.clear();
        c.scriptPages();
        // Pages not scripted are empty: the stand-in has no such route.
        script("GET", "/v4/updates", 200, Json{{"updates", Json::array()}, {"has_more", false}});
        script("GET", "/v4/channel-updates", 200,
               Json{{"channel_updates", Json::array()},
                    {"number_of_channel_updates", 0},
                    {"has_more", false}});
        EXPECT_EQ(run().kind, c.outcome) << c.name;
        EXPECT_EQ(appUpdates(), kStart.millisecondsSinceEpoch()) << c.name;
        EXPECT_FALSE(logs.containing(c.logged).empty()) << c.name;
    }
}

TEST_F(UpdatesSyncAgainstStandIn, AMemberListRefusedClearsTheWorkspaceAndAFailedOneStopsTheStep)
{
    struct Case
    {
        const char* name;
        int status;
        NetworkOutcomeKind outcome;
        bool cleared;
    };
    const Case cases[] = {
        {"refused", 403, NetworkOutcomeKind::success, true},
        {"server error", 500, NetworkOutcomeKind::knownRetryable, false},
    };
    for (const Case& c : cases) {
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        workspaces->removed.clear();
        conversations->removedByWorkspace.clear();
        messages->removedWorkspaces.clear();
        // Someone else's membership of w2 changed: its member list is read again.
        script("GET", "/v4/updates", 200,
               Json{{"updates",
                     {{{"id", "m1"},
                       {"date", iso(kStart.add(1s))},
                       {"workspace_id", "w2"},
                       {"resource", "workspace_membership"},
                       {"action", "updated"},
                       {"object_id", "someone"}}}},
                    {"number_of_updates", 1},
                    {"has_more", false}});
        script("GET", "/v4/channel-updates", 200,
               Json{{"channel_updates", Json::array()},
                    {"number_of_channel_updates", 0},
                    {"has_more", false}});
        script("GET", "/memberships", c.status, Json{{"message", "no"}});

        EXPECT_EQ(run().kind, c.outcome) << c.name;
        const auto asked = received("/memberships");
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_NE(asked[0]["query"].get<std::string>().find("workspace_id=w2"), std::string::npos)
            << c.name;
        const QList<QStringList> cleared =
            c.cleared ? QList<QStringList>{{u"w2"_qs}} : QList<QStringList>{};
        EXPECT_EQ(workspaces->removed, cleared) << c.name;
        EXPECT_EQ(conversations->removedByWorkspace, cleared) << c.name;
        EXPECT_EQ(messages->removedWorkspaces, cleared) << c.name;
        EXPECT_FALSE(cursors->read(u"w2"_qs, RequestTimeInfoType::workspaceMembershipBackfill))
            << c.name << ": no resume position for a list that was not read";
    }
}

} // namespace
