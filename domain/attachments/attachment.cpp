#include "domain/attachments/attachment.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// "status": the coarse status, also given in the service's spelling; anything else, a value of
// another kind included, is queued.
AttachmentStatus readStatus(const json::JsonReader& r)
{
    const json::Json* value = r.find("status");
    if (!value || !value->is_string()) {
        return AttachmentStatus::queued;
    }
    const QString text = json::toQString(*value);
    if (auto status = enumFromText(kAttachmentStatusNames, text)) {
        return *status;
    }
    if (text == QLatin1String("Initializing") || text == QLatin1String("Uploading")) {
        return AttachmentStatus::uploading;
    }
    if (text == QLatin1String("Uploaded") || text == QLatin1String("Failed")) {
        return AttachmentStatus::complete;
    }
    return AttachmentStatus::queued;
}

// "server_status": a value name or the service's text; anything else (or nothing) is uploaded.
ServerAttachmentStatus readServerStatus(const json::JsonReader& r)
{
    const json::Json* value = r.find("server_status");
    if (!value || !value->is_string()) {
        return ServerAttachmentStatus::uploaded;
    }
    const QString text = json::toQString(*value);
    if (auto status = enumFromText(kServerAttachmentStatusNames, text)) {
        return *status;
    }
    return enumFromText(kServerAttachmentStatusTexts, text)
        .value_or(ServerAttachmentStatus::uploaded);
}

Result<qint64> wholeNumber(const json::Json& value)
{
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number()) {
        const double real = std::trunc(value.get<double>());
        if (std::isfinite(real) && real >= -9.2e18 && real <= 9.2e18) {
            return static_cast<qint64>(real);
        }
    }
    return failure(OndrelError{.message = QStringLiteral("element is not a number"),
                               .type = OndrelErrorType::known});
}

bool isWordDocument(const Attachment& a)
{
    const QString mime = a.mimeType.value_or(QString()).toLower();
    const QString name = a.filename.value_or(QString()).toLower();
    return mime.contains(QLatin1String("wordprocessingml")) ||
           mime == QLatin1String("application/msword") || name.endsWith(QLatin1String(".docx")) ||
           name.endsWith(QLatin1String(".doc"));
}

} // namespace

AttachmentViewType Attachment::viewType() const
{
    return resolveAttachmentViewType({.displayName = filename,
                                      .filePath = filePath,
                                      .link = link,
                                      .mimeType = mimeType,
                                      .type = type});
}

std::optional<ConversationAttachmentCategory> Attachment::conversationCategory() const
{
    using C = ConversationAttachmentCategory;
    if (type == AttachmentType::link) {
        return viewType() == AttachmentViewType::gifLink ? std::nullopt : std::optional(C::links);
    }
    if (type != AttachmentType::file) {
        return std::nullopt;
    }
    switch (viewType()) {
    case AttachmentViewType::image:
    case AttachmentViewType::gif:
    case AttachmentViewType::video:
    case AttachmentViewType::audio:
        return C::media;
    case AttachmentViewType::pdf:
    case AttachmentViewType::markdown:
    case AttachmentViewType::html:
        return C::docs;
    default:
        return isWordDocument(*this) ? C::docs : C::files;
    }
}

json::Json Attachment::toJson() const
{
    json::Json out = json::object();
    json::put(out, "link", link);
    json::put(out, "guid", guid);
    json::put(out, "filename", filename);
    json::put(out, "mimeType", mimeType);
    json::put(out, "longitude", longitude);
    json::put(out, "latitude", latitude);
    json::putEnum(out, "type", kAttachmentTypeJsonTexts, type);
    if (bytes) {
        json::Json list = json::Json::array();
        for (qint64 byte : *bytes) {
            list.push_back(byte);
        }
        json::put(out, "bytes", list);
    } else {
        json::put(out, "bytes", json::Json(nullptr));
    }
    json::putEnum(out, "status", kAttachmentStatusNames, status);
    json::putEnum(out, "server_status", kServerAttachmentStatusTexts, serverStatus);
    json::put(out, "filePath", filePath);
    json::put(out, "messageGuid", messageGuid);
    json::put(out, "channelGuid", channelGuid);
    json::put(out, "creatorId", creatorId);
    json::put(out, "createdAt", createdAt);
    json::put(out, "percent_complete", percentComplete);
    json::put(out, "client_id", clientId);
    json::put(out, "length_in_bytes", lengthInBytes);
    return out;
}

Result<Attachment> Attachment::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("Attachment"));
    Attachment a{
        .link = r.optString("link"),
        .guid = r.string("guid"),
        .filename = r.optString("filename"),
        .mimeType = r.optString("mimeType"),
        .longitude = r.optNumber("longitude"),
        .latitude = r.optNumber("latitude"),
        .type = r.enumValue("type", kAttachmentTypeJsonTexts),
        .bytes = std::nullopt,
        .status = readStatus(r),
        .serverStatus = readServerStatus(r),
        .filePath = r.optString("filePath"),
        .messageGuid = r.optString("messageGuid"),
        .channelGuid = r.optString("channelGuid"),
        .creatorId = r.optString("creatorId"),
        .createdAt = r.optDateTime("createdAt"),
        .percentComplete = r.optNumber("percent_complete"),
        .clientId = r.optString("client_id"),
        .lengthInBytes = r.optInteger("length_in_bytes"),
    };
    if (r.has("bytes")) {
        a.bytes = r.recordList<qint64>("bytes", &wholeNumber);
    }
    return r.finish(std::move(a));
}

} // namespace ondrel
