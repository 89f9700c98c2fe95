// Heard status on the real store, cursor chain and heard-position queue against the stand-in:
// the rules that decide whether the player's position is taken and how it is scaled, and the
// paged pull of a conversation's heard states.
#include "data/messages/repository/message_sync_fixture.h"

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

class HeardStatusOnTheStandIn : public MessageSyncTest
{
protected:
    // A message of 60 s in conversation c1 (workspace w-1), heard locally up to `heardMs`.
    Message message(const QString& id, qint64 heardMs, qint64 sequence = 1)
    {
        const qint64 t = clock.epochMilliseconds() - 60'000;
        return Message{.messageId = id,
                       .creatorId = QStringLiteral("someone"),
                       .messageTs = t,
                       .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(t, true),
                       .durationMs = 60'000,
                       .workspaceGuid = QStringLiteral("w-1"),
                       .conversationId = QStringLiteral("c1"),
                       .clientHeardMs = heardMs,
                       .notify = true,
                       .status = MessageStatus::active,
                       .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(0, true),
                       .channelSequence = sequence,
                       .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(0, true)};
    }
    QString iso(qint64 ms) const
    {
        return DateTime::fromMillisecondsSinceEpoch(ms, true).toIso8601String();
    }
    // States of sequences first..last of c1 heard at `heardAt` (message ids "h<sequence>").
    static Json states(int first, int last, const QString& heardAt)
    {
        Json list = Json::array();
        for (int q = first; q <= last; ++q) {
            list.push_back({{"message_id", "h" + std::to_string(q)},
                            {"channel_sequence", q},
                            {"last_heard_at", heardAt.toStdString()},
                            {"heard_ms", 1000},
                            {"notified", false}});
        }
        return list;
    }
    void setStates(const Json& list)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/heard-status"),
             Json{{"conversation_id", "c1"}, {"states", list}});
    }
    std::vector<Json> heardRequests() { return received("/heard-status"); }
};

