#include "app/core/global_cubits/global_playback_cubit.h"

#include "platform/async/detached.h"

namespace ondrel {

GlobalPlaybackCubit::GlobalPlaybackCubit(Sources sources)
    : OndrelCubit(GlobalPlaybackState{}), m_sources(std::move(sources))
{
    init();
}

void GlobalPlaybackCubit::init()
{
    if (m_sources.selectedMessages) {
        safeSubscribe(
            m_sources.selectedMessages().listen([this](const std::optional<Message>& message) {
                m_selectedId = message ? std::optional<QString>(message->messageId) : std::nullopt;
                if (m_selectedId != state().currentMessageGuid) {
                    emitState(
                        GlobalPlaybackState{.currentMessageGuid = m_selectedId,
                                            .isPlaying = false,
                                            .audioSpeedModifier = state().audioSpeedModifier});
                }
            }));
    }
    if (m_sources.playerStates) {
        safeSubscribe(m_sources.playerStates().listen([this](const PlayerManagerState& player) {
            if (!m_selectedId || m_selectedId != state().currentMessageGuid) {
                return;
            }
            GlobalPlaybackState next = state();
            next.isPlaying = player.playing && !player.buffering;
            emitState(std::move(next));
        }));
    }
    if (m_sources.audioSpeed) {
        GlobalPlaybackState next = state();
        next.audioSpeedModifier = audioSpeedValue(m_sources.audioSpeed());
        emitState(std::move(next));
    }
    if (m_sources.audioSpeeds) {
        safeSubscribe(m_sources.audioSpeeds().distinct().listen([this](AudioSpeed speed) {
            GlobalPlaybackState next = state();
            next.audioSpeedModifier = audioSpeedValue(speed);
            emitState(std::move(next));
        }));
    }
}

void GlobalPlaybackCubit::holdQueue(QueueHoldOwner owner, std::optional<QString> key)
{
    releaseQueueHold(owner, key);
    std::shared_ptr<QueueHold> hold = m_sources.holdQueue ? m_sources.holdQueue(owner) : nullptr;
    if (hold) {
        m_holds[{owner, std::move(key)}] = std::move(hold);
    }
}

void GlobalPlaybackCubit::releaseQueueHold(QueueHoldOwner owner, std::optional<QString> key)
{
    const auto found = m_holds.find({owner, std::move(key)});
    if (found == m_holds.end()) {
        return;
    }
    std::shared_ptr<QueueHold> hold = std::move(found->second);
    m_holds.erase(found);
    runDetached(hold->release(), QStringLiteral("releaseQueueHold"));
}

std::shared_ptr<QueueHold> GlobalPlaybackCubit::takeQueueHold(std::optional<QString> key)
{
    const auto found = m_holds.find({QueueHoldOwner::swipe, std::move(key)});
    if (found == m_holds.end()) {
        return nullptr;
    }
    std::shared_ptr<QueueHold> hold = std::move(found->second);
    m_holds.erase(found);
    return hold;
}

QCoro::Task<void> GlobalPlaybackCubit::resetForLogout()
{
    safeUnsubscribe();
    m_selectedId.reset();
    emitState(GlobalPlaybackState{});
    init();
    co_return;
}

void GlobalPlaybackCubit::close()
{
    auto holds = std::move(m_holds);
    m_holds.clear();
    for (auto& [pair, hold] : holds) {
        runDetached(hold->release(), QStringLiteral("releaseQueueHold"));
    }
    OndrelCubit::close();
}

} // namespace ondrel
