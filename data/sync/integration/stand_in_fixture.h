#pragma once

#include "api/http/http_client.h"
#include "api/http/http_interceptor.h"
#include "api/integration/stand_in_scope.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::sync_testing {

using testkit::ScopeHeader;

// One test against the stand-in: a scope of its own, its control routes, and a plain HTTP client
// whose requests land in that scope.
class StandInTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        control.addInterceptor(std::make_shared<ScopeHeader>(scope));
    }

    QString baseUrl() const { return service->baseUrl().toString(); }

    // Each helper talks to the shared stand-in unless given the base URL of another one.
    nlohmann::ordered_json call(const QString& method, const QString& path,
                                const nlohmann::ordered_json& body = nullptr,
                                const QString& base = {})
    {
        HttpRequest request = control.newRequest(method, path);
        request->baseUrl = base.isEmpty() ? baseUrl() : base;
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
    // The next matching request gets this answer instead of the route's.
    void script(const char* method, const char* path, int status,
                const nlohmann::ordered_json& body = nullptr, bool drop = false,
                const QString& base = {})
    {
        nlohmann::ordered_json s = {{"method", method}, {"path", path}, {"status", status}};
        if (!body.is_null()) {
            s["body"] = body;
        }
        if (drop) {
            s["drop"] = true;
        }
        call(QStringLiteral("POST"), QStringLiteral("/__control/script"), s, base);
    }
    // The requests the service received for `path` in this test's scope, oldest first.
    std::vector<nlohmann::ordered_json> received(const std::string& path, const QString& base = {})
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& request :
             call(QStringLiteral("GET"), QStringLiteral("/__control/requests"), nullptr, base)) {
            if (request.value("path", std::string()) == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    VirtualClock clock;
    HttpClient control{HttpClientOptions{}, clock};
};

} // namespace ondrel::sync_testing
