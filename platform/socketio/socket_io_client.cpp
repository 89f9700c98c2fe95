#include "platform/socketio/socket_io_client.h"

#include "platform/json/json_tree.h"
#include "platform/socketio/engine_io_packet.h"
#include "platform/socketio/socket_io_packet.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <coroutine>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

// Engine.IO's default pingInterval + pingTimeout, until the server's open packet says otherwise.
constexpr std::chrono::milliseconds defaultPingDeadline{45000};

// Where an acknowledgement meets the coroutine that awaits it.
struct AckWait
{
    std::optional<std::optional<Json>> result;
    std::coroutine_handle<> waiter;

    void complete(std::optional<Json> value)
    {
        if (result) {
            return;
        }
        result = std::move(value);
        if (auto waiting = std::exchange(waiter, nullptr)) {
            waiting.resume();
        }
    }
};

struct AckAwaiter
{
    std::shared_ptr<AckWait> wait;

    explicit AckAwaiter(std::shared_ptr<AckWait> w) : wait(std::move(w)) {}
    AckAwaiter(AckAwaiter&& other) noexcept : wait(std::move(other.wait)) {}
    AckAwaiter& operator=(AckAwaiter&&) = delete;
    // A task destroyed while it waits must not be resumed by a late acknowledgement.
    ~AckAwaiter()
    {
        if (wait) {
            wait->waiter = nullptr;
        }
    }

    bool await_ready() const noexcept { return wait->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
    std::optional<Json> await_resume() { return std::move(*wait->result); }
};

SocketIoClient::AckCallback completing(std::shared_ptr<AckWait> wait)
{
    return [wait = std::move(wait)](std::optional<Json> args) { wait->complete(std::move(args)); };
}

SocketIoPacket packetOf(SocketIoPacket::Type type, std::optional<std::uint64_t> id = std::nullopt,
                        std::optional<Json> data = std::nullopt)
{
    SocketIoPacket packet;
    packet.type = type;
    packet.id = id;
    packet.data = std::move(data);
    return packet;
}

Json argumentList(const Json& args)
{
    if (args.is_null()) {
        return Json::array();
    }
    if (args.is_array()) {
        return args;
    }
    return Json::array({args});
}

Json eventData(const QString& event, const Json& args)
{
    Json data = Json::array({event.toStdString()});
    for (const auto& arg : argumentList(args)) {
        data.push_back(arg);
    }
    return data;
}

QUrl socketUrl(const QUrl& serverUrl, const QString& path)
{
    QUrl url;
    const QString scheme = serverUrl.scheme().toLower();
    url.setScheme(scheme == QLatin1String("https") || scheme == QLatin1String("wss")
                      ? QStringLiteral("wss")
                      : QStringLiteral("ws"));
    url.setHost(serverUrl.host());
    url.setPort(serverUrl.port());
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    QUrlQuery query(serverUrl);
    query.removeAllQueryItems(QStringLiteral("EIO"));
    query.removeAllQueryItems(QStringLiteral("transport"));
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    url.setQuery(query);
    return url;
}

// The WebSocket's failure; no route to the server is named as the operating system names it, so
// a caller can tell it from other failures.
QString transportErrorText(const QWebSocket& socket)
{
    const QString why = socket.errorString();
    if (socket.error() == QAbstractSocket::NetworkError) {
        return why.isEmpty() ? QStringLiteral("Network is unreachable")
                             : QStringLiteral("Network is unreachable (%1)").arg(why);
    }
    return why.isEmpty() ? QStringLiteral("cannot reach the server") : why;
}

} // namespace

QString SocketIoClient::reasonText(DisconnectReason reason)
{
    switch (reason) {
    case DisconnectReason::clientDisconnect:
        return QStringLiteral("io client disconnect");
    case DisconnectReason::serverDisconnect:
        return QStringLiteral("io server disconnect");
    case DisconnectReason::transportClose:
        return QStringLiteral("transport close");
    case DisconnectReason::transportError:
        return QStringLiteral("transport error");
    case DisconnectReason::pingTimeout:
        return QStringLiteral("ping timeout");
    case DisconnectReason::connectError:
        return QStringLiteral("connect error");
    case DisconnectReason::protocolError:
        return QStringLiteral("parse error");
    }
    return QStringLiteral("unknown");
}

void SocketIoClient::Ack::operator()(const Json& args) const
{
    if (!requested() || !m_sent || std::exchange(*m_sent, true)) {
        return;
    }
    m_client->sendAck(m_connection, *m_id, args);
}

