#include "data/sync/listeners/set_message_listener.h"

#include "data/sync/listeners/listener_repository.h"
#include "domain/core/logger_factory.h"

namespace ondrel {

SetMessageListener::SetMessageListener(std::shared_ptr<ListenerRepository> repository, Clock& clock)
    : m_repository(std::move(repository)), m_clock(clock),
      m_log(LoggerFactory::getLogger(QStringLiteral("SetMessageListener")))
{}

SetMessageListener::~SetMessageListener() = default;

QCoro::Task<void> SetMessageListener::call(bool isListening, QString messageId,
                                           std::chrono::milliseconds playbackPosition)
{
    if (isListening == m_isListening && messageId == m_messageId) {
        co_return;
    }
    if (messageId != m_messageId && !m_messageId.isEmpty()) {
        m_log->d(QStringLiteral("REMOVE listener on change message at %1").arg(m_messageId));
        m_repository->removeListenerFromMessage(m_messageId, playbackPosition);
    }
    m_isListening = isListening;
    m_messageId = messageId;

    if (isListening) {
        m_log->d(QStringLiteral("SET listener on %1").arg(messageId));
        m_repository->setListenerToMessage(messageId, playbackPosition);
        m_reannounce.cancel();
        m_reannounce = m_clock.periodic(kReannounceInterval, [this, messageId, playbackPosition] {
            m_log->d(QStringLiteral("SET listener with timer at %1").arg(messageId));
            m_repository->setListenerToMessage(messageId, playbackPosition);
        });
    } else {
        if (!messageId.isEmpty()) {
            m_log->d(QStringLiteral("REMOVE listener at %1").arg(messageId));
            m_repository->removeListenerFromMessage(messageId, playbackPosition);
        }
        // Stopping with no message (after the old one was removed above) must end the
        // re-announcement too, or the service would be told every 10 s that the user still
        // listens to a message they left.
        m_reannounce.cancel();
    }
    co_return;
}

} // namespace ondrel
