#include "data/attachments/attachment_record_mapper.h"

#include "domain/core/json_utils.h"

#include <QStringList>
#include <mutex>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using Json = nlohmann::ordered_json;
using sqlite::SqliteError;
using sqlite::SqlResult;

std::mutex& folderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<QString>& folderSetting()
{
    static std::optional<QString> folder;
    return folder;
}

Json textOrNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

template <class T> Json valueOrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A real that reads back as a real: 640 is written 640.0.
Json realOrNull(const std::optional<double>& value)
{
    return value ? Json(double(*value)) : Json(nullptr);
}

template <class E, std::size_t N>
Json nameOrNull(const EnumTable<E, N>& table, const std::optional<E>& value)
{
    return value ? Json(enumToText(table, *value).toStdString()) : Json(nullptr);
}

QString fromJsonText(const Json& value)
{
    return QString::fromStdString(value.get<std::string>());
}

// Reads the keys of one JSON object; the first value of a wrong kind is remembered as the
// mapping error, naming the record and the key.
class MapReader
{
public:
    MapReader(const Json& object, const char* record) : m_object(object), m_record(record) {}

    const Json* find(const char* key) const
    {
        auto it = m_object.find(key);
        if (it == m_object.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    std::optional<QString> optText(const char* key)
    {
        const Json* value = find(key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->is_string()) {
            fail(key, "a text");
            return std::nullopt;
        }
        return fromJsonText(*value);
    }
    QString text(const char* key)
    {
        if (!find(key)) {
            fail(key, "a text");
            return {};
        }
        return optText(key).value_or(QString());
    }
    // Any number: older writers stored whole numbers without a fraction.
    std::optional<double> optReal(const char* key)
    {
        const Json* value = find(key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->is_number()) {
            fail(key, "a number");
            return std::nullopt;
        }
        return value->get<double>();
    }
    std::optional<qint64> optInteger(const char* key)
    {
        const Json* value = find(key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->is_number_integer()) {
            fail(key, "an integer");
            return std::nullopt;
        }
        return value->get<qint64>();
    }
    std::optional<bool> optBool(const char* key)
    {
        const Json* value = find(key);
        if (!value) {
            return std::nullopt;
        }
        if (!value->is_boolean()) {
            fail(key, "a boolean");
            return std::nullopt;
        }
        return value->get<bool>();
    }
    // A member name; anything else (also a value of another kind) is none.
    template <class E, std::size_t N>
    std::optional<E> enumName(const EnumTable<E, N>& table, const char* key)
    {
        const Json* value = find(key);
        if (!value || !value->is_string()) {
            return std::nullopt;
        }
        return enumFromText(table, fromJsonText(*value));
    }
    const Json* optObject(const char* key)
    {
        const Json* value = find(key);
        if (value && !value->is_object()) {
            fail(key, "an object");
            return nullptr;
        }
        return value;
    }

    template <class T> SqlResult<T> finish(T value) const
    {
        if (m_error) {
            return std::unexpected(SqliteError::mapping(*m_error));
        }
        return value;
    }
    bool failed() const { return m_error.has_value(); }
    const std::optional<QString>& error() const { return m_error; }

private:
    void fail(const char* key, const char* wanted)
    {
        if (!m_error) {
            m_error = QString::fromUtf8(m_record) + QStringLiteral(": \"") +
                      QString::fromUtf8(key) + QStringLiteral("\" is not ") +
                      QString::fromUtf8(wanted);
        }
    }

    const Json& m_object;
    const char* m_record;
    std::optional<QString> m_error;
};

template <class T>
SqlResult<std::optional<T>> readInfo(MapReader& outer, const char* key,
                                     SqlResult<T> (*reader)(const Json&))
{
    const Json* object = outer.optObject(key);
    if (outer.failed()) {
        return std::unexpected(SqliteError::mapping(*outer.error()));
    }
    if (!object) {
        return std::optional<T>();
    }
    auto info = reader(*object);
    if (!info) {
        return std::unexpected(info.error());
    }
    return std::optional<T>(std::move(*info));
}

bool isSeparator(QChar c, LocalAttachmentsMapper::PathStyle style)
{
    return c == QLatin1Char('/') ||
           (style == LocalAttachmentsMapper::PathStyle::windows && c == QLatin1Char('\\'));
}

bool hasSeparator(const QString& path, LocalAttachmentsMapper::PathStyle style)
{
    for (QChar c : path) {
        if (isSeparator(c, style)) {
            return true;
        }
    }
    return false;
}

// The text after the last `folderName` that a separator follows; none when there is no such
// occurrence.
std::optional<QString> afterLastFolder(const QString& path, const QString& folderName,
                                       LocalAttachmentsMapper::PathStyle style)
{
    qsizetype from = path.size();
    while (from >= 0) {
        const qsizetype at = path.lastIndexOf(folderName, from);
        if (at < 0) {
            return std::nullopt;
        }
        const qsizetype next = at + folderName.size();
        if (next < path.size() && isSeparator(path[next], style)) {
            return path.mid(next + 1);
        }
        from = at - 1;
    }
    return std::nullopt;
}

bool climbsOut(const QString& relative, LocalAttachmentsMapper::PathStyle style)
{
    QString segment;
    for (QChar c : relative + QLatin1Char('/')) {
        if (isSeparator(c, style)) {
            if (segment == QLatin1String("..")) {
                return true;
            }
            segment.clear();
        } else {
            segment.append(c);
        }
    }
    return false;
}

QString joined(const QString& folder, const QString& name, LocalAttachmentsMapper::PathStyle style)
{
    if (!folder.isEmpty() && isSeparator(folder.back(), style)) {
        return folder + name;
    }
    const QChar separator =
        style == LocalAttachmentsMapper::PathStyle::windows ? QLatin1Char('\\') : QLatin1Char('/');
    return folder + separator + name;
}

bool keepsAsIs(const std::optional<QString>& path)
{
    return !path || path->isEmpty() || path->startsWith(QLatin1String("idb://"));
}

Json linkInfoMap(const AttachmentLinkInfo& info)
{
    Json map = Json::object();
    map["link"] = info.link.toStdString();
    map["title"] = textOrNull(info.title);
    map["description"] = textOrNull(info.description);
    map["siteName"] = textOrNull(info.siteName);
    map["image"] = textOrNull(info.image);
    map["shortcutIcon"] = textOrNull(info.shortcutIcon);
    map["favIcon"] = textOrNull(info.favIcon);
    return map;
}

SqlResult<AttachmentLinkInfo> readLinkInfo(const Json& object)
{
    MapReader r(object, "linkInfo");
    AttachmentLinkInfo info;
    info.link = r.text("link");
    info.title = r.optText("title");
    info.description = r.optText("description");
    info.siteName = r.optText("siteName");
    info.image = r.optText("image");
    info.shortcutIcon = r.optText("shortcutIcon");
    info.favIcon = r.optText("favIcon");
    return r.finish(std::move(info));
}

Json fileInfoMap(const AttachmentFileInfo& info)
{
    Json map = Json::object();
    map["filePath"] = textOrNull(LocalAttachmentsMapper::portablePath(
        info.filePath, LocalAttachmentsMapper::internalFolderName()));
    map["mimeType"] = textOrNull(info.mimeType);
    map["fileSize"] = valueOrNull(info.fileSize);
    map["wasCompressed"] = info.wasCompressed;
    map["width"] = realOrNull(info.width);
    map["height"] = realOrNull(info.height);
    return map;
}

SqlResult<AttachmentFileInfo> readFileInfo(const Json& object)
{
    MapReader r(object, "fileInfo");
    AttachmentFileInfo info;
    info.filePath = LocalAttachmentsMapper::resolvedPath(
        r.optText("filePath"), LocalAttachmentsMapper::internalFolderName(),
        LocalAttachmentsMapper::internalFolderPath());
    info.mimeType = r.optText("mimeType");
    info.fileSize = r.optInteger("fileSize");
    info.wasCompressed = r.optBool("wasCompressed").value_or(false);
    info.width = r.optReal("width");
    info.height = r.optReal("height");
    return r.finish(std::move(info));
}

Json previewInfoMap(const AttachmentPreviewInfo& info)
{
    Json map = Json::object();
    map["previewPath"] = textOrNull(LocalAttachmentsMapper::portablePath(
        info.previewPath, LocalAttachmentsMapper::previewFolderName()));
    map["mimeType"] = textOrNull(info.mimeType);
    map["byteSize"] = valueOrNull(info.byteSize);
    map["width"] = realOrNull(info.width);
    map["height"] = realOrNull(info.height);
    map["status"] = enumToText(kAttachmentPreviewStatusNames, info.status).toStdString();
    map["version"] = info.version;
    map["source"] = enumToText(kAttachmentPreviewSourceNames, info.source).toStdString();
    map["sourceSignature"] = textOrNull(info.sourceSignature);
    return map;
}

SqlResult<AttachmentPreviewInfo> readPreviewInfo(const Json& object)
{
    MapReader r(object, "previewInfo");
    AttachmentPreviewInfo info;
    info.previewPath = LocalAttachmentsMapper::resolvedPath(
        r.optText("previewPath"), LocalAttachmentsMapper::previewFolderName(),
        LocalAttachmentsMapper::previewFolderPath());
    info.mimeType = r.optText("mimeType");
    info.byteSize = r.optInteger("byteSize");
    info.width = r.optReal("width");
    info.height = r.optReal("height");
    info.status =
        r.enumName(kAttachmentPreviewStatusNames, "status").value_or(AttachmentPreviewStatus::none);
    info.version = int(r.optInteger("version").value_or(AttachmentPreviewInfo::kCurrentVersion));
    info.source = r.enumName(kAttachmentPreviewSourceNames, "source")
                      .value_or(AttachmentPreviewSource::fallback);
    info.sourceSignature = r.optText("sourceSignature");
    return r.finish(std::move(info));
}

Json signedInfoMap(const AttachmentSignedUrlInfo& info)
{
    Json map = Json::object();
    map["signedUrl"] = info.signedUrl.toStdString();
    map["signedUrlExpiresAt"] = valueOrNull(info.signedUrlExpiresAt);
    return map;
}

SqlResult<AttachmentSignedUrlInfo> readSignedInfo(const Json& object)
{
    MapReader r(object, "signedInfo");
    AttachmentSignedUrlInfo info;
    info.signedUrl = r.text("signedUrl");
    info.signedUrlExpiresAt = r.optInteger("signedUrlExpiresAt");
    return r.finish(std::move(info));
}

Json failedInfoMap(const AttachmentFailedInfo& info)
{
    Json map = Json::object();
    map["uploadFailedReason"] =
        nameOrNull(kAttachmentUploadFailedReasonNames, info.uploadFailedReason);
    map["downloadFailedReason"] =
        nameOrNull(kAttachmentDownloadFailedReasonNames, info.downloadFailedReason);
    map["retryCount"] = info.retryCount;
    map["trackAnalytics"] = info.trackAnalytics;
    map["failureDescription"] = textOrNull(info.failureDescription);
    map["failureStage"] = textOrNull(info.failureStage);
    map["osErrorCode"] = valueOrNull(info.osErrorCode);
    map["errorType"] = textOrNull(info.errorType);
    return map;
}

SqlResult<AttachmentFailedInfo> readFailedInfo(const Json& object)
{
    MapReader r(object, "failedInfo");
    AttachmentFailedInfo info;
    info.uploadFailedReason = r.enumName(kAttachmentUploadFailedReasonNames, "uploadFailedReason");
    info.downloadFailedReason =
        r.enumName(kAttachmentDownloadFailedReasonNames, "downloadFailedReason");
    info.retryCount = int(r.optInteger("retryCount").value_or(0));
    info.trackAnalytics = r.optBool("trackAnalytics").value_or(true);
    info.failureDescription = r.optText("failureDescription");
    info.failureStage = r.optText("failureStage");
    if (auto code = r.optInteger("osErrorCode")) {
        info.osErrorCode = int(*code);
    }
    info.errorType = r.optText("errorType");
    return r.finish(std::move(info));
}

Json progressInfoMap(const AttachmentProgressInfo& info)
{
    Json map = Json::object();
    map["progress"] = double(info.progress);
    map["expectedFileSize"] = info.expectedFileSize;
    map["networkSpeed"] = double(info.networkSpeed);
    map["timeRemaining"] = qint64(info.timeRemaining.count());
    map["startedAt"] = info.startedAt;
    return map;
}

SqlResult<AttachmentProgressInfo> readProgressInfo(const Json& object)
{
    MapReader r(object, "progressInfo");
    AttachmentProgressInfo info;
    info.progress = r.optReal("progress").value_or(0.0);
    info.expectedFileSize = r.optInteger("expectedFileSize").value_or(-1);
    info.networkSpeed = r.optReal("networkSpeed").value_or(-1.0);
    info.timeRemaining = std::chrono::milliseconds(r.optInteger("timeRemaining").value_or(-1000));
    info.startedAt = r.optInteger("startedAt").value_or(0);
    return r.finish(std::move(info));
}

std::optional<QString> jsonText(const Json& map, const char* key)
{
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->dump());
}

SqlResult<Json> decodeColumn(const std::optional<QString>& text, const char* column)
{
    if (!text || text->isEmpty()) {
        return Json(nullptr);
    }
    Result<Json> parsed = json::parse(text->toUtf8());
    if (!parsed || !parsed->is_object()) {
        return std::unexpected(SqliteError::mapping(QString::fromUtf8(column) +
                                                    QStringLiteral(" is not a JSON object")));
    }
    return std::move(*parsed);
}

} // namespace

