#include "data/sync/events/global_events.h"

namespace ondrel {

ChannelRemovedEvent::ChannelRemovedEvent(QString conversationId, bool notifyUser,
                                         const Clock& clock)
    : BaseEvent<QString>(std::move(conversationId), QString::fromLatin1(kName), clock),
      m_notifyUser(notifyUser)
{}

ChannelRemovedEvent::ChannelRemovedEvent()
    : BaseEvent<QString>(std::nullopt, QString::fromLatin1(kName), std::nullopt, Clock::system())
{}

const std::shared_ptr<const ChannelRemovedEvent>& ChannelRemovedEvent::i()
{
    static const std::shared_ptr<const ChannelRemovedEvent> instance(new ChannelRemovedEvent());
    return instance;
}

bool ChannelRemovedEvent::isRedundantAfter(const IEvent& previous) const
{
    if (!BaseEvent<QString>::isRedundantAfter(previous)) {
        return false;
    }
    if (!m_notifyUser) {
        return true;
    }
    const auto* removal = dynamic_cast<const ChannelRemovedEvent*>(&previous);
    return removal && removal->notifyUser();
}

MessageDiscardedEvent::MessageDiscardedEvent(QString messageId, int statusCode,
                                             bool conversationGone,
                                             std::optional<QString> issueEventId,
                                             const Clock& clock)
    : BaseEvent<QString>(std::move(messageId), QString::fromLatin1(kName), clock),
      m_statusCode(statusCode), m_conversationGone(conversationGone),
      m_issueEventId(std::move(issueEventId))
{}

MessageDiscardedEvent::MessageDiscardedEvent()
    : BaseEvent<QString>(std::nullopt, QString::fromLatin1(kName), std::nullopt, Clock::system())
{}

const std::shared_ptr<const MessageDiscardedEvent>& MessageDiscardedEvent::i()
{
    static const std::shared_ptr<const MessageDiscardedEvent> instance(new MessageDiscardedEvent());
    return instance;
}

NavigateToHomeEvent::NavigateToHomeEvent(const std::optional<QString>& routeName,
                                         const Clock& clock)
    : BaseEvent<bool>(routeName && routeName->contains(QLatin1String("/a/home")),
                      QString::fromLatin1(kName), clock)
{}

} // namespace ondrel
