#include "app/core/websocket/web_socket_provider_impl.h"

#include "app/core/websocket/handshake_auth.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <QUrl>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using Json = nlohmann::ordered_json;

QString resultText(SocketConnectionResult result)
{
    return QStringLiteral("SocketConnectionResult.") +
           enumToText(kSocketConnectionResultNames, result);
}

QString reasonName(DisconnectReason reason)
{
    return QStringLiteral("DisconnectReason.") + enumToText(kDisconnectReasonNames, reason);
}

// The first argument of an event: its payload (null when the server sent none).
Json payloadOf(const Json& args)
{
    return args.is_array() && !args.empty() ? args[0] : Json();
}

// How a payload is named in a log line: its shape and keys, never its values (payloads carry
// message text, names and stream keys).
QString payloadShape(const Json& payload)
{
    if (payload.is_object()) {
        QStringList keys;
        for (const auto& [key, value] : payload.items()) {
            keys.append(QString::fromStdString(key));
        }
        return QLatin1Char('{') + keys.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (payload.is_array()) {
        return QStringLiteral("[%1 items]").arg(payload.size());
    }
    if (payload.is_null()) {
        return QStringLiteral("null");
    }
    return QString::fromLatin1(payload.type_name());
}

// An entry that is present and not null.
const Json* presentEntry(const Json& payload, const char* key)
{
    if (!payload.is_object()) {
        return nullptr;
    }
    const auto it = payload.find(key);
    return it == payload.end() || it->is_null() ? nullptr : &*it;
}

QString textOf(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromUtf8(json::dump(value));
}

struct MessageEventRow
{
    const char* event;
    MessageEventType type;
};

// Registered in this order on every socket, before the folder, inbox, lifecycle, action-item,
// data, signal, ask and exception events.
constexpr MessageEventRow kMessageEvents[] = {
    {"message:started", MessageEventType::started},
    {"message:finished", MessageEventType::finished},
    {"message:paused", MessageEventType::paused},
    {"message:resumed", MessageEventType::resumed},
    {"message:offline", MessageEventType::offline},
    {"message:created", MessageEventType::created},
    {"message:progress", MessageEventType::progress},
    {"message:canceled", MessageEventType::canceled},
    {"message:deleted", MessageEventType::deleted},
    {"message:listeners", MessageEventType::listeners},
    {"message:attachment-added", MessageEventType::attachmentAdded},
    {"message:attachment-updated", MessageEventType::attachmentUpdated},
    {"message:attachment-removed", MessageEventType::attachmentRemoved},
    {"message:updated:users_caught_up", MessageEventType::caughtUpStatusChanged},
    {"forward:updated:access_revoked", MessageEventType::forwardRevoked},
    {"message:updated", MessageEventType::updated},
};

constexpr std::pair<const char*, FolderEventType> kFolderEvents[] = {
    {"folder.created", FolderEventType::created},
    {"folder.deleted", FolderEventType::deleted},
    {"folder.updated", FolderEventType::updated},
};

constexpr std::pair<const char*, ActionItemEventType> kActionItemEvents[] = {
    {"action-item.created", ActionItemEventType::created},
    {"action-item.updated", ActionItemEventType::updated},
    {"action-item.deleted", ActionItemEventType::deleted},
    {"action-item.status.changed", ActionItemEventType::statusChanged},
};

} // namespace

WebSocketProviderImpl::WebSocketProviderImpl(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock), m_log(m_deps.logger)
{
    if (!m_log) {
        m_log = LoggerFactory::getLogger(QStringLiteral("WebSocketProvider"));
    }
    startConnectionHealthMonitor();
}

WebSocketProviderImpl::~WebSocketProviderImpl()
{
    m_lifetime.end();
    m_healthTimer.cancel();
    m_reconnectAfterDisconnect.cancel();
    if (m_socket) {
        // No handler of this provider may run any more.
        m_socket->disconnect();
        delete m_socket.data();
    }
    if (m_pendingConnect) {
        m_pendingConnect->complete(SocketConnectionResult::failed);
    }
}

