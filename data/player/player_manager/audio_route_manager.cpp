#include "data/player/player_manager/audio_route_manager.h"

#include "domain/library/enum_text_form.h"
#include "platform/async/clock.h"

namespace ondrel {

namespace {

constexpr EnumTable<AudioDebugSource, 3> kAudioDebugSourceNames{{
    {AudioDebugSource::native, "native"},
    {AudioDebugSource::manager, "manager"},
    {AudioDebugSource::cubit, "cubit"},
}};

} // namespace

QString toString(AudioDebugSource source)
{
    return enumTextForm("AudioDebugSource", kAudioDebugSourceNames, source);
}

QString AudioDebugEvent::toString() const
{
    return QLatin1Char('[') + tag + QStringLiteral("] ") + message;
}

AudioRouteManager::AudioRouteManager(Clock& clock, Stream<audio::AudioCaptureEvent> captureEvents)
    : m_clock(clock), m_captureEvents(std::move(captureEvents))
{}

void AudioRouteManager::init()
{
    if (!canPickInput() || m_initialised) {
        return;
    }
    m_initialised = true;
    m_captureSubscription = m_captureEvents.listen([this](const audio::AudioCaptureEvent& event) {
        addDebugEvent(event.message.value_or(event.typeName), event.typeName,
                      AudioDebugSource::native);
    });
}

void AudioRouteManager::addManagerEvent(const QString& message, const QString& tag)
{
    addDebugEvent(message, tag, AudioDebugSource::manager);
}

void AudioRouteManager::addCubitEvent(const QString& message, const QString& tag)
{
    addDebugEvent(message, tag, AudioDebugSource::cubit);
}

void AudioRouteManager::addDebugEvent(const QString& message, const QString& tag,
                                      AudioDebugSource source)
{
    QList<AudioDebugEvent> events = m_debugEvents.value();
    if (events.size() >= kMaxDebugEvents) {
        events.removeFirst();
    }
    events.append(AudioDebugEvent{
        .time = DateTime::now(m_clock), .message = message, .tag = tag, .source = source});
    m_debugEvents.add(std::move(events));
}

} // namespace ondrel
