#pragma once

#include "app/core/websocket/socket_consumer_ports.h"
#include "domain/messages/message.h"
#include "domain/messages/message_event.h"
#include "platform/async/async_mutex.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/async/subscription.h"

#include <memory>
#include <optional>

namespace ondrel {

class InstrumentedMessageRepository;
class OndrelLogger;
class WebSocketProviderImpl;

// Applies the socket's message events to the stored messages, strictly one after another in
// arrival order, or asks for a sync when an event is not enough to update the stored message.
// A failure of one event (a payload of the wrong shape, a refused write) is logged and the next
// event is handled normally.
class MessageWebSocket
{
public:
    struct Deps
    {
        std::shared_ptr<InstrumentedMessageRepository> messages;
        // Null: nothing is asked for (logged).
        RequestTrigger trigger;
        // Null: a revoked forward is only logged.
        std::shared_ptr<MessageForwardRemover> forwards;
        // Null: an updated attachment's data is not fetched.
        std::shared_ptr<FetchAttachmentData> fetchAttachments;
        // Null: "MessageWebSocket" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    // The provider must outlive this consumer.
    MessageWebSocket(WebSocketProviderImpl& provider, Deps deps);
    ~MessageWebSocket();

    // Starts listening; a second call replaces the first subscription.
    void init();
    void dispose();

    // The stored message as read after each handled event that concerned a stored message
    // (none after a deletion). Starts without a value.
    Stream<std::optional<Message>> messageFromEvent() const { return m_messageFromEvent.stream(); }

private:
    static QCoro::Task<void> handle(MessageWebSocket* self, LifeToken alive, MessageEvent event);
    QCoro::Task<VoidResult> onWebsocketEvent(MessageEvent event);
    QCoro::Task<VoidResult> updateMessage(QString id, MessageEvent event);
    QCoro::Task<VoidResult> onDeleted(QString id);
    QCoro::Task<VoidResult> fetchUpdatedAttachments(QString id);
    void askForSync();

    WebSocketProviderImpl& m_provider;
    Deps m_deps;
    std::shared_ptr<OndrelLogger> m_log;
    AsyncMutex m_lock;
    BehaviorSubject<std::optional<Message>> m_messageFromEvent;
    Subscription m_subscription;
    Lifetime m_lifetime;
};

} // namespace ondrel
