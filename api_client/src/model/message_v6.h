#pragma once

#include "api_client/src/model/attachment_v6.h"
#include "api_client/src/model/audio_delivery.h"
#include "api_client/src/model/message_ai_response.h"
#include "api_client/src/model/message_caught_up_status.h"
#include "api_client/src/model/message_content_v6.h"
#include "api_client/src/model/message_kind.h"
#include "api_client/src/model/message_source.h"
#include "api_client/src/model/message_status.h"
#include "api_client/src/model/message_type.h"
#include "api_client/src/model/reaction_summary_v6.h"
#include "api_client/src/model/user_not_allowed_receive_notification.h"
#include "api_client/src/model/utm_data_v5.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A message in the service's version-6 form, as the version-6 message operations answer it.
// Optional lists stay unset, and unwritten, until given; only the tagged users are always written.
#define ONDREL_WIRE_FIELDS_MessageV6(F)                                                            \
    F(QString, id, "id", required)                                                                 \
    F(MessageType, type, "type", required)                                                         \
    F(MessageKind, kind, "kind", required)                                                         \
    F(QString, nameValue, "name", optional)                                                        \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, updatedAt, "updated_at", required)                                                 \
    F(DateTime, deletedAt, "deleted_at", optional)                                                 \
    F(QString, conversationId, "conversation_id", optional)                                        \
    F(QString, workspaceId, "workspace_id", required)                                              \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(MessageStatus, status, "status", required)                                                   \
    F(AudioDelivery, audioDelivery, "audio_delivery", required)                                    \
    F(QString, threadId, "thread_id", required)                                                    \
    F(QString, idempotencyKey, "idempotency_key", optional)                                        \
    F(wire::List<AttachmentV6>, attachments, "attachments", optional)                              \
    F(wire::List<QString>, availableLanguages, "available_languages", optional)                    \
    F(QString, originalLanguage, "original_language", optional)                                    \
    F(wire::List<MessageAIResponse>, aiResponseIds, "ai_response_ids", optional)                   \
    F(QString, shareLinkId, "share_link_id", optional)                                             \
    F(QString, link, "link", required)                                                             \
    F(QString, folderId, "folder_id", optional)                                                    \
    F(UtmDataV5, utmData, "utm_data", optional)                                                    \
    F(wire::Number, conversationSequence, "conversation_sequence", optional)                       \
    F(QString, sourceMessageId, "source_message_id", optional)                                     \
    F(MessageContentV6, content, "content", optional)                                              \
    F(MessageCaughtUpStatus, usersCaughtUp, "users_caught_up", optional)                           \
    F(ReactionSummaryV6, reactionSummary, "reaction_summary", optional)                            \
    F(wire::List<UserNotAllowedReceiveNotification>, usersNotAllowedToReceiveNotifications,        \
      "users_not_allowed_to_receive_notifications", optional)                                      \
    F(MessageSource, source_, "source", optional)                                                  \
    F(QString, sourceValue, "source_value", optional)                                              \
    F(wire::List<QString>, taggedUserIds, "tagged_user_ids", always)                               \
    F(wire::Number, heardMs, "heard_ms", optional)                                                 \
    F(wire::List<QString>, labelIds, "label_ids", optional)                                        \
    F(bool, notify, "notify", optional)                                                            \
    F(QString, notes, "notes", optional)                                                           \
    F(DateTime, lastHeardUpdate, "last_heard_update", optional)
ONDREL_WIRE_RECORD(MessageV6)

} // namespace ondrel::api_client
