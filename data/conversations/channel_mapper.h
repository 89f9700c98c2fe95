#pragma once

#include "domain/conversations/meeting.h"
#include "domain/conversations/not_notified_users_conversation.h"
#include "domain/conversations/user_engagement.h"

#include <QList>

namespace ondrel {

namespace wire {
template <class T> class List;
}

namespace second_api_client {
class ConversationSummary;
class ConversationSummaryItem;
class ChannelUsersNotAllowedReceiveNotifications;
class UserEngagementSummary;
} // namespace second_api_client

// From the second REST client's conversation answers to the domain records: the AI summary of a
// meeting and the members a conversation may not notify. Pure conversions; an item type the table
// does not know is `unknown`.
class ChannelMapper
{
public:
    // Without "span_id" the span id is empty.
    static MeetingSummary
    fromSwaggerConversationSummary(const second_api_client::ConversationSummary& summary);
    static QList<MeetingSummaryItem> fromSwaggerConversationSummaryList(
        const wire::List<second_api_client::ConversationSummaryItem>& items);
    static MeetingSummaryItem
    fromSwaggerConversationSummaryItem(const second_api_client::ConversationSummaryItem& item);
    // The creator's id, the workspace and "users_v2" are not read.
    static NotNotifiedUsersConversation fromSwaggerChannelUsersNotAllowedReceiveNotifications(
        const second_api_client::ChannelUsersNotAllowedReceiveNotifications& answer);
};

// The service's engagement figures of a conversation's members. The person is left for the
// caller to fill in; the figures stay real numbers.
class UserEngagementSummaryMapper
{
public:
    static UserEngagementSummary
    fromSwaggerUserEngagementSummary(const second_api_client::UserEngagementSummary& summary);
    static QList<UserEngagementSummary> fromSwaggerUserEngagementSummaryList(
        const wire::List<second_api_client::UserEngagementSummary>& summaries);
};

} // namespace ondrel
