#pragma once

#include "platform/async/clock.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace ondrel {

class OndrelApi;
class OndrelLogger;

// Tells the service the user is typing (or recording a reply) in a conversation, at most once
// every 2 s per conversation and message. The time is taken before the request leaves, so a
// failed request still holds its key for 2 s; failures are only logged. One per process.
class SendTypingSignal
{
public:
    static constexpr std::chrono::microseconds kThrottle{2'000'000};

    // Null logger: the named logger "SendTypingSignal".
    SendTypingSignal(OndrelApi& api, Clock& clock, std::shared_ptr<OndrelLogger> logger = nullptr);

    // Returns at once; the request runs in the background.
    void call(QString conversationId, std::optional<QString> messageId = std::nullopt);

private:
    OndrelApi& m_api;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    // The time of the last signal per "conversation id|message id"; lives as long as the process.
    QHash<QString, SysTime> m_lastSent;
};

} // namespace ondrel
