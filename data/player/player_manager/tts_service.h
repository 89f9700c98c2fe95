#pragma once

#include "domain/core/enum_table.h"
#include "domain/messages/message.h"
#include "platform/async/stream.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

enum class TtsState { playing, stopped, paused, completed, error };
inline constexpr EnumTable<TtsState, 5> kTtsStateNames{{
    {TtsState::playing, "playing"},
    {TtsState::stopped, "stopped"},
    {TtsState::paused, "paused"},
    {TtsState::completed, "completed"},
    {TtsState::error, "error"},
}};

// Reading a message aloud when it has no audio to play: its transcript, a sentence about its
// attachments or action items, or one that announces a forward. The sentences are fixed English.
class TTSService
{
public:
    virtual ~TTSService() = default;

    // Whether the platform has an engine with a voice; without one, messages without audio are
    // passed over as having nothing to play.
    virtual bool isAvailable() const = 0;
    // Completes when the engine took the text (not when it finished speaking).
    virtual QCoro::Task<void> speak(QString text) = 0;
    virtual QCoro::Task<void> stop() = 0;
    virtual QCoro::Task<void> pause() = 0;
    // Speaks the last text again from its beginning.
    virtual QCoro::Task<void> resume() = 0;
    // Speaking or paused.
    virtual bool isUsingTts() const = 0;
    // None until the first speech.
    virtual Stream<std::optional<TtsState>> watchState() const = 0;
    // 0 to 1.
    virtual Stream<double> watchProgress() const = 0;
    virtual QCoro::Task<QString> getTextFromAttachmentMessage(Message message) = 0;
    virtual QString getTextForActionItemSummary(const Message& message) const = 0;
    virtual QCoro::Task<QString> getTextFromMessageForward(Message message) = 0;
};

} // namespace ondrel
