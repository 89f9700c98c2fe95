#pragma once

#include "domain/core/ondrel_cubit.h"
#include "domain/messages/send_queue_snapshot.h"
#include "platform/async/clock.h"

#include <QMap>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace ondrel {

struct GlobalPendingMessagesState
{
    // Keyed by the id of each pending message's stored local message.
    QMap<QString, PendingMessage> pendingMessages = {};
    // The send loop runs, or stopped less than 8 s ago.
    bool isSendQueueLoopRunning = false;

    bool operator==(const GlobalPendingMessagesState&) const = default;
    // The send progress from 0.0 to 1.0; a message not pending reads as complete.
    double getProgress(const QString& messageId) const;
};

// The outgoing messages the send queue works on, and whether its loop runs (a stop shows only
// after 8 s without a new start, so a loop that restarts quickly does not flicker).
class GlobalPendingMessagesCubit final : public OndrelCubit<GlobalPendingMessagesState>
{
public:
    static constexpr std::chrono::seconds kLoopStoppedDelay{8};

    struct Sources
    {
        // The send queue's messages in progress.
        std::function<Stream<QList<InProgressMessage>>()> inProgress;
        // Its loop-running flag (replaying) and its value now.
        std::function<Stream<bool>()> loopRunning;
        std::function<bool()> isLoopRunning;
    };

    GlobalPendingMessagesCubit(Sources sources, Clock& clock);

    QCoro::Task<void> resetForLogout();
    void close() override;

private:
    void init();
    void onSendLoopRunningChanged(bool running);
    void emitSendQueueLoopRunning(bool running);

    Sources m_sources;
    Clock& m_clock;
    std::optional<Timer> m_loopStopped;
};

} // namespace ondrel
