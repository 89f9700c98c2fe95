#include "data/attachments/previews/preview_image_ops.h"

#include "data/attachments/previews/gif_encoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <cmath>
#include <cstdlib>

namespace ondrel {

namespace {

std::optional<PreviewJobResult> jpegResult(const QImage& image)
{
    std::optional<QByteArray> bytes = encodeJpeg(image);
    if (!bytes) {
        return std::nullopt;
    }
    return PreviewJobResult{
        .bytes = *bytes, .width = image.width(), .height = image.height(), .isGif = false};
}

} // namespace

std::optional<QByteArray> encodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image)) {
        return std::nullopt;
    }
    return bytes;
}

QImage resizeToLongEdge(const QImage& image, int maxLongEdge)
{
    const int width = image.width();
    const int height = image.height();
    if (std::max(width, height) <= maxLongEdge || width <= 0 || height <= 0) {
        return image;
    }
    QSize target;
    if (width < height) {
        target =
            QSize(std::max(1, int(std::lround(double(width) * maxLongEdge / height))), maxLongEdge);
    } else {
        target =
            QSize(maxLongEdge, std::max(1, int(std::lround(double(height) * maxLongEdge / width))));
    }
    // Qt's smooth down-scaling averages the source pixels under each target pixel.
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<DecodedPicture> decodePicture(const QByteArray& bytes, bool allFrames,
                                            int maxLongEdge)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    DecodedPicture picture;
    QImage first = reader.read();
    if (first.isNull()) {
        return std::nullopt;
    }
    const bool animated = allFrames && reader.supportsAnimation() && reader.imageCount() != 1;
    picture.frames.append(resizeToLongEdge(first, maxLongEdge));
    picture.delaysMs.append(animated ? std::max(0, reader.nextImageDelay()) : 0);
    if (animated) {
        while (reader.canRead()) {
            QImage frame = reader.read();
            if (frame.isNull()) {
                break;
            }
            picture.frames.append(resizeToLongEdge(frame, maxLongEdge));
            picture.delaysMs.append(std::max(0, reader.nextImageDelay()));
        }
        picture.loopCount = reader.loopCount();
    }
    return picture;
}

std::optional<PreviewJobResult> encodeResizedJpeg(const QByteArray& bytes, int maxLongEdge)
{
    std::optional<DecodedPicture> picture = decodePicture(bytes, false, maxLongEdge);
    if (!picture) {
        return std::nullopt;
    }
    return jpegResult(picture->frames.first());
}

std::expected<std::optional<PreviewJobResult>, QString>
encodeResizedJpegFromFile(const QString& path, int maxLongEdge)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::unexpected(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::unexpected(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    return encodeResizedJpeg(bytes, maxLongEdge);
}

std::optional<PreviewJobResult> encodeResizedOgImage(const QByteArray& bytes, int maxLongEdge)
{
    std::optional<DecodedPicture> picture = decodePicture(bytes, true, maxLongEdge);
    if (!picture) {
        return std::nullopt;
    }
    if (!picture->isAnimated()) {
        return jpegResult(picture->frames.first());
    }
    // Frames of one animation share a size; a reader that gave a stray one is brought in line.
    const QSize size = picture->frames.first().size();
    QList<GifFrame> frames;
    for (qsizetype i = 0; i < picture->frames.size(); ++i) {
        QImage frame = picture->frames[i];
        if (frame.size() != size) {
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        frames.append({std::move(frame), picture->delaysMs[i]});
    }
    std::optional<QByteArray> gif = encodeAnimatedGif(frames, picture->loopCount);
    if (!gif) {
        return std::nullopt;
    }
    return PreviewJobResult{
        .bytes = *gif, .width = size.width(), .height = size.height(), .isGif = true};
}

std::expected<std::optional<PreviewJobResult>, QString> runPreviewJob(const PreviewJobRecord& job,
                                                                      bool allowTestJobs)
{
    switch (job.kind) {
    case PreviewJobKind::imageFile:
        return encodeResizedJpegFromFile(QString::fromUtf8(job.source), job.maxLongEdge);
    case PreviewJobKind::ogImage:
        return encodeResizedOgImage(job.source, job.maxLongEdge);
    case PreviewJobKind::testHang:
        if (allowTestJobs) {
            for (;;) {
                QThread::sleep(3600);
            }
        }
        break;
    case PreviewJobKind::testCrash:
        if (allowTestJobs) {
            std::abort();
        }
        break;
    }
    return std::unexpected(
        QStringLiteral("Unsupported preview job kind %1").arg(previewJobKindName(job.kind)));
}

} // namespace ondrel
