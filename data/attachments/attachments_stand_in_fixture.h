#pragma once

#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::testing {

// The facade of both REST clients over real loopback HTTP to the stand-in service, in a scope of
// the test's own, with the calls to script answers and read what the service received.
class AttachmentsStandIn
{
public:
    using Json = nlohmann::ordered_json;

    explicit AttachmentsStandIn(testkit::StandInService& standIn) : service(standIn)
    {
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
    }

    HttpResult call(const QString& method, const QString& path, const Json& body = nullptr)
    {
        HttpRequest request = control.newRequest(method, path);
        request->baseUrl = service.baseUrl().toString();
        if (!body.is_null()) {
            request->body = HttpBody::fromJson(body);
        }
        return testkit::runTask(control.fetch(request));
    }
    // The next `times` requests of `method` to `path` get this answer instead of the route's.
    void script(const char* method, const QString& path, Json answer, int times = 1)
    {
        answer["method"] = method;
        answer["path"] = path.toStdString();
        answer["times"] = times;
        ASSERT_TRUE(call(QStringLiteral("POST"), QStringLiteral("/__control/script"), answer));
    }
    // The service knows the attachment `id`.
    void knowAttachment(const QString& id)
    {
        ASSERT_TRUE(call(QStringLiteral("POST"), QStringLiteral("/__control/attachments"),
                         {{"id", id.toStdString()}}));
    }
    void knowPreview(const QString& url, Json data)
    {
        ASSERT_TRUE(call(QStringLiteral("POST"), QStringLiteral("/__control/opengraph"),
                         {{"url", url.toStdString()}, {"data", std::move(data)}}));
    }
    // The requests the service received, oldest first: [{method, path, query, body, ...}].
    Json requests()
    {
        HttpResult answer = call(QStringLiteral("GET"), QStringLiteral("/__control/requests"));
        if (!answer) {
            return Json::array();
        }
        if (answer->body.kind() == HttpBody::Kind::json) {
            return answer->body.json();
        }
        return Json::parse(answer->body.text().toStdString());
    }
    int requestCount(const QString& path)
    {
        int count = 0;
        for (const Json& request : requests()) {
            count += request["path"] == path.toStdString() ? 1 : 0;
        }
        return count;
    }

    // First: the members below read it.
    testkit::StandInService& service;
    QByteArray scope = testkit::StandInService::newScope();
    SystemClock systemClock;
    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    HttpClient control{HttpClientOptions{}, breakerClock};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service.baseUrl().toString()}, systemClock);
    FacadeOverClient facade{*client, service.baseUrl().toString(), nullptr, &breaker};
};

} // namespace ondrel::testing
