#include "data/conversations/conversation_answer_mappers.h"

#include "data/contacts/collaborator_mapper.h"
#include "data/conversations/conversation_row_mapper.h"
#include "data/messages/mappers/message_mapper_v2.h"
#include "domain/users/settings_mapper.h"

namespace ondrel {

namespace {

std::optional<qint64> truncated(const std::optional<wire::Number>& number)
{
    return number ? std::optional<qint64>(number->toInteger()) : std::nullopt;
}

// The `Role` named like the wire role; `unknown` for any other.
Role roleFromSwagger(const std::optional<api_client::Role>& role)
{
    if (!role) {
        return Role::unknown;
    }
    return enumFromText(kRoleNames, wire::nameOf(*role)).value_or(Role::unknown);
}

std::vector<AvatarGridItem>
avatarItemsFromSwagger(const wire::List<api_client::AvatarGridItem>& items)
{
    std::vector<AvatarGridItem> out;
    out.reserve(std::size_t(items.size()));
    for (const api_client::AvatarGridItem& item : items) {
        out.push_back(AvatarGridItem{
            .children = avatarItemsFromSwagger(item.children()),
            .type = enumFromText(kAvatarGridItemTypeNames, wire::nameOf(item.type()))
                        .value_or(AvatarGridItemType::image),
            .imageUrl = item.imageUrl(),
            .text = item.text(),
        });
    }
    return out;
}

SettingsMap settingsFromSwagger(const wire::Map<api_client::SettingValue>& settings)
{
    QList<SwaggerSetting> list;
    for (const auto& [permission, setting] : settings.entries()) {
        list.append(SwaggerSetting{.permission = permission,
                                   .value = setting.value(),
                                   .reason = wire::nameOf(setting.reason())});
    }
    return SettingsMapperV2::fromSwagger(list);
}

api_client::Role roleToDio(Role role)
{
    switch (role) {
    case Role::member:
        return api_client::Role::member;
    case Role::owner:
        return api_client::Role::owner;
    case Role::creator:
        return api_client::Role::creator;
    case Role::admin:
        return api_client::Role::admin;
    case Role::guest:
    case Role::unknown:
        break;
    }
    return api_client::Role::guest;
}

api_client::UniqueValueType valueTypeToDio(UniqueValueType type)
{
    switch (type) {
    case UniqueValueType::emailAddress:
        return api_client::UniqueValueType::emailAddress;
    case UniqueValueType::phoneNumber:
        return api_client::UniqueValueType::phoneNumber;
    case UniqueValueType::userGuid:
        break;
    }
    return api_client::UniqueValueType::userGuid;
}

api_client::RoleAssignment roleAssignmentOf(api_client::UniqueValueType type, const QString& value,
                                            api_client::Role role, bool required)
{
    // Every field is given, so the builder cannot refuse.
    return *api_client::RoleAssignment::make([&](api_client::RoleAssignmentBuilder& b) {
        b.valueType(type).uniqueValue(value).role(role).requiredForActiveSpan(required);
    });
}

} // namespace

api_client::RoleAssignment toDioRoleAssignment(const ConversationInvite& invite)
{
    return roleAssignmentOf(valueTypeToDio(invite.valueType), invite.uniqueValue,
                            roleToDio(invite.role), true);
}

wire::List<api_client::RoleAssignment>
toDioRoleAssignmentList(const QList<ConversationInvite>& invites)
{
    std::vector<api_client::RoleAssignment> out;
    out.reserve(std::size_t(invites.size()));
    for (const ConversationInvite& invite : invites) {
        out.push_back(toDioRoleAssignment(invite));
    }
    return wire::List<api_client::RoleAssignment>(out);
}

api_client::RoleAssignment roleAssignmentToDio(const RoleAssignment& assignment)
{
    return roleAssignmentOf(api_client::UniqueValueType::userGuid, assignment.uniqueValue,
                            roleToDio(assignment.role), assignment.requiredForActiveSpan);
}

QList<Collaborator> ChannelMapperV2::fromSwaggerCollaborators(
    const wire::List<api_client::ChannelCollaborator>& collaborators)
{
    return CollaboratorMapper::fromSwaggerCollaboratorsListV2(collaborators);
}

AvatarLayout
AvatarMapperV2::fromSwaggerAvatarLayout(const std::optional<api_client::AvatarLayout>& layout)
{
    return AvatarLayout{.avatars = layout ? avatarItemsFromSwagger(layout->avatars())
                                          : std::vector<AvatarGridItem>()};
}

DerivedConversationSource
derivedConversationSourceFromSwagger(const api_client::DerviedConversationSource& source)
{
    DerviedConversationSourceType type = DerviedConversationSourceType::unknown;
    switch (source.type()) {
    case api_client::DerviedConversationSourceType::userId:
        type = DerviedConversationSourceType::userId;
        break;
    case api_client::DerviedConversationSourceType::channelId:
        type = DerviedConversationSourceType::conversationId;
        break;
    case api_client::DerviedConversationSourceType::workspaceId:
        type = DerviedConversationSourceType::workspaceId;
        break;
    case api_client::DerviedConversationSourceType::messageId:
        type = DerviedConversationSourceType::messageId;
        break;
    default:
        break;
    }
    return DerivedConversationSource{.type = type, .value = source.value()};
}

api_client::DerviedConversationSourceType
derivedConversationSourceTypeToSwagger(DerviedConversationSourceType type)
{
    switch (type) {
    case DerviedConversationSourceType::conversationId:
        return api_client::DerviedConversationSourceType::channelId;
    case DerviedConversationSourceType::workspaceId:
        return api_client::DerviedConversationSourceType::workspaceId;
    case DerviedConversationSourceType::messageId:
        return api_client::DerviedConversationSourceType::messageId;
    case DerviedConversationSourceType::userId:
    case DerviedConversationSourceType::unknown:
        break;
    }
    return api_client::DerviedConversationSourceType::userId;
}

api_client::DerviedConversationSource
derivedConversationSourceToDio(const DerivedConversationSource& source)
{
    const auto type = derivedConversationSourceTypeToSwagger(source.type);
    // Both fields are given, so the builder cannot refuse.
    return *api_client::DerviedConversationSource::make(
        [&](api_client::DerviedConversationSourceBuilder& b) { b.type(type).value(source.value); });
}

Meeting
ChannelMapperV2::fromSwaggerPersonalizedChannelSpan(const api_client::PersonalizedChannelSpan& span)
{
    QStringList required;
    for (const QString& user : span.requiredUsers()) {
        required.append(user);
    }
    return Meeting{
        .id = span.id(),
        .topic = span.topic(),
        .startDate = span.begin(),
        .endDate = span.end(),
        .requiredUsers = required,
        .type = span.type() == api_client::ChannelSpanType::recurringMeeting
                    ? MeetingType::recurringMeeting
                    : MeetingType::meeting,
    };
}

QList<Meeting> ChannelMapperV2::fromSwaggerPersonalizedChannelSpanList(
    const wire::List<api_client::PersonalizedChannelSpan>& spans)
{
    QList<Meeting> out;
    out.reserve(spans.size());
    for (const api_client::PersonalizedChannelSpan& span : spans) {
        out.append(fromSwaggerPersonalizedChannelSpan(span));
    }
    return out;
}

Channel
ChannelMapperV2::fromSwaggerPersonalizedChannel(const api_client::PersonalizedChannel& channel)
{
    QList<DerivedConversationSource> sources;
    for (const api_client::DerviedConversationSource& source : channel.sources()) {
        sources.append(derivedConversationSourceFromSwagger(source));
    }
    return Channel::make(Channel{
        .workspaceGuid = channel.workspaceGuid(),
        .channelGuid = channel.channelGuid(),
        .channelName = channel.channelName(),
        .channelDescription = channel.channelDescription(),
        .imageUrl = channel.imageUrl(),
        .isFavorite = channel.isFavorite() == api_client::PersonalizedChannelIsFavoriteEnum::Y,
        .unreadCnt = channel.unreadCnt().toInteger(),
        .lastUpdatedTs = channel.lastUpdatedTs().toInteger(),
        .lastHeardTs = truncated(channel.lastHeardTs()),
        .createdTs = channel.createdTs().toInteger(),
        .deletedTs = truncated(channel.deletedAt()),
        .avatars = AvatarMapperV2::fromSwaggerAvatarLayout(channel.avatars()),
        .collaborators = fromSwaggerCollaborators(channel.jsonCollaborators()),
        .attachments = MessageMapperV2::fromSwaggerAttachments(channel.attachments(),
                                                               channel.channelGuid(), QString()),
        .settings = settingsFromSwagger(channel.settings()),
        .type = conversationTypeFromString(wire::wireTextOf(channel.type())),
        .meetings = fromSwaggerPersonalizedChannelSpanList(channel.channelSpans()),
        .visibility = conversationVisibilityFromString(wire::wireTextOf(channel.visibility())),
        .dmHash = channel.dmHash(),
        .retentionDays = truncated(channel.retentionDays()),
        .sortOrder = channel.sortOrder(),
        .engagementPercentage = truncated(channel.engagementPercentage()).value_or(0),
        .maxSequenceNumber = channel.maxSequenceNumber().toInteger(),
        .defaultRole = roleFromSwagger(channel.defaultRole()),
        .kind = channel.channelKind() == api_client::ChannelKind::derived
                    ? ConversationKind::derived
                    : ConversationKind::standard,
        .sources = std::move(sources),
        .seenSeq = truncated(channel.seenSeq()).value_or(0),
    });
}

QList<Channel> ChannelMapperV2::fromSwaggerPersonalizedChannelList(
    const wire::List<api_client::PersonalizedChannel>& channels)
{
    QList<Channel> out;
    out.reserve(channels.size());
    for (const api_client::PersonalizedChannel& channel : channels) {
        out.append(fromSwaggerPersonalizedChannel(channel));
    }
    return out;
}

PublicConversation
ChannelMapperV2::fromSwaggerPublicChannelResponse(const api_client::PublicChannelResponse& response)
{
    const std::optional<api_client::PersonalizedChannel> channel = response.channel();
    return PublicConversation{
        .channel = channel ? std::optional<Channel>(fromSwaggerPersonalizedChannel(*channel))
                           : std::nullopt,
        .channelName = channel ? std::optional<QString>(channel->channelName()) : std::nullopt,
        .workspaceName = response.workspaceName(),
        .visibility = conversationVisibilityFromString(wire::wireTextOf(response.visibility())),
        .users = fromSwaggerCollaborators(response.users()),
        .attachments = MessageMapperV2::fromSwaggerAttachments(
            response.attachments(),
            channel ? std::optional<QString>(channel->channelGuid()) : std::nullopt, QString()),
        .workspaceImageUrl = response.workspaceImageUrl(),
        .workspaceRole = roleFromSwagger(response.workspaceRole()),
        .channelType = conversationTypeFromString(wire::wireTextOf(response.channelType())),
        .spans = fromSwaggerPersonalizedChannelSpanList(response.spans()),
        .description = response.description(),
        .createdAt = response.createdAt(),
        .channelImageUrl = response.channelImageUrl(),
    };
}

} // namespace ondrel
