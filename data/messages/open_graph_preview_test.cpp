// The message preview taken from the service's preview answer, and the failures of an answer
// without a body.
#include "api_client/wire/tests/wire_test_support.h"
#include "data/messages/open_graph_preview.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

api_client::ApiResponse<api_client::MessageResponse> previewAnswer(int status, const char* body)
{
    api_client::ApiResponse<api_client::MessageResponse> answer;
    answer.raw.statusCode = status;
    if (body != nullptr) {
        auto read = wire::fromJson<api_client::MessageResponse>(wire::testing::json(body));
        EXPECT_TRUE(read.has_value()) << body;
        if (read) {
            answer.data = *read;
        }
    }
    return answer;
}

} // namespace

TEST(OpenGraphPreview, AnswersBecomePreviewsWithRealSizesAndWholeCounts)
{
    MessageOpenGraphData full{
        .url = QStringLiteral("https://app.example.test/m/m-1"),
        .title = QStringLiteral("Ana in #launch"),
        .description = QStringLiteral("A voice message"),
        .author = QStringLiteral("Ana Ruiz"),
        .locale = QStringLiteral("en_US"),
        .siteName = QStringLiteral("Ondrel"),
        .audioUrl = QStringLiteral("https://cdn.example.test/a.mp3"),
        .audioType = QStringLiteral("audio/mpeg"),
        .imageUrl = QStringLiteral("https://cdn.example.test/i.png"),
        .imageType = QStringLiteral("image/png"),
        .imageWidth = 1200.0,
        .imageHeight = 630.5,
        .isPlayable = true,
        .messageCardContent = QStringLiteral("Ship it"),
        .isReply = false,
        .creatorFullName = QStringLiteral("Ana Ruiz"),
        .workspaceName = QStringLiteral("Acme"),
        .channelName = QStringLiteral("launch"),
        .channelImageUrl = QStringLiteral("https://cdn.example.test/c.png"),
        .channelTotalUsers = 7,
        .workspaceImageUrl = QStringLiteral("https://cdn.example.test/w.png"),
        .audioWaveformImageUrl = QStringLiteral("https://cdn.example.test/wave.png"),
        .audioDurationMs = 15200,
        .createdAt = DateTime::utc(2024, 3, 5, 10, 0),
        .isAiSummary = false,
        .isTranscriptionTruncated = true,
        .shortTranscription = QStringLiteral("Ship it on Friday"),
        .durationWithDates = QStringLiteral("0:15, Mar 5"),
        .parentReplyImageUrl = QStringLiteral("https://cdn.example.test/p.png"),
        .totalReplies = 3,
        .totalAttachments = 0,
        .videoUrl = QStringLiteral("https://cdn.example.test/v.mp4"),
    };
    MessageOpenGraphData least{.url = QStringLiteral("https://app.example.test/m/m-2"),
                               .title = QStringLiteral("Message"),
                               .isPlayable = false};
    const struct
    {
        const char* label;
        const char* body;
        MessageOpenGraphData preview;
    } rows[] = {
        {"every member; a real user count loses its fraction",
         R"({"success":true,"data":{"url":"https://app.example.test/m/m-1",)"
         R"("title":"Ana in #launch","description":"A voice message","author":"Ana Ruiz",)"
         R"("locale":"en_US","type":"voicememo","sitename":"Ondrel",)"
         R"("audio_url":"https://cdn.example.test/a.mp3","audio_type":"audio/mpeg",)"
         R"("image_url":"https://cdn.example.test/i.png","image_type":"image/png",)"
         R"("image_width":1200,"image_height":630.5,"is_playable":true,)"
         R"("message_card_content":"Ship it","is_reply":false,"creator_full_name":"Ana Ruiz",)"
         R"("workspace_name":"Acme","channel_name":"launch",)"
         R"("channel_image_url":"https://cdn.example.test/c.png","channel_total_users":7.9,)"
         R"("workspace_image_url":"https://cdn.example.test/w.png",)"
         R"("audio_waveform_image_url":"https://cdn.example.test/wave.png",)"
         R"("audio_duration_ms":15200,"created_at":"2024-03-05T10:00:00.000Z",)"
         R"("is_ai_summary":false,"is_transcription_truncated":true,)"
         R"("short_transcription":"Ship it on Friday","duration_with_dates":"0:15, Mar 5",)"
         R"("parent_reply_image_url":"https://cdn.example.test/p.png","total_replies":3.0,)"
         R"("total_attachments":0,"video_url":"https://cdn.example.test/v.mp4"}})",
         full},
        {"the required members only; absent stays absent",
         R"({"success":true,"data":{"url":"https://app.example.test/m/m-2","title":"Message",)"
         R"("is_playable":false,"created_at":null,"site_name":"ignored"}})",
         least},
    };
    for (const auto& row : rows) {
        Result<MessageOpenGraphData> preview = openGraphPreviewOf(previewAnswer(200, row.body));
        ASSERT_TRUE(preview.has_value()) << row.label;
        EXPECT_EQ(*preview, row.preview) << row.label;
    }
}

TEST(OpenGraphPreview, AnAnswerWithoutABodyFailsByItsStatus)
{
    const struct
    {
        int status;
        const char* message;
        int code;
    } rows[] = {
        {403, "Access denied", 403},
        {404, "Api error.", 404},
        {500, "Api error.", 500},
        {200, "Api error.", 200},
    };
    for (const auto& row : rows) {
        Result<MessageOpenGraphData> preview =
            openGraphPreviewOf(previewAnswer(row.status, nullptr));
        ASSERT_FALSE(preview.has_value()) << row.status;
        EXPECT_EQ(preview.error().message, QString::fromLatin1(row.message)) << row.status;
        EXPECT_EQ(preview.error().code, row.code) << row.status;
        EXPECT_EQ(preview.error().type, OndrelErrorType::apiError) << row.status;
    }
}
