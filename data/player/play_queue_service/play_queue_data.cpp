#include "data/player/play_queue_service/play_queue_data.h"

namespace ondrel {

namespace {

struct TypeName
{
    QString operator()(const SingleMessagePlayQueueData&) const
    {
        return QStringLiteral("single-message");
    }
    QString operator()(const UnseenMessagesInConversationPlayQueueData&) const
    {
        return QStringLiteral("unseen-messages-in-conversation");
    }
    QString operator()(const NotifiedMessagesInConversationPlayQueueData&) const
    {
        return QStringLiteral("notified-messages-in-conversation");
    }
    QString operator()(const NotifiedWorkspacePlayQueueData&) const
    {
        return QStringLiteral("notified-workspace");
    }
    QString operator()(const AllNotifiedPlayQueueData&) const
    {
        return QStringLiteral("all-notified");
    }
    QString operator()(const CatchUpPlayQueueData&) const { return QStringLiteral("catch-up"); }
    QString operator()(const DiscussionPlayQueueData&) const
    {
        return QStringLiteral("discussion");
    }
    QString operator()(const PlaylistPlayQueueData&) const { return QStringLiteral("playlist"); }
    QString operator()(const LivePlayQueueData&) const { return QStringLiteral("live"); }
};

} // namespace

QString playQueueType(const PlayQueueData& data)
{
    return std::visit(TypeName{}, data);
}

std::optional<QString> currentMessageIdOf(const PlayQueueData& data)
{
    return std::visit([](const auto& kind) { return kind.currentMessageId; }, data);
}

} // namespace ondrel
