#pragma once

// The contact repository on real parts: the contacts database and its sync cursor on files, the
// remote contact source and the last-seen source over the facade against the stand-in service
// (in a scope of the test's own), and the managed-request queue on the virtual clock.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_transport.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/resilience/network_request_manager.h"
#include "api/testing/http_stack_fixture.h"
#include "data/contacts/contact_repository_impl.h"
#include "data/contacts/contact_store_fixture.h"
#include "data/core/local_request_time_info_data_source_impl.h"
#include "data/settings/remote_user_profile_data_source_impl.h"
#include "platform/testkit/stand_in_service.h"

#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace ondrel::contact_store_testing {

class ContactRepositoryTest : public ContactStoreTest
{
protected:
    using Json = nlohmann::ordered_json;

    static void SetUpTestSuite() { service = std::make_unique<testkit::StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ContactStoreTest::SetUp();
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        control.addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        cursors = std::make_shared<RequestTimeInfoRepositoryImpl>(
            buildRequestTimeInfoChain({.contacts = db}));
        build();
    }
    void TearDown() override
    {
        // Fetches started in the background finish before the client goes.
        EXPECT_TRUE(testkit::waitUntil(
            [this] { return client->transport().transfersAwaitingAnswer() == 0; }));
        testkit::drainEvents();
        repository.reset();
        cursors.reset();
        ContactStoreTest::TearDown();
    }
    void build()
    {
        repository = ContactRepositoryImpl::create(
            {.remote = remote,
             .local = store,
             .lookup = nullptr,
             .cursors = cursors,
             .userProfiles = userProfiles,
             .triggerManaged =
                 [this](RequestType type, NetworkRequestManager::Task task, RetryPolicy policy) {
                     queue.addManagedRequest(type, std::move(task), policy);
                 },
             .logger = nullptr},
            clock);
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
    // The next `times` requests of `method` to `path` get this answer instead of the route's.
    void script(const char* method, const char* path, Json answer, int times = 1)
    {
        answer["method"] = method;
        answer["path"] = path;
        answer["times"] = times;
        call(QStringLiteral("POST"), QStringLiteral("/__control/script"), answer);
    }
    // A contact as the service sends it, of workspace "w1".
    static Json wireContact(const QString& id, const QString& updatedAt,
                            const QString& first = QStringLiteral("Ann"),
                            const QString& last = QStringLiteral("Lee"))
    {
        return Json{
            {"user_guid", id.toStdString()},
            {"first_name", first.toStdString()},
            {"last_name", last.toStdString()},
            {"created_at", "2024-01-01T00:00:00.000Z"},
            {"last_updated_at", updatedAt.toStdString()},
            {"is_allowed_to_receive_notification", true},
            {"workspace_guids", Json::array({"w1"})},
            {"workspace_roles", Json::array({{{"workspace_id", "w1"}, {"role", "member"}}})},
            {"user_type", "user"}};
    }
    // The service knows these contacts.
    void serve(const Json& contacts)
    {
        call(QStringLiteral("POST"), QStringLiteral("/__control/contacts"),
             Json{{"contacts", contacts}});
    }
    void serveIds(const QStringList& ids,
                  const QString& updatedAt = QStringLiteral("2024-05-01T10:00:00.000Z"))
    {
        Json contacts = Json::array();
        for (const QString& id : ids) {
            contacts.push_back(wireContact(id, updatedAt));
        }
        serve(contacts);
    }
    // The requests the stand-in received of `method` to `path`, oldest first.
    std::vector<Json> requests(const std::string& method, const std::string& path)
    {
        std::vector<Json> found;
        for (const auto& request :
             call(QStringLiteral("GET"), QStringLiteral("/__control/requests"))) {
            if (request.value("method", std::string()) == method &&
                request.value("path", std::string()) == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // The ids of each POST "/contacts" received, oldest first.
    std::vector<QStringList> contactPosts()
    {
        std::vector<QStringList> posts;
        for (const Json& request : requests("POST", "/contacts")) {
            QStringList ids;
            for (const auto& id : Json::parse(request.value("body", std::string("{}")))
                                      .value("user_guids", Json::array())) {
                ids.append(QString::fromStdString(id.get<std::string>()));
            }
            posts.push_back(ids);
        }
        return posts;
    }
    static QUrlQuery queryOf(const Json& request)
    {
        return QUrlQuery(QString::fromStdString(request.value("query", std::string())));
    }
    static QStringList numbered(const QString& prefix, int count, int from = 0)
    {
        QStringList ids;
        for (int i = from; i < from + count; ++i) {
            ids.append(prefix + QString::number(i).rightJustified(4, QLatin1Char('0')));
        }
        return ids;
    }
    std::optional<Contact> stored(const QString& id)
    {
        auto read = run(store->readById(id));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }
    std::optional<RequestTimeInfo> cursor()
    {
        auto read = run(cursors->getRequestTimeInfo(ContactRepositoryImpl::kSyncCursorId,
                                                    RequestTimeInfoType::contacts));
        EXPECT_TRUE(read.has_value());
        return read ? *read : std::nullopt;
    }
    void setCursor(std::optional<qint64> ms)
    {
        ASSERT_FALSE(run(cursors->updateRequestTimeInfo(
                             RequestTimeInfo{.id = ContactRepositoryImpl::kSyncCursorId,
                                             .type = RequestTimeInfoType::contacts,
                                             .lastRequestTime = ms,
                                             .cursor = {}}))
                         .has_value());
    }
    // Lets the loop and the real transfers run until `done` holds.
    bool until(const std::function<bool()>& done) { return testkit::waitUntil(done); }
    // Lets everything due within `window` of virtual time run, then the transfers it started.
    void advance(std::chrono::milliseconds window)
    {
        clock.advance(window);
        testkit::drainEvents();
        until([this] { return client->transport().transfersAwaitingAnswer() == 0; });
        testkit::drainEvents();
    }
    int logCount(const QString& prefix) const
    {
        int count = 0;
        for (const LogLine& line : log->lines()) {
            count += line.message.startsWith(prefix) ? 1 : 0;
        }
        return count;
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
    std::shared_ptr<SwaggerRemoteContactDataSource> remote =
        std::make_shared<SwaggerRemoteContactDataSource>(facade.api);
    std::shared_ptr<RemoteUserProfileDataSourceImpl> userProfiles =
        std::make_shared<RemoteUserProfileDataSourceImpl>(facade.api);
    NetworkRequestManager queue{clock, [] { return 0.5; }, nullptr};
    std::shared_ptr<RequestTimeInfoRepository> cursors;
    std::shared_ptr<ContactRepositoryImpl> repository;
};

} // namespace ondrel::contact_store_testing
