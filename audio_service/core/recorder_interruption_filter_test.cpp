// The interruption filter and the platform's device texts: which events a native capture layer
// would report make an interruption, and how devices and transports read.
#include "audio_service/core/recorder_interruption_filter.h"
#include "audio_service/platform_interface/types/resolved_input_device.h"
#include "platform/testkit/qt_printing_fixture.h"

#include <gtest/gtest.h>

using namespace ondrel::audio;

namespace {

std::optional<RecorderInterruptionReason> reasonOf(const std::optional<RecorderInterruption>& i)
{
    return i ? std::optional(i->reason) : std::nullopt;
}

TEST(RecorderInterruptionFilter, ReportsAnotherAppTakingTheMicrophoneOnceUntilItIsBack)
{
    using R = RecorderInterruptionReason;
    struct Step
    {
        // A capture event index, or -1 for an interruption of the audio session.
        int event;
        std::optional<R> reported;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"a session interruption is a focus loss", {{-1, R::audioFocusLoss}}},
        {"one the routing announced is swallowed", {{30, {}}, {-1, {}}}},
        {"until the route settles", {{30, {}}, {7, {}}, {-1, R::audioFocusLoss}}},
        {"the mic taken is reported once", {{39, R::micTakenByOtherApp}, {39, {}}, {39, {}}}},
        {"and again after 40 clears it",
         {{39, R::micTakenByOtherApp}, {40, {}}, {39, R::micTakenByOtherApp}}},
        {"29 clears both",
         {{30, {}}, {39, R::micTakenByOtherApp}, {29, {}}, {39, R::micTakenByOtherApp}}},
        {"with the mic taken a routing loss is not swallowed",
         {{30, {}}, {39, R::micTakenByOtherApp}, {-1, R::audioFocusLoss}}},
        {"other events change nothing", {{30, {}}, {12, {}}, {-1, {}}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        RecorderInterruptionFilter filter;
        for (const Step& step : steps) {
            const auto got =
                step.event < 0 ? filter.onAudioSessionInterruption({})
                               : filter.onCaptureEvent(AudioCaptureEvent{.typeIndex = step.event});
            EXPECT_EQ(reasonOf(got), step.reported) << "event " << step.event;
        }
    }
}

TEST(ResolvedInputDevice, ReadsItsKeysAndNamesItsTransportExactly)
{
    EXPECT_EQ(audioTransportFromName(QStringLiteral("usb")), AudioTransport::usb);
    EXPECT_EQ(audioTransportFromName(QStringLiteral("USB")), AudioTransport::unknown);
    EXPECT_EQ(audioTransportFromName(std::nullopt), AudioTransport::unknown);
    EXPECT_EQ(audioTransportFromName(QStringLiteral("virtual")), AudioTransport::virtual_);

    const ResolvedInputDevice bluetooth(
        {{QStringLiteral("input_type"), QStringLiteral("bluetooth")}});
    EXPECT_EQ(bluetooth.toString(), QStringLiteral("ResolvedInputDevice((unknown), bluetooth)"));
    const ResolvedInputDevice headset({{QStringLiteral("input_uid"), QStringLiteral("u1")},
                                       {QStringLiteral("input_name"), QStringLiteral("Headset")}});
    EXPECT_EQ(headset.id(), QStringLiteral("u1"));
    EXPECT_EQ(headset.toString(), QStringLiteral("ResolvedInputDevice(Headset, unknown)"));
    EXPECT_TRUE(ResolvedInputDevice().isEmpty());
}

} // namespace
