#include "app/player/player_manager_adapter.h"

#include "app/core/presentation/values/ondrel_icons.h"
#include "data/player/player_manager/player_manager.h"
#include "domain/core/string_extensions.h"

namespace ondrel {

QString liveSpeedNoticeText(const LiveSpeedNotice& notice)
{
    QString key;
    switch (notice.kind) {
    case LiveSpeedNoticeKind::caughtUp:
        key = QStringLiteral("live_streaming_caught_live");
        break;
    case LiveSpeedNoticeKind::catchingUp:
        key = QStringLiteral("live_streaming_catching_up");
        break;
    case LiveSpeedNoticeKind::restricted:
        key = QStringLiteral("live_streaming_speed_limited");
        break;
    }
    return trParams(key, {{QStringLiteral("speed"), formattedSpeed(notice.speed)}});
}

std::optional<PlaybackInfoMessage> definePlaybackInfoMessage(const PlaybackNoticeInputs& inputs)
{
    const bool liveVisible =
        inputs.liveSpeedNotice && inputs.liveSpeedNotice->isVisibleAt(inputs.userSpeed);
    const bool noAudio = (inputs.state.messageState == MessageState::noAudio ||
                          inputs.state.messageState == MessageState::error) &&
                         inputs.hasSelectedMessage;
    if (noAudio) {
        return PlaybackInfoMessage{.text = tr(QStringLiteral("no_audio")),
                                   .icon = OndrelIcons::warning,
                                   .tone = PlaybackInfoMessageTone::error};
    }
    if (inputs.isTakingToLongToLoad) {
        return PlaybackInfoMessage{.text = tr(QStringLiteral("taking_too_long_load_message")),
                                   .icon = OndrelIcons::voice,
                                   .tone = PlaybackInfoMessageTone::brand};
    }
    if (liveVisible && inputs.isAudioPlaying) {
        return PlaybackInfoMessage{.text = liveSpeedNoticeText(*inputs.liveSpeedNotice),
                                   .icon = OndrelIcons::voice,
                                   .tone = PlaybackInfoMessageTone::info};
    }
    return std::nullopt;
}

void PlayerManagerAdapter::initialize(std::shared_ptr<PlayerManager> player)
{
    if (m_player) {
        return;
    }
    m_player = std::move(player);
    auto again = [this](const auto&) { recompute(); };
    m_subscriptions.push_back(m_player->isTakingToLongToLoadStream().listen(again));
    m_subscriptions.push_back(m_player->liveSpeedNoticeStream().listen(again));
    m_subscriptions.push_back(m_player->userSpeedStream().listen(again));
    m_subscriptions.push_back(m_player->isAudioPlayingStream().listen(again));
    m_subscriptions.push_back(m_player->stateStream().listen(again));
}

void PlayerManagerAdapter::recompute()
{
    const std::optional<PlaybackInfoMessage> notice =
        definePlaybackInfoMessage({.isTakingToLongToLoad = m_player->isTakingToLongToLoad(),
                                   .liveSpeedNotice = m_player->liveSpeedNotice(),
                                   .userSpeed = m_player->userSpeed(),
                                   .isAudioPlaying = m_player->isAudioPlaying(),
                                   .state = m_player->state(),
                                   .hasSelectedMessage = m_player->selectedMessage().has_value()});
    if (!(m_notice.value() == notice)) {
        m_notice.add(notice);
    }
}

} // namespace ondrel
