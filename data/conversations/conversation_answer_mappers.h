#pragma once

#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/public_channel_response.h"
#include "api_client/src/model/role_assignment.h"
#include "domain/contacts/conversation_invite.h"
#include "domain/conversations/channel.h"
#include "domain/conversations/public_conversation.h"

#include <QList>
#include <optional>

namespace ondrel {

// From the first REST client's conversation answers to the domain records. Pure conversions: an
// enum text the tables do not know takes its fallback (never a failure); integer fields are the
// wire numbers truncated towards zero.
class ChannelMapperV2
{
public:
    static Channel fromSwaggerPersonalizedChannel(const api_client::PersonalizedChannel& channel);
    static QList<Channel>
    fromSwaggerPersonalizedChannelList(const wire::List<api_client::PersonalizedChannel>& channels);
    // A span as a meeting: "RecurringMeeting" is a recurring meeting, anything else a meeting.
    static Meeting
    fromSwaggerPersonalizedChannelSpan(const api_client::PersonalizedChannelSpan& span);
    static QList<Meeting> fromSwaggerPersonalizedChannelSpanList(
        const wire::List<api_client::PersonalizedChannelSpan>& spans);
    // Without "channel": no conversation, no name, and attachments without a conversation id.
    static PublicConversation
    fromSwaggerPublicChannelResponse(const api_client::PublicChannelResponse& response);
    // Members in order; a member without a status is active.
    static QList<Collaborator>
    fromSwaggerCollaborators(const wire::List<api_client::ChannelCollaborator>& collaborators);
};

class AvatarMapperV2
{
public:
    // No layout gives a layout with an empty list; the grid size is dropped.
    static AvatarLayout
    fromSwaggerAvatarLayout(const std::optional<api_client::AvatarLayout>& layout);
};

// The sources of a derived conversation both ways: "share_link_id" (and any unknown text) reads
// as unknown, and unknown goes out as "user_id".
DerivedConversationSource
derivedConversationSourceFromSwagger(const api_client::DerviedConversationSource& source);
api_client::DerviedConversationSourceType
derivedConversationSourceTypeToSwagger(DerviedConversationSourceType type);
api_client::DerviedConversationSource
derivedConversationSourceToDio(const DerivedConversationSource& source);

// Invitees as the first client's role assignments, required for the active span: the invitee's
// e-mail address, phone number or user id under its value type, and the role (guest and unknown
// both go as "guest").
api_client::RoleAssignment toDioRoleAssignment(const ConversationInvite& invite);
wire::List<api_client::RoleAssignment>
toDioRoleAssignmentList(const QList<ConversationInvite>& invites);
// A domain role assignment goes out as a user id whatever its value type, with its own
// required-for-active-span flag.
api_client::RoleAssignment roleAssignmentToDio(const RoleAssignment& assignment);

} // namespace ondrel
