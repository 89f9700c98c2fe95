#include "domain/attachments/attachment_enums.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace ondrel {

namespace {

constexpr EnumTable<AttachmentType, 8> kStoreTexts{{
    {AttachmentType::link, "link"},
    {AttachmentType::file, "file"},
    {AttachmentType::location, "location"},
    {AttachmentType::aiResponseId, "ai-response-id"},
    {AttachmentType::aiPromptId, "ai-prompt-id"},
    {AttachmentType::actionItem, "action-item-id"},
    {AttachmentType::askId, "ask-id"},
    {AttachmentType::askId, "askId"},
}};

bool isAskId(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9A-Fa-f]{24}\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace

AttachmentType attachmentTypeFromString(QStringView text)
{
    if (auto stored = enumFromText(kStoreTexts, text)) {
        return *stored;
    }
    return enumFromText(kAttachmentTypeJsonTexts, text).value_or(AttachmentType::link);
}

std::optional<QString> askIdFromLink(const std::optional<QString>& link)
{
    if (!link) {
        return std::nullopt;
    }
    if (isAskId(*link)) {
        return link;
    }
    const QUrl url(*link);
    if (!url.isValid() || !url.path().endsWith(QLatin1String("/a/ask_question"))) {
        return std::nullopt;
    }
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("ask_id"), QUrl::FullyDecoded);
    if (!isAskId(id)) {
        return std::nullopt;
    }
    return id;
}

std::optional<AttachmentType> attachmentTypeFromUnknownWireType(const std::optional<QString>& link)
{
    if (isAskIdLink(link)) {
        return AttachmentType::askId;
    }
    return std::nullopt;
}

AttachmentStatus attachmentStatusFromServerStatus(ServerAttachmentStatus status)
{
    switch (status) {
    case ServerAttachmentStatus::uploaded:
    case ServerAttachmentStatus::failed:
    case ServerAttachmentStatus::complete:
        return AttachmentStatus::complete;
    case ServerAttachmentStatus::initializing:
    case ServerAttachmentStatus::uploading:
        break;
    }
    return AttachmentStatus::uploading;
}

} // namespace ondrel