SocketIoClient::AuthAnswer::AuthAnswer(std::function<void(const Json&)> deliver)
    : m_deliver(std::make_shared<std::function<void(const Json&)>>(std::move(deliver))),
      m_answered(std::make_shared<bool>(false))
{}

void SocketIoClient::AuthAnswer::operator()(const Json& auth) const
{
    if (std::exchange(*m_answered, true) || !*m_deliver) {
        return;
    }
    (*m_deliver)(auth);
}

SocketIoClient::SocketIoClient(Clock& clock, QObject* parent)
    : SocketIoClient(clock, Options{}, parent)
{}

SocketIoClient::SocketIoClient(Clock& clock, Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_clock(clock),
      m_random(std::random_device{}())
{}

SocketIoClient::~SocketIoClient()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
        m_socket = nullptr;
    }
    failLater(std::exchange(m_pendingAcks, {}));
}

void SocketIoClient::connectToServer(const QUrl& serverUrl)
{
    connectToServer(serverUrl, Json());
}

void SocketIoClient::connectToServer(const QUrl& serverUrl, const Json& auth)
{
    if (!auth.is_null() && !auth.is_object()) {
        if (m_state != State::disconnected) {
            finish(DisconnectReason::clientDisconnect);
        }
        emit error(QStringLiteral("the auth of a connection must be a JSON object"));
        return;
    }
    connectToServer(serverUrl, [auth](AuthAnswer answer) { answer(auth); });
}

void SocketIoClient::connectToServer(const QUrl& serverUrl, AuthProvider auth)
{
    if (m_state != State::disconnected) {
        finish(DisconnectReason::clientDisconnect);
    }
    m_reconnectTimer.cancel();
    m_reconnectAttempt = 0;
    m_serverUrl = serverUrl;
    m_authProvider = std::move(auth);
    openTransport();
}

void SocketIoClient::openTransport()
{
    ++m_connection;
    m_nextAckId = 0;
    m_pingDeadline = defaultPingDeadline;
    m_state = State::connecting;
    m_phase = Phase::opening;

    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &SocketIoClient::onTextMessage);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray&) {
        // Attachments of binary packets; those packets are refused already.
        m_lastPacket = m_clock.elapsed();
    });
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        // Before the socket opened, this is a failed attempt (QWebSocket reports it ahead of the
        // error signal).
        if (m_phase == Phase::opening) {
            finish(DisconnectReason::transportError,
                   m_socket ? transportErrorText(*m_socket) : QString());
        } else {
            finish(DisconnectReason::transportClose);
        }
    });
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                finish(DisconnectReason::transportError,
                       m_socket ? transportErrorText(*m_socket) : QString());
            });
    connect(m_socket, &QWebSocket::connected, this, [this] {
        m_phase = Phase::handshaking;
        m_lastPacket = m_clock.elapsed();
        armPingWatchdog(m_pingDeadline);
    });

    QNetworkRequest request(socketUrl(m_serverUrl, m_options.path));
    for (const auto& [name, value] : m_options.headers) {
        request.setRawHeader(name, value);
    }
    if (m_options.connectTimeout.count() > 0) {
        m_connectTimer = m_clock.singleShot(m_options.connectTimeout, [this] {
            // The text a Socket.IO peer reports for a connection that was not answered in time.
            const QPointer<SocketIoClient> self(this);
            emit error(QStringLiteral("timeout"));
            if (self) {
                finish(DisconnectReason::connectError, QStringLiteral("timeout"), true);
            }
        });
    }
    m_socket->open(request);
}

void SocketIoClient::disconnectFromServer()
{
    m_reconnectTimer.cancel();
    m_reconnectAttempt = 0;
    if (m_state == State::disconnected) {
        return;
    }
    if (m_phase == Phase::joined) {
        sendPacket(packetOf(SocketIoPacket::Type::disconnect));
    }
    finish(DisconnectReason::clientDisconnect);
}

bool SocketIoClient::emitEvent(const QString& event, const Json& args)
{
    if (m_phase != Phase::joined) {
        return false;
    }
    sendPacket(packetOf(SocketIoPacket::Type::event, std::nullopt, eventData(event, args)));
    return true;
}

void SocketIoClient::emitWithAck(const QString& event, const Json& args, AckCallback callback)
{
    emitWithAck(event, args, std::chrono::milliseconds(0), std::move(callback));
}

