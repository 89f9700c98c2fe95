#include "data/preferences/session/check_discussion_token_response.h"
#include "data/preferences/session/exchange_token_response.h"
#include "data/preferences/session/session_tab_sync.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

TEST(TokenResponses, JsonKeepsTheKeysInOrderWithNulls)
{
    const ExchangeTokenResponse exchange{.accesstoken = "a", .hvtoken = "h"};
    EXPECT_EQ(exchange.toJson().dump(),
              R"({"success":null,"accesstoken":"a","for_user_display":null,"hvtoken":"h"})");
    // The text form never carries the credentials.
    EXPECT_EQ(exchange.toString(), "ExchangeTokenResponse");

    const CheckDiscussionTokenResponse check{.hasAccess = true,
                                             .tokenData = {.workspaceGuid = "w",
                                                           .channelGuid = "c",
                                                           .messageGuid = "m",
                                                           .userGuid = "u"},
                                             .emailTxt = "e@x.org"};
    EXPECT_EQ(check.toJson().dump(),
              R"({"success":null,"has_access":true,"token_data":{"workspace_guid":"w",)"
              R"("channel_guid":"c","message_guid":"m","parent_message_guid":null,"user_guid":"u",)"
              R"("login":false,"title":null,"image_url":null},"user_guid":null,)"
              R"("email_txt":"e@x.org","phone_txt":null})");
}

TEST(SessionTabSync, AnnouncementsAreBuiltAndDropped)
{
    EXPECT_EQ(SessionTabSync::signedInMessage("u1"),
              (QVariantMap{{"kind", "signedIn"}, {"userId", "u1"}}));
    EXPECT_EQ(SessionTabSync::signedOutMessage(), (QVariantMap{{"kind", "signedOut"}}));
    SessionTabSync sync;
    sync.announceSignedIn("u1");
    sync.announceSignedOut();
}

} // namespace
} // namespace ondrel
