#pragma once

#include "app/core/websocket/pending_stream_control_calls.h"
#include "app/core/websocket/socket_handshake_credential.h"
#include "app/core/websocket/stream_packet_sender.h"
#include "domain/messages/conversation_signal.h"
#include "domain/messages/message_event.h"
#include "domain/messages/packet_stream_socket.h"
#include "domain/messages/socket_events.h"
#include "domain/messages/socket_status.h"
#include "domain/messages/web_socket_provider.h"
#include "platform/async/async_mutex.h"
#include "platform/async/clock.h"
#include "platform/async/completer.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/socketio/socket_io_client.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

namespace ondrel {

class OndrelLogger;

// The one real-time connection of the application: signs the socket in, keeps it healthy and
// reconnects it, publishes its status, and turns the server's events into typed streams.
//
// Connection: `assertConnected` connects under a FIFO lock, bounded by 15 s; every attempt is
// bound to a connection generation that `close` moves on, so a stale attempt answers `failed`
// and never answers a handshake. A health check every 30 s, and a lost connection after 2 s,
// start a backoff run of at most five attempts waiting 1, 2, 4, 8 and 16 s; the server's
// "connected" resets the count. The client socket also reconnects by itself after a lost
// transport, asking `HandshakeAuth` for each handshake.
//
// Events: 29 inbound events are registered on every new socket; each business event marks the
// socket connected and feeds the health check, and is published, when its payload passes its
// guard, on one of nine broadcast streams (a listener gets what is published after it listened).
//
// Emits: packets go through the `StreamPacketSender` (adaptive acknowledgement time-out, one
// early retransmission; a disconnect answers every packet in flight `retry`); the stream
// controls (finish, cancel, pause, resume) are acknowledged with up to three tries bounded by
// 3, 6 and 12 s, and an "exception" event about one of them ends that try; room joins and leaves
// are acknowledged once, and answer `retry` when the socket goes before the acknowledgement.
class WebSocketProviderImpl final : public WebSocketProvider, public PacketStreamSocket
{
public:
    static constexpr std::chrono::seconds kConnectTimeout{15};
    static constexpr std::chrono::milliseconds kConnectDelay{500};
    static constexpr std::chrono::seconds kHealthInterval{30};
    static constexpr std::chrono::seconds kIdleAfter{120};
    static constexpr std::chrono::seconds kReconnectAfterDisconnect{2};
    static constexpr int kMaxReconnectionAttempts = 5;
    static constexpr std::chrono::seconds kEmitTimeout{3};
    static constexpr int kEmitTries = 3;

    // An outgoing event: a map payload, or a bare text; `timeout` bounds one try.
    struct SocketMessage
    {
        QString event = {};
        nlohmann::ordered_json payload = {};
        std::chrono::milliseconds timeout = kEmitTimeout;
    };
    struct SocketMessageWithAck
    {
        SocketMessage message = {};
        // The acknowledgement that means success.
        QString expectedAck = {};
    };

    struct Deps
    {
        std::shared_ptr<SocketHandshakeCredential> credentials;
        // The socket base URL of the current environment, read at each connect (wiring:
        // `NetworkWiring::getWebsocketBaseUrl`, which refuses an insecure stored environment).
        std::function<QString()> websocketBaseUrl;
        // Options of each client socket; tests add the stand-in's scope header.
        SocketIoClient::Options socketOptions = {};
        // True while the network circuit breaker is open; null: never.
        std::function<bool()> isCircuitOpen;
        // Null: "WebSocketProvider" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    // Starts the health monitor at once.
    WebSocketProviderImpl(Deps deps, Clock& clock);
    ~WebSocketProviderImpl() override;
    WebSocketProviderImpl(const WebSocketProviderImpl&) = delete;
    WebSocketProviderImpl& operator=(const WebSocketProviderImpl&) = delete;

    QCoro::Task<SocketConnectionResult> assertConnected() override;

    // Streams one packet ("message:streamV2"); `retry` at once without a connected socket.
    QCoro::Task<EmitMessageResult> sendOpusPacket(QString streamKey, QString serverGuid,
                                                  qint64 sequence, QByteArray data) override;
    // "message:finishV2", "message:cancelV2", "message:pause", "message:resume" with
    // {"streamKey"}, acknowledged with the server message id.
    QCoro::Task<EmitMessageResult> endStream(QString streamKey, QString serverGuid) override;
    QCoro::Task<EmitMessageResult> cancelStream(QString streamKey, QString serverGuid) override;
    QCoro::Task<EmitMessageResult> pauseStream(QString streamKey, QString serverGuid);
    QCoro::Task<EmitMessageResult> resumeStream(QString streamKey, QString serverGuid);
    // "subscribe:channel" (acknowledged with the id) and "unsubscribe:channel" (with "left"),
    // the conversation id as bare text; acknowledged once, without a bound of their own.
    QCoro::Task<EmitMessageResult> subscribeToChannel(QString conversationId);
    QCoro::Task<EmitMessageResult> unsubscribeFromChannel(QString conversationId);
    // What the server's acknowledgement `ack` of `event` means against `expected`; refusals are
    // logged as errors naming the event.
    EmitMessageResult ackResult(const QString& event, const QString& expected,
                                const nlohmann::ordered_json& ack) const;
    // Made on first use.
    StreamPacketSender& streamPacketSender();
    const PendingStreamControlCalls& pendingStreamControlCalls() const
    {
        return m_pendingControlCalls;
    }
    // Closes the socket for good until the next `assertConnected`: no health checks, no
    // reconnection.
    void close();
    // The published status's flag (not the client socket's own).
    bool isConnected() const { return m_status.value().isConnected; }
    SocketStatus status() const { return m_status.value(); }
    // The current status first, then each change.
    Stream<SocketStatus> socketStatus() const { return m_status.stream(); }

