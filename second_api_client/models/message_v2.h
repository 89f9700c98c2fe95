#pragma once

#include "second_api_client/models/attachment.h"
#include "second_api_client/models/audio_model_v2.h"
#include "second_api_client/models/message_v2_audio_delivery.h"
#include "second_api_client/models/message_v2_status.h"
#include "second_api_client/models/message_v2_type.h"
#include "second_api_client/models/message_v2_users_caught_up.h"
#include "second_api_client/models/reaction_summary.h"
#include "second_api_client/models/text_model.h"
#include "second_api_client/models/users_not_allowed_receive_notifications.h"
#include "second_api_client/models/users_not_allowed_receive_notifications_v2.h"
#include "second_api_client/models/utm_data.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// The second client's message record: the answer of starting, sending, renaming and
// transcribing messages. It carries the stream key of a take: never log it whole.
#define ONDREL_TRANSFER_FIELDS_MessageV2(F)                                                        \
    F(QString, messageId, "message_id", required)                                                  \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, deletedAt, "deleted_at", optional)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(transfer::List<QString>, workspaceIds, "workspace_ids", always)                              \
    F(transfer::List<QString>, channelIds, "channel_ids", always)                                  \
    F(QString, parentMessageId, "parent_message_id", optional)                                     \
    F(double, heardMs, "heard_ms", optional)                                                       \
    F(UtmData, utmData, "utm_data", optional)                                                      \
    F(transfer::List<Attachment>, attachments, "attachments", always)                              \
    F(QString, notes, "notes", required)                                                           \
    F(bool, notify, "notify", required)                                                            \
    F(DateTime, lastHeardUpdate, "last_heard_update", required)                                    \
    F(ReactionSummary, reactionSummary, "reaction_summary", required)                              \
    F(QString, name, "name", optional)                                                             \
    F(bool, isTextMessage, "is_text_message", required)                                            \
    F(MessageV2Status, status, "status", always)                                                   \
    F(transfer::List<QString>, labelIds, "label_ids", always)                                      \
    F(transfer::List<AudioModelV2>, audioModels, "audio_models", always)                           \
    F(transfer::List<TextModel>, textModels, "text_models", always)                                \
    F(QString, sourceMessageId, "source_message_id", optional)                                     \
    F(QString, cacheKey, "cache_key", required)                                                    \
    F(MessageV2AudioDelivery, audioDelivery, "audio_delivery", always)                             \
    F(transfer::List<UsersNotAllowedReceiveNotifications>, usersNotAllowedToReceiveNotifications,  \
      "users_not_allowed_to_receive_notifications", always)                                        \
    F(transfer::List<UsersNotAllowedReceiveNotificationsV2>,                                       \
      usersNotAllowedToReceiveNotificationsV2, "users_not_allowed_to_receive_notifications_v2",    \
      always)                                                                                      \
    F(double, durationMs, "duration_ms", required)                                                 \
    F(double, totalHeardMs, "total_heard_ms", required)                                            \
    F(double, notifiedUsers, "notified_users", required)                                           \
    F(MessageV2UsersCaughtUp, usersCaughtUp, "users_caught_up", always)                            \
    F(QString, forwardId, "forward_id", optional)                                                  \
    F(QString, shareLinkId, "share_link_id", optional)                                             \
    F(QString, streamKey, "stream_key", optional)                                                  \
    F(double, socketDisconnectsWhileStreaming, "socket_disconnects_while_streaming", required)     \
    F(MessageV2Type, type, "type", always)                                                         \
    F(double, channelSequence, "channel_sequence", required)                                       \
    F(DateTime, lastHeardAt, "last_heard_at", required)                                            \
    F(QString, folderId, "folder_id", optional)
ONDREL_TRANSFER_OBJECT(MessageV2)

} // namespace ondrel::second_api_client
