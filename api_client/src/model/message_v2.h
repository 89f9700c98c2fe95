#pragma once

#include "api_client/src/model/attachment.h"
#include "api_client/src/model/audio_delivery.h"
#include "api_client/src/model/audio_model_v2.h"
#include "api_client/src/model/caught_up_status.h"
#include "api_client/src/model/message_status.h"
#include "api_client/src/model/message_type.h"
#include "api_client/src/model/reaction_summary.h"
#include "api_client/src/model/text_model.h"
#include "api_client/src/model/users_not_allowed_receive_notifications.h"
#include "api_client/src/model/users_not_allowed_receive_notifications_v2.h"
#include "api_client/src/model/utm_data.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A message in the service's version-2 form: the answer of starting and completing a message, and
// the message of a share link and of a by-id list. The stream key is the credential of the audio
// stream that follows a start. A missing reaction summary reads as an empty one; a missing
// disconnect count reads as 0.
#define ONDREL_WIRE_FIELDS_MessageV2(F)                                                            \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, deletedAt, "deleted_at", optionalNullable)                                         \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(wire::List<QString>, workspaceIds, "workspace_ids", always)                                  \
    F(wire::List<QString>, channelIds, "channel_ids", always)                                      \
    F(QString, parentMessageId, "parent_message_id", optionalNullable)                             \
    F(wire::Number, heardMs, "heard_ms", optionalNullable)                                         \
    F(UtmData, utmData, "utm_data", optionalNullable)                                              \
    F(wire::List<Attachment>, attachments, "attachments", always)                                  \
    F(QString, notes, "notes", required)                                                           \
    F(bool, notify, "notify", required)                                                            \
    F(DateTime, lastHeardUpdate, "last_heard_update", required)                                    \
    F(ReactionSummary, reactionSummary, "reaction_summary", required)                              \
    F(QString, nameValue, "name", optionalNullable)                                                \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(MessageStatus, status, "status", required)                                                   \
    F(wire::List<QString>, labelIds, "label_ids", always)                                          \
    F(wire::List<AudioModelV2>, audioModels, "audio_models", always)                               \
    F(wire::List<TextModel>, textModels, "text_models", always)                                    \
    F(QString, sourceMessageId, "source_message_id", requiredNullable)                             \
    F(QString, cacheKey, "cache_key", required)                                                    \
    F(AudioDelivery, audioDelivery, "audio_delivery", required)                                    \
    F(wire::List<UsersNotAllowedReceiveNotifications>, usersNotAllowedToReceiveNotifications,      \
      "users_not_allowed_to_receive_notifications", optional)                                      \
    F(wire::List<UsersNotAllowedReceiveNotificationsV2>, usersNotAllowedToReceiveNotificationsV2,  \
      "users_not_allowed_to_receive_notifications_v2", optional)                                   \
    F(wire::Number, durationMs, "duration_ms", required)                                           \
    F(wire::Number, totalHeardMs, "total_heard_ms", required)                                      \
    F(wire::Number, notifiedUsers, "notified_users", required)                                     \
    F(CaughtUpStatus, usersCaughtUp, "users_caught_up", required)                                  \
    F(QString, forwardId, "forward_id", optionalNullable)                                          \
    F(QString, shareLinkId, "share_link_id", optionalNullable)                                     \
    F(QString, streamKey, "stream_key", optionalNullable, wire::secret)                            \
    F(wire::Number, socketDisconnectsWhileStreaming, "socket_disconnects_while_streaming",         \
      required, 0)                                                                                 \
    F(MessageType, type, "type", requiredNullable)                                                 \
    F(wire::Number, channelSequence, "channel_sequence", required)                                 \
    F(DateTime, lastHeardAt, "last_heard_at", required)                                            \
    F(QString, folderId, "folder_id", optionalNullable)                                            \
    F(wire::List<QString>, taggedUserIds, "tagged_user_ids", always)
ONDREL_WIRE_RECORD(MessageV2)

} // namespace ondrel::api_client
