#pragma once

#include "data/sync/listeners/listener_repository.h"

#include <memory>

namespace ondrel {

class MessageSendQueue;
class WebSocketProvider;

// The listener repository over the one socket connection and the send queue's id map. Keeps no
// state.
class ListenerRepositoryImpl final : public ListenerRepository
{
public:
    ListenerRepositoryImpl(std::shared_ptr<WebSocketProvider> socket,
                           std::shared_ptr<MessageSendQueue> sendQueue);

    void setListenerToMessage(QString messageId, std::chrono::milliseconds position) override;
    void removeListenerFromMessage(QString messageId, std::chrono::milliseconds position) override;
    Stream<QList<OndrelListener>> watchInitialListeners(std::optional<QString> messageId) override;
    Stream<int> watchListenersCount(std::optional<QString> messageId) override;

private:
    std::shared_ptr<WebSocketProvider> m_socket;
    std::shared_ptr<MessageSendQueue> m_sendQueue;
};

} // namespace ondrel
