#include "app/core/application/earcons_service.h"

#include "domain/core/logger_factory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ondrel {

namespace {

// The packaged sounds live in the module's resources under this prefix.
const char* kResourceRoot = ":/ondrel/";

const QString& asset(int index)
{
    return EarConServiceImpl::assets()[index];
}

} // namespace

EarConServiceImpl::EarConServiceImpl(Deps deps)
    : m_deps(std::move(deps)),
      m_log(m_deps.logger ? m_deps.logger
                          : LoggerFactory::getLogger(QStringLiteral("EarConService")))
{}

const QStringList& EarConServiceImpl::assets()
{
    static const QStringList paths = {
        QStringLiteral("assets/audio_effects/message_transition_1.wav"),
        QStringLiteral("assets/audio_effects/discussion_start_1.wav"),
        QStringLiteral("assets/audio_effects/discussion_end.mp3"),
        QStringLiteral("assets/audio_effects/message_sent.wav"),
        QStringLiteral("assets/audio_effects/recording_pause.mp3"),
        QStringLiteral("assets/audio_effects/no_audio_from_mic.mp3"),
        QStringLiteral("assets/audio_effects/iphone_camera_capture.mp3"),
        QStringLiteral("assets/audio_effects/iphone_recording.mp3"),
    };
    return paths;
}

QCoro::Task<void> EarConServiceImpl::playMessageTransition1()
{
    return play(asset(0));
}
QCoro::Task<void> EarConServiceImpl::playDiscussionStart1()
{
    return play(asset(1));
}
QCoro::Task<void> EarConServiceImpl::playDiscussionEnd()
{
    return play(asset(2));
}
QCoro::Task<void> EarConServiceImpl::playMessageSent()
{
    return play(asset(3));
}
QCoro::Task<void> EarConServiceImpl::playRecordingPause()
{
    return play(asset(4));
}
QCoro::Task<void> EarConServiceImpl::playNoAudioFromMic()
{
    return play(asset(5));
}
QCoro::Task<void> EarConServiceImpl::playCameraShutter()
{
    return play(asset(6));
}
QCoro::Task<void> EarConServiceImpl::playCameraRecording()
{
    return play(asset(7));
}

QCoro::Task<void> EarConServiceImpl::play(QString asset)
{
    m_log->d(QStringLiteral("Attemping to play earcon: %1").arg(asset));
    std::shared_ptr<OndrelLogger> log = m_log;
    if (!m_deps.playAsset) {
        co_return;
    }
    try {
        co_await m_deps.playAsset(asset);
    } catch (...) {
        log->e(QStringLiteral("[Sound] error playing sound %1").arg(asset),
               {.ex = causeFromCurrentException(), .stackTrace = currentStackTrace()});
    }
}

QCoro::Task<void> EarConServiceImpl::stop()
{
    if (!m_deps.stop) {
        co_return;
    }
    try {
        (void)co_await m_deps.stop();
    } catch (...) {
        // A sound that cannot be stopped is of no concern to the caller.
    }
}

VoidResult EarConServiceImpl::extractAssets(const QString& folder)
{
    for (const QString& path : assets()) {
        const QString target = QDir(folder).filePath(path);
        QFile source(QString::fromLatin1(kResourceRoot) + path);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !source.open(QIODevice::ReadOnly)) {
            return OndrelError{.message =
                                   QStringLiteral("Interface sound %1 not available").arg(path)};
        }
        const QByteArray bytes = source.readAll();
        QFile out(target);
        if (out.exists() && out.size() == bytes.size()) {
            continue;
        }
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(bytes) != bytes.size()) {
            return OndrelError{.message =
                                   QStringLiteral("Interface sound %1 not written").arg(path)};
        }
    }
    return std::nullopt;
}

} // namespace ondrel
