#pragma once

#include "data/attachments/previews/preview_job.h"

#include <QImage>
#include <QList>
#include <expected>
#include <optional>

// The image work of a preview job. It runs inside the preview helper process: pictures come from
// files that others sent and from addresses that third-party pages name, so their decoders run
// apart from the application (a decoder that crashes ends only the helper), under Qt's image
// allocation limit, which is kept at its default.
namespace ondrel {

inline constexpr int kPreviewLongEdge = 720;
inline constexpr int kPreviewJpegQuality = 82;

// A decoded picture: one frame, or every frame of an animation with its display time.
struct DecodedPicture
{
    QList<QImage> frames;
    QList<int> delaysMs;
    // As Qt's readers tell it: -1 loops forever, 0 plays once, n repeats n times.
    int loopCount = 0;
    bool isAnimated() const { return frames.size() > 1; }
};

// The picture as a JPEG at that quality; none when the writer fails.
std::optional<QByteArray> encodeJpeg(const QImage& image, int quality = kPreviewJpegQuality);

// The picture scaled so that its long edge is at most `maxLongEdge`; smaller pictures come back
// unchanged. The other side follows the aspect ratio; every target pixel averages the source
// pixels that fall into it.
QImage resizeToLongEdge(const QImage& image, int maxLongEdge = kPreviewLongEdge);

// Recognises the format by the content. `allFrames` false reads the first frame only. Frames are
// scaled as they are read, so an animation holds small frames only. None when nothing decodes.
std::optional<DecodedPicture> decodePicture(const QByteArray& bytes, bool allFrames,
                                            int maxLongEdge = kPreviewLongEdge);

// JPEG at quality 82, always re-encoded. None when the bytes are no picture.
std::optional<PreviewJobResult> encodeResizedJpeg(const QByteArray& bytes,
                                                  int maxLongEdge = kPreviewLongEdge);
// Reads the whole file first; a file that cannot be read is a failure (its text).
std::expected<std::optional<PreviewJobResult>, QString>
encodeResizedJpegFromFile(const QString& path, int maxLongEdge = kPreviewLongEdge);
// An animated picture becomes an animated GIF with every frame, its delays and loop count; a
// still one a JPEG.
std::optional<PreviewJobResult> encodeResizedOgImage(const QByteArray& bytes,
                                                     int maxLongEdge = kPreviewLongEdge);

// Runs a job by its kind. The test kinds run only when `allowTestJobs`; otherwise they fail.
std::expected<std::optional<PreviewJobResult>, QString> runPreviewJob(const PreviewJobRecord& job,
                                                                      bool allowTestJobs);

} // namespace ondrel
