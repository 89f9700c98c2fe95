#pragma once

#include "domain/core/json_utils.h"

namespace ondrel {

// The public preview of a message behind a share link, filled one to one from the service's
// open-graph answer.
struct MessageOpenGraphData
{
    std::optional<QString> url = {};
    std::optional<QString> title = {};
    std::optional<QString> description = {};
    std::optional<QString> author = {};
    std::optional<QString> locale = {};
    std::optional<QString> siteName = {};
    std::optional<QString> audioUrl = {};
    std::optional<QString> audioType = {};
    std::optional<QString> imageUrl = {};
    std::optional<QString> imageType = {};
    std::optional<double> imageWidth = {};
    std::optional<double> imageHeight = {};
    std::optional<bool> isPlayable = {};
    std::optional<QString> messageCardContent = {};
    std::optional<bool> isReply = {};
    std::optional<QString> creatorFullName = {};
    std::optional<QString> workspaceName = {};
    std::optional<QString> channelName = {};
    std::optional<QString> channelImageUrl = {};
    std::optional<qint64> channelTotalUsers = {};
    std::optional<QString> workspaceImageUrl = {};
    std::optional<QString> audioWaveformImageUrl = {};
    std::optional<qint64> audioDurationMs = {};
    std::optional<DateTime> createdAt = {};
    std::optional<bool> isAiSummary = {};
    std::optional<bool> isTranscriptionTruncated = {};
    std::optional<QString> shortTranscription = {};
    std::optional<QString> durationWithDates = {};
    std::optional<QString> parentReplyImageUrl = {};
    std::optional<qint64> totalReplies = {};
    std::optional<qint64> totalAttachments = {};
    std::optional<QString> videoUrl = {};

    bool operator==(const MessageOpenGraphData&) const = default;

    // The service's answer ("sitename", "audio_url", ...); its "type" is not kept.
    static Result<MessageOpenGraphData> fromJson(const json::Json& answer);
    // The failure of a 403 answer without a body.
    static OndrelError accessDenied();
};

} // namespace ondrel
