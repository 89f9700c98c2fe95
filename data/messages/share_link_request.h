#pragma once

#include "api_client/src/model/create_message_share_link_access_type_enum.h"
#include "api_client/src/model/create_message_share_link_reply_type_enum.h"
#include "api_client/src/model/create_message_share_link_share_type_enum.h"
#include "api_client/src/model/specified_access.h"
#include "api_client/wire/wire.h"
#include "domain/core/result.h"
#include "domain/messages/message_share_link.h"

#include <optional>
#include <span>

namespace ondrel {

// What the user chose in the share-link settings; an unset choice is the service's default
// (anyone with the link, shared replies).
struct ShareLinkPreferences
{
    std::optional<ShareLinkAccessType> defaultAccess = {};
    std::optional<ShareLinkReplyType> replyType = {};
};

// The values a new share link is asked for with; the share type is always a link.
struct ShareLinkRequest
{
    api_client::CreateMessageShareLinkShareTypeEnum shareType =
        api_client::CreateMessageShareLinkShareTypeEnum::link;
    api_client::CreateMessageShareLinkAccessTypeEnum accessType =
        api_client::CreateMessageShareLinkAccessTypeEnum::public_;
    api_client::CreateMessageShareLinkReplyTypeEnum replyType =
        api_client::CreateMessageShareLinkReplyTypeEnum::shared;
    // Unset: no "specified_access" is sent.
    std::optional<wire::List<api_client::SpecifiedAccess>> specifiedAccess = {};
};

// The link of a message to hand out again instead of making another: the first one that is a
// link and not revoked.
std::optional<MessageShareLink> reusableShareLink(std::span<const MessageShareLink> links);

// The request for a new link from the user's settings. A restricted default names the user
// alone, so it needs the user's own id (`ownUserId`, unset while the profile is not at hand);
// without it the request fails instead of falling back to a public link.
Result<ShareLinkRequest> shareLinkRequestFor(const ShareLinkPreferences& preferences,
                                             const std::optional<QString>& ownUserId);

// The wire values of the feature's own. An access type outside the table is refused: the
// service would reject it anyway, and nothing is sent then.
Result<api_client::CreateMessageShareLinkAccessTypeEnum>
wireShareLinkAccessType(ShareLinkAccessType type);
// Anything but shared is private to the one who replies.
api_client::CreateMessageShareLinkReplyTypeEnum wireShareLinkReplyType(ShareLinkReplyType type);
wire::WireResult<api_client::SpecifiedAccess>
wireSpecifiedAccess(const ShareLinkSpecifiedAccess& access);

} // namespace ondrel