LocalAttachmentsMapper::PathStyle LocalAttachmentsMapper::platformPathStyle()
{
#ifdef Q_OS_WIN
    return PathStyle::windows;
#else
    return PathStyle::posix;
#endif
}

void LocalAttachmentsMapper::setInternalFolderPath(std::optional<QString> path)
{
    std::lock_guard lock(folderMutex());
    folderSetting() = std::move(path);
}

std::optional<QString> LocalAttachmentsMapper::internalFolderPath()
{
    std::lock_guard lock(folderMutex());
    return folderSetting();
}

std::optional<QString> LocalAttachmentsMapper::previewFolderPath()
{
    const auto internal = internalFolderPath();
    if (!internal || internal->isEmpty()) {
        return std::nullopt;
    }
    const PathStyle style = platformPathStyle();
    qsizetype last = -1;
    for (qsizetype i = internal->size() - 1; i >= 0; --i) {
        if (isSeparator((*internal)[i], style)) {
            last = i;
            break;
        }
    }
    const QString parent = last < 0 ? *internal : internal->left(last + 1);
    return joined(parent, previewFolderName(), style);
}

std::optional<QString> LocalAttachmentsMapper::portablePath(const std::optional<QString>& path,
                                                            const QString& folderName,
                                                            PathStyle style)
{
    if (keepsAsIs(path)) {
        return path;
    }
    const auto relative = afterLastFolder(*path, folderName, style);
    if (!relative || relative->isEmpty()) {
        return path;
    }
    return relative;
}

