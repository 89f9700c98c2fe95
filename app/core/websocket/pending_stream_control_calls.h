#pragma once

#include "domain/messages/message_event.h"
#include "platform/async/completer.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// The stream-control emits (finish, cancel, pause, resume) waiting for their acknowledgement,
// by event and stream key, so that an "exception" event from the server about one of them ends
// that try at once with `retry` instead of letting it wait out its bound.
class PendingStreamControlCalls
{
public:
    // One waiting call: its completion and the registration it holds.
    struct Call
    {
        QString key = {};
        std::uint64_t serial = 0;
        Completer<EmitMessageResult> completion = {};
    };

    // A fresh call under the event and stream key; it replaces an earlier one there (which is
    // not completed by this, and ends by its own acknowledgement or time-out).
    Call registerCall(const QString& event, const QString& streamKey);
    // Completes the call with `result` (unless it is complete) and withdraws its registration.
    void complete(const Call& call, EmitMessageResult result);
    // The call timed out: withdrawn, and completed with `retry` unless it is complete.
    void abandon(const Call& call) { complete(call, EmitMessageResult::retry); }
    // Ends the waiting call the event's cause names ({"cause": {"pattern": event, "data":
    // {"streamKey": key}}}) with `retry`; false when it names none.
    bool handleExceptionEvent(const nlohmann::ordered_json& data);

    std::size_t size() const { return static_cast<std::size_t>(m_calls.size()); }
    static QString keyOf(const QString& event, const QString& streamKey);

private:
    QHash<QString, Call> m_calls;
    std::uint64_t m_nextSerial = 1;
};

} // namespace ondrel
