#pragma once

// The socket provider against the stand-in service's Socket.IO server on a virtual clock, shared
// by the provider's tests.
#include "api/auth/auth_credential_resolver.h"
#include "api/testing/http_stack_fixture.h"
#include "app/core/websocket/socket_test_fixture.h"
#include "app/core/websocket/web_socket_provider_impl.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel::testing {

using namespace std::chrono_literals;
using json = nlohmann::ordered_json;
using testkit::StandInService;
using testkit::waitUntil;

// Runs a task to its end without blocking the test; the value lands in the returned slot.
template <typename T> std::shared_ptr<std::optional<T>> start(QCoro::Task<T> task)
{
    auto slot = std::make_shared<std::optional<T>>();
    runDetached(
        [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> out) -> QCoro::Task<void> {
            *out = co_await std::move(running);
        }(std::move(task), slot),
        QStringLiteral("test task"));
    return slot;
}

inline SocketStatus status(bool connected, DisconnectReason reason = DisconnectReason::unknown)
{
    return SocketStatus{.isConnected = connected, .reason = reason};
}

// The provider against the stand-in's Socket.IO server on a virtual clock: the stored token in a
// real preferences store, the bearer from a real resolver over a fake OpenID Connect session.
class WebSocketProviderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        repository = testing::makeLocalRepository(folder.path());
        ASSERT_TRUE(repository);
        resolver = std::make_shared<AuthCredentialResolver>(sessions, credentialStore, clock);
    }

    void TearDown() override
    {
        provider.reset();
        testkit::drainEvents();
    }

    WebSocketProviderImpl& makeProvider(QString url = {})
    {
        auto credentials =
            std::make_shared<SocketHandshakeCredential>(SocketHandshakeCredential::Deps{
                .resolver = [this] { return withResolver ? resolver : nullptr; },
                .localRepository = repository,
                .sessionExpiry = [this] { return expiry; },
                .logger = log,
            });
        SocketIoClient::Options options;
        options.headers = {{StandInService::scopeHeader, scope}};
        options.random = [] { return 0.5; }; // the client's own reconnection after exactly 1 s
        if (url.isEmpty()) {
            url = service->baseUrl().toString();
        }
        provider = std::make_unique<WebSocketProviderImpl>(
            WebSocketProviderImpl::Deps{.credentials = credentials,
                                        .websocketBaseUrl = [url] { return url; },
                                        .socketOptions = options,
                                        .isCircuitOpen = [this] { return circuitOpen; },
                                        .logger = log},
            clock);
        statuses =
            provider->socketStatus().listen([this](const SocketStatus& s) { seen.push_back(s); });
        return *provider;
    }

    // Connects as the application does: the credential, 500 ms of virtual time, then the real
    // handshake with the stand-in.
    SocketConnectionResult connect()
    {
        auto result = start(provider->assertConnected());
        testkit::settle(clock);
        clock.advance(500ms);
        EXPECT_TRUE(waitUntil([&] { return result->has_value(); }));
        return result->value_or(SocketConnectionResult::failed);
    }

    json http(const QByteArray& method, const QString& path, const json& body = json())
    {
        QNetworkRequest request(service->url(path));
        request.setRawHeader(StandInService::scopeHeader, scope);
        QByteArray payload;
        if (!body.is_null()) {
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QByteArrayLiteral("application/json"));
            payload = QByteArray::fromStdString(body.dump());
        }
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, payload));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        const QByteArray answer = reply->readAll();
        return answer.isEmpty() ? json() : json::parse(answer.toStdString(), nullptr, false);
    }

    void registerCredentials(const json& credentials)
    {
        http("POST", QStringLiteral("/__control/socket-credentials"),
             json{{"credentials", credentials}});
    }

    // The users the stand-in's sockets of this scope signed in as.
    std::vector<std::string> signedInUsers()
    {
        std::vector<std::string> users;
        for (const auto& socket : http("GET", QStringLiteral("/__control/sockets"))) {
            users.push_back(socket["user"].is_string() ? socket["user"].get<std::string>() : "");
        }
        return users;
    }

    void emitFromServer(const std::string& event, const json& payload)
    {
        http("POST", QStringLiteral("/__control/emit"),
             json{{"event", event}, {"args", json::array({payload})}});
    }

    static inline std::unique_ptr<StandInService> service;
    VirtualClock clock;
    QByteArray scope = StandInService::newScope();
    testkit::TempFolder folder;
    QNetworkAccessManager network;
    std::shared_ptr<RecordingLogger> log = std::make_shared<RecordingLogger>();
    std::shared_ptr<LocalRepositoryImpl> repository;
    std::shared_ptr<FakeSessionManager> sessions = std::make_shared<FakeSessionManager>();
    std::shared_ptr<FakeCredentialStore> credentialStore = std::make_shared<FakeCredentialStore>();
    std::shared_ptr<AuthCredentialResolver> resolver;
    std::shared_ptr<FakeExpiryHandler> expiry = std::make_shared<FakeExpiryHandler>();
    bool withResolver = true;
    bool circuitOpen = false;
    std::unique_ptr<WebSocketProviderImpl> provider;
    Subscription statuses;
    std::vector<SocketStatus> seen;
};

} // namespace ondrel::testing