void SocketIoClient::emitWithAck(const QString& event, const Json& args,
                                 std::chrono::milliseconds timeout, AckCallback callback)
{
    if (m_phase != Phase::joined) {
        std::map<std::uint64_t, PendingAck> unsent;
        unsent.emplace(0, PendingAck{std::move(callback), {}});
        failLater(std::move(unsent));
        return;
    }
    const std::uint64_t id = m_nextAckId++;
    PendingAck& pending = m_pendingAcks[id];
    pending.callback = std::move(callback);
    if (timeout.count() > 0) {
        pending.timeout = m_clock.singleShot(timeout, [this, id] { settleAck(id, std::nullopt); });
    }
    sendPacket(packetOf(SocketIoPacket::Type::event, id, eventData(event, args)));
}

QCoro::Task<std::optional<Json>> SocketIoClient::emitWithAck(QString event, Json args)
{
    co_return co_await emitWithAck(std::move(event), std::move(args), std::chrono::milliseconds(0));
}

QCoro::Task<std::optional<Json>> SocketIoClient::emitWithAck(QString event, Json args,
                                                             std::chrono::milliseconds timeout)
{
    auto wait = std::make_shared<AckWait>();
    emitWithAck(event, args, timeout, completing(wait));
    // Named, not a temporary: g++ 12 destroys co_await temporaries twice.
    AckAwaiter awaiter(wait);
    co_return co_await std::move(awaiter);
}

SocketIoClient::HandlerId SocketIoClient::on(const QString& event, EventHandler handler)
{
    return onWithAck(event,
                     [handler = std::move(handler)](const Json& args, Ack) { handler(args); });
}

SocketIoClient::HandlerId SocketIoClient::onWithAck(const QString& event,
                                                    EventWithAckHandler handler)
{
    const HandlerId id = m_nextHandlerId++;
    m_handlers.push_back(Handler{id, event, std::move(handler)});
    return id;
}

void SocketIoClient::off(HandlerId id)
{
    std::erase_if(m_handlers, [id](const Handler& h) { return h.id == id; });
}

void SocketIoClient::off(const QString& event)
{
    std::erase_if(m_handlers, [&event](const Handler& h) { return h.event == event; });
}

void SocketIoClient::onTextMessage(const QString& message)
{
    // Any packet shows the server is there, as its pings do.
    m_lastPacket = m_clock.elapsed();
    auto packet = EngineIoPacket::decode(message.toStdString());
    if (!packet) {
        emit error(QStringLiteral("received a frame that is no Engine.IO packet"));
        finish(DisconnectReason::protocolError);
        return;
    }
    onEnginePacket(static_cast<int>(packet->type), std::move(packet->payload));
}

void SocketIoClient::onEnginePacket(int type, std::string payload)
{
    switch (static_cast<EngineIoPacket::Type>(type)) {
    case EngineIoPacket::Type::open:
        onOpenPacket(payload);
        break;
    case EngineIoPacket::Type::close:
        finish(DisconnectReason::transportClose, QStringLiteral("the server closed the session"));
        break;
    case EngineIoPacket::Type::ping:
        // The server's heartbeat; it drops a client that does not answer within pingTimeout.
        m_socket->sendTextMessage(QString::fromStdString(
            EngineIoPacket{EngineIoPacket::Type::pong, std::move(payload)}.encode()));
        break;
    case EngineIoPacket::Type::message:
        onSocketPacket(payload);
        break;
    case EngineIoPacket::Type::pong:
    case EngineIoPacket::Type::upgrade:
    case EngineIoPacket::Type::noop:
        break;
    }
}

void SocketIoClient::onOpenPacket(const std::string& payload)
{
    if (m_phase != Phase::handshaking) {
        return;
    }
    const Json open =
        json::parseTree(payload, SocketIoPacket::maxJsonDepth).value_or(Json::value_t::discarded);
    if (!open.is_object() || !open.contains("sid")) {
        emit error(QStringLiteral("malformed Engine.IO open packet"));
        finish(DisconnectReason::protocolError);
        return;
    }
    const auto millis = [&open](const char* key, std::int64_t fallback) {
        const auto it = open.find(key);
        return it != open.end() && it->is_number_integer() && it->get<std::int64_t>() > 0
                   ? it->get<std::int64_t>()
                   : fallback;
    };
    m_pingDeadline =
        std::chrono::milliseconds(millis("pingInterval", 25000) + millis("pingTimeout", 20000));
    armPingWatchdog(m_pingDeadline);

    m_phase = Phase::joining;
    askAuth();
}

void SocketIoClient::askAuth()
{
    const AuthAnswer answer(
        [client = QPointer<SocketIoClient>(this), connection = m_connection](const Json& auth) {
            if (client) {
                client->sendConnect(connection, auth);
            }
        });
    if (!m_authProvider) {
        answer(Json());
        return;
    }
    // A copy: the provider may connect anew, which replaces it.
    const AuthProvider provider = m_authProvider;
    provider(answer);
}

