// Sign-in reads the who-am-I answer whole: the stand-in's answer (the shared fixture
// service/fixtures/who_am_i.json), fetched over loopback HTTP, reads through the facade with the
// user record and the who-am-I settings nested in it.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/src/model/who_am_i_response.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ondrel;

TEST(WhoAmIOnTheStandIn, TheAnswerReadsWithEveryNestedRecord)
{
    testkit::StandInService service;
    ASSERT_TRUE(service.isRunning()) << service.errorString().toStdString();
    VirtualClock clock;
    HttpClient client{HttpClientOptions{.baseUrl = service.baseUrl().toString()}, clock};
    client.addInterceptor(
        std::make_shared<testkit::ScopeHeader>(testkit::StandInService::newScope()));
    ondrel::testing::FacadeOverClient facade{client, service.baseUrl().toString()};

    auto answer = testkit::runTask(facade.api.whoAmI());
    ASSERT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
    ASSERT_TRUE(answer->data.has_value());
    const api_client::WhoAmIResponse& me = *answer->data;
    EXPECT_TRUE(me.success());
    EXPECT_EQ(me.settings().sharefeedbackWorkspace(), u"ws-9"_qs);
    EXPECT_EQ(me.user().userGuid(), u"u-1"_qs);
    EXPECT_EQ(me.user().identities().size(), 1);
    EXPECT_TRUE(me.user().notificationSettings().has_value());
    EXPECT_FALSE(me.hvtoken().has_value());
}
