#pragma once

#include "api_client/src/model/message_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The link preview of one message, readable before sign-in. Counts and sizes stay numbers as
// received; "created_at" is always written, as null when unset.
#define ONDREL_WIRE_FIELDS_OpenGraphMessage(F)                                                     \
    F(QString, url, "url", required)                                                               \
    F(QString, title, "title", required)                                                           \
    F(QString, description, "description", optional)                                               \
    F(QString, author, "author", optional)                                                         \
    F(QString, locale, "locale", optional)                                                         \
    F(MessageType, type, "type", optional)                                                         \
    F(QString, sitename, "sitename", optional)                                                     \
    F(QString, audioUrl, "audio_url", optional)                                                    \
    F(QString, audioType, "audio_type", optional)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, imageType, "image_type", optional)                                                  \
    F(wire::Number, imageWidth, "image_width", optional)                                           \
    F(wire::Number, imageHeight, "image_height", optional)                                         \
    F(bool, isPlayable, "is_playable", required)                                                   \
    F(QString, messageCardContent, "message_card_content", optional)                               \
    F(bool, isReply, "is_reply", optional)                                                         \
    F(QString, creatorFullName, "creator_full_name", optional)                                     \
    F(QString, workspaceName, "workspace_name", optional)                                          \
    F(QString, channelName, "channel_name", optional)                                              \
    F(QString, channelImageUrl, "channel_image_url", optional)                                     \
    F(wire::Number, channelTotalUsers, "channel_total_users", optional)                            \
    F(QString, workspaceImageUrl, "workspace_image_url", optional)                                 \
    F(QString, audioWaveformImageUrl, "audio_waveform_image_url", optional)                        \
    F(wire::Number, audioDurationMs, "audio_duration_ms", optional)                                \
    F(DateTime, createdAt, "created_at", requiredNullable)                                         \
    F(bool, isAiSummary, "is_ai_summary", optional)                                                \
    F(bool, isTranscriptionTruncated, "is_transcription_truncated", optional)                      \
    F(QString, shortTranscription, "short_transcription", optional)                                \
    F(QString, durationWithDates, "duration_with_dates", optional)                                 \
    F(QString, parentReplyImageUrl, "parent_reply_image_url", optional)                            \
    F(wire::Number, totalReplies, "total_replies", optional)                                       \
    F(wire::Number, totalAttachments, "total_attachments", optional)                               \
    F(QString, videoUrl, "video_url", optional)
ONDREL_WIRE_RECORD(OpenGraphMessage)

} // namespace ondrel::api_client
