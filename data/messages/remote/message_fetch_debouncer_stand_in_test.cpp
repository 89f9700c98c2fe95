// The fetch debouncer against the stand-in service, storing into the real local message store:
// requests coalesce into few calls, refusals are remembered or not by their kind, cooldowns and
// retries run on the virtual clock.
#include "data/messages/remote/message_fetch_debouncer.h"
#include "data/messages/remote/message_stand_in_fixture.h"

#include <QUrlQuery>

using namespace ondrel;
using namespace ondrel::message_remote_testing;
using ondrel::message_store_testing::run;
using namespace std::chrono_literals;

namespace {

class FetchDebouncerOnTheStandIn : public MessageStandInTest
{
protected:
    struct BadRequest
    {
        int code;
        QString reason;
        std::optional<QString> origin;
    };

    std::shared_ptr<MessageFetchDebouncer> debouncer = MessageFetchDebouncer::create(
        {.source = remote,
         .storeMessages = [this](QList<Message> messages) -> QCoro::Task<VoidResult> {
             ++stores;
             return storeFails ? failed() : store->bulkUpsert(std::move(messages));
         },
         .onBadRequest =
             [this](const OndrelError& e, const QString& reason,
                    const std::optional<QString>& origin) {
                 badRequests.push_back({e.code, reason, origin});
             },
         .triggerManaged =
             [this](RequestType type, NetworkRequestManager::Task task) {
                 retries.push_back({type, std::move(task)});
             }},
        clock);

    static QCoro::Task<VoidResult> failed()
    {
        co_return OndrelError{.message = QStringLiteral("disk full")};
    }
    // Lets the batching timer fire, then waits for the answer over real HTTP.
    template <typename T> T settled(QCoro::Task<T> task)
    {
        clock.advance(1s);
        return testkit::runTask(std::move(task));
    }
    std::size_t calls(const std::string& path) { return received(path).size(); }

    int stores = 0;
    bool storeFails = false;
    std::vector<BadRequest> badRequests;
    std::vector<std::pair<RequestType, NetworkRequestManager::Task>> retries;
};

TEST_F(FetchDebouncerOnTheStandIn, ConcurrentRequestsForOneMessageShareOneCall)
{
    seed(Json::array({messageAt(QStringLiteral("m1"), QStringLiteral("c1"), 1),
                      messageAt(QStringLiteral("m2"), QStringLiteral("c1"), 2)}));
    std::vector<QCoro::Task<MessageFetchDebouncer::Answer>> askers;
    for (int i = 0; i < 10; ++i) {
        askers.push_back(debouncer->fetchMessage(QStringLiteral("m1")));
    }
    clock.advance(100ms);
    for (auto& asker : askers) {
        auto answer = testkit::runTask(std::move(asker));
        ASSERT_TRUE(answer.has_value());
        ASSERT_TRUE(answer->has_value());
        EXPECT_EQ((*answer)->messageId, QStringLiteral("m1"));
    }
    EXPECT_EQ(calls("/v6/messages/m1"), 1u);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(stored(QStringLiteral("m1")).channelSequence, 1);

    // Two ids within the delay: one call by ids; an id the service lacks answers no message.
    auto a = debouncer->fetchMessage(QStringLiteral("m2"));
    auto b = debouncer->fetchMessage(QStringLiteral("nobody"));
    clock.advance(100ms);
    EXPECT_EQ(testkit::runTask(std::move(a))->value().messageId, QStringLiteral("m2"));
    auto missing = testkit::runTask(std::move(b));
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());
    EXPECT_EQ(calls("/v6/messages/by-ids"), 1u);
}

TEST_F(FetchDebouncerOnTheStandIn, ThousandAndOneIdsGoAsFiveHundredFiveHundredAndOne)
{
    Json messages = Json::array();
    QStringList ids;
    for (int i = 0; i < 1001; ++i) {
        ids << QStringLiteral("m%1").arg(i);
        messages.push_back(messageAt(ids.last(), QStringLiteral("c1"), i + 1));
    }
    seed(messages);
    auto all = settled(debouncer->fetchMessageByIds(ids));
    ASSERT_TRUE(all.has_value()) << all.error().message.toStdString();
    ASSERT_EQ(all->size(), 1001);
    EXPECT_EQ(all->at(1000)->messageId, ids[1000]);
    std::vector<std::size_t> sizes;
    for (const Json& request : received("/v6/messages/by-ids")) {
        sizes.push_back(Json::parse(request["body"].get<std::string>())["message_ids"].size());
    }
    std::sort(sizes.begin(), sizes.end());
    // The last slice holds one id: the single-message call.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500}));
    EXPECT_EQ(calls("/v6/messages/m1000"), 1u);
    EXPECT_EQ(*run(store->length()), 1001);
    EXPECT_TRUE(run(debouncer->fetchMessageByIds({}))->isEmpty());
}

