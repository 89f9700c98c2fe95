#include "app/player/tts_service/qt_tts_engine.h"

#include <QTextToSpeech>
#include <algorithm>

namespace ondrel {

QtTtsEngine::QtTtsEngine(QString engineName)
{
    m_engine = engineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                    : std::make_unique<QTextToSpeech>(engineName);
    QObject::connect(m_engine.get(), &QTextToSpeech::stateChanged, m_engine.get(),
                     [this](QTextToSpeech::State state) {
                         if (state == QTextToSpeech::Speaking && !m_speaking) {
                             m_speaking = true;
                             if (m_handlers.onStart) {
                                 m_handlers.onStart();
                             }
                             if (m_handlers.onProgress) {
                                 m_handlers.onProgress(m_text, 0);
                             }
                         } else if (state == QTextToSpeech::Ready && m_speaking) {
                             m_speaking = false;
                             // A stop is not the end of the text.
                             if (!std::exchange(m_stopping, false) && m_handlers.onComplete) {
                                 m_handlers.onComplete();
                             }
                         }
                     });
    QObject::connect(m_engine.get(), &QTextToSpeech::errorOccurred, m_engine.get(),
                     [this](QTextToSpeech::ErrorReason, const QString& message) {
                         m_speaking = false;
                         if (m_handlers.onError) {
                             m_handlers.onError(message);
                         }
                     });
}

QtTtsEngine::~QtTtsEngine() = default;

bool QtTtsEngine::isAvailable() const
{
    return m_engine->state() != QTextToSpeech::Error && !m_engine->availableVoices().isEmpty();
}

void QtTtsEngine::setHandlers(Handlers handlers)
{
    m_handlers = std::move(handlers);
}

void QtTtsEngine::setVolume(double volume)
{
    m_engine->setVolume(std::clamp(volume, 0.0, 1.0));
}

void QtTtsEngine::setSpeechRate(double rate)
{
    // 0.5 is the normal rate, Qt's 0.
    m_engine->setRate(std::clamp((rate - 0.5) * 2.0, -1.0, 1.0));
}

void QtTtsEngine::setPitch(double pitch)
{
    // 1 is the normal pitch, Qt's 0; 0.5 and 2 are Qt's -1 and 1.
    const double qtPitch = pitch >= 1.0 ? pitch - 1.0 : (pitch - 1.0) * 2.0;
    m_engine->setPitch(std::clamp(qtPitch, -1.0, 1.0));
}

int QtTtsEngine::speak(const QString& text)
{
    if (!isAvailable()) {
        if (m_handlers.onError) {
            m_handlers.onError(m_engine->errorString().isEmpty() ? QStringLiteral("no voice")
                                                                 : m_engine->errorString());
        }
        return 0;
    }
    m_text = text;
    m_stopping = false;
    m_engine->say(text);
    return 1;
}

int QtTtsEngine::pause()
{
    if (!isAvailable()) {
        return 0;
    }
    m_engine->pause();
    return 1;
}

int QtTtsEngine::stop()
{
    if (!isAvailable()) {
        return 0;
    }
    m_stopping = m_speaking;
    m_engine->stop();
    return 1;
}

} // namespace ondrel
