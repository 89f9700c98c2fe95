#pragma once

#include "api/facade/stream_chunk.h"
#include "domain/core/cancel_token.h"
#include "domain/messages/message_event.h"

#include <QString>
#include <chrono>
#include <map>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

// The answer to each chunk of an upload, by sequence.
using ChunkAnswers = std::map<qint64, EmitMessageResult>;

// The HTTP road of a stream: chunk batches, finish and cancel. Never fails by throwing: no usable
// answer is an empty answer map, or `retry`.
class StreamUploadChannel
{
public:
    virtual ~StreamUploadChannel() = default;

    // One batch of packets in one request; nothing when the request got no usable answer
    // (failed, timed out, aborted through `abort`, or answered without an "acks" list).
    virtual QCoro::Task<std::optional<ChunkAnswers>>
    uploadChunks(QString streamKey, QString serverGuid, std::vector<StreamChunk> chunks,
                 CancelToken abort, std::chrono::milliseconds timeout) = 0;
    virtual QCoro::Task<EmitMessageResult> finishStream(QString streamKey, QString serverGuid,
                                                        std::chrono::milliseconds timeout) = 0;
    virtual QCoro::Task<EmitMessageResult> cancelStream(QString streamKey, QString serverGuid,
                                                        std::chrono::milliseconds timeout) = 0;
};

} // namespace ondrel