    // "message:listen" / "message:stop-listening" without acknowledgement, only while the status
    // says connected (listening also not while the circuit breaker is open).
    void listenToMessage(QString messageId, std::chrono::milliseconds position) override;
    void stopListeningToMessage(QString messageId, std::chrono::milliseconds position) override;

    Stream<MessageEvent> messageEvents() override { return m_messageEvents.stream(); }
    Stream<FolderEvent> folderEvents() const { return m_folderEvents.stream(); }
    Stream<InboxNotificationEvent> inboxNotificationEvents() const
    {
        return m_inboxNotificationEvents.stream();
    }
    Stream<UserLifecycleEvent> userLifecycleEvents() const
    {
        return m_userLifecycleEvents.stream();
    }
    Stream<ActionItemEvent> actionItemEvents() const { return m_actionItemEvents.stream(); }
    Stream<DataEvent> dataEvents() const { return m_dataEvents.stream(); }
    Stream<ConversationSignal> conversationSignals() const
    {
        return m_conversationSignals.stream();
    }
    Stream<AskUpdatedEvent> askUpdatedEvents() const { return m_askUpdatedEvents.stream(); }
    // One signal each time the server reports that it is ready ("connected").
    Stream<std::monostate> serverReadySignals() const { return m_serverReadySignals.stream(); }

    // The inbound events in the order they are registered on each socket.
    static const QStringList& inboundEvents();

    // Attempts of the current backoff run; a backoff run is in progress.
    qint64 reconnectionAttempts() const { return m_reconnectionAttempts; }
    bool isReconnecting() const { return m_reconnecting; }

private:
    QCoro::Task<std::optional<HandshakeCredential>> handshakeCredential();
    QCoro::Task<SocketConnectionResult> connect(qint64 generation);
    void disposeSocket();
    void startConnectionHealthMonitor();
    void checkConnectionHealth();
    QCoro::Task<void> attemptReconnectionWithBackoff();
    void startReconnectionRun();
    void informConnected(bool connected, DisconnectReason reason = DisconnectReason::unknown);
    void handleServerReady();
    void onDisconnect(const QString& reasonText);
    void onError(const QString& error);
    void registerInboundEvents(SocketIoClient& socket);
    void markBusinessEvent();
    void handleMessageEvent(MessageEventType type, const json::Json& payload);
    void handleFolderEvent(FolderEventType type, const json::Json& payload);
    void handleInboxNotificationEvent(const json::Json& payload);
    void handleUserLifecycleEvent(const json::Json& payload);
    void handleActionItemEvent(ActionItemEventType type, const json::Json& payload);
    void handleDataEvent(const json::Json& payload);
    void handleConversationSignalEvent(const json::Json& payload);
    void handleAskUpdatedEvent(const json::Json& payload);
    void handleExceptionEvent(const json::Json& payload);
    void sendWithoutAck(const QString& event, const QString& messageId,
                        std::chrono::milliseconds position);
    struct EmitTry
    {
        PendingStreamControlCalls::Call call = {};
        std::optional<QString> streamKey = {};
    };
    QCoro::Task<EmitTry> emitWithAck(SocketMessageWithAck message);
    QCoro::Task<EmitMessageResult> sendMessageWithAck(SocketMessageWithAck message);
    QCoro::Task<EmitMessageResult> sendMessageWithAckAndRetry(SocketMessageWithAck message);
    QCoro::Task<EmitMessageResult> streamControl(QString event, QString streamKey,
                                                 QString serverGuid);
    static QCoro::Task<void> sendWithoutAckTask(WebSocketProviderImpl* self, LifeToken alive,
                                                QString event, nlohmann::ordered_json payload);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    Timer m_healthTimer;
    Timer m_reconnectAfterDisconnect;
    std::optional<SysTime> m_lastEventTime;
    qint64 m_reconnectionAttempts = 0;
    bool m_reconnecting = false;
    bool m_closedByApplication = false;
    qint64 m_connectionGeneration = 0;
    QPointer<SocketIoClient> m_socket;
    // The attempt of the current socket, ended by its connect (or by its disposal).
    std::optional<Completer<SocketConnectionResult>> m_pendingConnect;
    AsyncMutex m_connectLock;
    Subject<MessageEvent> m_messageEvents;
    Subject<FolderEvent> m_folderEvents;
    Subject<InboxNotificationEvent> m_inboxNotificationEvents;
    Subject<UserLifecycleEvent> m_userLifecycleEvents;
    Subject<ActionItemEvent> m_actionItemEvents;
    Subject<DataEvent> m_dataEvents;
    Subject<ConversationSignal> m_conversationSignals;
    Subject<AskUpdatedEvent> m_askUpdatedEvents;
    Subject<std::monostate> m_serverReadySignals;
    BehaviorSubject<SocketStatus> m_status{SocketStatus{}};
    PendingStreamControlCalls m_pendingControlCalls;
    std::unique_ptr<StreamPacketSender> m_streamPacketSender;
    Lifetime m_lifetime;
};

} // namespace ondrel