TEST_F(FetchDebouncerOnTheStandIn, RefusalsAreRememberedForFiveMinutesByTheirKind)
{
    struct Case
    {
        const char* name;
        int status;
        OndrelErrorType type;
        bool remembered;
    };
    const Case cases[] = {
        {"not found", 404, OndrelErrorType::notFound, true},
        {"forbidden", 403, OndrelErrorType::forbidden, true},
        {"not signed in", 401, OndrelErrorType::apiError, false},
        {"bad request", 400, OndrelErrorType::apiError, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString id = QStringLiteral("r%1").arg(++n);
        const std::string path = "/v6/messages/" + id.toStdString();
        script("GET", path.c_str(), {{"status", c.status}, {"body", {{"error", "no"}}}});
        auto refused = settled(debouncer->fetchMessage(id, QStringLiteral("the test")));
        ASSERT_FALSE(refused.has_value()) << c.name;
        EXPECT_EQ(refused.error().type, c.type) << c.name;
        EXPECT_EQ(refused.error().code, c.status) << c.name;

        // Asked again at once: a remembered refusal answers without a call.
        auto again = settled(debouncer->fetchMessage(id));
        EXPECT_EQ(calls(path), c.remembered ? 1u : 2u) << c.name;
        if (c.remembered) {
            ASSERT_FALSE(again.has_value()) << c.name;
            EXPECT_EQ(again.error().code, c.status) << c.name;
        }
        clock.advance(5min);
        seed(Json::array({messageAt(id, QStringLiteral("c1"), n)}));
        auto later = settled(debouncer->fetchMessage(id));
        ASSERT_TRUE(later.has_value()) << c.name;
        EXPECT_TRUE(later->has_value()) << c.name << ": fetched again after five minutes";
    }
    ASSERT_EQ(badRequests.size(), 1u);
    EXPECT_EQ(badRequests[0].reason, QStringLiteral("fetchMessage id=r4"));
    EXPECT_EQ(badRequests[0].origin, QStringLiteral("the test"));
    EXPECT_TRUE(retries.empty()) << "client errors are not retried";
}

TEST_F(FetchDebouncerOnTheStandIn, SequencesAreFetchedInRangesAndThenCoolDown)
{
    Json messages = Json::array();
    for (int s = 1; s <= 12; ++s) {
        messages.push_back(messageAt(QStringLiteral("s%1").arg(s), QStringLiteral("c1"), s));
    }
    seed(messages);
    std::vector<QCoro::Task<MessageFetchDebouncer::Answer>> askers;
    for (qint64 s : {1, 2, 3, 10}) {
        askers.push_back(debouncer->fetchMessageBySequence(QStringLiteral("c1"), s));
    }
    clock.advance(100ms);
    for (auto& asker : askers) {
        ASSERT_TRUE(testkit::runTask(std::move(asker))->has_value());
    }
    QStringList ranges;
    for (const Json& request : received("/v6/messages/by-sequence")) {
        const QUrlQuery q(QString::fromStdString(request["query"]));
        ranges << q.queryItemValue(QStringLiteral("sequence_from")) + QLatin1Char('-') +
                      q.queryItemValue(QStringLiteral("sequence_to"));
    }
    ranges.sort();
    EXPECT_EQ(ranges, (QStringList{QStringLiteral("1-3"), QStringLiteral("10-10")}));
    // The whole range landed, also what nobody asked for in it (none here) and nothing beyond.
    EXPECT_EQ(*run(store->length()), 4);

    // A second request within the cooldown: no message, no call, and one re-request when the
    // cooldown ends, however often it is asked.
    clock.advance(1s);
    const std::size_t before = received("/v6/messages/by-sequence").size();
    for (int i = 0; i < 3; ++i) {
        auto cooled = run(debouncer->fetchMessageBySequence(QStringLiteral("c1"), 2));
        ASSERT_TRUE(cooled.has_value());
        EXPECT_FALSE(cooled->has_value());
    }
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), before);
    clock.advance(1s);
    EXPECT_EQ(received("/v6/messages/by-sequence").size(), before);
    clock.advance(2s); // the re-request at 2001 ms, then its batching delay
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return received("/v6/messages/by-sequence").size() == before + 1; }));

    // Without the cooldown the sequence is fetched at once; an empty conversation never is.
    auto forced = settled(debouncer->fetchMessageBySequence(QStringLiteral("c1"), 3, false));
    EXPECT_TRUE(forced->has_value());
    auto nothing = run(debouncer->fetchMessageBySequence(QString(), 3));
    EXPECT_FALSE(nothing->has_value());
}

