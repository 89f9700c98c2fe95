#include "data/messages/share_link_request.h"

#include "api_client/src/model/specified_access_type_enum.h"

namespace ondrel {

namespace {

OndrelError shareLinkRefusal(const QString& text)
{
    return OndrelError{.message = text, .type = OndrelErrorType::custom};
}

api_client::SpecifiedAccessTypeEnum wireSpecifiedAccessType(ShareLinkSpecifiedAccessType type)
{
    switch (type) {
    case ShareLinkSpecifiedAccessType::channel:
        return api_client::SpecifiedAccessTypeEnum::channel;
    case ShareLinkSpecifiedAccessType::workspace:
        return api_client::SpecifiedAccessTypeEnum::workspace;
    case ShareLinkSpecifiedAccessType::workspaceGroup:
        return api_client::SpecifiedAccessTypeEnum::workspaceGroup;
    case ShareLinkSpecifiedAccessType::user:
        return api_client::SpecifiedAccessTypeEnum::user;
    case ShareLinkSpecifiedAccessType::unknown:
        break;
    }
    return api_client::SpecifiedAccessTypeEnum::unknownDefaultOpenApi;
}

} // namespace

std::optional<MessageShareLink> reusableShareLink(std::span<const MessageShareLink> links)
{
    for (const MessageShareLink& link : links) {
        if (link.shareType == ShareLinkShareType::link && !link.revokedAt.has_value()) {
            return link;
        }
    }
    return std::nullopt;
}

Result<api_client::CreateMessageShareLinkAccessTypeEnum>
wireShareLinkAccessType(ShareLinkAccessType type)
{
    switch (type) {
    case ShareLinkAccessType::public_:
        return api_client::CreateMessageShareLinkAccessTypeEnum::public_;
    case ShareLinkAccessType::specified:
        return api_client::CreateMessageShareLinkAccessTypeEnum::specified;
    case ShareLinkAccessType::forward:
        return api_client::CreateMessageShareLinkAccessTypeEnum::forward;
    case ShareLinkAccessType::unknown:
        break;
    }
    return failure(shareLinkRefusal(
        QStringLiteral("This link's access setting is not known, so no link was made.")));
}

api_client::CreateMessageShareLinkReplyTypeEnum wireShareLinkReplyType(ShareLinkReplyType type)
{
    return type == ShareLinkReplyType::shared
               ? api_client::CreateMessageShareLinkReplyTypeEnum::shared
               : api_client::CreateMessageShareLinkReplyTypeEnum::privateOnly;
}

wire::WireResult<api_client::SpecifiedAccess>
wireSpecifiedAccess(const ShareLinkSpecifiedAccess& access)
{
    return api_client::SpecifiedAccess::make([&access](api_client::SpecifiedAccessBuilder& b) {
        b.type(wireSpecifiedAccessType(access.type));
        b.ids(wire::List<QString>(std::vector<QString>(access.ids.begin(), access.ids.end())));
    });
}

Result<ShareLinkRequest> shareLinkRequestFor(const ShareLinkPreferences& preferences,
                                             const std::optional<QString>& ownUserId)
{
    Result<api_client::CreateMessageShareLinkAccessTypeEnum> access =
        wireShareLinkAccessType(preferences.defaultAccess.value_or(ShareLinkAccessType::public_));
    if (!access) {
        return failure(std::move(access.error()));
    }
    ShareLinkRequest request;
    request.accessType = *access;
    request.replyType =
        wireShareLinkReplyType(preferences.replyType.value_or(ShareLinkReplyType::shared));
    if (request.accessType != api_client::CreateMessageShareLinkAccessTypeEnum::specified) {
        return request;
    }
    // Restricted to the user alone. Without the user's id the link would have to be public,
    // which is wider than the user chose.
    if (!ownUserId.has_value() || ownUserId->isEmpty()) {
        return failure(shareLinkRefusal(QStringLiteral(
            "Your profile is not loaded yet, so a private link cannot be made. Try again.")));
    }
    wire::WireResult<api_client::SpecifiedAccess> own = wireSpecifiedAccess(
        ShareLinkSpecifiedAccess{.type = ShareLinkSpecifiedAccessType::user, .ids = {*ownUserId}});
    if (!own) {
        return failure(own.error().toOndrelError());
    }
    request.specifiedAccess = wire::List<api_client::SpecifiedAccess>{*own};
    return request;
}

} // namespace ondrel