TEST_F(HeardStatusOnTheStandIn, ThePlayersPositionIsTakenScaledAndQueuedByTheseRules)
{
    struct Case
    {
        const char* name;
        Message stored;
        bool storedAtAll;
        qint64 durationMs;
        qint64 positionMs;
        HeardOptions options;
        bool tts;
        bool taken;
        qint64 storedHeard;
        bool conversationMarked;
        std::optional<qint64> queued;
    };
    Message withoutConversation = message(QStringLiteral("m-alone"), 0);
    withoutConversation.conversationId = QString();
    Message withoutDuration = message(QStringLiteral("m-no-duration"), 0);
    withoutDuration.durationMs = 0;
    const Case cases[] = {
        {"half of what the player played is half of the message's own 60 s",
         message(QStringLiteral("m-half"), 0),
         true,
         30'000,
         15'000,
         {.freezedPosition = 15'000},
         false,
         true,
         30'000,
         true,
         30'000},
        {"beyond the player's duration counts as the whole message",
         message(QStringLiteral("m-beyond"), 0),
         true,
         30'000,
         40'000,
         {.freezedPosition = 40'000},
         false,
         true,
         60'000,
         true,
         60'000},
        {"a position behind the stored one is not taken back",
         message(QStringLiteral("m-behind"), 20'000),
         true,
         60'000,
         10'000,
         {.freezedPosition = 10'000},
         false,
         false,
         20'000,
         false,
         std::nullopt},
        {"a completed message always passes",
         message(QStringLiteral("m-completed"), 20'000),
         true,
         60'000,
         60'000,
         {.completed = true, .freezedPosition = 10'000},
         false,
         true,
         60'000,
         true,
         60'000},
        {"a completed message sends its scaled position even below the stored one",
         message(QStringLiteral("m-completed-early"), 20'000),
         true,
         60'000,
         10'000,
         {.completed = true, .freezedPosition = 10'000},
         false,
         true,
         20'000,
         true,
         10'000},
        {"a zero position is ignored",
         message(QStringLiteral("m-zero"), 0),
         true,
         60'000,
         0,
         {},
         false,
         false,
         0,
         false,
         std::nullopt},
        {"no duration anywhere is ignored",
         withoutDuration,
         true,
         0,
         5,
         {.freezedPosition = 5},
         false,
         false,
         0,
         true,
         std::nullopt},
        {"a message of no conversation is still stored and queued",
         withoutConversation,
         true,
         60'000,
         30'000,
         {.freezedPosition = 30'000},
         false,
         true,
         30'000,
         false,
         30'000},
        {"read aloud, never heard: heard to its end, locally only",
         message(QStringLiteral("m-tts"), 0),
         true,
         0,
         0,
         {},
         true,
         true,
         60'000,
         true,
         std::nullopt},
        {"read aloud, partly heard: nothing changes",
         message(QStringLiteral("m-tts-partly"), 1000),
         true,
         0,
         0,
         {},
         true,
         false,
         1000,
         false,
         std::nullopt},
        {"a message neither stored nor on the service",
         message(QStringLiteral("m-unknown"), 0),
         false,
         60'000,
         30'000,
         {.freezedPosition = 30'000},
         false,
         false,
         0,
         false,
         std::nullopt},
    };
    std::map<QString, qint64> expectedQueue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedAtAll) {
            write({c.stored});
        }
        const size_t marksBefore = conversations->updates.size();
        const qint64 startedAt = clock.epochMilliseconds();
        const QString id = c.stored.messageId;
        Result<bool> taken = c.tts ? settled(repository->updateMessageTTSHeard(id))
                                   : settled(repository->updateMessageHeard(
                                         c.durationMs, id, c.positionMs, c.options));
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(*taken, c.taken);
        if (c.storedAtAll) {
            EXPECT_EQ(stored(id).clientHeardMs, c.storedHeard);
        } else {
            EXPECT_FALSE(run(store->read(id))->has_value());
        }
        ASSERT_EQ(conversations->updates.size(), marksBefore + (c.conversationMarked ? 1 : 0));
        if (c.conversationMarked) {
            EXPECT_EQ(conversations->updates.back().first, QStringLiteral("c1"));
            const qint64 heardAt = conversations->updates.back().second.lastHeardTs.value_or(0);
            EXPECT_GE(heardAt, startedAt);
            EXPECT_LE(heardAt, clock.epochMilliseconds());
        }
        if (c.queued) {
            expectedQueue[id] = *c.queued;
        }
    }
    // The queue delivers each taken position to the service, scaled as stored above.
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(100ms);
        return heardByMessage().size() >= expectedQueue.size();
    }));
    EXPECT_EQ(heardByMessage(), expectedQueue);
    EXPECT_EQ(logs.containing(QStringLiteral("[HeardStatus] position is 0. Ignoring")).size(), 1u);
    EXPECT_EQ(logs.containing(QStringLiteral("[HeardStatus] Updating heardPosition on messageId: "
                                             "m-zero. Position: 0. Duration: 60000."))
                  .size(),
              1u);
}

TEST_F(HeardStatusOnTheStandIn, AFirstRefreshReadsOnePageBackAndFetchesTheMessagesItLacks)
{
    const qint64 now = clock.epochMilliseconds();
    write({message(QStringLiteral("m-local"), 0, 1)});
    seed(Json::array({messageAt(QStringLiteral("m-remote"), QStringLiteral("c1"), 2)}));
    setStates(Json::array({{{"message_id", "m-local"},
                            {"channel_sequence", 1},
                            {"last_heard_at", iso(now - 5000).toStdString()},
                            {"heard_ms", 12'000},
                            {"notified", false}},
                           {{"message_id", "m-remote"},
                            {"channel_sequence", 2},
                            {"last_heard_at", iso(now - 4000).toStdString()},
                            {"heard_ms", 0},
                            {"notified", true}}}));

    Result<bool> refreshed = testkit::runTask(repository->refreshHeardStatus(QStringLiteral("c1")));
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_TRUE(*refreshed);
    const auto requests = heardRequests();
    ASSERT_EQ(requests.size(), 1u);
    const QUrlQuery query = queryOf(requests[0]);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("direction")), QStringLiteral("older"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("channel_id")), QStringLiteral("c1"));
    EXPECT_EQ(*DateTime::tryParse(query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded)),
              DateTime::fromMillisecondsSinceEpoch(now + 3'600'000, true));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("sequence")));

    EXPECT_EQ(stored(QStringLiteral("m-local")).serverHeardMs, 12'000);
    EXPECT_EQ(stored(QStringLiteral("m-remote")).conversationId, QStringLiteral("c1"));
    ASSERT_EQ(received("/v6/messages/by-ids").size(), 1u);
    const auto position = positionOf(QStringLiteral("c1"), RequestTimeInfoType::updatedMessages);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->lastRequestTime, now);
    EXPECT_FALSE(position->cursor.has_value());
}

TEST_F(HeardStatusOnTheStandIn, LaterRefreshesChainFullPagesBySequenceUpToTenPages)
{
    const qint64 saved = clock.epochMilliseconds() - 60'000;
    const QString heardAt = iso(saved + 1000);
    struct Case
    {
        const char* name;
        int states;
        std::vector<QString> sequences;
    };
    std::vector<QString> tenPages{QString()};
    for (int p = 1; p < 10; ++p) {
        tenPages.push_back(QString::number(p * 200));
    }
    const Case cases[] = {
        {"pages of 200, 200 and 57",
         457,
         {QString(), QStringLiteral("200"), QStringLiteral("400")}},
        {"only full pages: ten at most", 2001, tenPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        setPosition(QStringLiteral("c1"), RequestTimeInfoType::updatedMessages, saved,
                    std::nullopt);
        setStates(states(1, c.states, heardAt));
        Result<bool> refreshed =
            testkit::runTask(repository->refreshHeardStatus(QStringLiteral("c1")));
        ASSERT_TRUE(refreshed.has_value());
        EXPECT_TRUE(*refreshed);
        std::vector<QString> sequences;
        for (const Json& request : heardRequests()) {
            const QUrlQuery query = queryOf(request);
            EXPECT_EQ(query.queryItemValue(QStringLiteral("direction")), QStringLiteral("newer"));
            EXPECT_EQ(*DateTime::tryParse(
                          query.queryItemValue(QStringLiteral("date"), QUrl::FullyDecoded)),
                      DateTime::fromMillisecondsSinceEpoch(saved, true));
            sequences.push_back(query.queryItemValue(QStringLiteral("sequence")));
        }
        EXPECT_EQ(sequences, c.sequences);
        EXPECT_EQ(
            positionOf(QStringLiteral("c1"), RequestTimeInfoType::updatedMessages)->lastRequestTime,
            clock.epochMilliseconds());
    }
}

TEST_F(HeardStatusOnTheStandIn, AFailedPageKeepsWhatCameAndTheOldPosition)
{
    const qint64 saved = clock.epochMilliseconds() - 60'000;
    setPosition(QStringLiteral("c1"), RequestTimeInfoType::updatedMessages, saved, std::nullopt);
    write({message(QStringLiteral("h1"), 0, 1)});
    script("GET", "/heard-status", {{"status", 200}, {"body", states(1, 200, iso(saved + 1000))}});
    script("GET", "/heard-status", {{"status", 500}, {"body", {{"error", "down"}}}});

    Result<bool> refreshed = testkit::runTask(repository->refreshHeardStatus(QStringLiteral("c1")));
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_FALSE(*refreshed);
    EXPECT_EQ(heardRequests().size(), 2u);
    EXPECT_EQ(stored(QStringLiteral("h1")).serverHeardMs, 1000) << "the first page stays written";
    EXPECT_EQ(
        positionOf(QStringLiteral("c1"), RequestTimeInfoType::updatedMessages)->lastRequestTime,
        saved);
    EXPECT_EQ(logs.containing(QStringLiteral("Failed to fetch heard status")).size(), 1u);
}

} // namespace
