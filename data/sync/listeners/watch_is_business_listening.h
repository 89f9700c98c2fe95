#pragma once

#include "data/sync/listeners/listener_repository.h"

#include <memory>

namespace ondrel {

// Whether anyone listens to the message being recorded through a personal or business link.
class WatchIsBusinessListening
{
public:
    explicit WatchIsBusinessListening(std::shared_ptr<ListenerRepository> repository)
        : m_repository(std::move(repository))
    {}

    Stream<bool> call(std::optional<QString> messageId = std::nullopt) const
    {
        return m_repository->watchListenersCount(std::move(messageId)).map([](int count) {
            return count > 0;
        });
    }

private:
    std::shared_ptr<ListenerRepository> m_repository;
};

} // namespace ondrel