const QStringList& WebSocketProviderImpl::inboundEvents()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto& row : kMessageEvents) {
            list.append(QString::fromLatin1(row.event));
        }
        for (const auto& [event, type] : kFolderEvents) {
            list.append(QString::fromLatin1(event));
        }
        list.append(QStringLiteral("inbox-notification.created"));
        list.append(QStringLiteral("user.lifecycle.added"));
        for (const auto& [event, type] : kActionItemEvents) {
            list.append(QString::fromLatin1(event));
        }
        list.append(QStringLiteral("data-event"));
        list.append(QStringLiteral("conversation:signal"));
        list.append(QStringLiteral("ask.updated"));
        list.append(QStringLiteral("exception"));
        return list;
    }();
    return names;
}

// ---- connection ---------------------------------------------------------------------------------

QCoro::Task<std::optional<HandshakeCredential>> WebSocketProviderImpl::handshakeCredential()
{
    if (!m_deps.credentials) {
        co_return std::nullopt;
    }
    // The credential object outlives this provider's own suspension points.
    const std::shared_ptr<SocketHandshakeCredential> credentials = m_deps.credentials;
    co_return co_await credentials->resolve();
}

QCoro::Task<SocketConnectionResult> WebSocketProviderImpl::assertConnected()
{
    const LifeToken alive = m_lifetime.token();
    if (m_closedByApplication) {
        m_closedByApplication = false;
        startConnectionHealthMonitor();
    }
    // Taken before the lock: a close while this caller waits makes its attempt stale.
    const qint64 generation = m_connectionGeneration;
    AsyncMutex::Lock lock = co_await m_connectLock.lock();
    if (!alive) {
        co_return SocketConnectionResult::failed;
    }
    SocketConnectionResult result = SocketConnectionResult::success;
    if (!m_socket || !m_socket->isConnected()) {
        m_log->d(QStringLiteral(
            "[Connection] Socket not connected, attempting to connect (autoConnect: false)"));
        auto attempt = connect(generation);
        const std::optional<SocketConnectionResult> bounded = co_await withTimeout(
            m_clock, std::move(attempt), std::chrono::milliseconds(kConnectTimeout));
        if (!alive) {
            co_return SocketConnectionResult::failed;
        }
        if (bounded) {
            result = *bounded;
        } else {
            m_log->w(QStringLiteral("[Connection] Connection attempt timed out after 15s"));
            result = SocketConnectionResult::timeout;
        }
    } else {
        m_log->d(QStringLiteral("[Connection] Socket already connected"));
    }
    lock.unlock();
    informConnected(result == SocketConnectionResult::success,
                    result == SocketConnectionResult::timeout ? DisconnectReason::timeout
                                                              : DisconnectReason::unknown);
    m_log->d(QStringLiteral("[Connection] Result: %1").arg(resultText(result)));
    co_return result;
}

