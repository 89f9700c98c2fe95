#pragma once

#include "data/attachments/previews/preview_job.h"
#include "domain/attachments/attachment_preview_generator.h"
#include "domain/core/ondrel_logger.h"

#include <QUrl>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace ondrel {

class Clock;
class PreviewIsolateWorker;

// Makes preview bytes: an open-graph link's picture (fetched here, decoded and scaled in the
// preview helper), a PDF's first page (rendered on the thread pool), an image file (read, decoded
// and scaled in the preview helper).
//
// The picture address comes from a third-party page, so the fetch takes http and https only
// (redirects too), sends no credential or cookie of ours, stops at `maxImageBytes`, and leaves
// every byte of the picture to the helper to decode.
class AttachmentPreviewGenerator final : public AttachmentPreviewGeneratorBase
{
public:
    struct Deps
    {
        std::shared_ptr<PreviewIsolateWorker> worker;
        std::chrono::milliseconds fetchTimeout{std::chrono::seconds(10)};
        qint64 maxImageBytes = 20LL * 1024 * 1024;
    };

    AttachmentPreviewGenerator(Deps deps, Clock& clock);
    ~AttachmentPreviewGenerator() override;

    QCoro::Task<std::optional<AttachmentPreviewResult>>
    generate(AttachmentData attachment) override;
    std::optional<QString> sourceSignature(const AttachmentData& attachment) const override;
    bool hasReadableSource(const AttachmentData& attachment) const override;
    QCoro::Task<std::optional<QByteArray>> readSourceBytes(AttachmentData attachment) override;

    // Picture downloads under way (tests wait for one before moving virtual time).
    int activeFetches() const { return *m_fetches; }

    // A link whose view is a plain web link and whose open-graph data names a picture.
    static bool isOpenGraphLink(const AttachmentData& attachment);
    // The scale of a PDF page of that long edge (points): 1100 over it, held to 0.1 to 2.0; 1.0
    // for a long edge that is not positive.
    static double pdfScale(double longEdge);

private:
    QCoro::Task<std::optional<AttachmentPreviewResult>> generateOpenGraph(QString address);
    QCoro::Task<std::optional<AttachmentPreviewResult>>
    generatePdf(QString path, std::optional<QString> signature);
    QCoro::Task<std::optional<AttachmentPreviewResult>>
    generateImage(QString path, std::optional<QString> signature);
    // A helper job; its picture becomes a JPEG or (animated) GIF preview.
    QCoro::Task<std::optional<AttachmentPreviewResult>> runJob(PreviewJobKind kind,
                                                               QByteArray source,
                                                               std::optional<QString> signature,
                                                               QString failureText);
    // The body of a 200 answer that is neither empty nor over the limit.
    QCoro::Task<std::optional<QByteArray>> fetchImage(QUrl url);

    Deps m_deps;
    Clock& m_clock;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::shared_ptr<OndrelLogger> m_log;
    std::shared_ptr<int> m_fetches = std::make_shared<int>(0);
};

} // namespace ondrel