std::optional<QString> LocalAttachmentsMapper::resolvedPath(const std::optional<QString>& stored,
                                                            const QString& folderName,
                                                            const std::optional<QString>& target,
                                                            PathStyle style)
{
    if (keepsAsIs(stored) || !target) {
        return stored;
    }
    QString relative = *stored;
    if (hasSeparator(*stored, style)) {
        const auto rest = afterLastFolder(*stored, folderName, style);
        if (!rest || rest->isEmpty()) {
            return stored;
        }
        relative = *rest;
    }
    if (climbsOut(relative, style)) {
        return std::nullopt;
    }
    return joined(*target, relative, style);
}

AttachmentStorageMap LocalAttachmentsMapper::toStorageMap(const AttachmentData& a)
{
    Json map = Json::object();
    map["serverId"] = textOrNull(a.serverId);
    map["fileName"] = a.attachmentId.toStdString();
    map["displayName"] = textOrNull(a.displayName);
    map["belongs"] = enumToText(kAttachmentBelongsNames, a.belongs).toStdString();
    map["messageId"] = textOrNull(a.messageId);
    map["conversationId"] = textOrNull(a.conversationId);
    map["type"] = enumToText(kAttachmentTypeJsonTexts, a.type).toStdString();
    map["link"] = textOrNull(a.link);
    map["creatorId"] = textOrNull(a.creatorId);
    map["createdAt"] = a.createdAt;
    map["linkInfo"] = a.linkInfo ? linkInfoMap(*a.linkInfo) : Json(nullptr);
    map["fileInfo"] = a.fileInfo ? fileInfoMap(*a.fileInfo) : Json(nullptr);
    map["previewInfo"] = a.previewInfo ? previewInfoMap(*a.previewInfo) : Json(nullptr);
    map["signedInfo"] = a.signedInfo ? signedInfoMap(*a.signedInfo) : Json(nullptr);
    map["failedInfo"] = a.failedInfo ? failedInfoMap(*a.failedInfo) : Json(nullptr);
    map["uploadState"] = nameOrNull(kAttachmentUploadStateV2Names, a.uploadState);
    map["downloadState"] = nameOrNull(kAttachmentDownloadStateV2Names, a.downloadState);
    map["progressInfo"] = a.progressInfo ? progressInfoMap(*a.progressInfo) : Json(nullptr);
    map["serverStatus"] = nameOrNull(kServerAttachmentStatusNames, a.serverStatus);
    map["percentComplete"] = realOrNull(a.percentComplete);
    map["idempotencyKey"] = textOrNull(a.idempotencyKey);
    return map;
}

