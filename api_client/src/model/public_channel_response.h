#pragma once

#include "api_client/src/model/attachment.h"
#include "api_client/src/model/channel_collaborator.h"
#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/channel_visibility.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/personalized_channel_span.h"
#include "api_client/src/model/role.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The public view of a conversation: the conversation itself when the service includes it,
// its workspace, members, attachments and spans.
#define ONDREL_WIRE_FIELDS_PublicChannelResponse(F)                                                \
    F(PersonalizedChannel, channel, "channel", requiredNullable)                                   \
    F(QString, nameValue, "name", optionalNullable)                                                \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(ChannelVisibility, visibility, "visibility", required)                                       \
    F(wire::List<ChannelCollaborator>, users, "users", always)                                     \
    F(wire::List<Attachment>, attachments, "attachments", always)                                  \
    F(QString, workspaceImageUrl, "workspace_image_url", required)                                 \
    F(Role, workspaceRole, "workspace_role", requiredNullable)                                     \
    F(ChannelType, channelType, "channel_type", required)                                          \
    F(wire::List<PersonalizedChannelSpan>, spans, "spans", always)                                 \
    F(QString, description, "description", requiredNullable)                                       \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(QString, channelImageUrl, "channel_image_url", requiredNullable)
ONDREL_WIRE_RECORD(PublicChannelResponse)

} // namespace ondrel::api_client
