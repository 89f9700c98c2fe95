#pragma once

#include "platform/async/clock.h"

#include <QString>
#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

class ListenerRepository;
class OndrelLogger;

// Keeps the service told which message the user listens to: the player calls it whenever it
// starts, switches or stops. While listening, the listener is announced again every 10 seconds
// (with the position of the call that started it), so the service can let stale listeners go.
class SetMessageListener
{
public:
    static constexpr std::chrono::seconds kReannounceInterval{10};

    SetMessageListener(std::shared_ptr<ListenerRepository> repository, Clock& clock);
    ~SetMessageListener();

    // Completes when the socket calls it makes have been issued.
    QCoro::Task<void> call(bool isListening, QString messageId,
                           std::chrono::milliseconds playbackPosition);

    bool isListening() const { return m_isListening; }
    const QString& messageId() const { return m_messageId; }

private:
    std::shared_ptr<ListenerRepository> m_repository;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    bool m_isListening = false;
    QString m_messageId;
    Timer m_reannounce;
};

} // namespace ondrel
