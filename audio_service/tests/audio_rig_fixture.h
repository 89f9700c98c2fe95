#pragma once

// The audio package as the app wires it, on a virtual clock: the real recorder, platform object,
// transcoder (over a counting libopus), session and simple player (null audio output), with the
// microphone and the main player as the only stand-ins.

#include "audio_service/core/core_audio_service.h"
#include "audio_service/core/implementations/just_audio_simple_player.h"
#include "audio_service/core/implementations/noop_audio_session.h"
#include "audio_service/core/implementations/ondrel_audio_recorder.h"
#include "audio_service/core/implementations/opus_transcoding_service.h"
#include "audio_service/platform_interface/method_channel_ondrel_audio.h"
#include "audio_service/tests/counting_opus_fixture.h"
#include "audio_service/tests/fake_main_player_fixture.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/testkit/qt_printing_fixture.h"

#include <gtest/gtest.h>

namespace ondrel::audio::testing {

namespace detail {
template <typename T> QCoro::Task<void> storeResult(QCoro::Task<T> task, std::optional<T>* into)
{
    into->emplace(co_await std::move(task));
}
inline QCoro::Task<void> markDone(QCoro::Task<void> task, bool* done)
{
    co_await std::move(task);
    *done = true;
}
} // namespace detail

// Runs `task` with everything due now on `clock`, and answers its value.
template <typename T> T settled(QCoro::Task<T> task, VirtualClock& clock)
{
    std::optional<T> result;
    QCoro::Task<void> runner = detail::storeResult(std::move(task), &result);
    testkit::settle(clock);
    if (!result) {
        ADD_FAILURE() << "the task did not finish on the virtual clock";
        std::abort();
    }
    return std::move(*result);
}

inline void settled(QCoro::Task<void> task, VirtualClock& clock)
{
    bool done = false;
    QCoro::Task<void> runner = detail::markDone(std::move(task), &done);
    testkit::settle(clock);
    EXPECT_TRUE(done) << "the task did not finish on the virtual clock";
}

struct AudioRigParts
{
    std::shared_ptr<MicrophoneCapture> microphone;
    // Shared with the microphone and the main player, which write what they are asked into it.
    std::shared_ptr<QStringList> events = std::make_shared<QStringList>();
    std::shared_ptr<OpusLibrary> opusLibrary = CountingOpus::library();
    std::shared_ptr<AudioSessionServiceInterface> session =
        std::make_shared<NoopAudioSessionService>();
};

struct AudioRig
{
    AudioRig(VirtualClock& virtualClock, AudioRigParts parts)
        : clock(virtualClock), events(std::move(parts.events)),
          microphone(std::move(parts.microphone)), opusLibrary(std::move(parts.opusLibrary)),
          session(std::move(parts.session))
    {
        auto simple = JustAudioSimplePlayer::create({.audioOutput = QStringLiteral("null")},
                                                    QStringLiteral("/nonexistent"));
        if (!simple) {
            ADD_FAILURE() << simple.error().message.toStdString();
            std::abort();
        }
        simplePlayer = *simple;
        facade = std::make_unique<CoreAudioService>(
            CoreAudioService::Deps{
                .recorder = recorder,
                .mainPlayer = mainPlayer,
                .simplePlayer = simplePlayer,
                .session = session,
                .platform = platform,
            },
            clock);
        dataSubscription = recorder->dataStream().listen(
            [this](const std::optional<QByteArray>& page) { data.push_back(page); });
        errorSubscription =
            recorder->errorStream().listen([this](const std::optional<RecordingError>& error) {
                if (error) {
                    errors.push_back(*error);
                }
            });
    }

    // The pages published so far, without the nones between takes.
    std::vector<QByteArray> pages() const
    {
        std::vector<QByteArray> out;
        for (const auto& value : data) {
            if (value) {
                out.push_back(*value);
            }
        }
        return out;
    }

    VirtualClock& clock;
    std::shared_ptr<QStringList> events;
    std::shared_ptr<MicrophoneCapture> microphone;
    std::shared_ptr<OpusLibrary> opusLibrary;
    std::shared_ptr<AudioSessionServiceInterface> session;
    std::shared_ptr<MethodChannelOndrelAudio> platform =
        std::make_shared<MethodChannelOndrelAudio>(microphone, clock);
    std::shared_ptr<OpusTranscodingService> transcoder = std::make_shared<OpusTranscodingService>(
        opusLibrary, &OpusTranscodingService::randomSerialNumber);
    std::shared_ptr<OndrelAudioRecorder> recorder = std::make_shared<OndrelAudioRecorder>(
        OndrelAudioRecorder::Deps{
            .platform = platform, .opusLibrary = opusLibrary, .transcoder = transcoder},
        clock);
    std::shared_ptr<FakeMainPlayer> mainPlayer = std::make_shared<FakeMainPlayer>(events);
    std::shared_ptr<JustAudioSimplePlayer> simplePlayer;
    std::unique_ptr<CoreAudioService> facade;

    std::vector<std::optional<QByteArray>> data;
    std::vector<RecordingError> errors;
    Subscription dataSubscription;
    Subscription errorSubscription;
};

} // namespace ondrel::audio::testing
