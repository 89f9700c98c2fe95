#include "data/messages/open_graph_preview.h"

namespace ondrel {

namespace {

std::optional<double> previewReal(const std::optional<wire::Number>& number)
{
    return number ? std::optional<double>(number->toDouble()) : std::nullopt;
}

std::optional<qint64> previewCount(const std::optional<wire::Number>& number)
{
    return number ? std::optional<qint64>(number->toInteger()) : std::nullopt;
}

} // namespace

Result<MessageOpenGraphData>
openGraphPreviewOf(const api_client::ApiResponse<api_client::MessageResponse>& answer)
{
    if (!answer.data) {
        if (answer.raw.statusCode == 403) {
            return failure(MessageOpenGraphData::accessDenied());
        }
        return failure(OndrelError{.message = QString::fromLatin1(OndrelError::kApiErrorMessage),
                                   .type = OndrelErrorType::apiError,
                                   .code = answer.raw.statusCode});
    }
    const api_client::OpenGraphMessage preview = answer.data->data();
    return MessageOpenGraphData{
        .url = preview.url(),
        .title = preview.title(),
        .description = preview.description(),
        .author = preview.author(),
        .locale = preview.locale(),
        .siteName = preview.sitename(),
        .audioUrl = preview.audioUrl(),
        .audioType = preview.audioType(),
        .imageUrl = preview.imageUrl(),
        .imageType = preview.imageType(),
        .imageWidth = previewReal(preview.imageWidth()),
        .imageHeight = previewReal(preview.imageHeight()),
        .isPlayable = preview.isPlayable(),
        .messageCardContent = preview.messageCardContent(),
        .isReply = preview.isReply(),
        .creatorFullName = preview.creatorFullName(),
        .workspaceName = preview.workspaceName(),
        .channelName = preview.channelName(),
        .channelImageUrl = preview.channelImageUrl(),
        .channelTotalUsers = previewCount(preview.channelTotalUsers()),
        .workspaceImageUrl = preview.workspaceImageUrl(),
        .audioWaveformImageUrl = preview.audioWaveformImageUrl(),
        .audioDurationMs = previewCount(preview.audioDurationMs()),
        .createdAt = preview.createdAt(),
        .isAiSummary = preview.isAiSummary(),
        .isTranscriptionTruncated = preview.isTranscriptionTruncated(),
        .shortTranscription = preview.shortTranscription(),
        .durationWithDates = preview.durationWithDates(),
        .parentReplyImageUrl = preview.parentReplyImageUrl(),
        .totalReplies = previewCount(preview.totalReplies()),
        .totalAttachments = previewCount(preview.totalAttachments()),
        .videoUrl = preview.videoUrl(),
    };
}

} // namespace ondrel
