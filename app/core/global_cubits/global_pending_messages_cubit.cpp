#include "app/core/global_cubits/global_pending_messages_cubit.h"

#include <algorithm>

namespace ondrel {

double GlobalPendingMessagesState::getProgress(const QString& messageId) const
{
    const auto found = pendingMessages.constFind(messageId);
    if (found == pendingMessages.constEnd()) {
        return 1.0;
    }
    if (found->packetsSent == 0 || found->totalPackets == 0) {
        return 0.0;
    }
    return std::clamp(static_cast<double>(found->packetsSent) /
                          static_cast<double>(found->totalPackets),
                      0.0, 1.0);
}

GlobalPendingMessagesCubit::GlobalPendingMessagesCubit(Sources sources, Clock& clock)
    : OndrelCubit(GlobalPendingMessagesState{}), m_sources(std::move(sources)), m_clock(clock)
{
    init();
}

void GlobalPendingMessagesCubit::init()
{
    if (m_sources.inProgress) {
        safeSubscribe(
            m_sources.inProgress().listen([this](const QList<InProgressMessage>& messages) {
                QMap<QString, PendingMessage> pending;
                for (const InProgressMessage& entry : messages) {
                    if (!entry.message) {
                        continue;
                    }
                    const MessageStatus status = entry.pendingMessage.status;
                    if (status == MessageStatus::deleted || status == MessageStatus::canceled ||
                        entry.message->status == MessageStatus::deleted) {
                        continue;
                    }
                    pending.insert(entry.message->messageId, entry.pendingMessage);
                }
                GlobalPendingMessagesState next = state();
                next.pendingMessages = std::move(pending);
                emitState(std::move(next));
            }));
    }
    if (m_sources.loopRunning) {
        safeSubscribe(m_sources.loopRunning().listen(
            [this](bool running) { onSendLoopRunningChanged(running); }));
    }
}

void GlobalPendingMessagesCubit::onSendLoopRunningChanged(bool running)
{
    if (running) {
        m_loopStopped.reset();
        emitSendQueueLoopRunning(true);
        return;
    }
    if (!state().isSendQueueLoopRunning || m_loopStopped) {
        return;
    }
    m_loopStopped = m_clock.singleShot(kLoopStoppedDelay, [this] {
        m_loopStopped.reset();
        if (!(m_sources.isLoopRunning && m_sources.isLoopRunning())) {
            emitSendQueueLoopRunning(false);
        }
    });
}

void GlobalPendingMessagesCubit::emitSendQueueLoopRunning(bool running)
{
    if (isClosed() || state().isSendQueueLoopRunning == running) {
        return;
    }
    GlobalPendingMessagesState next = state();
    next.isSendQueueLoopRunning = running;
    emitState(std::move(next));
}

QCoro::Task<void> GlobalPendingMessagesCubit::resetForLogout()
{
    m_loopStopped.reset();
    safeUnsubscribe();
    emitState(GlobalPendingMessagesState{});
    init();
    co_return;
}

void GlobalPendingMessagesCubit::close()
{
    m_loopStopped.reset();
    OndrelCubit::close();
}

} // namespace ondrel
