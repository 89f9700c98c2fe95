#include "data/attachments/previews/ensure_attachment_preview.h"

#include "data/attachments/previews/attachment_preview_generator.h"
#include "domain/core/logger_factory.h"
#include "platform/async/clock.h"

#include <cmath>

namespace ondrel {

namespace {

// What the preview of an attachment of this kind is made from.
AttachmentPreviewSource sourceByKind(const AttachmentData& attachment)
{
    if (AttachmentPreviewGenerator::isOpenGraphLink(attachment)) {
        return AttachmentPreviewSource::image;
    }
    return attachment.viewType() == AttachmentViewType::pdf ? AttachmentPreviewSource::pdf
                                                            : AttachmentPreviewSource::image;
}

// The previous info with a new status: path, type, size and version stay; the byte count goes.
AttachmentPreviewInfo pendingInfo(const AttachmentData& attachment, AttachmentPreviewStatus status,
                                  std::optional<QString> signature)
{
    AttachmentPreviewInfo info = attachment.previewInfo.value_or(AttachmentPreviewInfo{});
    info.status = status;
    info.byteSize = std::nullopt;
    info.source = sourceByKind(attachment);
    info.sourceSignature = std::move(signature);
    return info;
}

// The stored info was made from this version of the source (none: the source cannot tell).
bool sameSource(const AttachmentPreviewInfo& stored, const std::optional<QString>& signature)
{
    return stored.sourceSignature && (!signature || *signature == *stored.sourceSignature);
}

QString sourceName(const AttachmentData& attachment)
{
    return enumToText(kAttachmentPreviewSourceNames, sourceByKind(attachment));
}

} // namespace

EnsureAttachmentPreview::EnsureAttachmentPreview(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock),
      m_log(LoggerFactory::getLogger(QStringLiteral("EnsureAttachmentPreview")))
{}

bool EnsureAttachmentPreview::isPreviewable(const AttachmentData& attachment)
{
    if (AttachmentPreviewGenerator::isOpenGraphLink(attachment)) {
        return true;
    }
    if (attachment.type != AttachmentType::file) {
        return false;
    }
    const AttachmentViewType view = attachment.viewType();
    return view == AttachmentViewType::image || view == AttachmentViewType::pdf;
}

QCoro::Task<VoidResult> EnsureAttachmentPreview::call(AttachmentData attachment)
{
    if (!isPreviewable(attachment)) {
        co_return std::nullopt;
    }
    const QString id = attachment.attachmentId;
    if (auto running = m_inFlight.find(id); running != m_inFlight.end()) {
        Completer<VoidResult> shared = running.value();
        co_return co_await shared.future();
    }
    Completer<VoidResult> done;
    m_inFlight.insert(id, done);
    VoidResult outcome = co_await run(id);
    m_inFlight.remove(id);
    done.complete(outcome);
    co_return outcome;
}

QCoro::Task<std::optional<QByteArray>>
EnsureAttachmentPreview::readOriginal(AttachmentData attachment)
{
    // Named: g++ 12 destroys an aggregate argument of a co_await expression twice.
    auto read = m_deps.generator->readSourceBytes(std::move(attachment));
    co_return co_await read;
}

QCoro::Task<std::optional<QByteArray>>
EnsureAttachmentPreview::readCachedPreview(AttachmentData attachment)
{
    auto read = m_deps.storage->read(std::move(attachment));
    co_return co_await read;
}

QCoro::Task<VoidResult> EnsureAttachmentPreview::run(QString attachmentId)
{
    Result<std::optional<AttachmentData>> read = co_await m_deps.attachments->read(attachmentId);
    if (!read) {
        co_return read.error();
    }
    if (!*read) {
        co_return std::nullopt;
    }
    const AttachmentData attachment = **read;
    const std::optional<QString> signature = m_deps.generator->sourceSignature(attachment);
    const std::optional<AttachmentPreviewInfo>& stored = attachment.previewInfo;

    const bool fresh = stored && stored->isReady() && sameSource(*stored, signature);
    bool present = false;
    if (fresh) {
        auto exists = m_deps.storage->exists(attachment);
        present = co_await exists;
    }
    if (present) {
        m_log->d(QStringLiteral("Preview up-to-date, skipping generation: %1").arg(attachmentId));
        co_return std::nullopt;
    }
    if (stored && stored->status == AttachmentPreviewStatus::failed &&
        sameSource(*stored, signature)) {
        m_log->d(QStringLiteral("Preview previously failed for unchanged source, skipping "
                                "regeneration: %1")
                     .arg(attachmentId));
        co_return std::nullopt;
    }
    if (!m_deps.generator->hasReadableSource(attachment)) {
        m_log->d(QStringLiteral("Preview source not readable yet, deferring generation: %1")
                     .arg(attachmentId));
        co_return std::nullopt;
    }

    // Tasks are named before they are awaited: g++ 12 destroys the aggregate arguments of a
    // co_await expression twice.
    auto mark = writePreview(
        attachmentId, pendingInfo(attachment, AttachmentPreviewStatus::generating, std::nullopt));
    Result<bool> marked = co_await mark;
    if (!marked) {
        co_return marked.error();
    }
    const auto started = m_clock.elapsed();
    m_log->d(
        QStringLiteral("Generating preview: %1 (%2)").arg(attachmentId, sourceName(attachment)));

    AttachmentPreviewInfo info =
        pendingInfo(attachment, AttachmentPreviewStatus::failed, signature);
    auto generation = m_deps.generator->generate(attachment);
    std::optional<AttachmentPreviewResult> result = co_await generation;
    if (result) {
        auto save = m_deps.storage->save(attachment, *result);
        Result<AttachmentPreviewInfo> saved = co_await save;
        if (saved) {
            info = *saved;
        } else {
            m_log->e(QStringLiteral("Failed to generate attachment preview: %1").arg(attachmentId),
                     {.ex = saved.error()});
        }
    }
    const qint64 elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.elapsed() - started).count();
    if (info.status == AttachmentPreviewStatus::ready) {
        m_log->d(QStringLiteral("Preview ready: %1 %2 %3x%4 %5B in %6ms")
                     .arg(attachmentId, enumToText(kAttachmentPreviewSourceNames, info.source))
                     .arg(qint64(std::lround(info.width.value_or(0))))
                     .arg(qint64(std::lround(info.height.value_or(0))))
                     .arg(info.byteSize.value_or(0))
                     .arg(elapsedMs));
    } else {
        m_log->d(QStringLiteral("Preview generation produced no result: %1 in %2ms")
                     .arg(attachmentId)
                     .arg(elapsedMs));
    }

    auto write = writePreview(attachmentId, info);
    Result<bool> written = co_await write;
    if (!written) {
        co_return written.error();
    }
    if (!*written && info.status == AttachmentPreviewStatus::ready) {
        // The attachment went away meanwhile: leave no file behind.
        co_await m_deps.storage->delete_(attachmentId);
    }
    co_return std::nullopt;
}

QCoro::Task<Result<bool>> EnsureAttachmentPreview::writePreview(QString attachmentId,
                                                                AttachmentPreviewInfo info)
{
    Result<std::optional<AttachmentData>> current = co_await m_deps.attachments->read(attachmentId);
    if (!current) {
        co_return std::unexpected(current.error());
    }
    if (!*current) {
        co_return false;
    }
    const AttachmentData updated = (*current)->copyWith({.previewInfo = info});
    auto upsert = m_deps.attachments->upsert(updated);
    if (VoidResult failed = co_await upsert) {
        co_return std::unexpected(*failed);
    }
    co_return true;
}

} // namespace ondrel
