#pragma once

#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/lifetime.h"
#include "platform/async/subscription.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class OndrelLogger;
class WebSocketProviderImpl;

// Keeps the socket joined to the room of the conversation open on screen, counting nested opens
// of it, and joins it again each time the server reports ready. Joining another conversation
// leaves the room of the one that was current, so its events stop arriving. Joins and leaves run
// one at a time; each waits for its acknowledgement at most 10 s, after which the local state
// stands as if it had succeeded (the next server-ready signal joins again).
class ConversationWebSocket
{
public:
    static constexpr std::chrono::seconds kAckBound{10};

    // The provider and the clock must outlive this consumer. Null logger: "ConversationWebsocket".
    ConversationWebSocket(WebSocketProviderImpl& provider, Clock& clock,
                          std::shared_ptr<OndrelLogger> logger = nullptr);
    ~ConversationWebSocket();

    // Starts following the server-ready signals; a second call replaces the first subscription.
    void init();
    void dispose();

    QCoro::Task<void> subscribe(QString conversationId);
    QCoro::Task<void> unsubscribe(QString conversationId);

    std::optional<QString> currentConversationId() const { return m_current; }
    int openCount() const { return m_openCount; }

private:
    QCoro::Task<void> resubscribe(QString conversationId);
    QCoro::Task<void> guardAck(bool join, QString conversationId);

    WebSocketProviderImpl& m_provider;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    AsyncMutex m_lock;
    std::optional<QString> m_current;
    int m_openCount = 0;
    Subscription m_serverReady;
    Lifetime m_lifetime;
};

} // namespace ondrel
