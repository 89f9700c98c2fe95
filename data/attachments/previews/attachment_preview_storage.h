#pragma once

#include "domain/attachments/attachment_preview_storage.h"

#include <QStringList>
#include <functional>

namespace ondrel {

// The preview folder "ond_attachment_previews" and its files "<safe id>_feed_v2.<jpg|gif>". Holds
// no state: the folder is asked for on every call (the mapper's, set at start-up). File work runs
// on the thread pool.
class AttachmentPreviewStorage final : public AttachmentPreviewStorageBase
{
public:
    using FolderPath = std::function<std::optional<QString>()>;
    // Without a folder getter, the preview folder of `LocalAttachmentsMapper`.
    explicit AttachmentPreviewStorage(FolderPath folderPath = {});

    QCoro::Task<Result<AttachmentPreviewInfo>> save(AttachmentData attachment,
                                                    AttachmentPreviewResult result) override;
    QCoro::Task<bool> exists(AttachmentData attachment) override;
    QCoro::Task<void> delete_(QString attachmentId) override;
    QCoro::Task<void> clear() override;
    QCoro::Task<std::optional<QByteArray>> read(AttachmentData attachment) override;
    QCoro::Task<qint64> totalSize() override;

    // The attachment id reduced to one safe file-name component.
    static QString safeId(const QString& attachmentId);
    // "<safe id>_feed_v2.<extension>".
    static QString fileName(const QString& attachmentId, const QString& extension);
    // Removes the regular files directly in `folder` that belong to any of the ids (every format
    // version and extension), except the one named `keep`. Failures are skipped.
    static void deletePreviewFilesForIds(const QString& folder, const QStringList& attachmentIds,
                                         const std::optional<QString>& keep = std::nullopt);

    // The whole file; none when it cannot be read. Blocking.
    static std::optional<QByteArray> readFile(const QString& path);

private:
    std::optional<QString> folder() const;

    FolderPath m_folderPath;
};

} // namespace ondrel
