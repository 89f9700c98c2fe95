#pragma once

#include "domain/core/json_utils.h"

#include <chrono>
#include <memory>

namespace ondrel {

// The message events of the socket, each with the socket event it stands for.
enum class MessageEventType {
    started,
    finished,
    paused,
    resumed,
    offline,
    created,
    progress,
    canceled,
    deleted,
    listeners,
    attachmentAdded,
    attachmentUpdated,
    attachmentRemoved,
    caughtUpStatusChanged,
    forwardRevoked,
    updated,
};
extern const EnumTable<MessageEventType, 16> kMessageEventTypeSocketEvents;
// The value names.
extern const EnumTable<MessageEventType, 16> kMessageEventTypeNames;

// One message event as received: its type and the payload as it came.
class MessageEvent
{
public:
    MessageEvent(MessageEventType type, json::Json data);

    MessageEventType type() const { return m_type; }
    const json::Json& data() const { return *m_data; }

    // The payload's "_id", which must be text.
    Result<QString> id() const;
    // "progress_ms" in whole milliseconds, only when the service sent a floating-point number
    // (a whole number, as a JavaScript service sends 1500.0, gives none).
    std::optional<std::chrono::milliseconds> duration() const;

private:
    MessageEventType m_type = {};
    std::shared_ptr<const json::Json> m_data = {};
};

// The result of one acknowledgement of a stream emit.
enum class EmitMessageResult { success, retry, failed };
inline constexpr EnumTable<EmitMessageResult, 3> kEmitMessageResultNames{{
    {EmitMessageResult::success, "success"},
    {EmitMessageResult::retry, "retry"},
    {EmitMessageResult::failed, "failed"},
}};

// Success for a non-null acknowledgement equal to the expected value; failed for the service's
// final refusals ("message not found", "stream finished", ...); retry for anything else, a
// missing (null) acknowledgement included.
EmitMessageResult readStreamAck(const json::Json& acknowledgement, const json::Json& expected);

enum class DisconnectReason {
    unknown,
    timeout,
    notAuthenticated,
    clientDisconnect,
    transportClose,
    networkUnreachable,
    unknownError,
};
extern const EnumTable<DisconnectReason, 7> kDisconnectReasonNames;

enum class SocketConnectionResult { success, failed, timeout, notAuthenticated };
inline constexpr EnumTable<SocketConnectionResult, 4> kSocketConnectionResultNames{{
    {SocketConnectionResult::success, "success"},
    {SocketConnectionResult::failed, "failed"},
    {SocketConnectionResult::timeout, "timeout"},
    {SocketConnectionResult::notAuthenticated, "notAuthenticated"},
}};

} // namespace ondrel
