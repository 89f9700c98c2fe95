// The remote conversation source against the stand-in service over real loopback HTTP: the
// paged listing stored page by page, one conversation, the seen sequence and the error mapping.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "data/conversations/conversation_answers_fixture.h"
#include "data/conversations/conversation_store_fixture.h"
#include "data/conversations/instrumented_remote_conversation_data_source.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/testkit/stand_in_service.h"

using namespace ondrel;
using namespace ondrel::conversation_store_testing;
using conversation_answers_testing::channelAnswer;

namespace {

using Json = nlohmann::ordered_json;

class RemoteConversationsOnTheStandIn : public ConversationStoreTest
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ConversationStoreTest::SetUp();
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
    }

    void call(const QString& method, const QString& path, const Json& body)
    {
        HttpRequest request = control.newRequest(method, path);
        request->baseUrl = service->baseUrl().toString();
        request->body = HttpBody::fromJson(body);
        HttpResult result = testkit::runTask(control.fetch(request));
        ASSERT_TRUE(result.has_value()) << path.toStdString();
    }
    // The next request of `method` to `path` gets this answer instead of the route's.
    void script(const char* method, const char* path, Json answer)
    {
        answer["method"] = method;
        answer["path"] = path;
        call(QStringLiteral("POST"), QStringLiteral("/__control/script"), answer);
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    SystemClock systemClock;
    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    HttpClient control{HttpClientOptions{}, breakerClock};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, systemClock);
    ondrel::testing::FacadeOverClient facade{*client, service->baseUrl().toString(), nullptr,
                                             &breaker};
    // Repositories receive the instrumented wrapper: every call here goes through it.
    InstrumentationRegistry registry;
    InstrumentedRemoteConversationDataSource remote{
        std::make_shared<SwaggerRemoteConversationDataSource>(facade.api), registry};
};

TEST_F(RemoteConversationsOnTheStandIn, TheListingIsFetchedPageByPageAndStored)
{
    Json channels = Json::array();
    for (int i = 0; i < 45; ++i) {
        channels.push_back(channelAnswer(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    call(QStringLiteral("POST"), QStringLiteral("/__control/conversations"),
         {{"channels", channels}});
    store->setMyMemberId(QStringLiteral("me"));

    std::optional<QString> cursor;
    std::optional<DateTime> date = *DateTime::utc(2024, 1, 1);
    int pages = 0;
    for (;;) {
        auto page = run(
            remote.fetchRecentPage(cursor, date, FilterDirection::older, pages == 0 ? 20 : 200));
        ASSERT_TRUE(page.has_value()) << page.error().message.toStdString();
        upsertAll(page->channels);
        ++pages;
        if (!page->hasMore) {
            EXPECT_FALSE(page->nextCursor.has_value());
            break;
        }
        ASSERT_TRUE(page->nextCursor.has_value());
        cursor = page->nextCursor;
        date.reset();
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(*run(store->countAll()), 45);

    auto one = run(remote.fetchConversation(QStringLiteral("c07")));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->channelName, QStringLiteral("Team c07"));
    auto notify = run(remote.updateSeenSeq(QStringLiteral("c07"), 11, false));
    ASSERT_TRUE(notify.has_value());
    EXPECT_EQ(*notify, 2);
    EXPECT_TRUE(registry.allStats().isEmpty());
}

TEST_F(RemoteConversationsOnTheStandIn, FailuresBecomeTheErrorsOfTheirStatus)
{
    auto missing = run(remote.fetchConversation(QStringLiteral("nobody")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().type, OndrelErrorType::notFound);
    EXPECT_EQ(missing.error().code, 404);

    script("GET", "/v2/channel/empty", {{"status", 204}});
    auto empty = run(remote.fetchConversation(QStringLiteral("empty")));
    ASSERT_FALSE(empty.has_value());
    EXPECT_EQ(empty.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(empty.error().code, 0);
    EXPECT_EQ(empty.error().message, QStringLiteral("Api error."));

    script("DELETE", "/channel/w1/c1", {{"status", 403}, {"body", "not yours"}});
    auto refused = run(remote.deleteConversation(QStringLiteral("w1"), QStringLiteral("c1")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->type, OndrelErrorType::forbidden);
    EXPECT_EQ(refused->code, 403);

    // A list where a map of counts was expected is no failure: the count is 0.
    script("PUT", "/v4/channel/c1/seen-seq/4", {{"status", 200}, {"body", Json::array({1, 2})}});
    auto odd = run(remote.updateSeenSeq(QStringLiteral("c1"), 4, true));
    ASSERT_TRUE(odd.has_value()) << odd.error().message.toStdString();
    EXPECT_EQ(*odd, 0);

    // A dropped connection on the listing is no internet.
    // Every attempt is dropped (the client may try a lost GET again).
    script("GET", "/v4/channels/recent", {{"drop", true}, {"times", 5}});
    auto offline =
        run(remote.fetchRecentPage(std::nullopt, std::nullopt, FilterDirection::older, 20));
    ASSERT_FALSE(offline.has_value());
    EXPECT_EQ(offline.error().type, OndrelErrorType::noInternet);
    EXPECT_EQ(offline.error().code, -500);
}

} // namespace