void SocketIoClient::sendConnect(std::uint64_t connection, const Json& auth)
{
    if (connection != m_connection || m_phase != Phase::joining) {
        return;
    }
    if (!auth.is_null() && !auth.is_object()) {
        emit error(QStringLiteral("the auth of a connection must be a JSON object"));
        finish(DisconnectReason::connectError,
               QStringLiteral("the auth of a connection must be a JSON object"));
        return;
    }
    sendPacket(packetOf(SocketIoPacket::Type::connect, std::nullopt,
                        auth.is_null() ? std::nullopt : std::optional<Json>(auth)));
}

void SocketIoClient::onSocketPacket(const std::string& payload)
{
    auto decoded = SocketIoPacket::decode(payload);
    if (!decoded) {
        emit error(QStringLiteral("malformed Socket.IO packet: ") + decoded.error().message);
        finish(DisconnectReason::protocolError);
        return;
    }
    const SocketIoPacket& packet = *decoded;
    if (packet.nsp != "/") {
        return;
    }
    switch (packet.type) {
    case SocketIoPacket::Type::connect:
        onSocketConnect(packet);
        break;
    case SocketIoPacket::Type::connectError: {
        const Json& data = *packet.data;
        const Json message = data.is_object() ? data.value("message", Json()) : data;
        const QString text = message.is_string()
                                 ? QString::fromStdString(message.get<std::string>())
                                 : QStringLiteral("connection refused");
        emit error(text);
        finish(DisconnectReason::connectError, text);
        break;
    }
    case SocketIoPacket::Type::disconnect:
        finish(DisconnectReason::serverDisconnect);
        break;
    case SocketIoPacket::Type::event:
        onEvent(packet);
        break;
    case SocketIoPacket::Type::ack:
        onAck(packet);
        break;
    case SocketIoPacket::Type::binaryEvent:
    case SocketIoPacket::Type::binaryAck:
        emit error(QStringLiteral("binary Socket.IO packets are not supported"));
        break;
    }
}

void SocketIoClient::onSocketConnect(const SocketIoPacket& packet)
{
    if (m_phase != Phase::joining) {
        return;
    }
    const Json sid = packet.data ? packet.data->value("sid", Json()) : Json();
    m_socketId = sid.is_string() ? QString::fromStdString(sid.get<std::string>()) : QString();
    m_phase = Phase::joined;
    m_state = State::connected;
    m_connectTimer.cancel();
    m_reconnectTimer.cancel();
    m_reconnectAttempt = 0;
    emit connected();
}

void SocketIoClient::onEvent(const SocketIoPacket& packet)
{
    if (m_phase != Phase::joined) {
        return;
    }
    const QString event = QString::fromStdString((*packet.data)[0].get<std::string>());
    const Json args(packet.data->begin() + 1, packet.data->end());

    Ack ack;
    if (packet.id) {
        ack.m_client = this;
        ack.m_id = packet.id;
        ack.m_connection = m_connection;
        ack.m_sent = std::make_shared<bool>(false);
    }
    std::vector<HandlerId> targets;
    for (const auto& handler : m_handlers) {
        if (handler.event == event) {
            targets.push_back(handler.id);
        }
    }
    const QPointer<SocketIoClient> self(this);
    const std::uint64_t connection = m_connection;
    for (const HandlerId id : targets) {
        // A handler may remove others, disconnect or drop the client: look again before each.
        if (!self || m_connection != connection || m_phase != Phase::joined) {
            return;
        }
        const auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                                     [id](const Handler& h) { return h.id == id; });
        if (it == m_handlers.end()) {
            continue;
        }
        const EventWithAckHandler handler = it->handler;
        handler(args, ack);
    }
}

void SocketIoClient::onAck(const SocketIoPacket& packet)
{
    settleAck(*packet.id, *packet.data);
}

void SocketIoClient::settleAck(std::uint64_t id, std::optional<Json> args)
{
    const auto it = m_pendingAcks.find(id);
    if (it == m_pendingAcks.end()) {
        return;
    }
    AckCallback callback = std::move(it->second.callback);
    m_pendingAcks.erase(it);
    if (callback) {
        callback(std::move(args));
    }
}

void SocketIoClient::sendPacket(const SocketIoPacket& packet)
{
    if (!m_socket) {
        return;
    }
    m_socket->sendTextMessage(QString::fromStdString(
        EngineIoPacket{EngineIoPacket::Type::message, packet.encode()}.encode()));
}

