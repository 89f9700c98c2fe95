#include "data/sync/listeners/listener_repository_impl.h"

#include "data/sync/listeners/listener_mapper.h"
#include "domain/messages/message_send_queue.h"
#include "domain/messages/web_socket_provider.h"
#include "platform/async/just_stream.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// For a listeners event: whenever the send queue's map sends `messageId` to the event's message,
// `pick` of the event's data.
template <class T, class Pick>
Stream<T> whenMapped(const std::shared_ptr<MessageSendQueue>& sendQueue, const QString& messageId,
                     const MessageEvent& event, Pick pick)
{
    const std::optional<QString> serverId = ListenerMapper::idFromData(event.data());
    if (!serverId) {
        return Stream<T>();
    }
    const T value = pick(event.data());
    return sendQueue->idSwapMap()
        .where([messageId, id = *serverId](const QHash<QString, QString>& map) {
            const auto mapped = map.constFind(messageId);
            return mapped != map.constEnd() && *mapped == id;
        })
        .map([value](const QHash<QString, QString>&) { return value; });
}

} // namespace

ListenerRepositoryImpl::ListenerRepositoryImpl(std::shared_ptr<WebSocketProvider> socket,
                                               std::shared_ptr<MessageSendQueue> sendQueue)
    : m_socket(std::move(socket)), m_sendQueue(std::move(sendQueue))
{}

void ListenerRepositoryImpl::setListenerToMessage(QString messageId,
                                                  std::chrono::milliseconds position)
{
    m_socket->listenToMessage(std::move(messageId), position);
}

void ListenerRepositoryImpl::removeListenerFromMessage(QString messageId,
                                                       std::chrono::milliseconds position)
{
    m_socket->stopListeningToMessage(std::move(messageId), position);
}

Stream<QList<OndrelListener>>
ListenerRepositoryImpl::watchInitialListeners(std::optional<QString> messageId)
{
    // Each event replaces the watch of the one before it.
    return m_socket->messageEvents().switchMap(
        [sendQueue = m_sendQueue, messageId](const MessageEvent& event) {
            if (event.type() != MessageEventType::listeners) {
                return Stream<QList<OndrelListener>>();
            }
            if (!messageId) {
                return justStream(ListenerMapper::listenersFromData(event.data()));
            }
            return whenMapped<QList<OndrelListener>>(sendQueue, *messageId, event,
                                                     &ListenerMapper::listenersFromData);
        });
}

Stream<int> ListenerRepositoryImpl::watchListenersCount(std::optional<QString> messageId)
{
    return m_socket->messageEvents().switchMap(
        [sendQueue = m_sendQueue, messageId](const MessageEvent& event) {
            if (!messageId || event.type() != MessageEventType::listeners) {
                return Stream<int>();
            }
            return whenMapped<int>(sendQueue, *messageId, event, &ListenerMapper::countFromData);
        });
}

} // namespace ondrel
