#pragma once

#include "domain/messages/pending_message.h"

#include <QString>
#include <optional>

namespace ondrel {

// What the outgoing queue asks of the owner of the take being recorded: whether a take runs now
// and which pending message it fills. The recorder implements it; the queue only reads it.
class RecordingManager
{
public:
    virtual ~RecordingManager() = default;

    virtual bool isRecording() const = 0;
    // The pending message of the current take.
    virtual std::optional<PendingMessage> pendingMessage() const = 0;
    // The client id of the take being recorded.
    virtual std::optional<QString> recordingMessageId() const = 0;
    virtual bool isFinishingOrCanceling() const = 0;
    // The id is being recorded, or a recorder holds a take of it.
    virtual bool isHeldByARecorder(const QString& messageId) const = 0;
};

} // namespace ondrel
