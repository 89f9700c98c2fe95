#pragma once

#include "data/player/player_manager/live_stream_speed.h"
#include "data/player/player_manager/player_phase.h"
#include "platform/async/stream.h"
#include "platform/ui/icon_data.h"

#include <memory>
#include <optional>
#include <vector>

namespace ondrel {

class PlayerManager;

enum class PlaybackInfoMessageTone { error, brand, info };

// The one line under the player on conversation and message screens.
struct PlaybackInfoMessage
{
    QString text = {};
    ui::IconData icon = {};
    PlaybackInfoMessageTone tone = PlaybackInfoMessageTone::info;

    bool operator==(const PlaybackInfoMessage& other) const
    {
        return text == other.text && icon.codePoint == other.icon.codePoint && tone == other.tone;
    }
};

// The player variant a screen embeds.
enum class PlayerType { miniPlayer, smallPlayer };

// The text of a live speed notice ("live_streaming_speed_limited" and the others, with the speed).
QString liveSpeedNoticeText(const LiveSpeedNotice& notice);

// What the inputs of the notice are at one moment.
struct PlaybackNoticeInputs
{
    bool isTakingToLongToLoad = false;
    std::optional<LiveSpeedNotice> liveSpeedNotice = {};
    AudioSpeed userSpeed = AudioSpeed::speed_1;
    bool isAudioPlaying = false;
    PlayerManagerState state = {};
    bool hasSelectedMessage = false;
};
// The notice, first match: no audio for a selected message (error), a slow load (brand), a live
// speed notice shown only while audio plays (info); else none.
std::optional<PlaybackInfoMessage> definePlaybackInfoMessage(const PlaybackNoticeInputs& inputs);

// Follows the player and publishes the playback notice.
class PlayerManagerAdapter
{
public:
    // Only the first call does anything.
    void initialize(std::shared_ptr<PlayerManager> player);
    std::optional<PlaybackInfoMessage> playbackInfoMessage() const { return m_notice.value(); }
    Stream<std::optional<PlaybackInfoMessage>> playbackInfoMessageStream() const
    {
        return m_notice.stream();
    }

private:
    void recompute();

    std::shared_ptr<PlayerManager> m_player;
    BehaviorSubject<std::optional<PlaybackInfoMessage>> m_notice{std::nullopt};
    std::vector<Subscription> m_subscriptions;
};

} // namespace ondrel
