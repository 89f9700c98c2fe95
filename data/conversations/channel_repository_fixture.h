#pragma once

// The conversation repository on real parts: the conversations database and the cursor chain on
// files, the preferences store with a signed-in profile, the event pipe, and the remote source
// over the facade against the stand-in service in a scope of the test's own.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/conversation_answers_fixture.h"
#include "data/conversations/conversation_store_fixture.h"
#include "data/conversations/instrumented_remote_conversation_data_source.h"
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/core/request_time_info_repository.h"
#include "data/sync/events/global_event_pipe.h"
#include "data/sync/events/global_events.h"
#include "data/sync/sync_test_fixture.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/telemetry/recording_analytics_client.h"
#include "platform/testkit/stand_in_service.h"
#include "utils/analytics.h"

#include <QUrlQuery>

namespace ondrel::conversation_store_testing {

struct Removal
{
    QString conversationId;
    bool notifyUser = false;
    bool operator==(const Removal&) const = default;
};

class ChannelRepositoryTest : public ConversationStoreTest
{
protected:
    using Json = nlohmann::ordered_json;

    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ConversationStoreTest::SetUp();
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        openCursors();
        preferences.signIn(QStringLiteral("me"));
        build();
        removals = events.filterStream({QString::fromLatin1(ChannelRemovedEvent::kName)})
                       .listen([this](const EventPtr& event) {
                           const auto* removed =
                               dynamic_cast<const ChannelRemovedEvent*>(event.get());
                           if (removed && removed->data()) {
                               removed_.push_back({.conversationId = *removed->data(),
                                                   .notifyUser = removed->notifyUser()});
                           }
                       });
    }
    void TearDown() override
    {
        // Service writes started in the background finish before the client goes.
        EXPECT_TRUE(until([this] { return client->transport().transfersAwaitingAnswer() == 0; }));
        testkit::drainEvents();
        removals.cancel();
        repository.reset();
        cursors.reset();
        if (!document.isNull()) {
            run(document.close());
        }
        ConversationStoreTest::TearDown();
    }

    void openCursors()
    {
        auto opened =
            run(docstore::DocumentDatabase::open(folder.file(QStringLiteral("ondrel_v2.db"))));
        ASSERT_TRUE(opened.has_value());
        document = *opened;
        cursors = std::make_shared<RequestTimeInfoRepositoryImpl>(buildRequestTimeInfoChain(
            {.conversations = db,
             .documentStore = std::make_shared<LocalRequestTimeInfoDataSourceImpl>(document)}));
    }
    void build()
    {
        repository = ChannelRepositoryImpl::create(ChannelRepositoryImpl::Deps{
            .local = store,
            .remote = remote,
            .cursors = cursors,
            .localRepository = preferences.repository,
            .api = facade.api,
            .analytics = analytics,
            .events = events,
            .offlineQueue = offlineQueue,
            .newRequestId = [this] { return QStringLiteral("seen-%1").arg(++requestIds); },
            .clock = clock,
            .contacts = contacts});
        repository->setMyMemberId(QStringLiteral("me"));
    }
    // Everything closed and opened again from the same files, as the next start would.
    void restart()
    {
        repository.reset();
        cursors.reset();
        run(document.close());
        document = {};
        reopen();
        openCursors();
        build();
    }