SqlResult<AttachmentData> LocalAttachmentsMapper::fromStorageMap(const AttachmentStorageMap& map)
{
    if (!map.is_object()) {
        return std::unexpected(SqliteError::mapping(QStringLiteral("attachment: not an object")));
    }
    MapReader r(map, "attachment");
    AttachmentData a;
    a.attachmentId = r.text("fileName");
    const QString type = r.text("type");
    const std::optional<qint64> createdAt = r.optInteger("createdAt");
    if (!createdAt && !r.failed()) {
        return std::unexpected(
            SqliteError::mapping(QStringLiteral("attachment: \"createdAt\" is missing")));
    }
    a.createdAt = createdAt.value_or(0);
    a.link = r.optText("link");
    a.type = attachmentTypeFromString(type);
    if (a.type == AttachmentType::link && isAskIdLink(a.link)) {
        a.type = AttachmentType::askId;
    }
    a.uploadState = r.enumName(kAttachmentUploadStateV2Names, "uploadState");
    a.downloadState = r.enumName(kAttachmentDownloadStateV2Names, "downloadState");
    a.serverStatus = r.enumName(kServerAttachmentStatusNames, "serverStatus");
    a.belongs = attachmentBelongsFromString(r.optText("belongs"));
    a.displayName = r.optText("displayName");
    a.serverId = r.optText("serverId");
    a.messageId = r.optText("messageId");
    a.conversationId = r.optText("conversationId");
    a.creatorId = r.optText("creatorId");
    a.percentComplete = r.optReal("percentComplete");
    a.idempotencyKey = r.optText("idempotencyKey");
    if (r.failed()) {
        return r.finish(std::move(a));
    }
    auto linkInfo = readInfo<AttachmentLinkInfo>(r, "linkInfo", &readLinkInfo);
    auto fileInfo = readInfo<AttachmentFileInfo>(r, "fileInfo", &readFileInfo);
    auto previewInfo = readInfo<AttachmentPreviewInfo>(r, "previewInfo", &readPreviewInfo);
    auto signedInfo = readInfo<AttachmentSignedUrlInfo>(r, "signedInfo", &readSignedInfo);
    auto failedInfo = readInfo<AttachmentFailedInfo>(r, "failedInfo", &readFailedInfo);
    auto progressInfo = readInfo<AttachmentProgressInfo>(r, "progressInfo", &readProgressInfo);
    for (const SqliteError* error :
         {linkInfo ? nullptr : &linkInfo.error(), fileInfo ? nullptr : &fileInfo.error(),
          previewInfo ? nullptr : &previewInfo.error(), signedInfo ? nullptr : &signedInfo.error(),
          failedInfo ? nullptr : &failedInfo.error(),
          progressInfo ? nullptr : &progressInfo.error()}) {
        if (error) {
            return std::unexpected(*error);
        }
    }
    a.linkInfo = *linkInfo;
    a.fileInfo = *fileInfo;
    a.previewInfo = *previewInfo;
    a.signedInfo = *signedInfo;
    a.failedInfo = *failedInfo;
    a.progressInfo = *progressInfo;
    return a;
}

