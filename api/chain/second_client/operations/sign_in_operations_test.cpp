// The sign-in and access-token operations on the wire, and the secrets they carry kept out of the
// stack's log lines.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/access_token_exchange_response.h"
#include "second_api_client/models/authentication_requirement.h"
#include "second_api_client/models/magic_token_response.h"
#include "second_api_client/models/new_identity.h"
#include "second_api_client/models/send_magic_link_dto.h"
#include "second_api_client/models/send_magic_link_response.h"
#include "second_api_client/models/session_merge.h"
#include "second_api_client/models/token_access_check_response.h"
#include "second_api_client/models/token_request.h"
#include "second_api_client/models/token_response.h"
#include "second_api_client/operations/sign_in_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

TEST(SignInOperations, MagicLinkSequenceCarriesKeyAndCodeInOrderAndLogsNeither)
{
    SecondClientHarness h;
    const SignInOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::text(200, "Kx"));
    const auto dto = *SendMagicLinkDto::make([](SendMagicLinkDtoBuilder& b) {
        b.method(u"email"_qs).value(u"ada@example.com"_qs).formerge(false);
    });
    auto sent = testkit::runTask(ops.magiclinkPost(dto));
    ASSERT_TRUE(sent) << sent.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/magiclink HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body,
              R"({"method":"email","value":"ada@example.com","name":null,"formerge":false})");
    EXPECT_EQ(sent->body, u"Kx"_qs);

    h.server->enqueue(ScriptedResponse::json(
        200, R"({"data":{"code":"123","magicToken":"mt-1","attempts_left":2},"hvtoken":"hv-9"})"));
    auto checked = testkit::runTask(ops.magiclinkCodeCheckMagickeyCodeGet(u"Kx"_qs, u"123"_qs));
    ASSERT_TRUE(checked) << checked.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/magiclink/code/check/Kx/123 HTTP/1.1");
    ASSERT_TRUE(checked->body);
    EXPECT_EQ(checked->body->hvtoken(), u"hv-9"_qs);
    EXPECT_EQ(checked->body->data().attemptsLeft(), 2.0);

    // An expired key is an answer without a body, for the caller to tell apart from a wrong code.
    h.server->enqueue(ScriptedResponse::json(404, R"({"error":"expired"})"));
    auto expired = testkit::runTask(ops.magiclinkCodeCheckMagickeyCodeGet(u"Kx"_qs, u"123"_qs));
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->statusCode(), 404);
    EXPECT_FALSE(expired->body);

    h.server->enqueue(ScriptedResponse::text(200, "hv-10"));
    auto redeemed = testkit::runTask(ops.magiclinkRedeemnowMagictokenGet(u"mt-1"_qs));
    ASSERT_TRUE(redeemed);
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/magiclink/redeemnow/mt-1 HTTP/1.1");
    EXPECT_EQ(redeemed->body, u"hv-10"_qs);

    const QString logged = h.log->debug.join(u'\n') + h.log->warnings.join(u'\n');
    EXPECT_TRUE(logged.contains(u"/magiclink/code/check/"_qs)) << logged.toStdString();
    for (const QString& secret : {u"/Kx"_qs, u"/123"_qs, u"mt-1"_qs}) {
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString() << "\n"
                                              << logged.toStdString();
    }
}

TEST(SignInOperations, SendingToAKnownUserPutsTheFlagInTheQueryAndNoBody)
{
    SecondClientHarness h;
    const SignInOperations ops(h.swagger);
    h.server->setDefaultResponse(ScriptedResponse::json(
        200, R"({"method":"email","obfuscated_value":"a***@example.com","magic_key":"K2"})"));
    auto sent = testkit::runTask(ops.magiclinkSendUserIdPost(u"u1"_qs, false));
    ASSERT_TRUE(sent) << sent.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/magiclink/send/u1?forMerge=false HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
    EXPECT_FALSE(h.lastRequest().hasHeader("content-type"));
    EXPECT_EQ(sent->body->magicKey(), u"K2"_qs);
}

TEST(SignInOperations, IdentityBodiesAndAccessTokens)
{
    SecondClientHarness h;
    const SignInOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, R"({"success":true})"));
    const auto request = *TokenRequest::make([](TokenRequestBuilder& b) { b.idToken(u"id-1"_qs); });
    auto verified = testkit::runTask(ops.userVerifyPost(request));
    ASSERT_TRUE(verified) << verified.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().body,
              R"({"idToken":"id-1","refreshToken":null,"forMerge":true,"reason":null,)"
              R"("source":null})");
    // A success without a token is read as such: the caller must not sign in with it.
    ASSERT_TRUE(verified->body);
    EXPECT_FALSE(verified->body->hvtoken());

    // The same two tokens go to two different places in the same shape.
    h.server->setDefaultResponse(ScriptedResponse::json(200, "true"));
    const auto identity = *NewIdentity::make(
        [](NewIdentityBuilder& b) { b.hvtoken1(u"hv-a"_qs).hvtoken2(u"hv-b"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.userNewidentityPost(identity)));
    const QByteArray identityBody = h.lastRequest().body;
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/user/newidentity HTTP/1.1");
    const auto merge = *SessionMerge::make(
        [](SessionMergeBuilder& b) { b.hvtoken1(u"hv-a"_qs).hvtoken2(u"hv-b"_qs); });
    ASSERT_TRUE(testkit::runTask(ops.sessionsMergePost(merge)));
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/sessions/merge HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, identityBody);
    EXPECT_EQ(identityBody, R"({"hvtoken1":"hv-a","hvtoken2":"hv-b"})");

    // The kind and the token stay one segment.
    h.server->enqueue(ScriptedResponse::json(
        200, R"({"accesstoken":"discussion:t/1","for_user_display":"Ada","hvtoken":"hv-c"})"));
    auto exchanged = testkit::runTask(ops.tokenAccessExchangeAccesstokenGet(u"discussion:t/1"_qs));
    ASSERT_TRUE(exchanged) << exchanged.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine,
              "GET /api/token/access/exchange/discussion%3At%2F1 HTTP/1.1");
    EXPECT_EQ(exchanged->body->hvtoken(), u"hv-c"_qs);

    h.server->enqueue(ScriptedResponse::json(200, R"({"success":false,"has_access":false})"));
    EXPECT_FALSE(testkit::runTask(ops.tokenAccessCheckAccesstokenGet(u"discussion:t"_qs)));
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/token/access/check/discussion%3At HTTP/1.1");

    h.server->enqueue(ScriptedResponse::json(200, "[]"));
    auto requirements = testkit::runTask(ops.authRequirementsGet());
    ASSERT_TRUE(requirements);
    ASSERT_TRUE(requirements->body);
    EXPECT_EQ(requirements->body->size(), 0);

    const QString logged = h.log->debug.join(u'\n');
    EXPECT_FALSE(logged.contains(u"discussion"_qs)) << logged.toStdString();
}
