#pragma once

#include "domain/messages/pending_message.h"
#include "domain/messages/send_queue_snapshot.h"
#include "utils/analytics.h"

#include <memory>
#include <optional>

namespace ondrel {

class Clock;

// The product events of the outgoing queue, with the property sets they share. Every event
// carries "message_id" (the client id). Without an analytics service nothing is sent.
class SendQueueAnalytics
{
public:
    SendQueueAnalytics(std::shared_ptr<Analytics> analytics, Clock& clock);

    void track(const QString& name, const AnalyticsData& data) const;

    // "text" for a text message, "audio" otherwise.
    static QString contentType(const PendingMessage& row);
    // The end-of-stream data of a row: ids ("none" when missing), content type, end-stream
    // reason ("unknown"), counters and age ("none").
    AnalyticsData endStreamData(const PendingMessage& row) const;

    void pendingMessageDeleted(const PendingMessage& row, DeleteReason reason,
                               qint64 millisecondsSinceSending) const;
    void deletedPackets(const PendingMessage& row) const;
    void pendingMessageEndStreamSent(const PendingMessage& row, bool success) const;
    void pendingMessageEndStreamQueued(const PendingMessage& row, EndStreamReason reason,
                                       const std::optional<StuckMessageDiagnosis>& diagnosis) const;

private:
    std::shared_ptr<Analytics> m_analytics;
    Clock& m_clock;
};

} // namespace ondrel