AttachmentRecord AttachmentRecordMapper::toRecord(const AttachmentData& a)
{
    const Json map = LocalAttachmentsMapper::toStorageMap(a);
    AttachmentRecord row;
    row.id = a.attachmentId;
    row.displayName = a.displayName;
    row.serverId = a.serverId;
    row.belongs = enumToText(kAttachmentBelongsNames, a.belongs);
    row.messageId = a.messageId;
    row.conversationId = a.conversationId;
    row.type = enumToText(kAttachmentTypeJsonTexts, a.type);
    row.link = a.link;
    row.creatorId = a.creatorId;
    row.createdAt = a.createdAt;
    if (a.uploadState) {
        row.uploadState = enumToText(kAttachmentUploadStateV2Names, *a.uploadState);
    }
    if (a.downloadState) {
        row.downloadState = enumToText(kAttachmentDownloadStateV2Names, *a.downloadState);
    }
    if (a.serverStatus) {
        row.serverStatus = enumToText(kServerAttachmentStatusNames, *a.serverStatus);
    }
    row.percentComplete = a.percentComplete;
    row.idempotencyKey = a.idempotencyKey;
    const Json& fileInfo = map["fileInfo"];
    const Json& previewInfo = map["previewInfo"];
    const auto [width, height] =
        mediaSizeFromInfoMaps(fileInfo.is_object() ? &fileInfo : nullptr,
                              previewInfo.is_object() ? &previewInfo : nullptr);
    row.mediaWidth = width;
    row.mediaHeight = height;
    row.uploadUnsendable = a.isUploadUnsendable();
    row.linkInfoJson = jsonText(map, "linkInfo");
    row.fileInfoJson = jsonText(map, "fileInfo");
    row.previewInfoJson = jsonText(map, "previewInfo");
    row.signedInfoJson = jsonText(map, "signedInfo");
    row.failedInfoJson = jsonText(map, "failedInfo");
    row.progressInfoJson = jsonText(map, "progressInfo");
    return row;
}