QCoro::Task<SocketConnectionResult> WebSocketProviderImpl::connect(qint64 generation)
{
    const LifeToken alive = m_lifetime.token();
    if (generation != m_connectionGeneration) {
        co_return SocketConnectionResult::failed;
    }
    const std::optional<HandshakeCredential> credential = co_await handshakeCredential();
    if (!alive || generation != m_connectionGeneration) {
        co_return SocketConnectionResult::failed;
    }
    if (!credential) {
        co_return SocketConnectionResult::notAuthenticated;
    }
    m_log->d(QStringLiteral("Attempting to connect socket with %1").arg(credential->key));
    const QString url = m_deps.websocketBaseUrl ? m_deps.websocketBaseUrl() : QString();

    disposeSocket();
    m_log->d(QStringLiteral("[WS] creating ws with %1").arg(url));
    auto* socket = new SocketIoClient(m_clock, m_deps.socketOptions);
    m_socket = socket;
    Completer<SocketConnectionResult> attempt;
    m_pendingConnect = attempt;

    const LifeToken token = m_lifetime.token();
    auto auth = HandshakeAuth::create(
        HandshakeAuth::Deps{
            .credential = credential,
            .resolve = [this, token]() -> QCoro::Task<std::optional<HandshakeCredential>> {
                if (!token) {
                    return []() -> QCoro::Task<std::optional<HandshakeCredential>> {
                        co_return std::nullopt;
                    }();
                }
                return handshakeCredential();
            },
            .isCurrent =
                [this, token, generation, socket] {
                    return token && generation == m_connectionGeneration && m_socket == socket;
                },
            .onError =
                [this, token](const LoggedError& error) {
                    if (token) {
                        m_log->w(QStringLiteral("[WS] Could not refresh the handshake "
                                                "credential, reusing the previous one"),
                                 {.ex = error});
                    }
                },
        },
        m_clock);

    // A disconnect of a socket that never connected is reported by the error handler instead
    // (a failed attempt), unless the client ended it or the server refused the handshake.
    auto everConnected = std::make_shared<bool>(false);
    QObject::connect(socket, &SocketIoClient::connected, socket,
                     [this, url, attempt, everConnected]() mutable {
                         *everConnected = true;
                         informConnected(true);
                         m_log->d(QStringLiteral("[WS] onConnect completed to %1").arg(url));
                         attempt.complete(SocketConnectionResult::success);
                     });
    QObject::connect(socket, &SocketIoClient::disconnected, socket,
                     [this, attempt, everConnected](SocketIoClient::DisconnectReason reason,
                                                    const QString& text) mutable {
                         const bool refused =
                             reason == SocketIoClient::DisconnectReason::connectError &&
                             text != QLatin1String("timeout");
                         if (*everConnected || refused ||
                             reason == SocketIoClient::DisconnectReason::clientDisconnect) {
                             onDisconnect(text);
                         }
                         if (refused) {
                             // The server has answered: waiting out the connect limit would only
                             // hold the lock and call the refusal a time-out.
                             attempt.complete(text == QLatin1String("not authenticated")
                                                  ? SocketConnectionResult::notAuthenticated
                                                  : SocketConnectionResult::failed);
                         }
                     });
    QObject::connect(socket, &SocketIoClient::error, socket,
                     [this](const QString& error) { onError(error); });
    socket->on(QStringLiteral("connected"), [this](const Json&) { handleServerReady(); });

    co_await m_clock.delay(kConnectDelay);
    if (!alive || generation != m_connectionGeneration) {
        co_return SocketConnectionResult::failed;
    }
    socket->connectToServer(
        QUrl(url), [auth](SocketIoClient::AuthAnswer answer) { auth->call(std::move(answer)); });
    registerInboundEvents(*socket);
    co_return co_await attempt.future();
}

void WebSocketProviderImpl::disposeSocket()
{
    if (m_pendingConnect) {
        // An attempt on a socket that is going can only fail.
        std::exchange(m_pendingConnect, std::nullopt)->complete(SocketConnectionResult::failed);
    }
    SocketIoClient* socket = m_socket.data();
    m_socket = nullptr;
    if (!socket) {
        return;
    }
    // Reports "io client disconnect" through its handler, then nothing more.
    socket->disconnectFromServer();
    socket->disconnect();
    socket->off(QStringLiteral("connected"));
    for (const QString& event : inboundEvents()) {
        socket->off(event);
    }
    socket->deleteLater();
}

void WebSocketProviderImpl::close()
{
    m_closedByApplication = true;
    ++m_connectionGeneration;
    m_healthTimer.cancel();
    disposeSocket();
}

void WebSocketProviderImpl::informConnected(bool connected, DisconnectReason reason)
{
    const SocketStatus next{.isConnected = connected, .reason = reason};
    if (m_status.value() == next) {
        return;
    }
    m_status.add(next);
}

void WebSocketProviderImpl::handleServerReady()
{
    informConnected(true);
    m_lastEventTime = m_clock.now();
    m_reconnectionAttempts = 0;
    m_log->d(QStringLiteral("[WS] server reported ready"));
    m_serverReadySignals.add(std::monostate{});
}

