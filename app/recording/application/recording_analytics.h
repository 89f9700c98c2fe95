#pragma once

#include "utils/analytics.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace ondrel {

struct AudioInput;

// The recorder's product events, each under its own name with its properties. Without an
// analytics service every call does nothing.
class RecordingAnalytics
{
public:
    explicit RecordingAnalytics(std::shared_ptr<Analytics> analytics)
        : m_analytics(std::move(analytics))
    {}

    void event(const QString& name, const AnalyticsData& data = {}) const;
    // "Recording Started": the message properties, "sharelink" and "source" when not empty, and
    // the time since the record button was pressed.
    void recordingStarted(const std::optional<QString>& conversationId, const QString& messageId,
                          const std::optional<QString>& parentMessageId,
                          const std::optional<QString>& shareLinkId,
                          const std::optional<QString>& surfaceSource,
                          std::chrono::milliseconds sinceRecordClick) const;
    // "Recording In Progress" with the input's name and port ("Unknown" when absent).
    void recordingInProgress(const std::optional<AudioInput>& input,
                             const QString& messageId) const;
    void recordingPaused(const std::optional<QString>& conversationId, const QString& messageId,
                         const std::optional<QString>& parentMessageId) const;
    void recordingResumed(const std::optional<QString>& conversationId, const QString& messageId,
                          const std::optional<QString>& parentMessageId) const;
    // "Recording Error" with the error text, the timer text, the duration and the take's ids.
    void recordingError(std::chrono::milliseconds duration, const QString& error,
                        const std::optional<QString>& shareLinkId, const QString& timer,
                        const std::optional<QString>& messageId,
                        const std::optional<QString>& conversationId) const;
    // "On Audio Session Active Change".
    void audioSessionActive(bool active) const;

private:
    static AnalyticsData messageData(const std::optional<QString>& conversationId,
                                     const QString& messageId,
                                     const std::optional<QString>& parentMessageId);

    std::shared_ptr<Analytics> m_analytics;
};

} // namespace ondrel
