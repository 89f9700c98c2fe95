#pragma once

#include "platform/async/clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <random>
#include <utility>
#include <vector>

class QWebSocket;

namespace ondrel {

struct SocketIoPacket;

// A Socket.IO v5 client over Engine.IO v4 on a WebSocket, joined to the default namespace.
//
// Arguments of events and acknowledgements travel as one JSON array (`args`): an array is the
// list of arguments, null means none, any other value is the single argument.
//
// Event handlers and acknowledgements run on the event loop as their packets arrive, in arrival
// order. A handler may remove itself or others, disconnect, or `deleteLater()` the client.
// Acknowledgements that will never come (the connection ended, the client was not connected) are
// reported as empty, always later on the event loop, never inside the call that ended them.
//
// The CONNECT's auth comes from an auth provider asked before each handshake, the first and every
// reconnection. A connection lost by its transport (closed, failed, or silent past the ping
// deadline) is opened again after a jittered, growing delay; one ended by the client itself or by
// the server's DISCONNECT is not.
//
// Left out, as nothing here uses them: binary attachments (refused), namespaces other than the
// default one, and the HTTP long-polling transport.
class SocketIoClient : public QObject
{
    Q_OBJECT

public:
    enum class State { disconnected, connecting, connected };
    Q_ENUM(State)

    // Why a connection (or an attempt) ended.
    enum class DisconnectReason {
        clientDisconnect, // disconnectFromServer() or a new connectToServer()
        serverDisconnect, // the server sent DISCONNECT
        transportClose,   // the WebSocket or the Engine.IO session closed
        transportError,   // the WebSocket failed
        pingTimeout,      // no packet from the server for pingInterval + pingTimeout
        connectError,     // the server refused the CONNECT, or connecting took too long
        protocolError,    // the server sent something that is no valid packet
    };
    Q_ENUM(DisconnectReason)

    // The text a Socket.IO peer gives each reason ("io client disconnect", "transport close",
    // ...); a refused CONNECT has the server's own message instead.
    static QString reasonText(DisconnectReason reason);

    struct Options
    {
        // The server's Socket.IO path.
        QString path = QStringLiteral("/socket.io/");
        // Extra headers of the WebSocket handshake.
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Time from opening the transport to the server's CONNECT answer, for the first
        // connection and each reconnection.
        std::chrono::milliseconds connectTimeout{20000};
        // Reconnection after the transport was lost: the n-th attempt waits
        // min(reconnectionDelay * 2^(n-1), reconnectionDelayMax), moved by up to
        // +-randomizationFactor of itself (and again capped), so clients dropped together do not
        // come back together. Attempts 0: no limit.
        bool reconnection = true;
        std::chrono::milliseconds reconnectionDelay{1000};
        std::chrono::milliseconds reconnectionDelayMax{5000};
        double randomizationFactor = 0.5;
        int reconnectionAttempts = 0;
        // A number in [0, 1) for the jitter; empty: a generator seeded at random.
        std::function<double()> random;
    };

    // Answers one handshake's auth: an object, or null for none. Only the first answer counts,
    // and only while that handshake still waits; an answer that never comes leaves the
    // handshake to the connect time-out.
    class AuthAnswer
    {
    public:
        // `deliver` gets the first answer; the client binds it to its handshake.
        explicit AuthAnswer(std::function<void(const nlohmann::ordered_json&)> deliver);
        void operator()(const nlohmann::ordered_json& auth) const;

    private:
        std::shared_ptr<std::function<void(const nlohmann::ordered_json&)>> m_deliver;
        std::shared_ptr<bool> m_answered;
    };
    // Asked before each handshake; may answer at once or later.
    using AuthProvider = std::function<void(AuthAnswer answer)>;

    // Answers a server event that asked for an acknowledgement; only the first call is sent, and
    // nothing is sent once the connection it came on has ended.
    class Ack
    {
    public:
        Ack() = default;
        bool requested() const { return m_client && m_id.has_value(); }
        void operator()(const nlohmann::ordered_json& args) const;

    private:
        friend class SocketIoClient;
        QPointer<SocketIoClient> m_client;
        std::optional<std::uint64_t> m_id;
        std::uint64_t m_connection = 0;
        std::shared_ptr<bool> m_sent;
    };

    using HandlerId = std::uint64_t;
    using EventHandler = std::function<void(const nlohmann::ordered_json& args)>;
    using EventWithAckHandler = std::function<void(const nlohmann::ordered_json& args, Ack ack)>;
    // Gets the acknowledgement's arguments, or nothing when it will never come.
    using AckCallback = std::function<void(std::optional<nlohmann::ordered_json> args)>;

    // `clock` times the connect and ping time-outs and must outlive the client.
    explicit SocketIoClient(Clock& clock, QObject* parent = nullptr);
    SocketIoClient(Clock& clock, Options options, QObject* parent = nullptr);
    ~SocketIoClient() override;

