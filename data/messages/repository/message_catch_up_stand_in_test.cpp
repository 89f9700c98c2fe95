// A conversation's catch-up on the real store and cursor chain against the stand-in: the
// back-fill and the paged feed with its saved position, the ladder after a rejected position,
// failures, a restart on the same files, the holes in the sequence and the unseen-start search.
#include "data/messages/repository/message_sync_fixture.h"

#include <QElapsedTimer>

using namespace ondrel;
using namespace ondrel::message_repository_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

class CatchUpOnTheStandIn : public MessageSyncTest
{
protected:
    // The stand-in's message `id` of c1 at `sequence`, updated `secondsAfterBase` after base.
    Json remoteMessage(const QString& id, int sequence, int secondsAfterBase)
    {
        Json m = messageAt(id, QStringLiteral("c1"), sequence);
        m["created_at"] = iso(base + secondsAfterBase * 1000LL).toStdString();
        return m;
    }
    QString iso(qint64 ms) const
    {
        return DateTime::fromMillisecondsSinceEpoch(ms, true).toIso8601String();
    }
    VoidResult refresh(int limit = 200)
    {
        return testkit::runTask(
            repository->refreshConversationMessages(QStringLiteral("c1"), limit));
    }
    std::optional<RequestTimeInfo> position()
    {
        return positionOf(QStringLiteral("c1"), RequestTimeInfoType::recentMessages);
    }
    std::vector<QUrlQuery> feedRequests()
    {
        std::vector<QUrlQuery> out;
        for (const Json& r : received("/v6/messages/updates")) {
            out.push_back(queryOf(r));
        }
        return out;
    }
    static QString item(const QUrlQuery& q, const char* key)
    {
        return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }
    void expectBackFill(const QUrlQuery& q)
    {
        EXPECT_EQ(item(q, "direction"), QStringLiteral("older"));
        EXPECT_FALSE(q.hasQueryItem(QStringLiteral("cursor")));
        EXPECT_EQ(
            *DateTime::tryParse(item(q, "date")),
            DateTime::fromMillisecondsSinceEpoch(clock.epochMilliseconds() + 3'600'000, true));
    }
    // A stored local message of c1 at `sequence` by `creator`.
    Message local(const QString& id, qint64 sequence, const QString& creator)
    {
        return Message{.messageId = id,
                       .creatorId = creator,
                       .messageTs = base,
                       .lastUpdatedAt = DateTime::fromMillisecondsSinceEpoch(base, true),
                       .workspaceGuid = QStringLiteral("w-1"),
                       .conversationId = QStringLiteral("c1"),
                       .notify = true,
                       .status = MessageStatus::active,
                       .lastHeardAt = DateTime::fromMillisecondsSinceEpoch(0, true),
                       .channelSequence = sequence,
                       .clientUpdatedAt = DateTime::fromMillisecondsSinceEpoch(0, true)};
    }

    // As `settled`, but virtual time follows real time (twice as fast) and moves at most one
    // second in all: well inside a sequence's cooldown of three.
    template <typename T> T settledWithinASecond(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        runDetached(keep(std::move(task), out), QStringLiteral("settledWithinASecond"));
        QElapsedTimer real;
        real.start();
        auto moved = 0ms;
        EXPECT_TRUE(testkit::waitUntil([&] {
            const auto due = std::min<std::chrono::milliseconds>(
                1s, std::chrono::milliseconds(2 * real.elapsed()));
            if (moved < due) {
                clock.advance(due - moved);
                moved = due;
            }
            return out->has_value();
        }));
        return out->has_value() ? std::move(**out) : T{};
    }

    const qint64 base = clock.epochMilliseconds() - 3'600'000;
};

TEST_F(CatchUpOnTheStandIn, AnEmptyConversationIdAsksNothing)
{
    VoidResult failed = testkit::runTask(repository->refreshConversationMessages(QString(), 200));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->type, OndrelErrorType::known);
    EXPECT_EQ(failed->message, QStringLiteral("Conversation ID is empty"));
    EXPECT_EQ(failed->code, 0);
    EXPECT_TRUE(call(QStringLiteral("GET"), QStringLiteral("/__control/requests")).empty());
}