TEST_F(FetchDebouncerOnTheStandIn, PassingFailuresAreRetriedOnlyIntoTheStore)
{
    seed(Json::array({messageAt(QStringLiteral("a"), QStringLiteral("c1"), 1),
                      messageAt(QStringLiteral("b"), QStringLiteral("c1"), 2)}));
    script("POST", "/v6/messages/by-ids", {{"status", 503}, {"body", {{"error", "busy"}}}});
    auto a = debouncer->fetchMessage(QStringLiteral("a"));
    auto b = debouncer->fetchMessage(QStringLiteral("b"));
    clock.advance(100ms);
    auto failedA = testkit::runTask(std::move(a));
    ASSERT_FALSE(failedA.has_value());
    EXPECT_EQ(failedA.error().code, 503);
    EXPECT_FALSE(testkit::runTask(std::move(b)).has_value());
    ASSERT_EQ(retries.size(), 1u);
    EXPECT_EQ(retries[0].first, RequestType::fetchMessageByIds);

    // The queue runs the retry: both ids are fetched again and stored; nobody is answered.
    auto outcome = retries[0].second(CallContext{});
    clock.advance(0ms);
    clock.advance(1s);
    EXPECT_TRUE(testkit::runTask(std::move(outcome)).isSuccess());
    ASSERT_TRUE(testkit::waitUntil([&] { return *run(store->length()) == 2; }));

    // A gap refused with 400 is reported with its range and no origin.
    script("GET", "/v6/messages/by-sequence", {{"status", 400}, {"body", {{"error", "bad"}}}});
    std::vector<QCoro::Task<MessageFetchDebouncer::Answer>> askers;
    for (qint64 s : {7, 8, 9}) {
        askers.push_back(debouncer->fetchMessageBySequence(QStringLiteral("c2"), s));
    }
    clock.advance(1s);
    for (auto& asker : askers) {
        EXPECT_FALSE(testkit::runTask(std::move(asker)).has_value());
    }
    ASSERT_EQ(badRequests.size(), 1u);
    EXPECT_EQ(badRequests[0].reason, QStringLiteral("fetchGap conversationId=c2 range=7-9"));
    EXPECT_FALSE(badRequests[0].origin.has_value());

    // A store that fails answers the unknown error and retries nothing.
    storeFails = true;
    const std::size_t queued = retries.size();
    auto lost = settled(debouncer->fetchMessage(QStringLiteral("a")));
    ASSERT_FALSE(lost.has_value());
    EXPECT_EQ(lost.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(lost.error().code, -1);
    EXPECT_EQ(retries.size(), queued);
}

TEST(MessageFetchDebouncerRules, DelaysRangesAndPermanence)
{
    using D = MessageFetchDebouncer;
    const std::pair<int, int> delays[] = {{0, 100}, {1, 150}, {2, 150},  {3, 300},
                                          {4, 450}, {7, 900}, {8, 1000}, {30, 1000}};
    for (const auto& [n, ms] : delays) {
        EXPECT_EQ(D::delayFor(n).count(), ms) << n;
    }
    using Ranges = QList<std::pair<qint64, qint64>>;
    EXPECT_EQ(D::groupIntoRanges({1, 2, 3, 10}), (Ranges{{1, 3}, {10, 10}}));
    EXPECT_EQ(D::groupIntoRanges({1, 6}), (Ranges{{1, 6}}));
    QList<qint64> run600;
    for (qint64 s = 1; s <= 600; ++s) {
        run600 << s;
    }
    EXPECT_EQ(D::groupIntoRanges(run600), (Ranges{{1, 500}, {501, 600}}));
    EXPECT_TRUE(D::groupIntoRanges({}).isEmpty());

    EXPECT_TRUE(
        D::isPermanentIdFailure(OndrelError{.type = OndrelErrorType::notFound, .code = 404}));
    EXPECT_TRUE(
        D::isPermanentIdFailure(OndrelError{.type = OndrelErrorType::forbidden, .code = 403}));
    EXPECT_FALSE(
        D::isPermanentIdFailure(OndrelError{.type = OndrelErrorType::apiError, .code = 403}));
    EXPECT_FALSE(
        D::isPermanentIdFailure(OndrelError{.type = OndrelErrorType::apiError, .code = 401}));
    EXPECT_FALSE(
        D::isPermanentIdFailure(OndrelError{.type = OndrelErrorType::apiError, .code = 503}));
}

} // namespace
