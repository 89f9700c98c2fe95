#pragma once

#include "data/sync/listeners/listener_repository.h"

#include <memory>

namespace ondrel {

// Who listens to a message sent from this device (the recorder, the engagement section).
class WatchInitialListeners
{
public:
    explicit WatchInitialListeners(std::shared_ptr<ListenerRepository> repository)
        : m_repository(std::move(repository))
    {}

    Stream<QList<OndrelListener>> call(std::optional<QString> messageId = std::nullopt) const
    {
        return m_repository->watchInitialListeners(std::move(messageId));
    }

private:
    std::shared_ptr<ListenerRepository> m_repository;
};

} // namespace ondrel
