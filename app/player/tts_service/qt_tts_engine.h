#pragma once

#include "app/player/tts_service/tts_engine.h"

#include <memory>

class QTextToSpeech;

namespace ondrel {

// The speech engine over Qt TextToSpeech. The engine is the system's default, or the one named
// (an engine that does not exist leaves it without a voice, as on a machine with none). Qt reports
// no word positions before 6.6, so progress goes from 0 at the start to 1 at the end.
class QtTtsEngine final : public TtsEngine
{
public:
    explicit QtTtsEngine(QString engineName = {});
    ~QtTtsEngine() override;

    bool isAvailable() const override;
    void setHandlers(Handlers handlers) override;
    void setVolume(double volume) override;
    void setSpeechRate(double rate) override;
    void setPitch(double pitch) override;
    int speak(const QString& text) override;
    int pause() override;
    int stop() override;

private:
    std::unique_ptr<QTextToSpeech> m_engine;
    Handlers m_handlers;
    QString m_text;
    bool m_speaking = false;
    bool m_stopping = false;
};

} // namespace ondrel
