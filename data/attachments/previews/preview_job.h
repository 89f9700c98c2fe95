#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The messages between the preview worker's owner and the helper process that runs the image
// work: jobs go to the helper's standard input, replies come back on its standard output, each in
// a frame of a 4-byte big-endian length and a payload. The helper's first frame is its hello
// (its side of the channel is open); everything after that is a reply.
namespace ondrel {

enum class PreviewJobKind {
    // The source is the UTF-8 path of an image file on disk.
    imageFile,
    // The source is a picture downloaded from a link's open-graph image address.
    ogImage,
    // Test kinds, run only by a helper started with `kPreviewTestJobsArgument`: the first never
    // answers, the second ends the helper at once.
    testHang,
    testCrash,
};

// "imageFile", "ogImage", ...
QString previewJobKindName(PreviewJobKind kind);

struct PreviewJobRecord
{
    qint64 id = 0;
    PreviewJobKind kind = PreviewJobKind::imageFile;
    int maxLongEdge = 720;
    QByteArray source = {};
};

// The encoded picture and its size; a JPEG unless `isGif`.
struct PreviewJobResult
{
    QByteArray bytes = {};
    int width = 0;
    int height = 0;
    bool isGif = false;
};

struct PreviewReplyRecord
{
    // The failure's text when the job failed.
    std::optional<QString> error = {};
    qint64 id = 0;
    // Absent when the job failed or the source was no picture.
    std::optional<PreviewJobResult> result = {};
    std::optional<QString> stackTrace = {};
};

// Helper arguments: allow the test kinds; run one job and exit (a per-call worker); exit before
// the hello (a start that fails, for tests).
inline constexpr const char* kPreviewTestJobsArgument = "--test-jobs";
inline constexpr const char* kPreviewOnceArgument = "--once";
inline constexpr const char* kPreviewFailStartArgument = "--fail-start";

// Frames larger than this are refused by both sides.
inline constexpr qint64 kMaxPreviewFrameBytes = 96LL * 1024 * 1024;

QByteArray encodePreviewFrame(const QByteArray& payload);
QByteArray encodePreviewHello();
QByteArray encodePreviewJob(const PreviewJobRecord& job);
QByteArray encodePreviewReply(const PreviewReplyRecord& reply);

// What a payload held.
struct PreviewMessage
{
    enum class Type { hello, job, reply, malformed };
    Type type = Type::malformed;
    PreviewJobRecord job;
    PreviewReplyRecord reply;
};
PreviewMessage decodePreviewPayload(const QByteArray& payload);

// Cuts a byte stream into frame payloads.
class PreviewFrameReader
{
public:
    void append(const QByteArray& bytes) { m_buffer.append(bytes); }
    // The next whole payload, if one has arrived. A length past the limit makes the reader
    // failed for good.
    std::optional<QByteArray> next();
    bool failed() const { return m_failed; }

private:
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace ondrel