TEST_F(CatchUpOnTheStandIn, AFirstRefreshBackFillsTheNewestPageAndSavesItsNewestTime)
{
    EXPECT_FALSE(refresh().has_value());
    ASSERT_EQ(feedRequests().size(), 1u);
    expectBackFill(feedRequests()[0]);
    EXPECT_FALSE(position().has_value()) << "no messages, no position";
    EXPECT_EQ(received("/heard-status").size(), 1u) << "the heard states follow every refresh";

    seed(Json::array({remoteMessage(QStringLiteral("a"), 1, 10),
                      remoteMessage(QStringLiteral("b"), 2, 30),
                      remoteMessage(QStringLiteral("c"), 3, 20)}));
    EXPECT_FALSE(refresh().has_value());
    ASSERT_EQ(feedRequests().size(), 2u);
    expectBackFill(feedRequests()[1]);
    ASSERT_TRUE(position().has_value());
    EXPECT_EQ(position()->lastRequestTime, base + 30'000);
    EXPECT_FALSE(position()->cursor.has_value());
    EXPECT_EQ(*run(store->length()), 3);
}

TEST_F(CatchUpOnTheStandIn, ACatchUpReadsFivePagesAtMostAndSavesEachPagesCursor)
{
    Json messages = Json::array();
    for (int i = 1; i <= 12; ++i) {
        messages.push_back(remoteMessage(QStringLiteral("m%1").arg(i), i, i));
    }
    seed(messages);
    setPosition(QStringLiteral("c1"), RequestTimeInfoType::recentMessages, base, std::nullopt);

    EXPECT_FALSE(refresh(2).has_value());
    const auto requests = feedRequests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(*DateTime::tryParse(item(requests[0], "date")),
              DateTime::fromMillisecondsSinceEpoch(base, true));
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(item(requests[i], "direction"), QStringLiteral("newer"));
        EXPECT_EQ(item(requests[i], "limit"), QStringLiteral("2"));
        if (i > 0) {
            EXPECT_EQ(item(requests[i], "cursor"), QStringLiteral("o%1").arg(2 * i));
            EXPECT_FALSE(requests[i].hasQueryItem(QStringLiteral("date")));
        }
    }
    ASSERT_TRUE(position().has_value());
    EXPECT_EQ(position()->cursor, QStringLiteral("o10"));
    EXPECT_EQ(position()->lastRequestTime, base + 10'000);
    EXPECT_EQ(*run(store->length()), 10);

    // The next refresh goes on from there.
    EXPECT_FALSE(refresh(2).has_value());
    EXPECT_EQ(item(feedRequests()[5], "cursor"), QStringLiteral("o10"));
    EXPECT_EQ(*run(store->length()), 12);
}

TEST_F(CatchUpOnTheStandIn, APageWithoutCursorEndsTheCatchUpAndLeavesThePosition)
{
    setPosition(QStringLiteral("c1"), RequestTimeInfoType::recentMessages, base, std::nullopt);
    script("GET", "/v6/messages/updates",
           {{"status", 200},
            {"body", {{"data", Json::array()}, {"has_more", true}, {"next_cursor", nullptr}}}});
    EXPECT_FALSE(refresh().has_value());
    const auto lines =
        logs.containing(QStringLiteral("Conversation messages page carried no cursor"));
    ASSERT_EQ(lines.size(), 1u);
    const LogContext expected{{QStringLiteral("messages"), QStringLiteral("0")},
                              {QStringLiteral("has_more"), QStringLiteral("true")},
                              {QStringLiteral("anchored_by"), QStringLiteral("date")}};
    EXPECT_EQ(lines[0].context, expected);
    EXPECT_EQ(position()->lastRequestTime, base);
    EXPECT_FALSE(position()->cursor.has_value());
}

TEST_F(CatchUpOnTheStandIn, ARejectedPositionMovesBackToItsDateThenIsRebuilt)
{
    struct Case
    {
        const char* name;
        std::optional<qint64> time;
        int rejections;
        bool resumedFromDate;
    };
    const Case cases[] = {
        {"a cursor and a date: the date first, then a rebuild", base, 2, true},
        {"a cursor alone: a rebuild at once", std::nullopt, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        logs.clear();
        seed(Json::array({remoteMessage(QStringLiteral("r1"), 1, 40)}));
        setPosition(QStringLiteral("c1"), RequestTimeInfoType::recentMessages, c.time,
                    QStringLiteral("o7"));
        script("GET", "/v6/messages/updates",
               {{"status", 400}, {"body", {{"error", "bad cursor"}}}}, c.rejections);

        EXPECT_FALSE(refresh().has_value());
        const auto requests = feedRequests();
        ASSERT_EQ(requests.size(), size_t(c.rejections + 1));
        EXPECT_EQ(item(requests[0], "cursor"), QStringLiteral("o7"));
        if (c.resumedFromDate) {
            EXPECT_FALSE(requests[1].hasQueryItem(QStringLiteral("cursor")));
            EXPECT_EQ(item(requests[1], "direction"), QStringLiteral("newer"));
            EXPECT_EQ(*DateTime::tryParse(item(requests[1], "date")),
                      DateTime::fromMillisecondsSinceEpoch(base, true));
        }
        expectBackFill(requests.back());
        EXPECT_EQ(logs.containing(QStringLiteral("Conversation messages cursor rejected; resuming "
                                                 "from the saved date"))
                      .size(),
                  c.resumedFromDate ? 1u : 0u);
        EXPECT_EQ(logs.containing(QStringLiteral("Conversation messages request rejected; "
                                                 "rebuilding the sync position"))
                      .size(),
                  1u);
        ASSERT_TRUE(position().has_value());
        EXPECT_EQ(position()->lastRequestTime, base + 40'000) << "the back-fill's newest time";
        EXPECT_FALSE(position()->cursor.has_value());
    }
}

TEST_F(CatchUpOnTheStandIn, FailuresLeaveThePositionAndStillRefreshTheHeardStates)
{
    setPosition(QStringLiteral("c1"), RequestTimeInfoType::recentMessages, base,
                QStringLiteral("o3"));
    struct Case
    {
        const char* name;
        int status;
        OndrelErrorType type;
        size_t denials;
    };
    const Case cases[] = {
        {"a server failure", 500, OndrelErrorType::apiError, 0},
        {"a denial hands the conversation over", 403, OndrelErrorType::forbidden, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call(QStringLiteral("POST"), QStringLiteral("/__control/reset"));
        script("GET", "/v6/messages/updates", {{"status", c.status}, {"body", {{"error", "no"}}}});
        VoidResult failed = refresh();
        ASSERT_TRUE(failed.has_value());
        EXPECT_EQ(failed->code, c.status);
        EXPECT_EQ(failed->type, c.type);
        EXPECT_EQ(position()->lastRequestTime, base);
        EXPECT_EQ(position()->cursor, QStringLiteral("o3"));
        EXPECT_EQ(received("/heard-status").size(), 1u);
        ASSERT_EQ(conversations->denials.size(), c.denials);
    }
    EXPECT_EQ(conversations->denials[0].conversationId, QStringLiteral("c1"));
    EXPECT_EQ(conversations->denials[0].method, QStringLiteral("refreshConversationMessages"));
    EXPECT_EQ(conversations->denials[0].className, QStringLiteral("MessageRepository"));
}

TEST_F(CatchUpOnTheStandIn, ACatchUpResumesFromItsStoredPositionAfterARestart)
{
    seed(Json::array(
        {remoteMessage(QStringLiteral("a"), 1, 10), remoteMessage(QStringLiteral("b"), 2, 20)}));
    EXPECT_FALSE(refresh().has_value());
    ASSERT_EQ(position()->lastRequestTime, base + 20'000);

    restartAll();
    seed(Json::array({remoteMessage(QStringLiteral("c"), 3, 30)}));
    EXPECT_FALSE(refresh().has_value());
    const auto requests = feedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(item(requests[1], "direction"), QStringLiteral("newer"));
    EXPECT_EQ(*DateTime::tryParse(item(requests[1], "date")),
              DateTime::fromMillisecondsSinceEpoch(base + 20'000, true));
    EXPECT_EQ(stored(QStringLiteral("c")).channelSequence, 3);
    // The stand-in's last page carries no cursor, so the position stays where it was.
    EXPECT_EQ(position()->lastRequestTime, base + 20'000);
}

TEST_F(CatchUpOnTheStandIn, AGapIsFetchedOnceAndFilled)
{
    Json messages = Json::array();
    for (int i = 1; i <= 5; ++i) {
        messages.push_back(remoteMessage(QStringLiteral("g%1").arg(i), i, i));
    }
    seed(messages);
    write({local(QStringLiteral("g1"), 1, QStringLiteral("x")),
           local(QStringLiteral("g2"), 2, QStringLiteral("x")),
           local(QStringLiteral("g5"), 5, QStringLiteral("x"))});

    EXPECT_FALSE(settled(repository->loadMissingBySequences(QStringLiteral("c1"), 1, 5)));
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock.advance(50ms);
        return run(store->read(QStringLiteral("g4")))->has_value();
    }));
    const auto requests = received("/v6/messages/by-sequence");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(item(queryOf(requests[0]), "sequence_from"), QStringLiteral("3"));
    EXPECT_EQ(item(queryOf(requests[0]), "sequence_to"), QStringLiteral("4"));
    EXPECT_TRUE(run(store->read(QStringLiteral("g3")))->has_value());
}

TEST_F(CatchUpOnTheStandIn, ResolvingMissingSequencesTellsWhatTheServiceLacks)
{
    seed(Json::array(
        {remoteMessage(QStringLiteral("s1"), 1, 1), remoteMessage(QStringLiteral("s20"), 20, 2)}));
    write({local(QStringLiteral("s2"), 2, QStringLiteral("x"))});
    EXPECT_EQ(settled(repository->resolveMissingSequences(QStringLiteral("c1"), 5, 4)),
              QSet<qint64>());
    EXPECT_EQ(settled(repository->resolveMissingSequences(QStringLiteral("c1"), 2, 2)),
              QSet<qint64>());
    EXPECT_TRUE(received("/v6/messages/by-sequence").empty());

    EXPECT_EQ(settled(repository->resolveMissingSequences(QStringLiteral("c1"), 1, 3)),
              (QSet<qint64>{3}));
    EXPECT_TRUE(run(store->read(QStringLiteral("s1")))->has_value());

    // 10, 20 and 30 missing: three ranges, three requests; one of them fails.
    QList<Message> around;
    for (qint64 q = 11; q <= 29; ++q) {
        if (q != 20) {
            around.append(local(QStringLiteral("l%1").arg(q), q, QStringLiteral("x")));
        }
    }
    write(around);
    script("GET", "/v6/messages/by-sequence", {{"status", 500}, {"body", {{"error", "down"}}}});
    EXPECT_EQ(settled(repository->resolveMissingSequences(QStringLiteral("c1"), 10, 30)),
              std::nullopt);
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), 4u);
}

TEST_F(CatchUpOnTheStandIn, TheUnseenStartIsSearchedElevenSequencesAtATime)
{
    Json messages = Json::array();
    for (int q = 12; q <= 30; ++q) {
        messages.push_back(remoteMessage(QStringLiteral("u%1").arg(q), q, q));
    }
    seed(messages);
    auto ranges = [&] {
        std::vector<std::pair<QString, QString>> out;
        for (const Json& r : received("/v6/messages/by-sequence")) {
            out.emplace_back(item(queryOf(r), "sequence_from"), item(queryOf(r), "sequence_to"));
        }
        return out;
    };

    EXPECT_FALSE(settledWithinASecond(
        repository->loadUnseenStart(QStringLiteral("c1"), QStringLiteral("me"), 30, {}, 0)));
    const std::vector<std::pair<QString, QString>> searched{
        {QStringLiteral("1"), QStringLiteral("11")}, {QStringLiteral("12"), QStringLiteral("22")}};
    EXPECT_EQ(ranges(), searched) << "1-11 holds nothing, 12-22 a message to hear; 23-30 waits";
    EXPECT_TRUE(run(store->read(QStringLiteral("u12")))->has_value());

    // The sequences the service answered empty are not asked for again past their cooldown.
    EXPECT_FALSE(settledWithinASecond(
        repository->loadUnseenStart(QStringLiteral("c1"), QStringLiteral("me"), 30, {}, 0)));
    EXPECT_EQ(ranges(), searched);
}

} // namespace
