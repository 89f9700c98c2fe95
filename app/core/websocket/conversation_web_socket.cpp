#include "app/core/websocket/conversation_web_socket.h"

#include "app/core/websocket/web_socket_provider_impl.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

namespace ondrel {

ConversationWebSocket::ConversationWebSocket(WebSocketProviderImpl& provider, Clock& clock,
                                             std::shared_ptr<OndrelLogger> logger)
    : m_provider(provider), m_clock(clock),
      m_log(logger ? std::move(logger)
                   : LoggerFactory::getLogger(QStringLiteral("ConversationWebsocket")))
{}

ConversationWebSocket::~ConversationWebSocket() = default;

void ConversationWebSocket::init()
{
    m_serverReady.cancel();
    m_serverReady = m_provider.serverReadySignals().listen([this](const std::monostate&) {
        if (m_current) {
            runDetached(resubscribe(*m_current), QStringLiteral("conversation room re-join"));
        }
    });
}

void ConversationWebSocket::dispose()
{
    m_serverReady.cancel();
    m_serverReady = Subscription();
}

QCoro::Task<void> ConversationWebSocket::resubscribe(QString conversationId)
{
    LifeToken alive = m_lifetime.token();
    auto lock = co_await m_lock.lock();
    if (!alive || m_current != conversationId) {
        co_return;
    }
    co_await guardAck(true, conversationId);
    if (alive) {
        m_log->d(
            QStringLiteral("Re-subscribed to conversation %1 after reconnect").arg(conversationId));
    }
}

QCoro::Task<void> ConversationWebSocket::subscribe(QString conversationId)
{
    LifeToken alive = m_lifetime.token();
    auto lock = co_await m_lock.lock();
    if (!alive) {
        co_return;
    }
    if (m_current == conversationId) {
        ++m_openCount;
        co_return;
    }
    // The room of the conversation that was current is left: staying in it would keep its
    // events coming for a conversation nobody has open.
    if (const std::optional<QString> previous = m_current) {
        co_await guardAck(false, *previous);
        if (!alive) {
            co_return;
        }
    }
    co_await guardAck(true, conversationId);
    if (!alive) {
        co_return;
    }
    m_log->d(QStringLiteral("Subscribed to conversation %1").arg(conversationId));
    m_current = conversationId;
    m_openCount = 1;
}

QCoro::Task<void> ConversationWebSocket::unsubscribe(QString conversationId)
{
    LifeToken alive = m_lifetime.token();
    auto lock = co_await m_lock.lock();
    if (!alive || m_current != conversationId) {
        co_return;
    }
    --m_openCount;
    if (m_openCount > 0) {
        co_return;
    }
    co_await guardAck(false, conversationId);
    if (!alive) {
        co_return;
    }
    m_log->d(QStringLiteral("Unsubscribed from conversation %1").arg(conversationId));
    m_current.reset();
    m_openCount = 0;
}

QCoro::Task<void> ConversationWebSocket::guardAck(bool join, QString conversationId)
{
    const QString label = join ? QStringLiteral("subscribe:channel for %1").arg(conversationId)
                               : QStringLiteral("unsubscribe:channel for %1").arg(conversationId);
    LifeToken alive = m_lifetime.token();
    auto sending = join ? m_provider.subscribeToChannel(conversationId)
                        : m_provider.unsubscribeFromChannel(conversationId);
    auto bounded = withTimeout(m_clock, std::move(sending), kAckBound);
    const std::optional<EmitMessageResult> answered = co_await std::move(bounded);
    if (!answered && alive) {
        m_log->w(label + QStringLiteral(
                             " timed out; room membership stays stale until the next reconnect"));
    }
}

} // namespace ondrel
