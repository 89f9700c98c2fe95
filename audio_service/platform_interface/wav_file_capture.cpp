#include "audio_service/platform_interface/wav_file_capture.h"

#include "audio_service/models/audio_failure.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace ondrel::audio {

namespace {

constexpr int kBytesPerSecond = 48000 * 2;

Result<QByteArray> wavSamples(const QByteArray& file, const QString& path)
{
    const auto refuse = [&path](const QString& why) {
        return Result<QByteArray>(failure(
            audioFailure(QStringLiteral("The file %1 cannot be captured: %2").arg(path, why))));
    };
    qsizetype at = 12;
    bool formatSeen = false;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (body + qsizetype(size) > file.size() && id != "data") {
            return refuse(QStringLiteral("a chunk runs past the end"));
        }
        if (id == "fmt ") {
            if (size < 16) {
                return refuse(QStringLiteral("the format chunk is too short"));
            }
            const quint16 formatTag = qFromLittleEndian<quint16>(file.constData() + body);
            const quint16 channels = qFromLittleEndian<quint16>(file.constData() + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(file.constData() + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(file.constData() + body + 14);
            if (formatTag != 1 || channels != 1 || rate != 48000 || bits != 16) {
                return refuse(QStringLiteral("it is not 16-bit mono PCM at 48000 Hz"));
            }
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) {
                return refuse(QStringLiteral("the samples come before their format"));
            }
            const qsizetype length = std::min<qsizetype>(qsizetype(size), file.size() - body);
            return file.mid(body, length);
        }
        at = body + qsizetype(size) + (size & 1);
    }
    return refuse(QStringLiteral("it holds no samples"));
}

} // namespace

WavFileCapture::WavFileCapture(Options options, Clock& clock)
    : m_options(std::move(options)), m_clock(clock)
{
    m_options.chunkBytes = std::max<qsizetype>(1, m_options.chunkBytes);
}

Result<QByteArray> WavFileCapture::readPcm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return failure(audioFailure(
            QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString())));
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE") {
        return wavSamples(bytes, path);
    }
    return bytes;
}

std::chrono::milliseconds WavFileCapture::chunkInterval() const
{
    return std::chrono::milliseconds(std::max<qsizetype>(
        1, (m_options.chunkBytes * 1000 + kBytesPerSecond / 2) / kBytesPerSecond));
}

Result<Stream<Result<QByteArray>>> WavFileCapture::startStream(const RecordConfig&)
{
    m_chunkTimer.cancel();
    Result<QByteArray> pcm = readPcm(m_options.path);
    if (!pcm) {
        return failure(pcm.error());
    }
    m_pcm = std::move(*pcm);
    m_offset = 0;
    m_running = true;
    m_level.reset();
    m_chunkTimer = m_clock.periodic(chunkInterval(), [this] { deliverNext(); });
    return m_chunks.stream();
}

void WavFileCapture::deliverNext()
{
    if (!m_running || m_offset >= m_pcm.size()) {
        return;
    }
    const QByteArray chunk = m_pcm.mid(m_offset, m_options.chunkBytes);
    m_offset += chunk.size();
    m_level.take(chunk);
    m_chunks.add(chunk);
}

Stream<Amplitude> WavFileCapture::amplitudeStream(std::chrono::milliseconds interval)
{
    return m_level.readingsEvery(m_clock, interval);
}

VoidResult WavFileCapture::pause()
{
    m_running = false;
    return std::nullopt;
}

VoidResult WavFileCapture::resume()
{
    m_running = true;
    return std::nullopt;
}

Result<std::optional<QString>> WavFileCapture::stop()
{
    m_running = false;
    m_chunkTimer.cancel();
    m_level.stopReadings();
    return std::optional<QString>();
}

} // namespace ondrel::audio
