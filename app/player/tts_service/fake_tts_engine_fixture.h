#pragma once

// A speech engine that says what it was asked and reports what the test makes it report.
#include "app/player/tts_service/tts_engine.h"

#include <QStringList>

namespace ondrel::tts_testing {

class FakeTtsEngine final : public TtsEngine
{
public:
    bool available = true;
    QStringList calls;
    Handlers handlers;

    bool isAvailable() const override { return available; }
    void setHandlers(Handlers h) override { handlers = std::move(h); }
    void setVolume(double v) override { calls << QStringLiteral("volume %1").arg(v); }
    void setSpeechRate(double r) override { calls << QStringLiteral("rate %1").arg(r); }
    void setPitch(double p) override { calls << QStringLiteral("pitch %1").arg(p); }
    int speak(const QString& text) override
    {
        calls << QStringLiteral("speak ") + text;
        return 1;
    }
    int pause() override
    {
        calls << QStringLiteral("pause");
        return 1;
    }
    int stop() override
    {
        calls << QStringLiteral("stop");
        return 1;
    }

    void complete()
    {
        if (handlers.onComplete) {
            handlers.onComplete();
        }
    }
    QStringList spoken() const { return calls.filter(QStringLiteral("speak ")); }
};

} // namespace ondrel::tts_testing
