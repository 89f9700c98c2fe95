#pragma once

#include "api_client/src/model/async_meeting_stats_api_response.h"
#include "api_client/src/model/attachment.h"
#include "api_client/src/model/avatar_layout.h"
#include "api_client/src/model/channel_collaborator.h"
#include "api_client/src/model/channel_kind.h"
#include "api_client/src/model/channel_type.h"
#include "api_client/src/model/channel_visibility.h"
#include "api_client/src/model/conversation_summary.h"
#include "api_client/src/model/dervied_conversation_source.h"
#include "api_client/src/model/personalized_channel_is_favorite_enum.h"
#include "api_client/src/model/personalized_channel_span.h"
#include "api_client/src/model/role.h"
#include "api_client/src/model/setting_value.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One conversation as the service shows it to the calling user: members, counters, spans,
// summaries and settings. `isPrivate` travels as text; `sortOrder` is a date-time; "moreCount" and
// "createdNew" are camel case.
#define ONDREL_WIRE_FIELDS_PersonalizedChannel(F)                                                  \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(QString, channelName, "channel_name", required)                                              \
    F(ChannelKind, channelKind, "channel_kind", required)                                          \
    F(wire::List<QString>, sourceChannelIds, "source_channel_ids", always)                         \
    F(QString, channelDescription, "channel_description", optionalNullable)                        \
    F(QString, bgRrggbb, "bg_rrggbb", optionalNullable)                                            \
    F(QString, txtRrggbb, "txt_rrggbb", optionalNullable)                                          \
    F(QString, channelSettings, "channel_settings", required)                                      \
    F(QString, imageUrl, "image_url", optionalNullable)                                            \
    F(QString, isPrivate, "is_private", required)                                                  \
    F(QString, postRule, "post_rule", optionalNullable)                                            \
    F(QString, dmHash, "dm_hash", optionalNullable)                                                \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(DateTime, sortOrder, "sort_order", required)                                                 \
    F(wire::Number, createdTs, "created_ts", required)                                             \
    F(wire::Number, deletedAt, "deleted_at", optionalNullable)                                     \
    F(QString, ownerName, "owner_name", required)                                                  \
    F(QString, smsPhone, "sms_phone", optionalNullable)                                            \
    F(wire::List<ChannelCollaborator>, jsonCollaborators, "json_collaborators", always)            \
    F(wire::Number, joinedTs, "joined_ts", optionalNullable)                                       \
    F(PersonalizedChannelIsFavoriteEnum, isFavorite, "is_favorite", required)                      \
    F(wire::Number, lastHeardTs, "last_heard_ts", optionalNullable)                                \
    F(wire::Number, lastPostedTs, "last_posted_ts", optionalNullable)                              \
    F(DateTime, lastViewedAt, "last_viewed_at", optionalNullable)                                  \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", optionalNullable)                         \
    F(ChannelType, type, "type", required)                                                         \
    F(wire::List<QString>, images, "images", always)                                               \
    F(wire::Number, moreCount, "moreCount", required)                                              \
    F(wire::Number, unreadCnt, "unread_cnt", required)                                             \
    F(AvatarLayout, avatars, "avatars", optionalNullable)                                          \
    F(bool, createdNew, "createdNew", required)                                                    \
    F(wire::Map<SettingValue>, settings, "settings", always)                                       \
    F(wire::List<Attachment>, attachments, "attachments", always)                                  \
    F(wire::List<PersonalizedChannelSpan>, channelSpans, "channel_spans", always)                  \
    F(ChannelVisibility, visibility, "visibility", required)                                       \
    F(wire::Number, totalMessages, "total_messages", required)                                     \
    F(wire::Number, totalDurationMilliseconds, "total_duration_milliseconds", required)            \
    F(wire::List<ConversationSummary>, summaries, "summaries", always)                             \
    F(bool, isAsync, "is_async", required)                                                         \
    F(AsyncMeetingStatsApiResponse, asyncStats, "async_stats", optional)                           \
    F(wire::Number, retentionDays, "retention_days", optionalNullable)                             \
    F(wire::Number, engagementPercentage, "engagement_percentage", optional)                       \
    F(wire::Number, maxSequenceNumber, "max_sequence_number", required)                            \
    F(Role, defaultRole, "default_role", required)                                                 \
    F(wire::List<DerviedConversationSource>, sources, "sources", always)                           \
    F(wire::Number, seenSeq, "seen_seq", requiredNullable)
ONDREL_WIRE_RECORD(PersonalizedChannel)

} // namespace ondrel::api_client
