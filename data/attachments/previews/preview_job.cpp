#include "data/attachments/previews/preview_job.h"

#include <QDataStream>
#include <QIODevice>

namespace ondrel {

namespace {

constexpr quint8 kHelloTag = 'H';
constexpr quint8 kJobTag = 'J';
constexpr quint8 kReplyTag = 'R';
// The magic of the hello, so that stray output of a wrong program is not taken for a worker.
constexpr quint32 kHelloMagic = 0x4f505657; // "OPVW"

QDataStream& writer(QDataStream& out)
{
    out.setVersion(QDataStream::Qt_6_4);
    return out;
}

void putOptionalText(QDataStream& out, const std::optional<QString>& text)
{
    out << bool(text.has_value()) << text.value_or(QString());
}

std::optional<QString> takeOptionalText(QDataStream& in)
{
    bool present = false;
    QString text;
    in >> present >> text;
    if (!present) {
        return std::nullopt;
    }
    return text;
}

} // namespace

QString previewJobKindName(PreviewJobKind kind)
{
    switch (kind) {
    case PreviewJobKind::imageFile:
        return QStringLiteral("imageFile");
    case PreviewJobKind::ogImage:
        return QStringLiteral("ogImage");
    case PreviewJobKind::testHang:
        return QStringLiteral("testHang");
    case PreviewJobKind::testCrash:
        return QStringLiteral("testCrash");
    }
    return QStringLiteral("unknown");
}

QByteArray encodePreviewFrame(const QByteArray& payload)
{
    QByteArray frame;
    const auto size = quint32(payload.size());
    frame.append(char((size >> 24) & 0xff));
    frame.append(char((size >> 16) & 0xff));
    frame.append(char((size >> 8) & 0xff));
    frame.append(char(size & 0xff));
    frame.append(payload);
    return frame;
}

QByteArray encodePreviewHello()
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    writer(out) << kHelloTag << kHelloMagic;
    return encodePreviewFrame(payload);
}

QByteArray encodePreviewJob(const PreviewJobRecord& job)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    writer(out) << kJobTag << job.id << qint32(job.kind) << qint32(job.maxLongEdge) << job.source;
    return encodePreviewFrame(payload);
}

QByteArray encodePreviewReply(const PreviewReplyRecord& reply)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    writer(out) << kReplyTag;
    putOptionalText(out, reply.error);
    out << reply.id << bool(reply.result.has_value());
    if (reply.result) {
        out << reply.result->bytes << qint32(reply.result->width) << qint32(reply.result->height)
            << reply.result->isGif;
    }
    putOptionalText(out, reply.stackTrace);
    return encodePreviewFrame(payload);
}

PreviewMessage decodePreviewPayload(const QByteArray& payload)
{
    PreviewMessage message;
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_4);
    quint8 tag = 0;
    in >> tag;
    if (tag == kHelloTag) {
        quint32 magic = 0;
        in >> magic;
        if (in.status() == QDataStream::Ok && magic == kHelloMagic) {
            message.type = PreviewMessage::Type::hello;
        }
        return message;
    }
    if (tag == kJobTag) {
        qint32 kind = 0;
        qint32 edge = 0;
        in >> message.job.id >> kind >> edge >> message.job.source;
        if (kind < qint32(PreviewJobKind::imageFile) || kind > qint32(PreviewJobKind::testCrash)) {
            return message;
        }
        message.job.kind = PreviewJobKind(kind);
        message.job.maxLongEdge = edge;
        if (in.status() == QDataStream::Ok) {
            message.type = PreviewMessage::Type::job;
        }
        return message;
    }
    if (tag == kReplyTag) {
        message.reply.error = takeOptionalText(in);
        bool hasResult = false;
        in >> message.reply.id >> hasResult;
        if (hasResult) {
            PreviewJobResult result;
            qint32 width = 0;
            qint32 height = 0;
            in >> result.bytes >> width >> height >> result.isGif;
            result.width = width;
            result.height = height;
            message.reply.result = std::move(result);
        }
        message.reply.stackTrace = takeOptionalText(in);
        if (in.status() == QDataStream::Ok) {
            message.type = PreviewMessage::Type::reply;
        }
    }
    return message;
}

std::optional<QByteArray> PreviewFrameReader::next()
{
    if (m_failed || m_buffer.size() < 4) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uchar*>(m_buffer.constData());
    const qint64 size = (qint64(data[0]) << 24) | (qint64(data[1]) << 16) | (qint64(data[2]) << 8) |
                        qint64(data[3]);
    if (size > kMaxPreviewFrameBytes) {
        m_failed = true;
        m_buffer.clear();
        return std::nullopt;
    }
    if (m_buffer.size() < 4 + size) {
        return std::nullopt;
    }
    QByteArray payload = m_buffer.mid(4, size);
    m_buffer.remove(0, 4 + size);
    return payload;
}

} // namespace ondrel
