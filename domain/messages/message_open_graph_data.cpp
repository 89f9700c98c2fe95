#include "domain/messages/message_open_graph_data.h"

#include <nlohmann/json.hpp>

namespace ondrel {

Result<MessageOpenGraphData> MessageOpenGraphData::fromJson(const json::Json& answer)
{
    json::JsonReader r(answer, QStringLiteral("MessageOpenGraphData"));
    MessageOpenGraphData data{
        .url = r.optString("url"),
        .title = r.optString("title"),
        .description = r.optString("description"),
        .author = r.optString("author"),
        .locale = r.optString("locale"),
        .siteName = r.optString("sitename"),
        .audioUrl = r.optString("audio_url"),
        .audioType = r.optString("audio_type"),
        .imageUrl = r.optString("image_url"),
        .imageType = r.optString("image_type"),
        .imageWidth = r.optNumber("image_width"),
        .imageHeight = r.optNumber("image_height"),
        .isPlayable = r.optBoolean("is_playable"),
        .messageCardContent = r.optString("message_card_content"),
        .isReply = r.optBoolean("is_reply"),
        .creatorFullName = r.optString("creator_full_name"),
        .workspaceName = r.optString("workspace_name"),
        .channelName = r.optString("channel_name"),
        .channelImageUrl = r.optString("channel_image_url"),
        .channelTotalUsers = r.optInteger("channel_total_users"),
        .workspaceImageUrl = r.optString("workspace_image_url"),
        .audioWaveformImageUrl = r.optString("audio_waveform_image_url"),
        .audioDurationMs = r.optInteger("audio_duration_ms"),
        .createdAt = r.optDateTime("created_at"),
        .isAiSummary = r.optBoolean("is_ai_summary"),
        .isTranscriptionTruncated = r.optBoolean("is_transcription_truncated"),
        .shortTranscription = r.optString("short_transcription"),
        .durationWithDates = r.optString("duration_with_dates"),
        .parentReplyImageUrl = r.optString("parent_reply_image_url"),
        .totalReplies = r.optInteger("total_replies"),
        .totalAttachments = r.optInteger("total_attachments"),
        .videoUrl = r.optString("video_url"),
    };
    return r.finish(std::move(data));
}

OndrelError MessageOpenGraphData::accessDenied()
{
    return OndrelError{
        .message = QStringLiteral("Access denied"), .type = OndrelErrorType::apiError, .code = 403};
}

} // namespace ondrel
