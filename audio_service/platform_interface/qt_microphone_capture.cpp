#include "audio_service/platform_interface/qt_microphone_capture.h"

#include "audio_service/models/audio_failure.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

namespace ondrel::audio {

namespace {

QString audioErrorText(QAudio::Error error)
{
    switch (error) {
    case QAudio::NoError:
        return QStringLiteral("no error");
    case QAudio::OpenError:
        return QStringLiteral("the input device could not be opened");
    case QAudio::IOError:
        return QStringLiteral("reading from the input device failed");
    case QAudio::UnderrunError:
        return QStringLiteral("the input device ran dry");
    case QAudio::FatalError:
        return QStringLiteral("the input device is no longer usable");
    }
    return QStringLiteral("unknown capture error");
}

} // namespace

QtMicrophoneCapture::QtMicrophoneCapture(Clock& clock) : m_clock(clock) {}

QtMicrophoneCapture::~QtMicrophoneCapture()
{
    closeSource();
}

void QtMicrophoneCapture::closeSource()
{
    if (m_source) {
        QObject::disconnect(m_source.get(), nullptr, nullptr, nullptr);
        m_source->stop();
        m_source.reset();
    }
    m_device = nullptr;
}

Result<Stream<Result<QByteArray>>> QtMicrophoneCapture::startStream(const RecordConfig& config)
{
    closeSource();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        return failure(audioFailure(QStringLiteral("No microphone is available")));
    }
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.numChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return failure(audioFailure(
            QStringLiteral("The microphone %1 does not record 16-bit mono PCM at %2 Hz")
                .arg(device.description())
                .arg(config.sampleRate)));
    }
    m_source = std::make_unique<QAudioSource>(device, format);
    QObject::connect(
        m_source.get(), &QAudioSource::stateChanged, m_source.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError) {
                m_pcm.add(failure(audioFailure(audioErrorText(m_source->error()))));
            }
        });
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        const QString text = audioErrorText(m_source->error());
        closeSource();
        return failure(audioFailure(text));
    }
    QObject::connect(m_device, &QIODevice::readyRead, m_source.get(), [this] { readAvailable(); });
    m_level.reset();
    return m_pcm.stream();
}

void QtMicrophoneCapture::readAvailable()
{
    if (!m_device) {
        return;
    }
    const QByteArray chunk = m_device->readAll();
    if (chunk.isEmpty()) {
        return;
    }
    m_level.take(chunk);
    m_pcm.add(chunk);
}

Stream<Amplitude> QtMicrophoneCapture::amplitudeStream(std::chrono::milliseconds interval)
{
    return m_level.readingsEvery(m_clock, interval);
}

VoidResult QtMicrophoneCapture::pause()
{
    if (m_source) {
        m_source->suspend();
    }
    return std::nullopt;
}

VoidResult QtMicrophoneCapture::resume()
{
    if (m_source) {
        m_source->resume();
    }
    return std::nullopt;
}

Result<std::optional<QString>> QtMicrophoneCapture::stop()
{
    m_level.stopReadings();
    closeSource();
    return std::optional<QString>();
}

} // namespace ondrel::audio
