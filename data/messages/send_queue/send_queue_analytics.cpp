#include "data/messages/send_queue/send_queue_analytics.h"

#include "platform/async/clock.h"

namespace ondrel {

namespace {

QString orNone(const std::optional<QString>& value)
{
    return value && !value->isEmpty() ? *value : QStringLiteral("none");
}

QString orNone(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("none") : value;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

SendQueueAnalytics::SendQueueAnalytics(std::shared_ptr<Analytics> analytics, Clock& clock)
    : m_analytics(std::move(analytics)), m_clock(clock)
{}

void SendQueueAnalytics::track(const QString& name, const AnalyticsData& data) const
{
    if (m_analytics) {
        m_analytics->trackEvent(name, data);
    }
}

QString SendQueueAnalytics::contentType(const PendingMessage& row)
{
    return row.isTextMessage.value_or(false) ? QStringLiteral("text") : QStringLiteral("audio");
}

AnalyticsData SendQueueAnalytics::endStreamData(const PendingMessage& row) const
{
    const DateTime now = DateTime::now(m_clock);
    QString age = QStringLiteral("none");
    if (row.createdAt) {
        age = QString::number(
            (now.millisecondsSinceEpoch() - row.createdAt->millisecondsSinceEpoch()) / 1000);
    }
    return {
        {QStringLiteral("message_id"), orNone(row.uniqueMessageId)},
        {QStringLiteral("conversation_id"), orNone(row.channelGuid)},
        {QStringLiteral("parent_message_id"), orNone(row.parentMessageGuid)},
        {QStringLiteral("time_to_record_ms"), QStringLiteral("none")},
        {QStringLiteral("content_type"), contentType(row)},
        {QStringLiteral("end_stream_reason"),
         row.endStreamReason ? enumToText(kEndStreamReasonNames, *row.endStreamReason)
                             : QStringLiteral("unknown")},
        {QStringLiteral("packets_sent"), QString::number(row.packetsSent)},
        {QStringLiteral("packets_total"), QString::number(row.totalPackets)},
        {QStringLiteral("send_attempts"), QString::number(row.sendAttempts)},
        {QStringLiteral("age_in_seconds"), age},
    };
}

void SendQueueAnalytics::pendingMessageDeleted(const PendingMessage& row, DeleteReason reason,
                                               qint64 millisecondsSinceSending) const
{
    AnalyticsData data = endStreamData(row);
    data.emplace_back(QStringLiteral("delete_reason"), enumToText(kDeleteReasonNames, reason));
    data.emplace_back(QStringLiteral("time_after_send"), QString::number(millisecondsSinceSending));
    track(QStringLiteral("Pending Message Deleted"), data);
}

void SendQueueAnalytics::deletedPackets(const PendingMessage& row) const
{
    track(QStringLiteral("Deleted Packets"),
          {{QStringLiteral("message_id"), row.uniqueMessageId},
           {QStringLiteral("packets_sent"), QString::number(row.packetsSent)},
           {QStringLiteral("packets_total"), QString::number(row.totalPackets)}});
}

void SendQueueAnalytics::pendingMessageEndStreamSent(const PendingMessage& row, bool success) const
{
    AnalyticsData data = endStreamData(row);
    data.emplace_back(QStringLiteral("time_since_end_stream_queued_ms"),
                      row.completedAt ? QString::number(m_clock.epochMilliseconds() -
                                                        row.completedAt->millisecondsSinceEpoch())
                                      : QStringLiteral("none"));
    track(success ? QStringLiteral("Pending Message End Of Stream Sent")
                  : QStringLiteral("Pending Message End Of Stream Send Failed"),
          data);
}

void SendQueueAnalytics::pendingMessageEndStreamQueued(
    const PendingMessage& row, EndStreamReason reason,
    const std::optional<StuckMessageDiagnosis>& diagnosis) const
{
    AnalyticsData data = endStreamData(row);
    for (auto& [key, value] : data) {
        if (key == QLatin1String("end_stream_reason")) {
            value = enumToText(kEndStreamReasonNames, reason);
        }
    }
    if (reason != EndStreamReason::stuckRecovery) {
        track(QStringLiteral("Pending Message Completed"), data);
        return;
    }
    if (diagnosis) {
        data.emplace_back(QStringLiteral("stuck_reason"),
                          enumToText(kStuckMessageReasonNames, diagnosis->reason));
        data.emplace_back(QStringLiteral("server_status"),
                          enumToText(kMessageStatusNames, diagnosis->status));
        data.emplace_back(QStringLiteral("packets_remaining"),
                          QString::number(diagnosis->packetsRemaining));
        data.emplace_back(QStringLiteral("packets_in_store"),
                          QString::number(diagnosis->packetsInStore));
        data.emplace_back(QStringLiteral("eos_already_queued"),
                          boolText(diagnosis->hasEndOfStreamInStore));
    }
    track(QStringLiteral("Pending Message Completing Stuck In Queue"), data);
}

} // namespace ondrel
