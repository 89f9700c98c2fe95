// The credential step both clients share: one table with the cases of both, the origin rule
// first, then which credential the service gets.
#include "api/auth/auth_credential_resolver.h"
#include "api/auth/service_credential.h"
#include "api/testing/http_stack_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::testing;

namespace {

const QString kBase = QStringLiteral("http://service.test:8080/api/");
const QString kUser = QStringLiteral("user-at");
const QString kAgent = QStringLiteral("agent-at");

struct Case
{
    const char* name;
    QString url;
    bool withResolver = true;
    bool keycloakSession = false;
    std::optional<QString> accessToken = {};
    std::optional<QString> agentToken = {};
    bool hasAuthorization = false;
    bool hasHvToken = false;
    // Empty name: no header.
    CredentialHeader expected = {};
};

CredentialHeader bearer(const QString& token)
{
    return {kAuthorizationHeader, QStringLiteral("Bearer ") + token};
}

const CredentialHeader kStored{kHvTokenHeader, QStringLiteral("stored-hv")};
const CredentialHeader kNone{};

const Case kCases[] = {
    // Only the service's own origin: scheme, host and port of the base URL.
    {.name = "another port",
     .url = u"http://service.test:8081/api/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser},
    {.name = "another host name on the same server",
     .url = u"http://localhost:8080/api/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser},
    {.name = "another scheme", .url = u"https://service.test:8080/api/items"_qs},
    {.name = "an agent's bearer stays home too",
     .url = u"http://cdn.test:8080/file"_qs,
     .agentToken = kAgent},
    {.name = "no resolver: the stored token stays home",
     .url = u"http://cdn.test:8080/file"_qs,
     .withResolver = false},
    {.name = "host names compare without case",
     .url = u"http://SERVICE.test:8080/api/items"_qs,
     .expected = kStored},
    {.name = "the origin, not the path, is the service's",
     .url = u"http://service.test:8080/media/file"_qs,
     .expected = kStored},

    // Which credential the service gets.
    {.name = "agent wins over the user's session",
     .url = kBase + u"v1/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .agentToken = kAgent,
     .expected = bearer(kAgent)},
    {.name = "agent on a service-token sign-in adds no hvtoken",
     .url = kBase + u"v1/items"_qs,
     .agentToken = kAgent,
     .expected = bearer(kAgent)},
    {.name = "agent request that already has Authorization",
     .url = kBase + u"v1/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .agentToken = kAgent,
     .hasAuthorization = true},
    {.name = "user bearer on an OpenID Connect session",
     .url = kBase + u"v1/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .expected = bearer(kUser)},
    {.name = "/login goes with the service token",
     .url = kBase + u"v3/login"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .expected = kStored},
    {.name = "/user/login goes with the service token",
     .url = kBase + u"v3/user/login"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .expected = kStored},
    {.name = "/user/verify goes with the service token",
     .url = kBase + u"v1/user/verify"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .expected = kStored},
    {.name = "an empty access token falls back",
     .url = kBase + u"v1/items"_qs,
     .keycloakSession = true,
     .accessToken = u""_qs,
     .expected = kStored},
    {.name = "service-token sign-in",
     .url = kBase + u"v1/items"_qs,
     .accessToken = kUser,
     .expected = kStored},
    {.name = "a caller's hvtoken stays and gets no company",
     .url = kBase + u"v1/items"_qs,
     .hasHvToken = true},
    {.name = "a caller's hvtoken gets no bearer on an OpenID Connect session",
     .url = kBase + u"v1/workspaces/self/w1"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .hasHvToken = true},
    {.name = "a caller's Authorization gets nothing else",
     .url = kBase + u"v1/items"_qs,
     .keycloakSession = true,
     .accessToken = kUser,
     .hasAuthorization = true},
    {.name = "no resolver: the stored token alone",
     .url = kBase + u"v1/items"_qs,
     .withResolver = false,
     .keycloakSession = true,
     .accessToken = kUser,
     .expected = kStored},
    {.name = "no resolver: a caller's hvtoken stays",
     .url = kBase + u"folders"_qs,
     .withResolver = false,
     .hasHvToken = true},
    {.name = "no resolver: a caller's Authorization still gets the stored token",
     .url = kBase + u"folders"_qs,
     .withResolver = false,
     .hasAuthorization = true,
     .expected = kStored},
};

} // namespace

TEST(ServiceCredential, EachRequestGetsTheOneHeaderTheRulesChoose)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SteppingClock clock;
        auto store = std::make_shared<FakeCredentialStore>();
        store->keycloakSession = c.keycloakSession;
        store->hvToken = kStored.value;
        auto session = std::make_shared<FakeSessionManager>();
        session->token = c.accessToken;
        auto resolver = c.withResolver
                            ? std::make_shared<AuthCredentialResolver>(
                                  session, store, clock, std::make_shared<RecordingLogger>())
                            : nullptr;
        const ServiceCredentialStep step(resolver, store);

        CallContext context;
        context.agentToken = c.agentToken;
        const std::optional<CredentialHeader> header =
            testkit::runTask(step.headerFor({.url = QUrl(c.url),
                                             .serviceBase = QUrl(kBase),
                                             .hasAuthorization = c.hasAuthorization,
                                             .hasHvToken = c.hasHvToken,
                                             .context = context}));
        EXPECT_EQ(header.value_or(kNone), c.expected);
    }
}

TEST(ServiceCredential, NothingToGiveWithoutResolverOrStoredToken)
{
    auto store = std::make_shared<FakeCredentialStore>();
    const ServiceCredentialStep noStore(nullptr, nullptr);
    const ServiceCredentialStep emptyStore(nullptr, store);
    for (const ServiceCredentialStep* step : {&noStore, &emptyStore}) {
        EXPECT_FALSE(testkit::runTask(
            step->headerFor({.url = QUrl(kBase + u"v1/items"_qs), .serviceBase = QUrl(kBase)})));
    }
}
