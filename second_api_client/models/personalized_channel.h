#pragma once

#include "second_api_client/models/async_meeting_stats_api_response.h"
#include "second_api_client/models/attachment.h"
#include "second_api_client/models/avatar_layout.h"
#include "second_api_client/models/channel_collaborator.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/dervied_conversation_source.h"
#include "second_api_client/models/personalized_channel_channel_kind.h"
#include "second_api_client/models/personalized_channel_default_role.h"
#include "second_api_client/models/personalized_channel_is_favorite.h"
#include "second_api_client/models/personalized_channel_span.h"
#include "second_api_client/models/personalized_channel_type.h"
#include "second_api_client/models/personalized_channel_visibility.h"
#include "second_api_client/models/setting_value.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A conversation as the signed-in user sees it: the conversation's own data with the user's
// favourite mark, unread count and last heard, posted and viewed times, its meeting spans,
// summaries and statistics. Some keys are camel case ("moreCount", "createdNew"); "is_private"
// and "channel_settings" are texts, "sort_order" a date-time, the other times numbers.
#define ONDREL_TRANSFER_FIELDS_PersonalizedChannel(F)                                              \
    F(QString, workspaceGuid, "workspace_guid", required)                                          \
    F(QString, channelGuid, "channel_guid", required)                                              \
    F(QString, channelName, "channel_name", required)                                              \
    F(PersonalizedChannelChannelKind, channelKind, "channel_kind", always)                         \
    F(transfer::List<QString>, sourceChannelIds, "source_channel_ids", always)                     \
    F(QString, channelDescription, "channel_description", optional)                                \
    F(QString, bgRrggbb, "bg_rrggbb", optional)                                                    \
    F(QString, txtRrggbb, "txt_rrggbb", optional)                                                  \
    F(QString, channelSettings, "channel_settings", required)                                      \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, isPrivate, "is_private", required)                                                  \
    F(QString, postRule, "post_rule", optional)                                                    \
    F(QString, dmHash, "dm_hash", optional)                                                        \
    F(double, lastUpdatedTs, "last_updated_ts", required)                                          \
    F(DateTime, sortOrder, "sort_order", required)                                                 \
    F(double, createdTs, "created_ts", required)                                                   \
    F(double, deletedAt, "deleted_at", optional)                                                   \
    F(QString, ownerName, "owner_name", required)                                                  \
    F(QString, smsPhone, "sms_phone", optional)                                                    \
    F(transfer::List<ChannelCollaborator>, jsonCollaborators, "json_collaborators", always)        \
    F(double, joinedTs, "joined_ts", optional)                                                     \
    F(PersonalizedChannelIsFavorite, isFavorite, "is_favorite", always)                            \
    F(double, lastHeardTs, "last_heard_ts", optional)                                              \
    F(double, lastPostedTs, "last_posted_ts", optional)                                            \
    F(DateTime, lastViewedAt, "last_viewed_at", optional)                                          \
    F(QString, workspaceName, "workspace_name", required)                                          \
    F(QString, workspaceImageUrl, "workspace_image_url", optional)                                 \
    F(PersonalizedChannelType, type, "type", always)                                               \
    F(transfer::List<QString>, images, "images", always)                                           \
    F(double, moreCount, "moreCount", required)                                                    \
    F(double, unreadCnt, "unread_cnt", required)                                                   \
    F(AvatarLayout, avatars, "avatars", optional)                                                  \
    F(bool, createdNew, "createdNew", required)                                                    \
    F(transfer::Map<SettingValue>, settings, "settings", always)                                   \
    F(transfer::List<Attachment>, attachments, "attachments", always)                              \
    F(transfer::List<PersonalizedChannelSpan>, channelSpans, "channel_spans", always)              \
    F(PersonalizedChannelVisibility, visibility, "visibility", always)                             \
    F(double, totalMessages, "total_messages", required)                                           \
    F(double, totalDurationMilliseconds, "total_duration_milliseconds", required)                  \
    F(transfer::List<ConversationSummary>, summaries, "summaries", always)                         \
    F(bool, isAsync, "is_async", required)                                                         \
    F(AsyncMeetingStatsApiResponse, asyncStats, "async_stats", optional)                           \
    F(double, retentionDays, "retention_days", optional)                                           \
    F(double, engagementPercentage, "engagement_percentage", optional)                             \
    F(double, maxSequenceNumber, "max_sequence_number", required)                                  \
    F(PersonalizedChannelDefaultRole, defaultRole, "default_role", always)                         \
    F(transfer::List<DerviedConversationSource>, sources, "sources", always)
ONDREL_TRANSFER_OBJECT(PersonalizedChannel)

} // namespace ondrel::second_api_client