void WebSocketProviderImpl::onDisconnect(const QString& reasonText)
{
    // Nothing sent over the socket that went can be acknowledged any more.
    if (m_streamPacketSender) {
        m_streamPacketSender->retryPending();
    }
    DisconnectReason reason = DisconnectReason::unknown;
    if (reasonText == QLatin1String("not authenticated")) {
        reason = DisconnectReason::notAuthenticated;
    } else if (reasonText == QLatin1String("io client disconnect")) {
        reason = DisconnectReason::clientDisconnect;
    } else if (reasonText == QLatin1String("transport close")) {
        reason = DisconnectReason::transportClose;
    }
    informConnected(false, reason);
    m_log->w(QStringLiteral("[WS] Socket disconnected: %1 (reason: %2)")
                 .arg(reasonText, reasonName(reason)));
    if (reason == DisconnectReason::clientDisconnect) {
        return;
    }
    m_log->d(QStringLiteral("[WS] Scheduling reconnection attempt after disconnect"));
    m_reconnectAfterDisconnect =
        m_clock.singleShot(std::chrono::milliseconds(kReconnectAfterDisconnect), [this] {
            if (!isConnected() && !m_reconnecting) {
                startReconnectionRun();
            }
        });
}

void WebSocketProviderImpl::onError(const QString& error)
{
    m_log->d(error);
    const SocketStatus current = m_status.value();
    if (current.isConnected || (current.reason != DisconnectReason::unknown &&
                                current.reason != DisconnectReason::transportClose)) {
        return;
    }
    if (error == QLatin1String("timeout")) {
        informConnected(false, DisconnectReason::timeout);
    } else if (error.contains(QLatin1String("Network is unreachable"))) {
        informConnected(false, DisconnectReason::networkUnreachable);
    } else {
        informConnected(false, DisconnectReason::unknownError);
    }
}

// ---- health and reconnection --------------------------------------------------------------------

void WebSocketProviderImpl::startConnectionHealthMonitor()
{
    m_healthTimer = m_clock.periodic(std::chrono::milliseconds(kHealthInterval),
                                     [this] { checkConnectionHealth(); });
    m_log->d(QStringLiteral("[HealthCheck] Started connection health monitor"));
}

