#pragma once

#include "data/attachments/attachments_database.h"
#include "domain/attachments/attachment_data.h"
#include "domain/core/ondrel_logger.h"

#include <QList>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <utility>

// The three shapes of an attachment: the working record, the storage map (a JSON object with fixed
// keys, also the legacy document store's layout) and the row of `attachment_records`. Stateless
// but for the one process-wide folder that stored file paths are re-rooted under.
namespace ondrel {

using AttachmentStorageMap = nlohmann::ordered_json;

class LocalAttachmentsMapper
{
public:
    // How separators are recognised: "/" everywhere, also "\" on Windows.
    enum class PathStyle { posix, windows };
    static PathStyle platformPathStyle();

    static QString internalFolderName() { return QStringLiteral("ond_original_files"); }
    static QString previewFolderName() { return QStringLiteral("ond_attachment_previews"); }

    // The absolute path of the app's "ond_original_files" folder, set once at start-up by the
    // attachment repository; unset before. Safe to read from a database worker.
    static void setInternalFolderPath(std::optional<QString> path);
    static std::optional<QString> internalFolderPath();
    // "ond_attachment_previews" beside the internal folder; unset while that is unset or empty.
    static std::optional<QString> previewFolderPath();

    static AttachmentStorageMap toStorageMap(const AttachmentData& attachment);
    // A required value missing or of the wrong kind, or an info value that is not an object, is
    // a mapping error. Enum names that are not members read as none or their default.
    static sqlite::SqlResult<AttachmentData> fromStorageMap(const AttachmentStorageMap& map);

    // The stored form of a path: relative to the last `folderName` + separator in it.
    static std::optional<QString> portablePath(const std::optional<QString>& path,
                                               const QString& folderName,
                                               PathStyle style = platformPathStyle());
    // The stored form re-rooted under `targetFolder`. A path whose remainder after the folder
    // name holds a ".." segment is dropped (none), so no stored row can point outside the app's
    // folders.
    static std::optional<QString> resolvedPath(const std::optional<QString>& stored,
                                               const QString& folderName,
                                               const std::optional<QString>& targetFolder,
                                               PathStyle style = platformPathStyle());
};

class AttachmentRecordMapper
{
public:
    // Every column present: an upsert with it replaces the whole stored row.
    static AttachmentRecord toRecord(const AttachmentData& attachment);
    static sqlite::Companion toCompanion(const AttachmentData& attachment)
    {
        return toRecord(attachment).toCompanion();
    }
    static sqlite::SqlResult<AttachmentData> fromRow(const AttachmentRecord& row);
    // Fails on the first row that cannot be mapped.
    static sqlite::SqlResult<QList<AttachmentData>> fromRows(const QList<AttachmentRecord>& rows);
    // The rows that can be mapped; each one that cannot is logged as an error and left out, so
    // one damaged row does not blind a whole list.
    static QList<AttachmentData> fromRowsSkippingBad(const QList<AttachmentRecord>& rows,
                                                     OndrelLogger& log);
    static sqlite::SqlResult<AttachmentStorageMap> storageMapFromRow(const AttachmentRecord& row);
    // (width, height): each axis from the file info's number, else the preview info's.
    static std::pair<std::optional<double>, std::optional<double>>
    mediaSizeFromInfoMaps(const AttachmentStorageMap* fileInfo,
                          const AttachmentStorageMap* previewInfo);
};

} // namespace ondrel
