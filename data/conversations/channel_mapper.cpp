#include "data/conversations/channel_mapper.h"

#include "data/messages/mappers/message_mapper.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/conversation_summary.h"
#include "second_api_client/models/user_engagement_summary.h"

namespace ondrel {

namespace sac = second_api_client;

namespace {

MeetingSummaryItemType summaryItemTypeFromSwagger(sac::ConversationSummaryItemType type)
{
    switch (type) {
    case sac::ConversationSummaryItemType::takeaway:
        return MeetingSummaryItemType::takeaway;
    case sac::ConversationSummaryItemType::question:
        return MeetingSummaryItemType::question;
    case sac::ConversationSummaryItemType::answer:
        return MeetingSummaryItemType::answer;
    case sac::ConversationSummaryItemType::comment:
        return MeetingSummaryItemType::comment;
    case sac::ConversationSummaryItemType::note:
        return MeetingSummaryItemType::note;
    case sac::ConversationSummaryItemType::task:
        return MeetingSummaryItemType::task;
    case sac::ConversationSummaryItemType::actionItem:
        return MeetingSummaryItemType::actionItem;
    default:
        return MeetingSummaryItemType::unknown;
    }
}

} // namespace

MeetingSummary
ChannelMapper::fromSwaggerConversationSummary(const sac::ConversationSummary& summary)
{
    return MeetingSummary{
        .conversationId = summary.channelId(),
        .spanId = summary.spanId().value_or(QString()),
        .items = fromSwaggerConversationSummaryList(summary.items()),
    };
}

QList<MeetingSummaryItem> ChannelMapper::fromSwaggerConversationSummaryList(
    const wire::List<sac::ConversationSummaryItem>& items)
{
    QList<MeetingSummaryItem> out;
    out.reserve(items.size());
    for (const sac::ConversationSummaryItem& item : items) {
        out.append(fromSwaggerConversationSummaryItem(item));
    }
    return out;
}

MeetingSummaryItem
ChannelMapper::fromSwaggerConversationSummaryItem(const sac::ConversationSummaryItem& item)
{
    return MeetingSummaryItem{
        .userId = item.userId(),
        .text = item.text(),
        .type = summaryItemTypeFromSwagger(item.type()),
    };
}

NotNotifiedUsersConversation ChannelMapper::fromSwaggerChannelUsersNotAllowedReceiveNotifications(
    const sac::ChannelUsersNotAllowedReceiveNotifications& answer)
{
    return NotNotifiedUsersConversation{
        .conversationId = answer.channelId(),
        .conversationName = answer.channelName(),
        .creatorName = answer.creatorName(),
        .users = MessageMapper::fromSwaggerUsersNotAllowedReceiveNotifications(answer.users()),
    };
}

UserEngagementSummary UserEngagementSummaryMapper::fromSwaggerUserEngagementSummary(
    const sac::UserEngagementSummary& summary)
{
    return UserEngagementSummary{
        .userId = summary.userId(),
        .user = std::nullopt,
        .messagesByOtherUsersCount = summary.messagesByOtherUsersCount(),
        .messagesByOtherUsersDurationMs = summary.messagesByOtherUsersDurationMs(),
        .messagesByOtherUsersHeardMs = summary.messagesByOtherUsersHeardMs(),
        .voiceMessagesSentCount = summary.voiceMessagesSentCount(),
        .voiceMessagesSentDurationMs = summary.voiceMessagesSentDurationMs(),
        .textMessagesSentCount = summary.textMessagesSentCount(),
        .attachmentOnlyMessagesSentCount = summary.attachmentOnlyMessagesSentCount(),
        .messagesByOtherUsersCaughtUpCount = summary.messagesByOtherUsersCaughtUpCount(),
    };
}

QList<UserEngagementSummary> UserEngagementSummaryMapper::fromSwaggerUserEngagementSummaryList(
    const wire::List<sac::UserEngagementSummary>& summaries)
{
    QList<UserEngagementSummary> out;
    out.reserve(summaries.size());
    for (const sac::UserEngagementSummary& summary : summaries) {
        out.append(fromSwaggerUserEngagementSummary(summary));
    }
    return out;
}

} // namespace ondrel
