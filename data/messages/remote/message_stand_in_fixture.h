#pragma once

// The message layer against the stand-in service over real loopback HTTP, on the real local
// message store (temp files): the facade with both clients, the remote source behind its
// instrumented wrapper, and the control routes of the test's own scope.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "data/messages/remote/instrumented_remote_message_data_source.h"
#include "data/messages/store/local_message_store_fixture.h"
#include "instrumented/instrumentation_registry.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <nlohmann/json.hpp>

namespace ondrel::message_remote_testing {

using Json = nlohmann::ordered_json;

class MessageStandInTest : public message_store_testing::LocalMessageStoreTest
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        LocalMessageStoreTest::SetUp();
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
    }

    QString baseUrl() const { return service->baseUrl().toString(); }

    Json call(const QString& method, const QString& path, const Json& body = nullptr)
    {
        HttpRequest request = control.newRequest(method, path);
        request->baseUrl = baseUrl();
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
    // The next `times` requests of `method` to `path` get this answer instead of the route's.
    void script(const char* method, const char* path, Json answer, int times = 1)
    {
        answer["method"] = method;
        answer["path"] = path;
        answer["times"] = times;
        call(QStringLiteral("POST"), QStringLiteral("/__control/script"), answer);
    }
    // Puts messages into the scope: {id, conversation_id, sequence?, ...} each.
    void seed(const Json& messages)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/messages"),
             Json{{"messages", messages}});
    }
    static Json messageAt(const QString& id, const QString& conversationId, int sequence)
    {
        return Json{{"id", id.toStdString()},
                    {"conversation_id", conversationId.toStdString()},
                    {"sequence", sequence}};
    }
    // The requests received for `path` in this scope, oldest first.
    std::vector<Json> received(const std::string& path)
    {
        std::vector<Json> found;
        for (const auto& request :
             call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))) {
            if (request.value("path", std::string()) == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    HttpClient control{HttpClientOptions{}, breakerClock};
    HttpClient client{HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock};
    ondrel::testing::FacadeOverClient facade{client, service->baseUrl().toString(), nullptr,
                                             &breaker};
    InstrumentationRegistry registry;
    std::shared_ptr<InstrumentedRemoteMessageDataSource> remote =
        std::make_shared<InstrumentedRemoteMessageDataSource>(
            std::make_shared<SwaggerRemoteMessageDataSource>(facade.api), registry);
};

} // namespace ondrel::message_remote_testing
