#include "app/conversations/conversation_list_watches.h"

#include "domain/contacts/get_my_profile.h"
#include "platform/async/just_stream.h"

#include <algorithm>

namespace ondrel {

namespace {

Stream<Result<QList<Channel>>> eachSorted(Stream<Result<QList<Channel>>> lists,
                                          QList<Channel> (*sort)(QList<Channel>))
{
    return lists.map([sort](const Result<QList<Channel>>& channels) -> Result<QList<Channel>> {
        if (!channels) {
            return channels;
        }
        return sort(*channels);
    });
}

} // namespace

WatchAllConversations::WatchAllConversations(ConversationRepositoryPtr conversations,
                                             std::shared_ptr<const GetMyProfile> getMyProfile)
    : ConversationRepositoryUseCase(std::move(conversations)),
      m_getMyProfile(std::move(getMyProfile))
{}

Stream<Result<QList<Channel>>> WatchAllConversations::call()
{
    const std::optional<MyProfile> profile = m_getMyProfile->call();
    if (!profile) {
        return justStream<Result<QList<Channel>>>(QList<Channel>());
    }
    return eachSorted(m_conversations->watchAllMemberConversations(profile->id), &sorted);
}

QList<Channel> WatchAllConversations::sorted(QList<Channel> channels)
{
    // A merge sort never reads outside the list, even for comparisons that contradict each
    // other, which the rule allows.
    std::stable_sort(channels.begin(), channels.end(), [](const Channel& a, const Channel& b) {
        if (a.sortOrder && b.sortOrder) {
            return *a.sortOrder > *b.sortOrder;
        }
        return a.lastUpdatedTs > b.lastUpdatedTs;
    });
    return channels;
}

Stream<Result<QList<Channel>>> WatchWorkspaceConversations::call(QString workspaceId)
{
    return eachSorted(m_conversations->watchWorkspaceConversations(std::move(workspaceId)),
                      &sorted);
}

QList<Channel> WatchWorkspaceConversations::sorted(QList<Channel> channels)
{
    std::stable_sort(channels.begin(), channels.end(), [](const Channel& a, const Channel& b) {
        if (a.sortOrder.has_value() != b.sortOrder.has_value()) {
            return a.sortOrder.has_value();
        }
        if (a.sortOrder && (*a.sortOrder <=> *b.sortOrder) != 0) {
            return *a.sortOrder > *b.sortOrder;
        }
        return a.lastUpdatedTs > b.lastUpdatedTs;
    });
    return channels;
}

Stream<bool> WatchConversationMembership::call(QString conversationId, QString userId)
{
    return m_conversations->watchOne(std::move(conversationId))
        .map([userId](const Result<std::optional<Channel>>& channel) {
            return channel && channel->has_value() && (*channel)->isMember(userId);
        })
        .distinct();
}

} // namespace ondrel
