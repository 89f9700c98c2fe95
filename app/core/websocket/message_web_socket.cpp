#include "app/core/websocket/message_web_socket.h"

#include "app/core/websocket/web_socket_provider_impl.h"
#include "data/messages/mappers/message_mapper.h"
#include "data/messages/repository/instrumented_message_repository.h"
#include "domain/core/logger_factory.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

OndrelError eventPayloadError(const QString& text)
{
    return OndrelError{.message = text};
}

// The status a socket event carries, as the stored message takes it; a text the second client
// does not know reads as active.
MessageStatus statusFromEventText(const QString& text)
{
    const second_api_client::MessageV2Status status =
        MessageStatusExtensionsSwagger::fromName(text);
    if (status == second_api_client::MessageV2Status::swaggerGeneratedUnknown) {
        return MessageStatus::active;
    }
    return MessageStatusExtensionsSwagger::toMessageStatus(status);
}

// The fields of a message event's payload that `update` applies.
Result<MessageFieldUpdate> fieldsOfPayload(const json::Json& payload)
{
    MessageFieldUpdate fields;
    if (!payload.is_object()) {
        return std::unexpected(eventPayloadError(QStringLiteral("payload is not a map")));
    }
    if (const auto caughtUp = payload.find("users_caught_up");
        caughtUp != payload.end() && caughtUp->is_string()) {
        const QString text = QString::fromStdString(caughtUp->get<std::string>());
        for (const auto& row : kCaughtUpStatusNames) {
            if (text.compare(QLatin1String(row.text), Qt::CaseInsensitive) == 0) {
                fields.caughtUpStatus = row.value;
            }
        }
        if (!fields.caughtUpStatus) {
            return std::unexpected(eventPayloadError(
                QStringLiteral("users_caught_up \"%1\" names no caught-up status").arg(text)));
        }
    }
    if (const auto status = payload.find("status");
        status != payload.end() && status->is_string()) {
        fields.status = statusFromEventText(QString::fromStdString(status->get<std::string>()));
    }
    if (const auto duration = payload.find("duration_ms");
        duration != payload.end() && !duration->is_null()) {
        if (duration->is_number_float()) {
            fields.durationMs = static_cast<qint64>(duration->get<double>());
        } else if (duration->is_number_integer()) {
            fields.durationMs = duration->get<qint64>();
        } else {
            return std::unexpected(eventPayloadError(QStringLiteral("duration_ms is no number")));
        }
    }
    if (const auto updated = payload.find("last_updated_at");
        updated != payload.end() && !updated->is_null()) {
        if (!updated->is_number_integer()) {
            return std::unexpected(
                eventPayloadError(QStringLiteral("last_updated_at is no whole number")));
        }
        fields.lastUpdatedAt = updated->get<qint64>();
    }
    return fields;
}

bool needsSync(MessageEventType type)
{
    switch (type) {
    case MessageEventType::started:
    case MessageEventType::created:
    case MessageEventType::attachmentAdded:
    case MessageEventType::attachmentUpdated:
    case MessageEventType::attachmentRemoved:
    case MessageEventType::updated:
        return true;
    default:
        return false;
    }
}

} // namespace

MessageWebSocket::MessageWebSocket(WebSocketProviderImpl& provider, Deps deps)
    : m_provider(provider), m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("MessageWebSocket")))
{}

MessageWebSocket::~MessageWebSocket() = default;

void MessageWebSocket::init()
{
    m_subscription.cancel();
    LifeToken alive = m_lifetime.token();
    m_subscription = m_provider.messageEvents().listen([this, alive](const MessageEvent& event) {
        // Each handling asks for the lock as its event arrives, so the lock's FIFO order is the
        // arrival order, however long an earlier event takes.
        runDetached(handle(this, alive, event), QStringLiteral("message event"));
    });
}

void MessageWebSocket::dispose()
{
    m_subscription.cancel();
}

QCoro::Task<void> MessageWebSocket::handle(MessageWebSocket* self, LifeToken alive,
                                           MessageEvent event)
{
    if (!alive) {
        co_return;
    }
    auto lock = co_await self->m_lock.lock();
    if (!alive) {
        co_return;
    }
    VoidResult failed;
    try {
        failed = co_await self->onWebsocketEvent(event);
    } catch (...) {
        failed = OndrelError::fromCurrentException();
    }
    if (failed && alive) {
        self->m_log->e(QStringLiteral("Error reading message from json"), {.ex = *failed});
    }
}

