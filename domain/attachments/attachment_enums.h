#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <QStringView>
#include <optional>

// The vocabulary every attachment record shares: kinds, service statuses and the tabs of a
// conversation's attachments.
namespace ondrel {

enum class AttachmentType { link, file, location, aiResponseId, aiPromptId, actionItem, askId };

// The texts of the attachment JSON (the value names).
inline constexpr EnumTable<AttachmentType, 7> kAttachmentTypeJsonTexts{{
    {AttachmentType::link, "link"},
    {AttachmentType::file, "file"},
    {AttachmentType::location, "location"},
    {AttachmentType::aiResponseId, "aiResponseId"},
    {AttachmentType::aiPromptId, "aiPromptId"},
    {AttachmentType::actionItem, "actionItem"},
    {AttachmentType::askId, "askId"},
}};

// The attachment store's form of a kind: "link", "file", "location", "ai-response-id",
// "ai-prompt-id", "action-item-id", "ask-id". The value names the store writes are read back too,
// so no kind turns into a link on a round trip; any other text is `link`.
AttachmentType attachmentTypeFromString(QStringView text);

// The ask id a link holds: the link itself when it is 24 hexadecimal digits, else the "ask_id"
// query value (24 hexadecimal digits) of a URL whose path ends with "/a/ask_question".
std::optional<QString> askIdFromLink(const std::optional<QString>& link);
inline bool isAskIdLink(const std::optional<QString>& link)
{
    return askIdFromLink(link).has_value();
}
// For a wire kind the client does not know: `askId` for an ask link, else none (the attachment
// is dropped).
std::optional<AttachmentType> attachmentTypeFromUnknownWireType(const std::optional<QString>& link);

// What the service says of an attachment's upload.
enum class ServerAttachmentStatus { initializing, uploading, uploaded, failed, complete };
inline constexpr EnumTable<ServerAttachmentStatus, 5> kServerAttachmentStatusTexts{{
    {ServerAttachmentStatus::initializing, "Initializing"},
    {ServerAttachmentStatus::uploading, "Uploading"},
    {ServerAttachmentStatus::uploaded, "Uploaded"},
    {ServerAttachmentStatus::failed, "Failed"},
    {ServerAttachmentStatus::complete, "complete"},
}};
inline constexpr EnumTable<ServerAttachmentStatus, 5> kServerAttachmentStatusNames{{
    {ServerAttachmentStatus::initializing, "initializing"},
    {ServerAttachmentStatus::uploading, "uploading"},
    {ServerAttachmentStatus::uploaded, "uploaded"},
    {ServerAttachmentStatus::failed, "failed"},
    {ServerAttachmentStatus::complete, "complete"},
}};

// The client's coarse upload status; written by value name.
enum class AttachmentStatus { queued, uploading, complete };
inline constexpr EnumTable<AttachmentStatus, 3> kAttachmentStatusNames{{
    {AttachmentStatus::queued, "queued"},
    {AttachmentStatus::uploading, "uploading"},
    {AttachmentStatus::complete, "complete"},
}};
// complete for uploaded, failed and complete; uploading otherwise.
AttachmentStatus attachmentStatusFromServerStatus(ServerAttachmentStatus status);

// The tabs of a conversation's attachments.
enum class ConversationAttachmentCategory { media, links, docs, files };

} // namespace ondrel
