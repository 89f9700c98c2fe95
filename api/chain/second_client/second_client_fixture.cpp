#include "api/chain/second_client/second_client_fixture.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/chain/second_client/chopper_response_interceptor.h"
#include "api/chain/second_client/second_client_transport.h"
#include "second_api_client/chopper_timeout_interceptor.h"
#include "utils/analytics.h"

namespace ondrel::second_api_client::testing {

QCoro::Task<void> FakeCredentialStore::removeAllTokens()
{
    hvToken.reset();
    co_return;
}

QCoro::Task<void> FakeCredentialStore::removeMyProfile()
{
    co_return;
}

QCoro::Task<std::optional<QString>> FakeSessionManager::ensureSessionRestored()
{
    co_return token;
}

QCoro::Task<KeycloakRefreshOutcome> FakeSessionManager::refreshSession()
{
    co_return KeycloakRefreshOutcome::noUser();
}

SecondClientHarness::SecondClientHarness() : SecondClientHarness(Options{}) {}

SecondClientHarness::SecondClientHarness(Options options)
    : server(std::make_unique<testkit::ScriptedHttpServer>()),
      network(std::make_shared<ondrel::HttpTransport>(clock))
{
    ChopperResponseInterceptor::Deps deps{.resolver = nullptr,
                                          .credentials = store,
                                          .traffic = traffic,
                                          .analytics = std::make_shared<Analytics>(analytics)};
    if (options.withResolver) {
        deps.resolver = std::make_shared<AuthCredentialResolver>(session, store, clock);
    }
    RequestEnvironment environment;
    environment.appVersion = [] { return QStringLiteral("1.2.3 (45)"); };
    environment.utcOffsetMinutes = [] { return 60; };

    auto transport = std::make_shared<SecondClientTransport>(
        network, SecondClientTransport::Timeouts{options.idle, options.idle});
    client = std::make_shared<ChopperClient>(server->url(options.basePath).toString(), transport,
                                             JsonSerializableConverter(&decoder));
    client->addInterceptor(std::make_shared<ChopperResponseInterceptor>(
        std::move(deps), clock, [this] { return userId; }, environment, log));
    client->addInterceptor(std::make_shared<ChopperTimeoutInterceptor>(clock));
    swagger = Swagger::create(client, mapping);
}

SecondClientHarness::~SecondClientHarness()
{
    server.reset();
    testkit::waitUntil([this] { return network->activeTransfers() == 0; });
}

void SecondClientHarness::advance(std::chrono::milliseconds by)
{
    testkit::drainEvents();
    clock.advance(by);
    testkit::drainEvents();
}

} // namespace ondrel::second_api_client::testing