    Json call(const QString& method, const QString& path, const Json& body = nullptr)
    {
        HttpRequest request = control.newRequest(method, path);
        request->baseUrl = service->baseUrl().toString();
        if (!body.is_null()) {
            request->body = HttpBody::fromJson(body);
        }
        HttpResult result = testkit::runTask(control.fetch(request));
        EXPECT_TRUE(result.has_value()) << path.toStdString();
        if (!result || result->body.kind() != HttpBody::Kind::json) {
            return nullptr;
        }
        return result->body.json();
    }
    // The next request of `method` to `path` gets this answer instead of the route's.
    void script(const char* method, const char* path, Json answer)
    {
        answer["method"] = method;
        answer["path"] = path;
        call(QStringLiteral("POST"), QStringLiteral("/__control/script"), answer);
    }
    void serve(const Json& channels)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/conversations"),
             {{"channels", channels}});
    }
    // The service serves the conversations, and the repository stores them from there.
    void storeFromService(std::initializer_list<Json> channels)
    {
        Json list = Json::array();
        for (const Json& channel : channels) {
            list.push_back(channel);
        }
        serve(list);
        for (const Json& channel : channels) {
            const QString id = QString::fromStdString(channel["channel_guid"].get<std::string>());
            ASSERT_TRUE(run(repository->getConversation(id, false)).has_value());
        }
    }
    // The conversation the service makes new ones from.
    void useTemplate()
    {
        call(
            QStringLiteral("POST"), QStringLiteral("/__control/conversation-template"),
            {{"channel", conversation_answers_testing::channelAnswer(QStringLiteral("template"))}});
    }
    // The requests the stand-in received (method, path, query, headers and the body as text),
    // oldest first; an empty method or path takes any.
    std::vector<Json> requests(const std::string& method = {}, const std::string& path = {})
    {
        std::vector<Json> found;
        for (const auto& request :
             call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))) {
            if ((method.empty() || request.value("method", std::string()) == method) &&
                (path.empty() || request.value("path", std::string()) == path)) {
                found.push_back(request);
            }
        }
        return found;
    }
    // A received request's JSON body; null without a body.
    static Json bodyOf(const Json& request)
    {
        const std::string body = request.value("body", std::string());
        return body.empty() ? Json() : Json::parse(body);
    }
    // A received request's query as the service reads it (a "+" is a space).
    static QUrlQuery queryOf(const Json& request)
    {
        QString query = QString::fromStdString(request.value("query", std::string()));
        return QUrlQuery(query.replace(QLatin1Char('+'), QLatin1String("%20")));
    }
    // The queries of the requests the stand-in received for `path`, oldest first.
    std::vector<QUrlQuery> received(const std::string& path)
    {
        std::vector<QUrlQuery> found;
        for (const Json& request : requests({}, path)) {
            found.push_back(queryOf(request));
        }
        return found;
    }
    // The JSON bodies of the requests the stand-in received (of `method`) for `path`, oldest first.
    std::vector<Json> receivedBodies(const std::string& path) { return receivedBodies({}, path); }
    std::vector<Json> receivedBodies(const std::string& method, const std::string& path)
    {
        std::vector<Json> found;
        for (const Json& request : requests(method, path)) {
            found.push_back(bodyOf(request));
        }
        return found;
    }
    // The conversation as the service holds it.
    std::optional<Json> served(const QString& id)
    {
        HttpRequest request =
            control.newRequest(QStringLiteral("GET"), QStringLiteral("/v2/channel/") + id);
        request->baseUrl = service->baseUrl().toString();
        HttpResult result = run(control.fetch(request));
        if (!result || result->statusCode != 200) {
            return std::nullopt;
        }
        return result->body.json();
    }
    std::optional<Channel> stored(const QString& id)
    {
        auto read = run(store->read(id));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }
    std::vector<Removal> removedEvents()
    {
        testkit::settle(clock);
        return removed_;
    }
    // The tracked events of that name.
    QList<telemetry::RecordingAnalyticsClient::Call> tracked(const QString& name) const
    {
        QList<telemetry::RecordingAnalyticsClient::Call> out;
        for (const auto& call : analyticsClient->events()) {
            if (call.name == name) {
                out.append(call);
            }
        }
        return out;
    }
    QList<telemetry::RecordingAnalyticsClient::Call> accessDenied() const
    {
        return tracked(QStringLiteral("Conversation Access Denied"));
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
    InstrumentationRegistry registry;
    std::shared_ptr<RemoteConversationDataSource> remote =
        std::make_shared<InstrumentedRemoteConversationDataSource>(
            std::make_shared<SwaggerRemoteConversationDataSource>(facade.api), registry);
    GlobalEventPipe events{clock};
    std::shared_ptr<telemetry::RecordingAnalyticsClient> analyticsClient =
        std::make_shared<telemetry::RecordingAnalyticsClient>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>(analyticsClient);
    sync_testing::Preferences preferences{folder.path()};
    docstore::DocumentDatabase document;
    std::shared_ptr<RequestTimeInfoRepositoryImpl> cursors;
    std::shared_ptr<ApiRequestQueue> offlineQueue;
    int requestIds = 0;
    std::shared_ptr<sync_testing::RecordingContacts> contacts =
        std::make_shared<sync_testing::RecordingContacts>();
    std::shared_ptr<ChannelRepositoryImpl> repository;
    std::vector<Removal> removed_;
    Subscription removals;
};

} // namespace ondrel::conversation_store_testing