void WebSocketProviderImpl::checkConnectionHealth()
{
    if (!m_socket || !m_socket->isConnected()) {
        m_log->d(QStringLiteral("[HealthCheck] Socket not connected, attempting reconnection"));
        if (!m_reconnecting) {
            startReconnectionRun();
        }
        return;
    }
    if (!m_lastEventTime) {
        return;
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(m_clock.now() - *m_lastEventTime).count();
    if (seconds <= kIdleAfter.count()) {
        m_log->d(
            QStringLiteral("[HealthCheck] Connection healthy, last event %1s ago").arg(seconds));
    } else {
        m_log->d(QStringLiteral("[HealthCheck] No business events for %1s; socket still "
                                "connected (likely idle)")
                     .arg(seconds));
    }
}

void WebSocketProviderImpl::startReconnectionRun()
{
    runDetached(attemptReconnectionWithBackoff(), QStringLiteral("socket reconnection"));
}

QCoro::Task<void> WebSocketProviderImpl::attemptReconnectionWithBackoff()
{
    const LifeToken alive = m_lifetime.token();
    if (m_reconnecting) {
        m_log->d(QStringLiteral("[Reconnect] Already attempting reconnection"));
        co_return;
    }
    if (m_reconnectionAttempts >= kMaxReconnectionAttempts) {
        m_log->w(QStringLiteral("[Reconnect] Max reconnection attempts reached (%1)")
                     .arg(m_reconnectionAttempts));
        m_reconnectionAttempts = 0;
        co_return;
    }
    m_reconnecting = true;
    const qint64 attempt = ++m_reconnectionAttempts;
    const qint64 seconds = std::clamp<qint64>(qint64(1) << std::min<qint64>(attempt - 1, 5), 1, 16);
    m_log->d(QStringLiteral("[Reconnect] Attempt %1/%2 after %3s delay")
                 .arg(attempt)
                 .arg(kMaxReconnectionAttempts)
                 .arg(seconds));
    co_await m_clock.delay(std::chrono::seconds(seconds));
    if (!alive) {
        co_return;
    }
    if (m_closedByApplication) {
        m_log->d(QStringLiteral("[Reconnect] Socket was closed by the app, not reconnecting"));
        m_reconnectionAttempts = 0;
        m_reconnecting = false;
        co_return;
    }
    SocketConnectionResult result = SocketConnectionResult::failed;
    try {
        result = co_await assertConnected();
    } catch (...) {
        if (!alive) {
            co_return;
        }
        m_log->w(QStringLiteral("[Reconnect] Error during reconnection attempt %1: %2")
                     .arg(attempt)
                     .arg(LoggedError(causeFromCurrentException()).toString()));
        m_reconnecting = false;
        co_return;
    }
    if (!alive) {
        co_return;
    }
    m_reconnecting = false;
    if (result == SocketConnectionResult::success) {
        m_log->d(QStringLiteral("[Reconnect] Successfully reconnected on attempt %1").arg(attempt));
        co_return;
    }
    m_log->w(QStringLiteral("[Reconnect] Failed on attempt %1: %2")
                 .arg(attempt)
                 .arg(resultText(result)));
    if (m_reconnectionAttempts < kMaxReconnectionAttempts) {
        co_await attemptReconnectionWithBackoff();
    }
}

// ---- inbound events -----------------------------------------------------------------------------

void WebSocketProviderImpl::registerInboundEvents(SocketIoClient& socket)
{
    for (const auto& row : kMessageEvents) {
        const MessageEventType type = row.type;
        socket.on(QString::fromLatin1(row.event), [this, type](const Json& args) {
            markBusinessEvent();
            handleMessageEvent(type, payloadOf(args));
        });
    }
    for (const auto& [event, type] : kFolderEvents) {
        const FolderEventType folderType = type;
        socket.on(QString::fromLatin1(event), [this, folderType](const Json& args) {
            markBusinessEvent();
            handleFolderEvent(folderType, payloadOf(args));
        });
    }
    socket.on(QStringLiteral("inbox-notification.created"), [this](const Json& args) {
        markBusinessEvent();
        handleInboxNotificationEvent(payloadOf(args));
    });
    socket.on(QStringLiteral("user.lifecycle.added"), [this](const Json& args) {
        markBusinessEvent();
        handleUserLifecycleEvent(payloadOf(args));
    });
    for (const auto& [event, type] : kActionItemEvents) {
        const ActionItemEventType itemType = type;
        socket.on(QString::fromLatin1(event), [this, itemType](const Json& args) {
            markBusinessEvent();
            handleActionItemEvent(itemType, payloadOf(args));
        });
    }
    socket.on(QStringLiteral("data-event"), [this](const Json& args) {
        markBusinessEvent();
        handleDataEvent(payloadOf(args));
    });
    socket.on(QStringLiteral("conversation:signal"), [this](const Json& args) {
        markBusinessEvent();
        handleConversationSignalEvent(payloadOf(args));
    });
    socket.on(QStringLiteral("ask.updated"), [this](const Json& args) {
        markBusinessEvent();
        handleAskUpdatedEvent(payloadOf(args));
    });
    // A refusal of an emit says nothing about the connection's health.
    socket.on(QStringLiteral("exception"),
              [this](const Json& args) { handleExceptionEvent(payloadOf(args)); });
}

void WebSocketProviderImpl::markBusinessEvent()
{
    informConnected(true);
    m_lastEventTime = m_clock.now();
}

void WebSocketProviderImpl::handleMessageEvent(MessageEventType type, const Json& payload)
{
    const Json* id = presentEntry(payload, "_id");
    if (!id) {
        m_log->d(QStringLiteral("skipping event %1 with null _id %2")
                     .arg(socketEventTypeText(type), payloadShape(payload)));
        return;
    }
    m_log->d(QStringLiteral("[WS Event] Received message event: %1 for %2")
                 .arg(socketEventTypeText(type), textOf(*id)));
    m_messageEvents.add(MessageEvent(type, payload));
}

void WebSocketProviderImpl::handleFolderEvent(FolderEventType type, const Json& payload)
{
    if (!presentEntry(payload, "id")) {
        m_log->d(QStringLiteral("skipping event with null id %1").arg(payloadShape(payload)));
        return;
    }
    m_folderEvents.add(FolderEvent{.type = type, .data = SocketPayload(payload)});
}

void WebSocketProviderImpl::handleInboxNotificationEvent(const Json& payload)
{
    if (!presentEntry(payload, "_id")) {
        m_log->d(QStringLiteral("skipping event with null id %1").arg(payloadShape(payload)));
        return;
    }
    m_inboxNotificationEvents.add(InboxNotificationEvent{.data = SocketPayload(payload)});
}

void WebSocketProviderImpl::handleUserLifecycleEvent(const Json& payload)
{
    const Json* event = presentEntry(payload, "event");
    if (!event || !event->is_string()) {
        m_log->d(QStringLiteral("skipping event with null id %1").arg(payloadShape(payload)));
        return;
    }
    m_userLifecycleEvents.add(
        UserLifecycleEvent{.event = QString::fromStdString(event->get<std::string>())});
}

void WebSocketProviderImpl::handleActionItemEvent(ActionItemEventType type, const Json& payload)
{
    m_log->d(QStringLiteral("Received action item event: %1 with data: %2")
                 .arg(socketEventTypeText(type), payloadShape(payload)));
    m_actionItemEvents.add(ActionItemEvent{.data = SocketPayload(payload), .type = type});
}

void WebSocketProviderImpl::handleDataEvent(const Json& payload)
{
    DataEvent event{.data = SocketPayload(payload)};
    m_log->d(QStringLiteral("Received data-event: %1/%2")
                 .arg(event.type().value_or(QStringLiteral("null")),
                      event.objectType().value_or(QStringLiteral("null"))));
    m_dataEvents.add(std::move(event));
}

void WebSocketProviderImpl::handleConversationSignalEvent(const Json& payload)
{
    if (payload.is_null()) {
        m_log->d(QStringLiteral("skipping conversation signal event with null data"));
        return;
    }
    if (!payload.is_object()) {
        m_log->d(QStringLiteral("skipping malformed conversation signal: the payload is %1")
                     .arg(payloadShape(payload)));
        return;
    }
    Result<ConversationSignal> signal = ConversationSignal::fromJson(payload, m_clock);
    if (!signal) {
        m_log->d(QStringLiteral("skipping malformed conversation signal: %1")
                     .arg(signal.error().message));
        return;
    }
    m_conversationSignals.add(std::move(*signal));
}

void WebSocketProviderImpl::handleAskUpdatedEvent(const Json& payload)
{
    std::optional<AskUpdatedEvent> event = AskUpdatedEvent::tryParse(payload);
    if (!event) {
        m_log->d(
            QStringLiteral("skipping malformed ask.updated event: %1").arg(payloadShape(payload)));
        return;
    }
    m_askUpdatedEvents.add(std::move(*event));
}

void WebSocketProviderImpl::handleExceptionEvent(const Json& payload)
{
    // The server refused an emit: a waiting stream control first, else a streamed packet.
    if (m_pendingControlCalls.handleExceptionEvent(payload)) {
        m_log->d(QStringLiteral("[WS Event] exception %1 ended a stream control call")
                     .arg(payloadShape(payload)));
        return;
    }
    streamPacketSender().handleExceptionEvent(payload);
}

// ---- emits --------------------------------------------------------------------------------------

namespace {

// "message:streamV2" over one client socket of the provider.
class SocketStreamPacketChannel final : public StreamPacketChannel
{
public:
    SocketStreamPacketChannel(QPointer<SocketIoClient> socket, std::function<bool()> isCurrent)
        : m_socket(std::move(socket)), m_isCurrent(std::move(isCurrent))
    {}

    void emitPacket(const Json& payload, Answer answer) override
    {
        if (!m_socket) {
            answer(std::nullopt);
            return;
        }
        m_socket->emitWithAck(QStringLiteral("message:streamV2"), payload,
                              [answer = std::move(answer)](std::optional<Json> args) {
                                  answer(args ? std::optional<Json>(payloadOf(*args))
                                              : std::nullopt);
                              });
    }
    bool isConnected() const override { return m_socket && m_socket->isConnected(); }
    bool isCurrent() const override { return m_isCurrent(); }

private:
    QPointer<SocketIoClient> m_socket;
    std::function<bool()> m_isCurrent;
};

} // namespace

StreamPacketSender& WebSocketProviderImpl::streamPacketSender()
{
    if (!m_streamPacketSender) {
        m_streamPacketSender = std::make_unique<StreamPacketSender>(
            m_clock,
            [this](const QString& expected, const Json& ack) {
                return ackResult(QStringLiteral("message:streamV2"), expected, ack);
            },
            m_log);
    }
    return *m_streamPacketSender;
}

EmitMessageResult WebSocketProviderImpl::ackResult(const QString& event, const QString& expected,
                                                   const Json& ack) const
{
    const EmitMessageResult result = readStreamAck(ack, Json(expected.toStdString()));
    if (result == EmitMessageResult::success) {
        return result;
    }
    const LogContext context{
        {QStringLiteral("event"), event},
        {QStringLiteral("ack"), ack.is_null() ? QStringLiteral("null") : textOf(ack)},
        {QStringLiteral("expectedAck"), expected}};
    m_log->e(result == EmitMessageResult::failed
                 ? QStringLiteral("packets ack failed - returning FAILED")
                 : QStringLiteral("packets ack failed - returning RETRY"),
             {.context = context});
    return result;
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::sendOpusPacket(QString streamKey,
                                                                     QString serverGuid,
                                                                     qint64 sequence,
                                                                     QByteArray data)
{
    if (!m_socket || !m_socket->isConnected()) {
        co_return EmitMessageResult::retry;
    }
    const LifeToken alive = m_lifetime.token();
    SocketIoClient* socket = m_socket.data();
    auto channel = std::make_shared<SocketStreamPacketChannel>(
        QPointer<SocketIoClient>(socket),
        [this, alive, socket] { return alive && m_socket.data() == socket; });
    co_return co_await streamPacketSender().send(
        std::move(channel), std::move(data), std::move(serverGuid), sequence, std::move(streamKey));
}

QCoro::Task<EmitMessageResult>
WebSocketProviderImpl::streamControl(QString event, QString streamKey, QString serverGuid)
{
    Json payload = Json::object();
    payload["streamKey"] = streamKey.toStdString();
    // Named first: g++ 12 destroys an aggregate temporary of a co_await twice.
    SocketMessageWithAck message{
        .message = SocketMessage{.event = std::move(event), .payload = std::move(payload)},
        .expectedAck = std::move(serverGuid)};
    co_return co_await sendMessageWithAckAndRetry(std::move(message));
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::endStream(QString streamKey,
                                                                QString serverGuid)
{
    return streamControl(QStringLiteral("message:finishV2"), std::move(streamKey),
                         std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::cancelStream(QString streamKey,
                                                                   QString serverGuid)
{
    return streamControl(QStringLiteral("message:cancelV2"), std::move(streamKey),
                         std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::pauseStream(QString streamKey,
                                                                  QString serverGuid)
{
    return streamControl(QStringLiteral("message:pause"), std::move(streamKey),
                         std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::resumeStream(QString streamKey,
                                                                   QString serverGuid)
{
    return streamControl(QStringLiteral("message:resume"), std::move(streamKey),
                         std::move(serverGuid));
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::subscribeToChannel(QString conversationId)
{
    return sendMessageWithAck(SocketMessageWithAck{
        .message = SocketMessage{.event = QStringLiteral("subscribe:channel"),
                                 .payload = Json(conversationId.toStdString())},
        .expectedAck = conversationId});
}

QCoro::Task<EmitMessageResult> WebSocketProviderImpl::unsubscribeFromChannel(QString conversationId)
{
    return sendMessageWithAck(SocketMessageWithAck{
        .message = SocketMessage{.event = QStringLiteral("unsubscribe:channel"),
                                 .payload = Json(conversationId.toStdString())},
        .expectedAck = QStringLiteral("left")});
}

QCoro::Task<WebSocketProviderImpl::EmitTry>
WebSocketProviderImpl::emitWithAck(SocketMessageWithAck message)
{
    const LifeToken alive = m_lifetime.token();
    EmitTry attempt;
    const Json& payload = message.message.payload;
    if (payload.is_object()) {
        const auto key = payload.find("streamKey");
        if (key != payload.end() && key->is_string()) {
            attempt.streamKey = QString::fromStdString(key->get<std::string>());
        }
    }
    if (attempt.streamKey) {
        attempt.call =
            m_pendingControlCalls.registerCall(message.message.event, *attempt.streamKey);
    }
    const SocketConnectionResult connected = co_await assertConnected();
    if (!alive) {
        Completer<EmitMessageResult> completion = attempt.call.completion;
        completion.complete(EmitMessageResult::retry);
        co_return attempt;
    }
    if (connected != SocketConnectionResult::success || !m_socket) {
        m_pendingControlCalls.complete(attempt.call, EmitMessageResult::retry);
        co_return attempt;
    }
    const PendingStreamControlCalls::Call call = attempt.call;
    m_socket->emitWithAck(message.message.event, payload,
                          [this, alive, call, event = message.message.event,
                           expected = message.expectedAck](std::optional<Json> args) {
                              if (!alive) {
                                  Completer<EmitMessageResult> completion = call.completion;
                                  completion.complete(EmitMessageResult::retry);
                                  return;
                              }
                              if (call.completion.isCompleted()) {
                                  return;
                              }
                              // No acknowledgement once the socket went: the caller hears `retry`
                              // instead of waiting for good.
                              m_pendingControlCalls.complete(
                                  call, args ? ackResult(event, expected, payloadOf(*args))
                                             : EmitMessageResult::retry);
                          });
    co_return attempt;
}

QCoro::Task<EmitMessageResult>
WebSocketProviderImpl::sendMessageWithAck(SocketMessageWithAck message)
{
    const EmitTry attempt = co_await emitWithAck(std::move(message));
    co_return co_await attempt.call.completion.future();
}

QCoro::Task<EmitMessageResult>
WebSocketProviderImpl::sendMessageWithAckAndRetry(SocketMessageWithAck message)
{
    const LifeToken alive = m_lifetime.token();
    EmitMessageResult result = EmitMessageResult::retry;
    int tries = 0;
    while (tries < kEmitTries && result == EmitMessageResult::retry) {
        const EmitTry attempt = co_await emitWithAck(message);
        if (!alive) {
            co_return EmitMessageResult::retry;
        }
        const std::chrono::milliseconds bound = message.message.timeout;
        const std::optional<EmitMessageResult> answer =
            co_await withTimeout(m_clock, attempt.call.completion.future(), bound);
        if (!alive) {
            co_return EmitMessageResult::retry;
        }
        if (answer) {
            result = *answer;
        } else {
            m_log->d(QStringLiteral("emit for %1 timed out after %2s")
                         .arg(message.expectedAck)
                         .arg(std::chrono::duration_cast<std::chrono::seconds>(bound).count()));
            if (bound < std::chrono::seconds(30)) {
                message.message.timeout = bound * 2;
            }
            // Also ends the completion the bounded wait still listens to.
            m_pendingControlCalls.abandon(attempt.call);
            result = EmitMessageResult::retry;
        }
        ++tries;
        if (result != EmitMessageResult::success) {
            co_await m_clock.delay(std::chrono::seconds(tries));
            if (!alive) {
                co_return EmitMessageResult::retry;
            }
        }
    }
    co_return result;
}

// ---- listening reports --------------------------------------------------------------------------

void WebSocketProviderImpl::listenToMessage(QString messageId, std::chrono::milliseconds position)
{
    if (!isConnected() || (m_deps.isCircuitOpen && m_deps.isCircuitOpen())) {
        return;
    }
    sendWithoutAck(QStringLiteral("message:listen"), messageId, position);
}

void WebSocketProviderImpl::stopListeningToMessage(QString messageId,
                                                   std::chrono::milliseconds position)
{
    if (!isConnected()) {
        return;
    }
    sendWithoutAck(QStringLiteral("message:stop-listening"), messageId, position);
}

void WebSocketProviderImpl::sendWithoutAck(const QString& event, const QString& messageId,
                                           std::chrono::milliseconds position)
{
    Json payload{{"messageId", messageId.toStdString()},
                 {"progress_ms", static_cast<std::int64_t>(position.count())}};
    runDetached(sendWithoutAckTask(this, m_lifetime.token(), event, std::move(payload)),
                QStringLiteral("a listening report"));
}

QCoro::Task<void> WebSocketProviderImpl::sendWithoutAckTask(WebSocketProviderImpl* self,
                                                            LifeToken alive, QString event,
                                                            Json payload)
{
    const SocketConnectionResult result = co_await self->assertConnected();
    if (!alive || result != SocketConnectionResult::success || !self->m_socket) {
        co_return;
    }
    self->m_socket->emitEvent(event, payload);
}

} // namespace ondrel
