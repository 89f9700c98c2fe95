#pragma once

#include <QString>
#include <functional>

namespace ondrel {

// The platform's speech engine as the reading-aloud service uses it: one text at a time, its
// settings, and the engine's reports. Event loop only.
class TtsEngine
{
public:
    struct Handlers
    {
        std::function<void()> onStart;
        // The spoken text and the offset of the word being spoken.
        std::function<void(const QString& text, int startOffset)> onProgress;
        std::function<void()> onComplete;
        std::function<void(const QString& message)> onError;
    };

    virtual ~TtsEngine() = default;

    // An engine with at least one voice was found.
    virtual bool isAvailable() const = 0;
    virtual void setHandlers(Handlers handlers) = 0;
    // The service's scale: volume 0 to 1, rate 0 to 1 with 0.5 the normal speed, pitch 0.5 to 2
    // with 1 the normal pitch.
    virtual void setVolume(double volume) = 0;
    virtual void setSpeechRate(double rate) = 0;
    virtual void setPitch(double pitch) = 0;
    // The engine's answer: 1 when it took the text, 0 when it refused it.
    virtual int speak(const QString& text) = 0;
    virtual int pause() = 0;
    virtual int stop() = 0;
};

} // namespace ondrel