    // Opens `<scheme>://<host>:<port><Options::path>?EIO=4&transport=websocket` (http becomes ws,
    // https wss; query items of `serverUrl` are kept, its path is not used) and joins the default
    // namespace, sending `auth` (an object, or null for none) with the CONNECT, or what `auth`
    // answers before each handshake. A connection that is open, opening or waiting to reconnect
    // is closed first.
    void connectToServer(const QUrl& serverUrl);
    void connectToServer(const QUrl& serverUrl, const nlohmann::ordered_json& auth);
    void connectToServer(const QUrl& serverUrl, AuthProvider auth);
    // Ends the connection, an attempt, or a wait to reconnect; nothing reconnects afterwards.
    void disconnectFromServer();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::connected; }
    // Between a lost connection and the end of the reconnection attempts.
    bool isReconnecting() const { return m_reconnectAttempt > 0; }
    // The Socket.IO session id given by the server's CONNECT answer; empty when not connected.
    QString socketId() const { return m_socketId; }

    // Sends an event; false (nothing sent) when not connected.
    bool emitEvent(const QString& event, const nlohmann::ordered_json& args);
    // Sends an event that asks for an acknowledgement; `callback` gets its arguments.
    void emitWithAck(const QString& event, const nlohmann::ordered_json& args,
                     AckCallback callback);
    QCoro::Task<std::optional<nlohmann::ordered_json>> emitWithAck(QString event,
                                                                   nlohmann::ordered_json args);
    // As above, but an acknowledgement not received within `timeout` is given up: the callback
    // gets nothing then, and a late acknowledgement is ignored.
    void emitWithAck(const QString& event, const nlohmann::ordered_json& args,
                     std::chrono::milliseconds timeout, AckCallback callback);
    QCoro::Task<std::optional<nlohmann::ordered_json>>
    emitWithAck(QString event, nlohmann::ordered_json args, std::chrono::milliseconds timeout);
    // Emits still waiting for their acknowledgement.
    std::size_t pendingAcks() const { return m_pendingAcks.size(); }

    // Handlers of server events, called in the order they were added.
    HandlerId on(const QString& event, EventHandler handler);
    HandlerId onWithAck(const QString& event, EventWithAckHandler handler);
    void off(HandlerId id);
    void off(const QString& event);

signals:
    // The server accepted the CONNECT, at first or on a reconnection.
    void connected();
    // The connection ended, or the attempt of a connectToServer() that got as far as trying;
    // `text` is reasonText(reason), or the server's message for a refused CONNECT. A failed
    // reconnection attempt is an error(), not this.
    void disconnected(ondrel::SocketIoClient::DisconnectReason reason, const QString& text);
    // "timeout" when the server did not answer in time; a text containing
    // "Network is unreachable" when there is no route to it.
    void error(const QString& message);
    // Reconnection attempt `attempt` (from 1) is about to open the transport.
    void reconnecting(int attempt);
    // The reconnection attempts are used up.
    void reconnectFailed();

private:
    enum class Phase { idle, opening, handshaking, joining, joined };

    struct Handler
    {
        HandlerId id = 0;
        QString event;
        EventWithAckHandler handler;
    };

    struct PendingAck
    {
        AckCallback callback;
        Timer timeout;
    };

    void openTransport();
    void askAuth();
    void sendConnect(std::uint64_t connection, const nlohmann::ordered_json& auth);
    void scheduleReconnect();
    std::chrono::milliseconds reconnectDelay(int attempt);
    void onTextMessage(const QString& message);
    void onEnginePacket(int type, std::string payload);
    void onOpenPacket(const std::string& payload);
    void onSocketPacket(const std::string& payload);
    void onSocketConnect(const SocketIoPacket& packet);
    void onEvent(const SocketIoPacket& packet);
    void onAck(const SocketIoPacket& packet);
    // Hands `args` (nothing: given up) to the emit waiting under `id`, if one still does.
    void settleAck(std::uint64_t id, std::optional<nlohmann::ordered_json> args);
    void sendPacket(const SocketIoPacket& packet);
    void sendAck(std::uint64_t connection, std::uint64_t id, const nlohmann::ordered_json& args);
    void armPingWatchdog(std::chrono::microseconds after);
    void checkPing();
    // Ends the connection or attempt: tears down the transport, tells listeners, and starts or
    // continues reconnecting after a loss of the transport (or when `retryable`).
    void finish(DisconnectReason reason, const QString& message = {}, bool retryable = false);
    static void failLater(std::map<std::uint64_t, PendingAck> pending);

    Options m_options;
    Clock& m_clock;
    QWebSocket* m_socket = nullptr;
    Timer m_pingWatchdog;
    Timer m_connectTimer;
    std::chrono::microseconds m_lastPacket{0};
    State m_state = State::disconnected;
    Phase m_phase = Phase::idle;
    QUrl m_serverUrl;
    AuthProvider m_authProvider; // what it answers is never logged
    int m_reconnectAttempt = 0;  // the attempt under way or waited for; 0: not reconnecting
    Timer m_reconnectTimer;
    std::mt19937 m_random;
    QString m_socketId;
    std::chrono::milliseconds m_pingDeadline{45000};
    std::uint64_t m_connection = 0; // counts connections, so acks cannot cross into a later one
    std::uint64_t m_nextAckId = 0;
    std::map<std::uint64_t, PendingAck> m_pendingAcks;
    HandlerId m_nextHandlerId = 1;
    std::vector<Handler> m_handlers;
};

} // namespace ondrel
