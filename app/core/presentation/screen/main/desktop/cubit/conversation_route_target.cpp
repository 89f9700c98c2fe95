#include "app/core/presentation/screen/main/desktop/cubit/conversation_route_target.h"

#include "domain/conversations/channel.h"
#include "platform/ui/route_stack.h"

#include <array>

namespace ondrel {

std::optional<ConversationRouteTarget> ConversationRouteTarget::tryParse(const ui::Route& route)
{
    if (route.kind != ui::RouteKind::page) {
        return std::nullopt;
    }
    static const std::array<QLatin1String, 3> kConversationPaths{QLatin1String("/a/messages"),
                                                                 QLatin1String("/a/messages_fade"),
                                                                 QLatin1String("/a/conversation")};
    const ui::RouteName& name = route.name;
    bool known = false;
    for (const QLatin1String path : kConversationPaths) {
        known = known || name.path == path;
    }
    if (!known) {
        return std::nullopt;
    }
    std::array<std::optional<QString>, 4> candidates{
        route.args.get<QString>(QStringLiteral("conversation_id")),
        std::nullopt,
        name.param(QStringLiteral("cid")),
        name.param(QStringLiteral("conversation_id")),
    };
    if (const auto channel = route.args.get<Channel>(QStringLiteral("conversation"))) {
        candidates[1] = channel->channelGuid;
    }
    std::optional<QString> conversationId;
    for (const auto& candidate : candidates) {
        if (candidate && !candidate->isEmpty()) {
            conversationId = candidate;
            break;
        }
    }
    if (!conversationId) {
        return std::nullopt;
    }
    std::optional<QString> workspaceId = name.param(QStringLiteral("workspace_id"));
    if (workspaceId && workspaceId->isEmpty()) {
        workspaceId.reset();
    }
    return ConversationRouteTarget{
        .conversationId = *conversationId,
        .workspaceId = workspaceId,
        .isDerivedConversation =
            name.param(QStringLiteral("is_derived_conversation")) == QStringLiteral("true"),
        .isFromOndrelLink =
            name.param(QStringLiteral("is_from_ondrellink")) == QStringLiteral("true"),
    };
}

} // namespace ondrel