void SocketIoClient::sendAck(std::uint64_t connection, std::uint64_t id, const Json& args)
{
    if (connection != m_connection || m_phase != Phase::joined) {
        return;
    }
    sendPacket(packetOf(SocketIoPacket::Type::ack, id, argumentList(args)));
}

// One timer re-armed when it fires, rather than a new timer for every packet received.
void SocketIoClient::armPingWatchdog(std::chrono::microseconds after)
{
    m_pingWatchdog = m_clock.singleShot(std::chrono::ceil<std::chrono::milliseconds>(after),
                                        [this] { checkPing(); });
}

void SocketIoClient::checkPing()
{
    if (m_state == State::disconnected) {
        return;
    }
    const auto quiet = m_clock.elapsed() - m_lastPacket;
    if (quiet >= m_pingDeadline) {
        finish(DisconnectReason::pingTimeout, QStringLiteral("ping timeout"));
        return;
    }
    armPingWatchdog(m_pingDeadline - quiet);
}

void SocketIoClient::finish(DisconnectReason reason, const QString& message, bool retryable)
{
    if (m_state == State::disconnected) {
        return;
    }
    const bool wasJoined = m_phase == Phase::joined;
    m_state = State::disconnected;
    m_phase = Phase::idle;
    m_socketId.clear();
    m_pingWatchdog.cancel();
    m_connectTimer.cancel();
    ++m_connection;
    if (QWebSocket* socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    failLater(std::exchange(m_pendingAcks, {}));

    // Only the transport's own losses come back by themselves: the client or the server ending
    // the session, a refused CONNECT or a broken packet stay ended.
    const bool transportLost = reason == DisconnectReason::transportClose ||
                               reason == DisconnectReason::transportError ||
                               reason == DisconnectReason::pingTimeout;
    const bool reconnectingAlready = m_reconnectAttempt > 0;
    const bool reconnect = m_options.reconnection && (transportLost || retryable) &&
                           (wasJoined || reconnectingAlready);

    const QPointer<SocketIoClient> self(this);
    if (reason == DisconnectReason::transportError && !message.isEmpty()) {
        emit error(message);
    }
    if (!self) {
        return;
    }
    if (reconnectingAlready && !wasJoined) {
        // A failed reconnection attempt: the loss was reported when the connection ended.
        if (reconnect) {
            scheduleReconnect();
            return;
        }
        m_reconnectAttempt = 0;
    }
    emit disconnected(reason, reason == DisconnectReason::connectError && !message.isEmpty()
                                  ? message
                                  : reasonText(reason));
    if (self && reconnect && m_state == State::disconnected && m_reconnectAttempt == 0) {
        scheduleReconnect();
    }
}

void SocketIoClient::scheduleReconnect()
{
    const int attempt = m_reconnectAttempt + 1;
    if (m_options.reconnectionAttempts > 0 && attempt > m_options.reconnectionAttempts) {
        m_reconnectAttempt = 0;
        emit reconnectFailed();
        return;
    }
    m_reconnectAttempt = attempt;
    m_reconnectTimer = m_clock.singleShot(reconnectDelay(attempt), [this, attempt] {
        const QPointer<SocketIoClient> self(this);
        emit reconnecting(attempt);
        // A listener may have connected anew, disconnected or dropped the client meanwhile.
        if (self && m_reconnectAttempt == attempt && m_state == State::disconnected) {
            openTransport();
        }
    });
}

std::chrono::milliseconds SocketIoClient::reconnectDelay(int attempt)
{
    const double cap = static_cast<double>(m_options.reconnectionDelayMax.count());
    const double base = std::min(cap, static_cast<double>(m_options.reconnectionDelay.count()) *
                                          std::pow(2.0, std::min(attempt - 1, 30)));
    double r = 0.0;
    if (m_options.random) {
        r = m_options.random();
    } else {
        r = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    }
    r = std::clamp(r, 0.0, 1.0);
    const double factor = std::clamp(m_options.randomizationFactor, 0.0, 1.0);
    const double delay = std::clamp(base * (1.0 + factor * (2.0 * r - 1.0)), 0.0, cap);
    return std::chrono::milliseconds(static_cast<std::int64_t>(delay));
}

void SocketIoClient::failLater(std::map<std::uint64_t, PendingAck> pending)
{
    if (pending.empty()) {
        return;
    }
    std::vector<AckCallback> callbacks;
    for (auto& [id, entry] : pending) {
        entry.timeout.cancel();
        callbacks.push_back(std::move(entry.callback));
    }
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [callbacks = std::move(callbacks)]() mutable {
                           for (auto& callback : callbacks) {
                               if (callback) {
                                   callback(std::nullopt);
                               }
                           }
                       });
}

} // namespace ondrel