SqlResult<AttachmentStorageMap>
AttachmentRecordMapper::storageMapFromRow(const AttachmentRecord& row)
{
    Json map = Json::object();
    map["serverId"] = textOrNull(row.serverId);
    map["fileName"] = row.id.toStdString();
    map["displayName"] = textOrNull(row.displayName);
    map["belongs"] = row.belongs.toStdString();
    map["messageId"] = textOrNull(row.messageId);
    map["conversationId"] = textOrNull(row.conversationId);
    map["type"] = row.type.toStdString();
    map["link"] = textOrNull(row.link);
    map["creatorId"] = textOrNull(row.creatorId);
    map["createdAt"] = row.createdAt;
    const std::pair<const char*, const std::optional<QString>*> columns[] = {
        {"linkInfo", &row.linkInfoJson},       {"fileInfo", &row.fileInfoJson},
        {"previewInfo", &row.previewInfoJson}, {"signedInfo", &row.signedInfoJson},
        {"failedInfo", &row.failedInfoJson},   {"progressInfo", &row.progressInfoJson},
    };
    for (const auto& [key, text] : columns) {
        auto decoded = decodeColumn(*text, key);
        if (!decoded) {
            return std::unexpected(SqliteError::mapping(QStringLiteral("attachment ") + row.id +
                                                        QStringLiteral(": ") +
                                                        decoded.error().message));
        }
        map[key] = std::move(*decoded);
    }
    map["uploadState"] = textOrNull(row.uploadState);
    map["downloadState"] = textOrNull(row.downloadState);
    map["serverStatus"] = textOrNull(row.serverStatus);
    map["percentComplete"] = realOrNull(row.percentComplete);
    map["idempotencyKey"] = textOrNull(row.idempotencyKey);
    return map;
}

