#include "app/recording/application/recording_analytics.h"

#include "data/player/player_manager/audio_route_manager.h"

namespace ondrel {

void RecordingAnalytics::event(const QString& name, const AnalyticsData& data) const
{
    if (m_analytics) {
        m_analytics->trackEvent(name, data);
    }
}

AnalyticsData RecordingAnalytics::messageData(const std::optional<QString>& conversationId,
                                              const QString& messageId,
                                              const std::optional<QString>& parentMessageId)
{
    return {{QStringLiteral("conversation_id"), conversationId},
            {QStringLiteral("message_id"), messageId},
            {QStringLiteral("parent_message_id"), parentMessageId}};
}

void RecordingAnalytics::recordingStarted(const std::optional<QString>& conversationId,
                                          const QString& messageId,
                                          const std::optional<QString>& parentMessageId,
                                          const std::optional<QString>& shareLinkId,
                                          const std::optional<QString>& surfaceSource,
                                          std::chrono::milliseconds sinceRecordClick) const
{
    AnalyticsData data = messageData(conversationId, messageId, parentMessageId);
    if (shareLinkId && !shareLinkId->isEmpty()) {
        data.emplace_back(QStringLiteral("sharelink"), *shareLinkId);
    }
    if (surfaceSource && !surfaceSource->isEmpty()) {
        data.emplace_back(QStringLiteral("source"), *surfaceSource);
    }
    data.emplace_back(QStringLiteral("time_since_record_click_ms"),
                      QString::number(sinceRecordClick.count()));
    event(QStringLiteral("Recording Started"), data);
}

void RecordingAnalytics::recordingInProgress(const std::optional<AudioInput>& input,
                                             const QString& messageId) const
{
    const QString unknown = QStringLiteral("Unknown");
    event(QStringLiteral("Recording In Progress"),
          {{QStringLiteral("message_id"), messageId},
           {QStringLiteral("audio_input_name"), input ? input->name : unknown},
           {QStringLiteral("audio_input_port"), input ? input->port : unknown}});
}

void RecordingAnalytics::recordingPaused(const std::optional<QString>& conversationId,
                                         const QString& messageId,
                                         const std::optional<QString>& parentMessageId) const
{
    event(QStringLiteral("Recording Paused"),
          messageData(conversationId, messageId, parentMessageId));
}

void RecordingAnalytics::recordingResumed(const std::optional<QString>& conversationId,
                                          const QString& messageId,
                                          const std::optional<QString>& parentMessageId) const
{
    event(QStringLiteral("Recording Resumed"),
          messageData(conversationId, messageId, parentMessageId));
}

void RecordingAnalytics::recordingError(std::chrono::milliseconds duration, const QString& error,
                                        const std::optional<QString>& shareLinkId,
                                        const QString& timer,
                                        const std::optional<QString>& messageId,
                                        const std::optional<QString>& conversationId) const
{
    AnalyticsData data{{QStringLiteral("error"), error},
                       {QStringLiteral("timer"), timer},
                       {QStringLiteral("duration_ms"), QString::number(duration.count())},
                       {QStringLiteral("message_id"), messageId},
                       {QStringLiteral("conversation_id"), conversationId}};
    if (shareLinkId && !shareLinkId->isEmpty()) {
        data.emplace_back(QStringLiteral("sharelink"), *shareLinkId);
    }
    event(QStringLiteral("Recording Error"), data);
}

void RecordingAnalytics::audioSessionActive(bool active) const
{
    event(QStringLiteral("On Audio Session Active Change"),
          {{QStringLiteral("audio_session_active"),
            active ? QStringLiteral("true") : QStringLiteral("false")}});
}

} // namespace ondrel
