#pragma once

#include "data/auth/keycloak_session_manager_impl.h"
#include "domain/core/translation_provider.h"
#include "platform/async/detached.h"
#include "platform/oidc/browser_launcher.h"
#include "platform/oidc/oidc_token_store.h"
#include "platform/secure_store/file_secure_store.h"
#include "platform/telemetry/recording_crash_reporter.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"
#include "utils/log_tree.h"
#include "utils/ondrel_logger_impl.h"
#include "utils/recording_log_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace ondrel::auth_testing {

// Puts the client's own requests into the test's scope of the stand-in.
class ScopedNetwork final : public QNetworkAccessManager
{
public:
    explicit ScopedNetwork(QByteArray scope) : m_scope(std::move(scope)) {}

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original,
                                 QIODevice* data) override
    {
        QNetworkRequest request(original);
        request.setRawHeader(testkit::StandInService::scopeHeader, m_scope);
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    QByteArray m_scope;
};

// Plays the user's browser: opens the authorization URL at the fake provider and follows its
// redirect to the loopback listener, keeping the page it shows. Without a redirect (the provider
// kept its page open) the user closes the window.
class FollowingBrowser final : public oidc::BrowserLauncher
{
public:
    enum class Mode {
        follow,
        // Opens and waits: the user never finishes (cancel and time-limit tests).
        hold,
        // Sends another PKCE challenge than the client made, as a tampered request would.
        tamperChallenge,
    };

    explicit FollowingBrowser(QByteArray scope) : m_network(std::move(scope)) {}

    bool open(const QUrl& url, std::function<void()> onWindowClosed) override
    {
        opened.append(url);
        m_onClosed = std::move(onWindowClosed);
        if (mode == Mode::hold) {
            return true;
        }
        QUrl target = url;
        if (mode == Mode::tamperChallenge) {
            QUrlQuery query(url);
            query.removeQueryItem(QStringLiteral("code_challenge"));
            query.addQueryItem(QStringLiteral("code_challenge"),
                               QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
            target.setQuery(query);
        }
        get(target, [this](int status, const QByteArray& location, const QByteArray&) {
            if (status / 100 != 3) {
                closeWindow();
                return;
            }
            redirects.append(QUrl(QString::fromUtf8(location)));
            get(redirects.last(),
                [this](int pageStatusCode, const QByteArray&, const QByteArray& body) {
                    pageStatus = pageStatusCode;
                    page = QString::fromUtf8(body);
                });
        });
        return true;
    }

    void closeWindow()
    {
        if (auto closed = std::exchange(m_onClosed, {})) {
            closed();
        }
    }

    Mode mode = Mode::follow;
    QList<QUrl> opened;
    QList<QUrl> redirects;
    int pageStatus = 0;
    QString page;

private:
    void get(const QUrl& url, std::function<void(int, const QByteArray&, const QByteArray&)> done)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network.get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done] {
            done(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 reply->rawHeader("Location"), reply->readAll());
            reply->deleteLater();
        });
    }

    ScopedNetwork m_network;
    std::function<void()> m_onClosed;
};

class SuccessPageTranslation final : public TranslationProvider
{
public:
    std::optional<QString> translate(const QString& key) const override
    {
        if (key == QLatin1String("keycloak_loopback_success_page")) {
            return QStringLiteral("Signed in to Ondrel. You can close this window.");
        }
        return std::nullopt;
    }
};

// A free loopback port for the redirect, so that tests never need the real one and still reuse
// one port across logins (which shows that each login frees it).
inline int freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Starts a task now and keeps its value for `waitFor`.
template <typename T> class Started
{
public:
    explicit Started(QCoro::Task<T> task)
    {
        runDetached(keep(std::move(task), m_value), QStringLiteral("test task"));
    }
    bool done() const { return m_value->has_value(); }
    // Waits (real time, for the loopback I/O) for the value.
    T& waitFor()
    {
        EXPECT_TRUE(testkit::waitUntil([this] { return done(); })) << "the task did not end";
        return **m_value;
    }

private:
    static QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> into)
    {
        into->emplace(co_await std::move(task));
    }
    std::shared_ptr<std::optional<T>> m_value = std::make_shared<std::optional<T>>();
};

template <typename T> Started<T> start(QCoro::Task<T> task)
{
    return Started<T>(std::move(task));
}

inline QCoro::Task<bool> ended(QCoro::Task<void> task)
{
    co_await std::move(task);
    co_return true;
}

// Runs a task without a value to its end (real time, for the loopback I/O).
inline void finish(QCoro::Task<void> task)
{
    start(ended(std::move(task))).waitFor();
}

class KeycloakStandInTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        LogTree::plant(logs, {LogLevel::verbose, LogLevel::debug, LogLevel::info, LogLevel::warning,
                              LogLevel::error});
        OndrelLoggerImpl::setCrashReporter(crashes);
    }
    void TearDown() override
    {
        OndrelLoggerImpl::setCrashReporter(nullptr);
        LogTree::uprootAll();
    }

    KeycloakConfig config() const
    {
        return {.identityBaseUrl = service->baseUrl().toString(),
                .clientId = QStringLiteral("ondrel-desktop"),
                .redirectPort = redirectPort};
    }

    // A manager as the application makes one; a second call stands for a restart of the app.
    std::unique_ptr<KeycloakSessionManagerImpl> makeManager() { return makeManager(config()); }
    // The same with other realm settings.
    std::unique_ptr<KeycloakSessionManagerImpl> makeManager(KeycloakConfig realm)
    {
        auto store = secureStore;
        return std::make_unique<KeycloakSessionManagerImpl>(
            KeycloakSessionManagerImpl::Deps{
                .config = std::move(realm),
                .network = network,
                .makeStore = [store] { return store; },
                .browser = browser,
                .translations = std::make_shared<SuccessPageTranslation>(),
                .logger =
                    std::make_shared<OndrelLoggerImpl>(QStringLiteral("KeycloakSessionManager"))},
            clock);
    }

    // Sends a control request to the stand-in in this test's scope.
    QJsonDocument control(const QByteArray& verb, const QString& path, const QJsonObject& body = {})
    {
        QNetworkRequest request(service->url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = network->sendCustomRequest(
            request, verb, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
        EXPECT_TRUE(testkit::waitUntil([reply] { return reply->isFinished(); }));
        const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
        reply->deleteLater();
        return answer;
    }
    void nextLogin(const QJsonObject& script)
    {
        control("POST", QStringLiteral("/__control/oidc/next-login"), script);
    }
    // The next matching request gets this answer instead of the provider's.
    void script(const QString& method, const QString& path, int status,
                const QJsonObject& body = {}, int times = 1, bool drop = false)
    {
        QJsonObject s{{QStringLiteral("method"), method},
                      {QStringLiteral("path"), path},
                      {QStringLiteral("status"), status},
                      {QStringLiteral("times"), times}};
        if (!body.isEmpty()) {
            s.insert(QStringLiteral("body"), body);
        }
        if (drop) {
            s.insert(QStringLiteral("drop"), true);
        }
        control("POST", QStringLiteral("/__control/script"), s);
    }
    // The requests the provider received at `path` (relative to the realm's protocol endpoints
    // when it does not start with "/"), oldest first.
    QList<QJsonObject> received(QString path)
    {
        if (!path.startsWith(QLatin1Char('/'))) {
            path = QStringLiteral("/realms/ondrel/protocol/openid-connect/") + path;
        }
        QList<QJsonObject> found;
        for (const QJsonValue request :
             control("GET", QStringLiteral("/__control/requests")).array()) {
            if (request.toObject().value(QLatin1String("path")).toString() == path) {
                found.append(request.toObject());
            }
        }
        return found;
    }
    static QUrlQuery formOf(const QJsonObject& request)
    {
        return QUrlQuery(request.value(QLatin1String("body")).toString());
    }
    // The refresh-grant requests at the token endpoint.
    int refreshRequests()
    {
        int count = 0;
        for (const QJsonObject& request : received(QStringLiteral("token"))) {
            count += formOf(request).queryItemValue(QStringLiteral("grant_type")) ==
                     QLatin1String("refresh_token");
        }
        return count;
    }
    // What is stored in the secure store under the session's names now.
    QStringList storedKeys()
    {
        oidc::OidcTokenStore tokens(secureStore);
        auto keys = testkit::runTask(tokens.storedKeys());
        EXPECT_TRUE(keys.has_value());
        return keys.value_or(QStringList());
    }

    static inline std::unique_ptr<testkit::StandInService> service;
    QByteArray scope = testkit::StandInService::newScope();
    VirtualClock clock;
    testkit::TempFolder folder;
    std::shared_ptr<secure::SecureStore> secureStore =
        std::make_shared<secure::FileSecureStore>(folder.file(QStringLiteral("secure")));
    std::shared_ptr<ScopedNetwork> network = std::make_shared<ScopedNetwork>(scope);
    std::shared_ptr<FollowingBrowser> browser = std::make_shared<FollowingBrowser>(scope);
    std::shared_ptr<RecordingLogTree> logs = std::make_shared<RecordingLogTree>();
    std::shared_ptr<telemetry::RecordingCrashReporter> crashes =
        std::make_shared<telemetry::RecordingCrashReporter>(clock);
    int redirectPort = freeLoopbackPort();
};

} // namespace ondrel::auth_testing