SqlResult<AttachmentData> AttachmentRecordMapper::fromRow(const AttachmentRecord& row)
{
    auto map = storageMapFromRow(row);
    if (!map) {
        return std::unexpected(map.error());
    }
    auto attachment = LocalAttachmentsMapper::fromStorageMap(*map);
    if (!attachment) {
        return std::unexpected(SqliteError::mapping(QStringLiteral("attachment ") + row.id +
                                                    QStringLiteral(": ") +
                                                    attachment.error().message));
    }
    return attachment;
}

SqlResult<QList<AttachmentData>>
AttachmentRecordMapper::fromRows(const QList<AttachmentRecord>& rows)
{
    QList<AttachmentData> attachments;
    attachments.reserve(rows.size());
    for (const auto& row : rows) {
        auto attachment = fromRow(row);
        if (!attachment) {
            return std::unexpected(attachment.error());
        }
        attachments.append(std::move(*attachment));
    }
    return attachments;
}

QList<AttachmentData>
AttachmentRecordMapper::fromRowsSkippingBad(const QList<AttachmentRecord>& rows, OndrelLogger& log)
{
    QList<AttachmentData> attachments;
    attachments.reserve(rows.size());
    for (const auto& row : rows) {
        auto attachment = fromRow(row);
        if (!attachment) {
            log.e(QStringLiteral("Skipping an attachment row that cannot be read"),
                  {.context = {{QStringLiteral("attachment_id"), row.id},
                               {QStringLiteral("error"), attachment.error().message}}});
            continue;
        }
        attachments.append(std::move(*attachment));
    }
    return attachments;
}

std::pair<std::optional<double>, std::optional<double>>
AttachmentRecordMapper::mediaSizeFromInfoMaps(const AttachmentStorageMap* fileInfo,
                                              const AttachmentStorageMap* previewInfo)
{
    auto axis = [&](const char* key) -> std::optional<double> {
        for (const Json* info : {fileInfo, previewInfo}) {
            if (!info || !info->is_object()) {
                continue;
            }
            auto it = info->find(key);
            if (it != info->end() && it->is_number()) {
                return it->get<double>();
            }
        }
        return std::nullopt;
    };
    return {axis("width"), axis("height")};
}

} // namespace ondrel
