// The feed over the first client's frame against a scripted loopback server: the requests' query
// values, the mapping of the three answers, and how failures come back.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "data/core/data_core_test_fixture.h"
#include "data/sync/feed/api_updates_remote_source.h"
#include "data/sync/feed/updates_repository_impl.h"
#include "platform/async/clock.h"
#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace ondrel;
using testkit::ScriptedResponse;

namespace {

class Feed : public ::testing::Test
{
protected:
    QUrlQuery lastQuery() const
    {
        return QUrlQuery(QString::fromUtf8(server.requests().last().query));
    }
    static DateTime at(const char* iso) { return *DateTime::tryParse(QString::fromLatin1(iso)); }

    ondrel::testing::RecordedLogs logs;
    testkit::ScriptedHttpServer server;
    VirtualClock clock;
    HttpClient client{HttpClientOptions{.baseUrl = server.baseUrl().toString()}, clock};
    OndrelApi api{client};
    UpdatesRepositoryImpl feed{std::make_shared<ApiUpdatesRemoteSource>(api)};
};

TEST_F(Feed, SendsItsQueryValuesOnlyWhenGiven)
{
    server.setDefaultResponse(ScriptedResponse::json(200, R"({"updates":[],"has_more":false})"));
    const DateTime since = at("2024-05-01T10:30:00+02:00");

    struct Case
    {
        const char* name;
        std::function<void()> call;
        QByteArray path;
        std::vector<std::pair<QString, QString>> expected;
        QStringList absent;
    };
    const Case cases[] = {
        {"updates without id",
         [&] { testkit::runTask(feed.fetchUpdates(std::nullopt, 100, since)); },
         "/v4/updates",
         {{u"since"_qs, u"2024-05-01T08:30:00.000Z"_qs}, {u"limit"_qs, u"100"_qs}},
         {u"id"_qs}},
        {"updates with id",
         [&] { testkit::runTask(feed.fetchUpdates(u"e9"_qs, 100, since)); },
         "/v4/updates",
         {{u"id"_qs, u"e9"_qs}},
         {}},
        {"counters without channel",
         [&] { testkit::runTask(feed.fetchChannelUpdates(std::nullopt, 100, since)); },
         "/v4/channel-updates",
         {{u"since"_qs, u"2024-05-01T08:30:00.000Z"_qs}, {u"limit"_qs, u"100"_qs}},
         {u"channel_id"_qs}},
        {"counters with channel",
         [&] { testkit::runTask(feed.fetchChannelUpdates(u"c7"_qs, 100, since)); },
         "/v4/channel-updates",
         {{u"channel_id"_qs, u"c7"_qs}},
         {}},
        {"workspace members",
         [&] {
             testkit::runTask(feed.fetchMemberships(std::nullopt, 100, u"m3"_qs,
                                                    MembershipType::workspace, since, u"w1"_qs));
         },
         "/memberships",
         {{u"updated_since"_qs, u"2024-05-01T08:30:00.000Z"_qs},
          {u"membership_id"_qs, u"m3"_qs},
          {u"limit"_qs, u"100"_qs},
          {u"workspace_id"_qs, u"w1"_qs},
          {u"type"_qs, u"workspace"_qs}},
         {u"channel_id"_qs}},
        {"conversation members, first page",
         [&] {
             testkit::runTask(feed.fetchMemberships(u"c1"_qs, 100, std::nullopt,
                                                    MembershipType::channel, since, std::nullopt));
         },
         "/memberships",
         {{u"channel_id"_qs, u"c1"_qs}, {u"type"_qs, u"channel"_qs}},
         {u"membership_id"_qs, u"workspace_id"_qs}},
    };
    for (const Case& c : cases) {
        c.call();
        ASSERT_GT(server.requestCount(), 0) << c.name;
        EXPECT_EQ(server.requests().last().path, c.path) << c.name;
        const QUrlQuery query = lastQuery();
        for (const auto& [key, value] : c.expected) {
            EXPECT_EQ(query.queryItemValue(key, QUrl::FullyDecoded), value)
                << c.name << ": " << key.toStdString();
        }
        for (const QString& key : c.absent) {
            EXPECT_FALSE(query.hasQueryItem(key)) << c.name << ": " << key.toStdString();
        }
    }
}

TEST_F(Feed, MapsTheChangeLog)
{
    server.enqueue(ScriptedResponse::json(200, R"({
        "updates": [
          {"id": "u1", "date": "2024-05-01T08:00:00.000Z", "channel_id": "c1",
           "resource": "channel_membership", "action": "added", "object_id": "me",
           "caused_by_user_id": "x"},
          {"id": "u2", "date": "2024-05-01T08:00:01.000Z", "workspace_id": "w1",
           "resource": "poll", "action": "archived", "object_id": "p1"}
        ],
        "number_of_updates": 2, "has_more": true, "oldest_event_id": "u1",
        "newest_event_id": "u2", "newest_event_date": "2024-05-01T10:00:01+02:00"})"));
    const auto page =
        testkit::runTask(feed.fetchUpdates(std::nullopt, 100, at("2024-05-01T00:00:00Z")));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    ASSERT_EQ(page->updates.size(), 2);
    EXPECT_EQ(page->updates[0].resource, UpdateResource::channelMembership);
    EXPECT_EQ(page->updates[0].action, UpdateAction::added);
    EXPECT_EQ(page->updates[0].channelId, u"c1"_qs);
    EXPECT_EQ(page->updates[1].resource, UpdateResource::unknown) << "a later resource is kept";
    EXPECT_EQ(page->updates[1].action, UpdateAction::unknown);
    EXPECT_TRUE(page->hasMore);
    EXPECT_EQ(page->newestEventId, u"u2"_qs);
    EXPECT_EQ(page->newestEventDate, DateTime::fromMillisecondsSinceEpoch(1'714'550'401'000, true))
        << "held in UTC";

    server.enqueue(ScriptedResponse::json(200, R"({"updates":[],"number_of_updates":0,
                                                  "has_more":true})"));
    const auto noCursor =
        testkit::runTask(feed.fetchUpdates(std::nullopt, 100, at("2024-05-01T00:00:00Z")));
    ASSERT_TRUE(noCursor) << "a page without its keyset is returned as it is";
    EXPECT_TRUE(noCursor->updates.isEmpty());
    EXPECT_FALSE(noCursor->newestEventId.has_value());

    server.enqueue(ScriptedResponse::json(200, R"({"updates":[],"has_more":false})"));
    const auto empty =
        testkit::runTask(feed.fetchUpdates(std::nullopt, 100, at("2024-05-01T00:00:00Z")));
    ASSERT_TRUE(empty) << "an empty last page is a page";
    EXPECT_TRUE(empty->updates.isEmpty());
    EXPECT_FALSE(empty->hasMore);
}

TEST_F(Feed, MapsCountersAndMemberships)
{
    server.enqueue(ScriptedResponse::json(200, R"({
        "channel_updates": [{"channel_id": "c1", "seen_seq": 12.0, "date": "2024-05-01T08:00:00Z",
          "channel_sort_order": "2024-05-01T08:00:00Z", "notified": 3,
          "max_sequence_number": 40.7}],
        "number_of_channel_updates": 1, "has_more": true,
        "next_since": "2024-05-01T09:00:00-01:00", "next_channel_id": "c1"})"));
    const auto counters =
        testkit::runTask(feed.fetchChannelUpdates(std::nullopt, 100, at("2024-05-01T00:00:00Z")));
    ASSERT_TRUE(counters) << counters.error().toString().toStdString();
    ASSERT_EQ(counters->channelUpdates.size(), 1);
    EXPECT_EQ(counters->channelUpdates[0].seenSeq, 12);
    EXPECT_EQ(counters->channelUpdates[0].maxSequenceNumber, 40);
    EXPECT_EQ(counters->nextSince, at("2024-05-01T10:00:00Z"));
    EXPECT_TRUE(counters->nextSince->isUtc());

    server.enqueue(ScriptedResponse::json(200, R"({
        "total_results": 2, "workspace_results": 1, "channel_results": 1,
        "pagination": {"limit": 100, "direction": "newer"},
        "workspace_memberships": [{"id": "wm1", "user_id": "u1", "workspace_id": "w1",
          "role": "owner", "status": "active", "last_updated_at": "2024-05-01T08:00:00Z"}],
        "channel_memberships": [{"id": "cm1", "user_id": "u2", "workspace_id": "w1",
          "channel_id": "c1", "role": "superstar", "status": "removed_from_workspace",
          "last_updated_at": "2024-05-01T08:00:00Z", "status_changed_at": null}]})"));
    const auto members =
        testkit::runTask(feed.fetchMemberships(u"c1"_qs, 100, std::nullopt, MembershipType::channel,
                                               at("2024-05-01T00:00:00Z"), std::nullopt));
    ASSERT_TRUE(members) << members.error().toString().toStdString();
    ASSERT_EQ(members->workspaceMemberships.size(), 1);
    EXPECT_EQ(members->workspaceMemberships[0].role, CollaboratorRole::owner);
    EXPECT_EQ(members->workspaceMemberships[0].status, CollaboratorStatus::active);
    ASSERT_EQ(members->channelMemberships.size(), 1);
    EXPECT_EQ(members->channelMemberships[0].status, CollaboratorStatus::removedFromWorkspace);
    EXPECT_EQ(members->channelMemberships[0].role, CollaboratorRole::guest);
}

TEST_F(Feed, FailuresComeBackAsErrorValues)
{
    struct Case
    {
        const char* name;
        ScriptedResponse answer;
        OndrelErrorType type;
        int code;
        bool logged;
    };
    const Case cases[] = {
        {"answer without body", ScriptedResponse::json(200, ""), OndrelErrorType::apiError, 200,
         false},
        {"server error", ScriptedResponse::json(500, R"({"message":"down"})"),
         OndrelErrorType::apiError, 500, true},
        {"refused", ScriptedResponse::json(403, R"({"message":"no"})"), OndrelErrorType::forbidden,
         403, true},
        {"body of another shape", ScriptedResponse::json(200, R"({"updates": 5})"),
         OndrelErrorType::apiError, 0, true},
        {"connection dropped", ScriptedResponse::closeConnection(), OndrelErrorType::apiError, 0,
         true},
    };
    // The three feeds share the failure handling; each names itself in its log line.
    struct Endpoint
    {
        QString logged;
        std::function<std::optional<OndrelError>()> call;
    };
    const DateTime since = at("2024-05-01T00:00:00Z");
    const Endpoint endpoints[] = {
        {u"fetchUpdates failed"_qs,
         [&]() -> std::optional<OndrelError> {
             auto page = testkit::runTask(feed.fetchUpdates(std::nullopt, 100, since));
             return page ? std::nullopt : std::optional(page.error());
         }},
        {u"fetchChannelUpdates failed"_qs,
         [&]() -> std::optional<OndrelError> {
             auto page = testkit::runTask(feed.fetchChannelUpdates(std::nullopt, 100, since));
             return page ? std::nullopt : std::optional(page.error());
         }},
        {u"fetchMemberships failed"_qs,
         [&]() -> std::optional<OndrelError> {
             auto page = testkit::runTask(feed.fetchMemberships(
                 u"c1"_qs, 100, std::nullopt, MembershipType::channel, since, std::nullopt));
             return page ? std::nullopt : std::optional(page.error());
         }},
    };
    for (const Case& c : cases) {
        // The network layer sends a GET again once when the connection drops, so each answer
        // stands for every request of its case.
        server.setDefaultResponse(c.answer);
        for (const Endpoint& f : endpoints) {
            if (std::string_view(c.name) == "body of another shape" &&
                f.logged != u"fetchUpdates failed"_qs) {
                continue; // that shape is the change log's own
            }
            logs.clear();
            const std::optional<OndrelError> failed = f.call();
            ASSERT_TRUE(failed) << c.name << " / " << f.logged.toStdString();
            EXPECT_EQ(failed->type, c.type) << c.name << " / " << f.logged.toStdString();
            EXPECT_EQ(failed->code, c.code) << c.name << " / " << f.logged.toStdString();
            EXPECT_EQ(logs.containing(f.logged).size(), c.logged ? 1u : 0u)
                << c.name << " / " << f.logged.toStdString();
        }
    }
}

} // namespace
