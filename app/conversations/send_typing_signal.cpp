#include "app/conversations/send_typing_signal.h"

#include "api/facade/ondrel_api.h"
#include "domain/core/logger_factory.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/detached.h"

namespace ondrel {

namespace {

QCoro::Task<void> sendTypingSignal(OndrelApi& api, std::shared_ptr<OndrelLogger> log,
                                   QString conversationId, std::optional<QString> messageId)
{
    HttpResult answer = co_await api.sendConversationSignal(conversationId, messageId);
    if (!answer) {
        log->d(QStringLiteral("typing signal dropped: %1").arg(answer.error().describe()));
    }
}

} // namespace

SendTypingSignal::SendTypingSignal(OndrelApi& api, Clock& clock,
                                   std::shared_ptr<OndrelLogger> logger)
    : m_api(api), m_clock(clock),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("SendTypingSignal")))
{}

void SendTypingSignal::call(QString conversationId, std::optional<QString> messageId)
{
    const SysTime now = m_clock.now();
    const QString key = conversationId + QLatin1Char('|') + messageId.value_or(QString());
    const auto last = m_lastSent.constFind(key);
    if (last != m_lastSent.constEnd() && now - *last < kThrottle) {
        return;
    }
    m_lastSent.insert(key, now);
    runDetached(sendTypingSignal(m_api, m_log, std::move(conversationId), std::move(messageId)),
                QStringLiteral("sendTypingSignal"));
}

} // namespace ondrel
