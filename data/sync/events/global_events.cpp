#include "data/sync/events/global_events.h"

namespace ondrel {

ChannelRemovedEvent::ChannelRemovedEvent(const Clock& clock, QString conversationId,
                                         bool notifyUser)
    : BaseEvent<QString>(clock, std::move(conversationId), QString::fromLatin1(kName)),
      m_notifyUser(notifyUser)
{}

ChannelRemovedEvent::ChannelRemovedEvent()
    : BaseEvent<QString>(QString::fromLatin1(kName), std::nullopt)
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

MessageDiscardedEvent::MessageDiscardedEvent(const Clock& clock, QString messageId, int statusCode,
                                             bool conversationGone,
                                             std::optional<QString> issueEventId)
    : BaseEvent<QString>(clock, std::move(messageId), QString::fromLatin1(kName)),
      m_statusCode(statusCode), m_conversationGone(conversationGone),
      m_issueEventId(std::move(issueEventId))
{}

MessageDiscardedEvent::MessageDiscardedEvent()
    : BaseEvent<QString>(QString::fromLatin1(kName), std::nullopt)
{}

const std::shared_ptr<const MessageDiscardedEvent>& MessageDiscardedEvent::i()
{
    static const std::shared_ptr<const MessageDiscardedEvent> instance(new MessageDiscardedEvent());
    return instance;
}

NavigateToHomeEvent::NavigateToHomeEvent(const Clock& clock,
                                         const std::optional<QString>& routeName)
    : BaseEvent<bool>(clock, routeName && routeName->contains(QLatin1String("/a/home")),
                      QString::fromLatin1(kName))
{}

} // namespace ondrel
