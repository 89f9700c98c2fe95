#include "api/testing/http_stack_fixture.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/dio_auth_interceptor.h"
#include "api/auth/dio_authenticator.h"
#include "api/auth/force_logout_handler.h"
#include "api/chain/dio_response_interceptor.h"
#include "api/chain/receive_timeout_override_interceptor.h"
#include "api/http/http_transport.h"
#include "api/netlog/network_log_dio_interceptor.h"

#include <QtGlobal>
#include <algorithm>

namespace ondrel::testing {

int RecordingLogger::count(char level, const QString& message) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
        return r.level == level && r.message == message;
    }));
}

int RecordingLogger::countContaining(char level, const QString& part) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
        return r.level == level && r.message.contains(part);
    }));
}

QStringList RecordingLogger::messages(char level) const
{
    QStringList out;
    for (const auto& record : records) {
        if (record.level == level) {
            out.append(record.message);
        }
    }
    return out;
}

QString RecordingLogger::allText() const
{
    QString text;
    for (const auto& record : records) {
        text += record.message + QLatin1Char('\n') + record.error + QLatin1Char('\n');
        for (const auto& [key, value] : record.context) {
            text += key + QLatin1Char('=') + value + QLatin1Char('\n');
        }
    }
    return text;
}

Timer SteppingClock::singleShot(std::chrono::milliseconds delay, std::function<void()> fire)
{
    m_dues.push_back(elapsed() + std::max(delay, std::chrono::milliseconds(0)));
    return virtualClock.singleShot(delay, std::move(fire));
}

Timer SteppingClock::periodic(std::chrono::milliseconds interval, std::function<void()> fire)
{
    m_dues.push_back(elapsed() + std::max(interval, std::chrono::milliseconds(1)));
    return virtualClock.periodic(interval, std::move(fire));
}

std::optional<std::chrono::microseconds> SteppingClock::nextDue()
{
    const auto now = elapsed();
    std::erase_if(m_dues, [&](auto due) { return due < now; });
    if (m_dues.empty()) {
        return std::nullopt;
    }
    const auto it = std::min_element(m_dues.begin(), m_dues.end());
    const auto due = *it;
    m_dues.erase(it);
    return due;
}

QCoro::Task<void> FakeCredentialStore::removeAllTokens()
{
    ++removeAllTokensCalls;
    hvToken.reset();
    keycloakSession = false;
    co_return;
}

QCoro::Task<void> FakeCredentialStore::removeMyProfile()
{
    storedProfile = false;
    co_return;
}

QCoro::Task<std::optional<QString>> FakeSessionManager::ensureSessionRestored()
{
    ++restoreCalls;
    if (restoreHangs) {
        m_hangingRestore.emplace();
        co_return co_await m_hangingRestore->future();
    }
    token = restorable;
    // A copy: returning the member itself would move it away.
    co_return std::optional<QString>(token);
}

QCoro::Task<KeycloakRefreshOutcome> FakeSessionManager::refreshSession()
{
    ++refreshCalls;
    KeycloakRefreshOutcome outcome = KeycloakRefreshOutcome::noUser();
    if (!refreshOutcomes.empty()) {
        outcome = refreshOutcomes.front();
        refreshOutcomes.pop_front();
    }
    if (outcome.hasUser) {
        token = outcome.accessToken;
    } else if (!outcome.failure) {
        token.reset();
    }
    co_return outcome;
}

QCoro::Task<void> FakeExpiryHandler::handleExpiredSession()
{
    ++calls;
    co_return;
}

QCoro::Task<void> FakeSessionExpiry::askForSingleSignOn(SingleSignOnRequest request)
{
    requests.append(std::move(request));
    asking = true;
    co_return;
}

HttpStackHarness::HttpStackHarness() : HttpStackHarness(Options{}) {}

