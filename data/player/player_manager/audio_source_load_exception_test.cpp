// A load the player gave up on: the code and message read from the cause's text, its text form,
// and which failures count as transport failures.
#include "audio_service/models/audio_failure.h"
#include "data/player/player_manager/audio_source_load_exception.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

CausePtr playerCause(const QString& message,
                     audio::PlayerErrorType type = audio::PlayerErrorType::unknown)
{
    return std::make_shared<audio::PlayerException>(message, type);
}

TEST(AudioSourceLoadException, ReadsTheCodeAndMessageOfTheCause)
{
    struct Case
    {
        CausePtr cause;
        std::optional<int> code;
        QString message;
        QString text;
    };
    const Case cases[] = {
        {playerCause(u"(-1009) offline"_qs), -1009, u"offline"_qs,
         u"AudioSourceLoadException (-1009): offline"_qs},
        {playerCause(u"(42)two\nlines"_qs), 42, u"two\nlines"_qs,
         u"AudioSourceLoadException (42): two\nlines"_qs},
        {textCause(u"no code here"_qs), std::nullopt, u"no code here"_qs,
         u"AudioSourceLoadException: no code here"_qs},
        {playerCause(u"(abc) x"_qs), std::nullopt, u"(abc) x"_qs,
         u"AudioSourceLoadException: (abc) x"_qs},
    };
    for (const Case& c : cases) {
        const AudioSourceLoadException failure(2, c.cause, true);
        EXPECT_EQ(failure.playerCode(), c.code) << c.text.toStdString();
        EXPECT_EQ(failure.message(), c.message);
        EXPECT_EQ(failure.toString(), c.text);
        EXPECT_EQ(failure.attempts(), 2);
    }
}

TEST(AudioSourceLoadException, TransportFailures)
{
    EXPECT_TRUE(AudioSourceLoadException(1, textCause(u"x"_qs), false).isTransportFailure());
    EXPECT_TRUE(
        AudioSourceLoadException(1, playerCause(u"x"_qs, audio::PlayerErrorType::offline), true)
            .isTransportFailure());
    for (int code : {-1001, -1004, -1005, -1008, -1009, -1200}) {
        EXPECT_TRUE(
            AudioSourceLoadException(1, playerCause(QStringLiteral("(%1) x").arg(code)), true)
                .isTransportFailure())
            << code;
    }
    EXPECT_FALSE(
        AudioSourceLoadException(1, playerCause(u"(-1100) x"_qs), true).isTransportFailure());
    EXPECT_FALSE(AudioSourceLoadException(1, textCause(u"x"_qs), true).isTransportFailure());
}

} // namespace
