#pragma once

#include "domain/attachments/attachment_preview_generator.h"
#include "domain/attachments/attachment_repository.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/completer.h"

#include <QHash>
#include <memory>

namespace ondrel {

class Clock;

// Keeps an attachment's preview current: makes one when the attachment is previewable (an image
// or PDF file, or a link with an open-graph picture) and its source changed since the last
// preview or the last failure, and records the outcome in the attachment's preview info. At most
// one run per attachment id is under way; a second request shares it. Rows are read and written
// through the attachment repository.
class EnsureAttachmentPreview
{
public:
    struct Deps
    {
        std::shared_ptr<AttachmentRepository> attachments;
        std::shared_ptr<AttachmentPreviewGeneratorBase> generator;
        std::shared_ptr<AttachmentPreviewStorageBase> storage;
    };

    EnsureAttachmentPreview(Deps deps, Clock& clock);

    // Completes when the preview work for the attachment is over. Generation never fails the
    // caller (a failure is recorded as a `failed` preview); reading or writing the row may.
    QCoro::Task<VoidResult> call(AttachmentData attachment);
    // The attachment's own file, for views to show while it has no preview.
    QCoro::Task<std::optional<QByteArray>> readOriginal(AttachmentData attachment);
    // The stored preview's bytes.
    QCoro::Task<std::optional<QByteArray>> readCachedPreview(AttachmentData attachment);

    static bool isPreviewable(const AttachmentData& attachment);
    // Runs in flight (for tests).
    int runsInFlight() const { return int(m_inFlight.size()); }

private:
    QCoro::Task<VoidResult> run(QString attachmentId);
    // Stores the info on the row as it is now; false when the row is gone.
    QCoro::Task<Result<bool>> writePreview(QString attachmentId, AttachmentPreviewInfo info);

    Deps m_deps;
    Clock& m_clock;
    std::shared_ptr<OndrelLogger> m_log;
    QHash<QString, Completer<VoidResult>> m_inFlight;
};

} // namespace ondrel
