#pragma once

#include "domain/messages/message.h"
#include "domain/messages/message_side_records.h"
#include "platform/async/stream.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The signed-in user's cache of message audio files, so the player can play a local file instead
// of streaming.
class AudioCacheRepository
{
public:
    virtual ~AudioCacheRepository() = default;

    virtual bool isEnabled() = 0;
    // The local file of the message's audio (`variant` names which rendition), downloading it when
    // missing; no file when none can be had (the player then streams).
    virtual QCoro::Task<CachedAudio> getAudioForMessage(Message message, QString variant) = 0;
    // Queues the audio of the messages for prefetching; returns at once.
    virtual void cache(QList<Message> messages) = 0;
    // Whether that audio is cached, now and after every change.
    virtual Stream<bool> wasCached(QString messageId, QString variant) = 0;
    // Bytes of all files in the cache folder.
    virtual QCoro::Task<qint64> getSize() = 0;
    // Empties the cache and its folder; never fails.
    virtual QCoro::Task<void> clear() = 0;
};

} // namespace ondrel
