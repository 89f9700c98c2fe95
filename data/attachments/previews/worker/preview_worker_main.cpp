// The preview helper process: reads preview jobs from its standard input and answers each on its
// standard output (see preview_job.h), one at a time, until its input closes. Nothing else may
// write to the standard output; Qt's messages go to the standard error.
#include "data/attachments/previews/preview_image_ops.h"
#include "data/attachments/previews/preview_job.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <new>

namespace {

bool readExactly(char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t got = std::fread(data + done, 1, size - done, stdin);
        if (got == 0) {
            return false;
        }
        done += got;
    }
    return true;
}

bool write(const QByteArray& frame)
{
    return std::fwrite(frame.constData(), 1, std::size_t(frame.size()), stdout) ==
               std::size_t(frame.size()) &&
           std::fflush(stdout) == 0;
}

// The next job's payload; none at the end of the input or on a frame past the limit.
std::optional<QByteArray> readPayload()
{
    unsigned char header[4];
    if (!readExactly(reinterpret_cast<char*>(header), 4)) {
        return std::nullopt;
    }
    const qint64 size = (qint64(header[0]) << 24) | (qint64(header[1]) << 16) |
                        (qint64(header[2]) << 8) | qint64(header[3]);
    if (size > ondrel::kMaxPreviewFrameBytes) {
        return std::nullopt;
    }
    QByteArray payload(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !readExactly(payload.data(), std::size_t(size))) {
        return std::nullopt;
    }
    return payload;
}

ondrel::PreviewReplyRecord answer(const ondrel::PreviewJobRecord& job, bool allowTestJobs)
{
    ondrel::PreviewReplyRecord reply{.id = job.id};
    try {
        auto outcome = ondrel::runPreviewJob(job, allowTestJobs);
        if (outcome) {
            reply.result = std::move(*outcome);
        } else {
            reply.error = outcome.error();
            reply.stackTrace = QString();
        }
    } catch (const std::bad_alloc&) {
        reply.error = QStringLiteral("out of memory");
        reply.stackTrace = QString();
    } catch (const std::exception& e) {
        reply.error = QString::fromUtf8(e.what());
        reply.stackTrace = QString();
    }
    return reply;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool allowTestJobs = arguments.contains(QLatin1String(ondrel::kPreviewTestJobsArgument));
    const bool once = arguments.contains(QLatin1String(ondrel::kPreviewOnceArgument));
    if (arguments.contains(QLatin1String(ondrel::kPreviewFailStartArgument))) {
        return 2;
    }
    if (!write(ondrel::encodePreviewHello())) {
        return 1;
    }
    while (std::optional<QByteArray> payload = readPayload()) {
        const ondrel::PreviewMessage message = ondrel::decodePreviewPayload(*payload);
        if (message.type != ondrel::PreviewMessage::Type::job) {
            return 1;
        }
        if (!write(ondrel::encodePreviewReply(answer(message.job, allowTestJobs)))) {
            return 1;
        }
        if (once) {
            break;
        }
    }
    return 0;
}
