#pragma once

#include "domain/messages/message.h"
#include "domain/messages/pending_message.h"

#include <atomic>

// What the send queue publishes to the pending-messages views, and its own bookkeeping.
namespace ondrel {

// A pending message with its local copy and the packets still waiting in the packet store.
struct InProgressMessage
{
    PendingMessage pendingMessage = {};
    // The local message for the same client id.
    std::optional<Message> message = {};
    qint64 unsentPacketCount = 0;

    // Not deleted or canceled, nor deleted locally.
    bool isSending() const;
};

// Sums over a list of in-progress messages.
qint64 totalPackets(const QList<InProgressMessage>& messages);
qint64 packetsSent(const QList<InProgressMessage>& messages);

// Published on every change of the queue's stores.
struct SendQueueSnapshot
{
    // In the order of the pending-message store.
    QList<InProgressMessage> inProgress = {};
    // Canceled messages still being cleaned up.
    QList<PendingMessage> canceled = {};
};

// The counters of one send-loop pass; the loop raises them directly.
struct SendingProgress
{
    int errors = 0;
    int timeouts = 0;
    int packetsSent = 0;
    int messagesStarted = 0;
    int packetsRemoved = 0;
    int packetsFailed = 0;
    int attachmentsAdded = 0;
    int messagesFinished = 0;
    int packetsSkipped = 0;

    void absorb(const SendingProgress& other);
    int addTimeOut() { return ++timeouts; }
    int addMessagesFinished() { return ++messagesFinished; }
    // "packetsSent:12,messagesFinished:1", or "SendingProgress{no progress}".
    QString toString() const;
};

// Why a started message seems stuck.
struct StuckMessageDiagnosis
{
    StuckMessageReason reason = StuckMessageReason::allPacketsSent;
    // The local message's status.
    MessageStatus status = MessageStatus::queued;
    // Total packets minus sent packets.
    qint64 packetsRemaining = 0;
    // Unsent packets found in the packet store.
    qint64 packetsInStore = 0;
    // One of them is the end of stream.
    bool hasEndOfStreamInStore = false;

    bool operator==(const StuckMessageDiagnosis&) const = default;
};

// Set while packets of the legacy box store are known to wait for their carry-over; the send
// queue skips its stuck-message checks meanwhile. One per process: the wiring gives the same one
// to the carry-over and to the send queue.
class StreamingPacketMigrationState
{
public:
    void markLegacyDataFound() { m_legacyDataFound = true; }
    void markRecovered() { m_legacyDataFound = false; }
    bool hasLegacyData() const { return m_legacyDataFound; }

private:
    std::atomic<bool> m_legacyDataFound = false;
};

} // namespace ondrel