HttpStackHarness::HttpStackHarness(Options options)
{
    const double value = options.randomValue;
    random = [value] { return value; };
    HttpClientOptions clientOptions;
    clientOptions.baseUrl = server.baseUrl().toString();
    client = std::make_unique<HttpClient>(clientOptions, clock);

    if (options.withResolver) {
        resolver = std::make_shared<AuthCredentialResolver>(session, store, clock, resolverLog);
    }
    forceLogout = std::make_shared<ForceLogoutHandler>(
        ForceLogoutHandler::Deps{.credentials = store,
                                 .sessionExpiry = [this] { return sessionExpiry; }},
        clock, logoutLog);

    RequestEnvironment environment;
    environment.appVersion = [] { return QStringLiteral("3.2.1 (45)"); };
    const int offset = options.utcOffsetMinutes;
    environment.utcOffsetMinutes = [offset] { return offset; };
    environment.random = [this] { return random(); };

    client->addInterceptor(std::make_shared<NetworkLogDioInterceptor>(options.networkLog, clock));
    client->addInterceptor(std::make_shared<ReceiveTimeoutOverrideInterceptor>());
    if (options.breaker.onRequest) {
        client->addInterceptor(options.breaker.onRequest);
    }
    client->addInterceptor(std::make_shared<DioResponseInterceptor>(
        DioResponseInterceptor::Deps{.resolver = resolver,
                                     .credentials = store,
                                     .traffic = nullptr,
                                     .analytics = options.analytics},
        *client, environment, responseLog));
    client->addInterceptor(std::make_shared<DioAuthenticator>(forceLogout));
    if (options.breaker.onResponse) {
        client->addInterceptor(options.breaker.onResponse);
    }
    client->addInterceptor(std::make_shared<DioAuthInterceptor>(
        DioAuthInterceptor::Deps{.resolver = resolver, .sessionExpiry = [this] { return expiry; }},
        *client, authLog));
}

HttpStackHarness::~HttpStackHarness()
{
    // Let queued deliveries and deferred deletions of finished replies run before the client goes.
    testkit::drainEvents();
}

HttpRequest HttpStackHarness::get(const QString& path, CallContext context) const
{
    return request(QStringLiteral("GET"), path, std::move(context));
}

HttpRequest HttpStackHarness::request(const QString& method, const QString& path,
                                      CallContext context) const
{
    return client->newRequest(method, path, std::move(context));
}

HttpResult HttpStackHarness::run(HttpRequest request)
{
    return drive(client->fetch(std::move(request)));
}

void HttpStackHarness::settle(const std::function<bool()>& done)
{
    int idleRounds = 0;
    for (int round = 0; round < 100'000 && !done(); ++round) {
        if (client->transport().activeTransfers() > 0) {
            testkit::waitUntil([&] { return done() || client->transport().activeTransfers() == 0; },
                               std::chrono::seconds(10));
            continue;
        }
        testkit::drainEvents();
        if (done() || client->transport().activeTransfers() > 0) {
            continue;
        }
        const auto due = clock.nextDue();
        if (!due) {
            if (++idleRounds > 50) {
                break;
            }
            continue;
        }
        idleRounds = 0;
        clock.virtualClock.advance(*due - clock.elapsed());
    }
    if (!done()) {
        qFatal("HttpStackHarness: the call neither finished nor waits for anything");
    }
}

void HttpStackHarness::pass(std::chrono::milliseconds duration)
{
    auto waited = [](Clock& clock, std::chrono::milliseconds wait) -> QCoro::Task<int> {
        co_await clock.delay(wait);
        co_return 0;
    };
    drive(waited(clock, duration));
}

bool HttpStackHarness::waitUntilSent(int count)
{
    return testkit::waitUntil(
        [&] { return client->transport().transfersAwaitingAnswer() >= count; });
}

QList<qint64> HttpStackHarness::startTimes() const
{
    QList<qint64> times;
    for (const auto& recorded : server.requests()) {
        times.append(recorded.header("start-time").toLongLong());
    }
    return times;
}

} // namespace ondrel::testing
