// What a new share link is asked for with, from the user's settings, and which existing link is
// handed out again instead.
#include "api_client/src/model/create_message_share_link.h"
#include "data/messages/share_link_request.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

// The body sent for a request, as the service receives it.
std::string shareLinkBodyOf(const ShareLinkRequest& request)
{
    auto body = api_client::CreateMessageShareLink::make(
        [&request](api_client::CreateMessageShareLinkBuilder& b) {
            b.sharedMessageId(QStringLiteral("m-1"))
                .shareType(request.shareType)
                .accessType(request.accessType)
                .replyType(request.replyType);
            if (request.specifiedAccess) {
                b.specifiedAccess(*request.specifiedAccess);
            }
        });
    return body ? wire::toJson(*body)->dump() : std::string("<no body>");
}

MessageShareLink shareLinkNamed(const char* id, ShareLinkShareType type, bool revoked)
{
    MessageShareLink link;
    link.id = QString::fromLatin1(id);
    link.shareType = type;
    if (revoked) {
        link.revokedAt = DateTime::fromMillisecondsSinceEpoch(1709633730000, true);
    }
    return link;
}

} // namespace

TEST(ShareLinkRequest, SettingsBecomeTheBodyAndARestrictedLinkNeverWidens)
{
    const QString kProfileMissing = QStringLiteral(
        "Your profile is not loaded yet, so a private link cannot be made. Try again.");
    const struct
    {
        const char* label;
        std::optional<ShareLinkAccessType> access;
        std::optional<ShareLinkReplyType> reply;
        std::optional<QString> ownUserId;
        const char* body; // what is sent; null when refused
        QString refusal = {};
    } rows[] = {
        {"nothing chosen, no profile: public with shared replies", std::nullopt, std::nullopt,
         std::nullopt,
         R"({"shared_message_id":"m-1","share_type":"link","access_type":"public",)"
         R"("reply_type":"shared"})"},
        {"public, private replies", ShareLinkAccessType::public_, ShareLinkReplyType::privateOnly,
         QStringLiteral("u-1"),
         R"({"shared_message_id":"m-1","share_type":"link","access_type":"public",)"
         R"("reply_type":"private_only"})"},
        {"forward, a reply type outside the table is private", ShareLinkAccessType::forward,
         ShareLinkReplyType::unknown, std::nullopt,
         R"({"shared_message_id":"m-1","share_type":"link","access_type":"forward",)"
         R"("reply_type":"private_only"})"},
        {"restricted: the user alone", ShareLinkAccessType::specified, std::nullopt,
         QStringLiteral("u-1"),
         R"({"shared_message_id":"m-1","share_type":"link","access_type":"specified",)"
         R"("specified_access":[{"type":"user","ids":["u-1"]}],"reply_type":"shared"})"},
        {"restricted without a profile fails instead of going public",
         ShareLinkAccessType::specified, ShareLinkReplyType::shared, std::nullopt, nullptr,
         kProfileMissing},
        {"restricted with an empty id fails", ShareLinkAccessType::specified, std::nullopt,
         QString(), nullptr, kProfileMissing},
        {"an access type outside the table is not sent", ShareLinkAccessType::unknown, std::nullopt,
         QStringLiteral("u-1"), nullptr,
         QStringLiteral("This link's access setting is not known, so no link was made.")},
    };
    for (const auto& row : rows) {
        Result<ShareLinkRequest> request =
            shareLinkRequestFor(ShareLinkPreferences{row.access, row.reply}, row.ownUserId);
        if (row.body == nullptr) {
            ASSERT_FALSE(request.has_value()) << row.label;
            EXPECT_EQ(request.error().message, row.refusal) << row.label;
            EXPECT_EQ(request.error().type, OndrelErrorType::custom) << row.label;
        } else {
            ASSERT_TRUE(request.has_value()) << row.label;
            EXPECT_EQ(shareLinkBodyOf(*request), row.body) << row.label;
        }
    }

    // Each audience keeps its kind and ids; a kind outside the table is the fallback.
    const struct
    {
        ShareLinkSpecifiedAccessType type;
        const char* written;
    } audiences[] = {
        {ShareLinkSpecifiedAccessType::channel, R"({"type":"channel","ids":["x","y"]})"},
        {ShareLinkSpecifiedAccessType::workspaceGroup,
         R"({"type":"workspace_group","ids":["x","y"]})"},
        {ShareLinkSpecifiedAccessType::unknown,
         R"({"type":"unknown_default_open_api","ids":["x","y"]})"},
    };
    for (const auto& a : audiences) {
        auto access = wireSpecifiedAccess(ShareLinkSpecifiedAccess{
            .type = a.type, .ids = {QStringLiteral("x"), QStringLiteral("y")}});
        ASSERT_TRUE(access.has_value());
        EXPECT_EQ(wire::toJson(*access)->dump(), a.written);
    }
}

TEST(ShareLinkRequest, TheFirstLiveLinkIsReusedAndNothingElse)
{
    const MessageShareLink revoked = shareLinkNamed("s-1", ShareLinkShareType::link, true);
    const MessageShareLink forward = shareLinkNamed("s-2", ShareLinkShareType::forward, false);
    const MessageShareLink live = shareLinkNamed("s-3", ShareLinkShareType::link, false);
    const MessageShareLink later = shareLinkNamed("s-4", ShareLinkShareType::link, false);
    const struct
    {
        const char* label;
        std::vector<MessageShareLink> links;
        const char* reused; // null: a new link is made
    } rows[] = {
        {"no links", {}, nullptr},
        {"only revoked links and forwards", {revoked, forward}, nullptr},
        {"the first live link", {revoked, forward, live, later}, "s-3"},
    };
    for (const auto& row : rows) {
        std::optional<MessageShareLink> link = reusableShareLink(row.links);
        if (row.reused == nullptr) {
            EXPECT_FALSE(link.has_value()) << row.label;
        } else {
            ASSERT_TRUE(link.has_value()) << row.label;
            EXPECT_EQ(link->id, QString::fromLatin1(row.reused)) << row.label;
        }
    }
}
