// The conversation repository's watches and list reads against the stand-in on real stores: one
// conversation watched while a fetch fills the store, a workspace's conversations shown as stored
// and then as its fetch writes them, the list reads that fill an empty store first, and the
// older conversations fetched before a date.
#include "data/conversations/channel_repository_fixture.h"
#include "domain/core/logger_factory.h"
#include "utils/ondrel_logger_factory_impl.h"
#include "utils/recording_log_tree.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

const QString kFetchLine = QStringLiteral("not found locally, fetching from remote");

QStringList channelIds(const Result<QList<Channel>>& channels)
{
    QStringList ids;
    if (channels) {
        for (const Channel& channel : *channels) {
            ids.append(channel.channelGuid);
        }
    }
    return ids;
}

QStringList entryIds(const Result<QList<ConversationListEntry>>& entries)
{
    QStringList ids;
    if (entries) {
        for (const ConversationListEntry& entry : *entries) {
            ids.append(entry.id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

class ChannelRepositoryLists : public ChannelRepositoryTest
{
protected:
    void SetUp() override
    {
        ChannelRepositoryTest::SetUp();
        // The repository takes its logger when it is made: made again with the tree planted.
        OndrelLoggerFactoryImpl::install();
        LogTree::plant(tree, {LogLevel::info, LogLevel::warning, LogLevel::error});
        build();
    }
    void TearDown() override
    {
        ChannelRepositoryTest::TearDown();
        LogTree::uprootAll();
        LoggerFactory::setFactory({});
    }
    int fetchesStarted(const QString& id) const
    {
        int count = 0;
        for (const LogLine& line : tree->lines(LogLevel::info)) {
            if (line.message == QStringLiteral("Conversation %1 %2").arg(id, kFetchLine)) {
                ++count;
            }
        }
        return count;
    }

    std::shared_ptr<RecordingLogTree> tree = std::make_shared<RecordingLogTree>();
};

TEST_F(ChannelRepositoryLists, WatchOneFetchesAMissingConversationAndFollowsTheStore)
{
    struct Case
    {
        const char* name;
        const char* id;
        bool storedFirst;
        Json answer; // null: the route's own answer
        std::optional<bool> finallyStored;
        std::vector<Removal> removals;
        int fetches;
    };
    const Json refused = {{"status", 403}, {"body", {{"error", "no access"}}}};
    const std::vector<Case> cases = {
        {"stored: no network", "w-stored", true, nullptr, true, {}, 0},
        {"missing: fetched, stored, then emitted", "w-fetched", false, nullptr, true, {}, 1},
        {"unknown to the service: stays absent, removal announced",
         "w-unknown",
         false,
         {{"status", 404}, {"body", {{"error", "not found"}}}},
         false,
         {{QStringLiteral("w-unknown"), false}},
         1},
        {"refused: stays absent, removal announced",
         "w-refused",
         false,
         refused,
         false,
         {{QStringLiteral("w-refused"), false}},
         1},
    };
    serve(Json::array({channelAnswer(QStringLiteral("w-stored")),
                       channelAnswer(QStringLiteral("w-fetched")),
                       channelAnswer(QStringLiteral("w-refused"))}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.id);
        removed_.clear();
        if (c.storedFirst) {
            upsertAll({channelOf(id)});
        }
        if (!c.answer.is_null()) {
            script("GET", (std::string("/v2/channel/") + c.id).c_str(), c.answer);
        }
        auto watched = collect(repository->watchOne(id));
        ASSERT_TRUE(until([&] {
            if (watched->events.empty()) {
                return false;
            }
            const auto& last = watched->events.back();
            const bool settled = c.removals.empty() ? last && last->has_value() == *c.finallyStored
                                                    : !removedEvents().empty();
            return settled;
        }));
        EXPECT_TRUE(watched->events.front().has_value()) << "the stream never fails";
        EXPECT_EQ(watched->events.front()->has_value(), c.storedFirst) << "the store first";
        EXPECT_EQ(watched->events.back()->has_value(), *c.finallyStored);
        EXPECT_EQ(stored(id).has_value(), *c.finallyStored);
        EXPECT_EQ(removedEvents(), c.removals);
        EXPECT_EQ(int(received("/v2/channel/" + std::string(c.id)).size()), c.fetches);
        EXPECT_EQ(fetchesStarted(id), c.fetches);
    }
    EXPECT_EQ(accessDenied().size(), 1);

    // Without a signed-in profile the missing conversation stays missing, and nothing is asked.
    run(preferences.repository->removeMyProfile());
    auto signedOut = collect(repository->watchOne(QStringLiteral("w-fetched-later")));
    ASSERT_TRUE(until([&] { return !signedOut->events.empty(); }));
    EXPECT_FALSE(signedOut->events.front()->has_value());
    EXPECT_EQ(fetchesStarted(QStringLiteral("w-fetched-later")), 0);
}

TEST_F(ChannelRepositoryLists, WatchOneStartsNoSecondFetchWhileOneRunsAndANewOneAfterAFailure)
{
    const QString id = QStringLiteral("late");
    script("GET", "/v2/channel/late",
           {{"status", 404}, {"body", {{"error", "not yet"}}}, {"delayMs", 300}});
    auto first = collect(repository->watchOne(id));
    auto second = collect(repository->watchOne(id));
    ASSERT_TRUE(until([&] { return !removedEvents().empty(); }));
    EXPECT_EQ(fetchesStarted(id), 1) << "the second listener waits for the running fetch";
    EXPECT_EQ(received("/v2/channel/late").size(), 1u);

    // The service knows it now: the next absent value starts a fetch again, and every listener
    // sees what it stored.
    serve(Json::array({channelAnswer(id)}));
    auto third = collect(repository->watchOne(id));
    ASSERT_TRUE(until([&] {
        for (const auto* watched : {first.get(), second.get(), third.get()}) {
            if (watched->events.empty() || !watched->events.back() ||
                !watched->events.back()->has_value()) {
                return false;
            }
        }
        return true;
    }));
    EXPECT_EQ(fetchesStarted(id), 2);
    EXPECT_EQ(received("/v2/channel/late").size(), 2u);
}

TEST_F(ChannelRepositoryLists, AWorkspaceWatchShowsWhatIsStoredThenWhatItsFetchWrites)
{
    upsertAll({channelOf(QStringLiteral("kept"))});
    serve(Json::array({channelAnswer(QStringLiteral("a")),
                       channelAnswer(QStringLiteral("chat"), {{"channel_kind", "derived"}}),
                       channelAnswer(QStringLiteral("b")),
                       channelAnswer(QStringLiteral("elsewhere"), {{"workspace_guid", "w2"}})}));

    auto watched = collect(repository->watchWorkspaceConversations(QStringLiteral("w1")));
    ASSERT_TRUE(until([&] { return !watched->events.empty(); }));
    EXPECT_EQ(channelIds(watched->events.front()), QStringList{QStringLiteral("kept")});
    ASSERT_TRUE(until([&] { return channelIds(watched->events.back()).size() == 3; }));
    QStringList shown = channelIds(watched->events.back());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("kept")}))
        << "standard conversations of that workspace only";
    EXPECT_TRUE(stored(QStringLiteral("chat")).has_value()) << "the fetch stores every kind";
    EXPECT_FALSE(stored(QStringLiteral("elsewhere")).has_value());
    EXPECT_EQ(received("/channels/w1").size(), 1u);

    // Each listener starts its own fetch; one that fails leaves the stream on what is stored.
    auto again = collect(repository->watchWorkspaceConversations(QStringLiteral("w1")));
    ASSERT_TRUE(until([&] { return received("/channels/w1").size() == 2u; }));
    script("GET", "/channels/w9", {{"status", 500}, {"body", {{"error", "down"}}}});
    auto failing = collect(repository->watchWorkspaceConversations(QStringLiteral("w9")));
    ASSERT_TRUE(until([&] {
        return !failing->events.empty() && received("/channels/w9").size() == 1u &&
               client->transport().transfersAwaitingAnswer() == 0;
    }));
    testkit::settle(clock);
    for (const auto& event : failing->events) {
        ASSERT_TRUE(event.has_value());
        EXPECT_TRUE(event->isEmpty());
    }
}

TEST_F(ChannelRepositoryLists, ListReadsFillAnEmptyStoreFirst)
{
    serve(Json::array({channelAnswer(QStringLiteral("a")), channelAnswer(QStringLiteral("b")),
                       channelAnswer(QStringLiteral("chat"), {{"channel_kind", "derived"}}),
                       channelAnswer(QStringLiteral("x"), {{"workspace_guid", "w2"}}),
                       channelAnswer(QStringLiteral("y"), {{"workspace_guid", "w3"}})}));

    // All workspaces: an empty store is refreshed once, then read; a filled one is read only.
    EXPECT_EQ(entryIds(run(repository->getConversationList(ConversationKind::derived))),
              QStringList{QStringLiteral("chat")});
    EXPECT_EQ(received("/v4/channels/recent").size(), 1u);
    EXPECT_EQ(entryIds(run(repository->getConversationList())),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("chat"),
                           QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(received("/v4/channels/recent").size(), 1u);

    // One workspace, kind standard: stored rows answer at once, an empty workspace is fetched
    // first, a failed fetch answers what is stored (nothing), an empty id asks nobody.
    run(repository->remove(QStringLiteral("x")));
    struct Case
    {
        const char* name;
        const char* workspace;
        Json answer; // null: the route's own answer
        QStringList expected;
        int fetches;
    };
    const std::vector<Case> cases = {
        {"stored", "w1", nullptr, {QStringLiteral("a"), QStringLiteral("b")}, 0},
        {"not stored: fetched first", "w2", nullptr, {QStringLiteral("x")}, 1},
        {"the fetch fails", "w4", {{"status", 500}, {"body", {{"error", "down"}}}}, {}, 1},
        {"no workspace", "", nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/channels/") + c.workspace;
        if (!c.answer.is_null()) {
            script("GET", path.c_str(), c.answer);
        }
        auto listed =
            run(repository->getWorkspaceConversationsList(QString::fromLatin1(c.workspace)));
        ASSERT_TRUE(listed.has_value());
        EXPECT_EQ(entryIds(listed), c.expected);
        EXPECT_EQ(int(received(path).size()), c.fetches);
    }
    EXPECT_EQ(received("/v4/channels/recent").size(), 1u);
}

TEST_F(ChannelRepositoryLists, FetchRecentsStoresTheConversationsBeforeTheDate)
{
    auto at = [](int day) {
        return QStringLiteral("2024-03-%1T12:00:00.000Z").arg(day, 2, 10, QLatin1Char('0'));
    };
    Json lost = channelAnswer(QStringLiteral("left"), {{"sort_order", at(3).toStdString()}});
    lost["json_collaborators"][0]["status"] = "user_left";
    upsertAll({channelOf(QStringLiteral("left")), channelOf(QStringLiteral("gone"))});
    serve(Json::array(
        {channelAnswer(QStringLiteral("d1"), {{"sort_order", at(1).toStdString()}}),
         channelAnswer(QStringLiteral("d2"), {{"sort_order", at(2).toStdString()}}), lost,
         channelAnswer(QStringLiteral("gone"),
                       {{"sort_order", at(4).toStdString()}, {"deleted_at", 1710000000000}}),
         channelAnswer(QStringLiteral("d9"), {{"sort_order", at(9).toStdString()}})}));

    const DateTime date = *DateTime::tryParse(at(5));
    ASSERT_FALSE(run(repository->fetchRecents(date.toLocal())).has_value());
    const std::vector<Json> bodies = receivedBodies("/channels/recent");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["direction"], "older");
    EXPECT_EQ(bodies[0]["limit"], 200);
    EXPECT_EQ(bodies[0]["includeDeleted"], true);
    EXPECT_EQ(bodies[0]["date"], at(5).toStdString()) << "sent in UTC";
    EXPECT_TRUE(stored(QStringLiteral("d1")).has_value());
    EXPECT_TRUE(stored(QStringLiteral("d2")).has_value());
    EXPECT_FALSE(stored(QStringLiteral("d9")).has_value()) << "after the date";
    EXPECT_FALSE(stored(QStringLiteral("gone")).has_value()) << "deleted on the service";
    EXPECT_FALSE(stored(QStringLiteral("left")).has_value()) << "I left it";
    EXPECT_EQ(removedEvents(), (std::vector<Removal>{{QStringLiteral("left"), false}}));

    // A failure is answered and changes nothing.
    const qint64 before = *run(store->countAll());
    script("POST", "/channels/recent", {{"status", 500}, {"body", {{"error", "down"}}}});
    auto failed = run(repository->fetchRecents(date));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->type, OndrelErrorType::apiError);
    EXPECT_EQ(*run(store->countAll()), before);
}

} // namespace
