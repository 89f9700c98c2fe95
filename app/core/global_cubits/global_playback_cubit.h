#pragma once

#include "data/player/player_manager/player_phase.h"
#include "data/player/player_manager/queue_hold.h"
#include "domain/core/audio_speed.h"
#include "domain/core/ondrel_cubit.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace ondrel {

struct GlobalPlaybackState
{
    std::optional<QString> currentMessageGuid = {};
    // The selected message plays and is not buffering.
    bool isPlaying = false;
    double audioSpeedModifier = 1.0;

    bool operator==(const GlobalPlaybackState&) const = default;
    bool isCurrentMessage(const QString& messageId) const
    {
        return currentMessageGuid == messageId;
    }
    bool isPlayingMessage(const QString& messageId) const
    {
        return isPlaying && currentMessageGuid == messageId;
    }
};

// What message cards need of the player: the current message, whether it audibly plays, the
// user's speed; and the queue holds the cards take while a menu, a viewer or a swipe is open.
class GlobalPlaybackCubit final : public OndrelCubit<GlobalPlaybackState>
{
public:
    struct Sources
    {
        // The player manager's selected message (each change once) and its states (the current
        // one first).
        std::function<Stream<std::optional<Message>>()> selectedMessages;
        std::function<Stream<PlayerManagerState>()> playerStates;
        // The stored speed, and its changes.
        std::function<AudioSpeed()> audioSpeed;
        std::function<Stream<AudioSpeed>()> audioSpeeds;
        // A new hold of the player's queue; null answer or null function: no hold.
        std::function<std::shared_ptr<QueueHold>(QueueHoldOwner)> holdQueue;
    };

    explicit GlobalPlaybackCubit(Sources sources);

    void holdQueue(QueueHoldOwner owner, std::optional<QString> key);
    void releaseQueueHold(QueueHoldOwner owner, std::optional<QString> key);
    // The swipe hold of `key`, handed over: the caller releases it or passes it on.
    std::shared_ptr<QueueHold> takeQueueHold(std::optional<QString> key);
    int holdCount() const { return static_cast<int>(m_holds.size()); }

    // The holds stay.
    QCoro::Task<void> resetForLogout();
    // Releases every hold.
    void close() override;

private:
    void init();

    Sources m_sources;
    std::optional<QString> m_selectedId;
    std::map<std::pair<QueueHoldOwner, std::optional<QString>>, std::shared_ptr<QueueHold>> m_holds;
};

} // namespace ondrel