QCoro::Task<VoidResult> MessageWebSocket::onWebsocketEvent(MessageEvent event)
{
    LifeToken alive = m_lifetime.token();
    Result<QString> id = event.id();
    if (!id) {
        co_return id.error();
    }
    m_log->d(QStringLiteral("New message event: %1 for message %2 received by message repository.")
                 .arg(enumToText(kMessageEventTypeNames, event.type()), *id));
    std::shared_ptr<InstrumentedMessageRepository> messages = m_deps.messages;
    const std::optional<Message> stored = co_await messages->readOne(*id);
    if (!alive) {
        co_return std::nullopt;
    }
    if (stored) {
        if (const auto duration = event.duration();
            duration && duration->count() != stored->durationMs) {
            MessageFieldUpdate fields{.durationMs = duration->count()};
            if (VoidResult failed = co_await messages->update(*id, fields)) {
                co_return failed;
            }
        }
    }
    switch (event.type()) {
    case MessageEventType::finished:
    case MessageEventType::progress:
    case MessageEventType::paused:
    case MessageEventType::resumed:
    case MessageEventType::offline:
    case MessageEventType::caughtUpStatusChanged:
        if (VoidResult failed = co_await updateMessage(*id, event)) {
            co_return failed;
        }
        break;
    case MessageEventType::canceled:
    case MessageEventType::deleted:
        if (VoidResult failed = co_await onDeleted(*id)) {
            co_return failed;
        }
        break;
    case MessageEventType::listeners:
        m_log->d(QStringLiteral("Loading listeners on message %1").arg(*id));
        break;
    case MessageEventType::forwardRevoked:
        if (m_deps.forwards) {
            if (VoidResult failed = co_await m_deps.forwards->remove(*id)) {
                co_return failed;
            }
        } else {
            m_log->d(QStringLiteral("Forward of message %1 revoked; no forward store").arg(*id));
        }
        break;
    default:
        if (needsSync(event.type())) {
            askForSync();
        }
        break;
    }
    if (!alive) {
        co_return std::nullopt;
    }
    if (event.type() == MessageEventType::attachmentUpdated) {
        if (VoidResult failed = co_await fetchUpdatedAttachments(*id)) {
            co_return failed;
        }
    }
    if (stored && alive) {
        std::optional<Message> after = co_await messages->readOne(*id);
        if (alive) {
            m_messageFromEvent.add(std::move(after));
        }
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageWebSocket::updateMessage(QString id, MessageEvent event)
{
    Result<MessageFieldUpdate> fields = fieldsOfPayload(event.data());
    if (!fields) {
        co_return fields.error();
    }
    std::shared_ptr<InstrumentedMessageRepository> messages = m_deps.messages;
    co_return co_await messages->update(std::move(id), *fields);
}

QCoro::Task<VoidResult> MessageWebSocket::onDeleted(QString id)
{
    std::shared_ptr<InstrumentedMessageRepository> messages = m_deps.messages;
    VoidResult failed = co_await messages->deleteMessage(std::move(id), true);
    if (failed) {
        co_return failed;
    }
    if (m_deps.trigger) {
        m_deps.trigger(RequestType::processAppUpdates);
    }
    co_return std::nullopt;
}

QCoro::Task<VoidResult> MessageWebSocket::fetchUpdatedAttachments(QString id)
{
    std::shared_ptr<InstrumentedMessageRepository> messages = m_deps.messages;
    std::shared_ptr<FetchAttachmentData> fetch = m_deps.fetchAttachments;
    const std::optional<Message> message = co_await messages->readOne(id);
    if (!message || !message->hasAttachments() || !fetch) {
        co_return std::nullopt;
    }
    QList<Attachment> ready;
    QList<Attachment> rest;
    for (const Attachment& attachment : *message->attachments) {
        const bool isReady = attachment.serverStatus == ServerAttachmentStatus::uploaded ||
                             attachment.serverStatus == ServerAttachmentStatus::complete;
        (isReady ? ready : rest).append(attachment);
    }
    if (!ready.isEmpty()) {
        co_await fetch->call(ready, true);
    }
    if (!rest.isEmpty()) {
        co_await fetch->call(rest, false);
    }
    co_return std::nullopt;
}

void MessageWebSocket::askForSync()
{
    if (!m_deps.trigger) {
        m_log->w(QStringLiteral("No request dispatcher: message event not synced"));
        return;
    }
    m_deps.trigger(RequestType::processAppUpdates);
    m_deps.trigger(RequestType::loadRecentMessages);
}

} // namespace ondrel
