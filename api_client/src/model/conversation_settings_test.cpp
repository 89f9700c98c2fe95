// Per-conversation notification settings: muting one conversation sends the user's whole list
// back, so every state in it, known or not, must survive the trip.
#include "api_client/src/model/conversation_settings.h"
#include "api_client/src/model/conversation_settings_state_enum.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <string>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

// As the user's notification settings carry them under "conversation_settings".
const char* const kSettings =
    R"([{"channel_id":"ch-1","state":"muted","sound_standard":"chime","sound_urgent":null},)"
    R"({"channel_id":"ch-2","state":"normal","sound_reply":"pop"},)"
    R"({"channel_id":"ch-3","state":"snoozed_until_morning"},)"
    R"({"channel_id":"ch-4","state":"unknown_default_open_api"}])";

// Mutes or unmutes one conversation and leaves every other entry as it came.
wire::List<ConversationSettings> withMuted(const wire::List<ConversationSettings>& all,
                                           const QString& channelId, bool muted)
{
    std::vector<ConversationSettings> out;
    for (const ConversationSettings& entry : all) {
        out.push_back(entry.channelId() != channelId
                          ? entry
                          : *entry.toBuilder()
                                 .state(muted ? QStringLiteral("muted") : QStringLiteral("normal"))
                                 .build());
    }
    return wire::List<ConversationSettings>(out);
}

} // namespace

TEST(ConversationSettingsRecord, MuteRoundTripKeepsStatesTheClientDoesNotKnow)
{
    auto read = wire::fromJson<wire::List<ConversationSettings>>(json(kSettings));
    ASSERT_TRUE(read);
    const auto stateOf = [](const ConversationSettings& s) {
        return wire::fromWireText<ConversationSettingsStateEnum>(s.state());
    };
    EXPECT_EQ(stateOf((*read)[0]), ConversationSettingsStateEnum::muted);
    EXPECT_EQ(stateOf((*read)[1]), ConversationSettingsStateEnum::normal);
    EXPECT_EQ(stateOf((*read)[2]), ConversationSettingsStateEnum::unknownDefaultOpenApi);

    // Mute ch-2 and unmute ch-1: ch-3 keeps its state word for word, not "normal".
    auto sent =
        withMuted(withMuted(*read, QStringLiteral("ch-2"), true), QStringLiteral("ch-1"), false);
    EXPECT_EQ(wire::toJson(sent)->dump(),
              R"([{"channel_id":"ch-1","state":"normal","sound_standard":"chime"},)"
              R"({"channel_id":"ch-2","state":"muted","sound_reply":"pop"},)"
              R"({"channel_id":"ch-3","state":"snoozed_until_morning"},)"
              R"({"channel_id":"ch-4","state":"unknown_default_open_api"}])");
    // Unchanged entries are the very records read.
    EXPECT_TRUE(sent[2].isSameInstance((*read)[2]));
}

TEST(ConversationSettingsRecord, WritesOnlyTheSoundsSetAndNeedsIdAndState)
{
    EXPECT_EQ(roundTrip<ConversationSettings>(R"({"state":"muted","channel_id":"c"})"),
              R"({"channel_id":"c","state":"muted"})");
    EXPECT_EQ(readError<ConversationSettings>(R"({"channel_id":"c","state":null})"),
              QStringLiteral("Deserializing to 'ConversationSettings' failed due to: Tried to "
                             "construct class \"ConversationSettings\" with null for non-nullable "
                             "field \"state\"."));
    // The state is text on the wire; anything else is refused rather than guessed at.
    EXPECT_EQ(readError<ConversationSettings>(R"({"channel_id":"c","state":1})"),
              QStringLiteral("Deserializing to 'ConversationSettings' failed due to: "
                             "Deserializing to 'String' failed due to: expected a string but got "
                             "an integer"));
    EXPECT_EQ(wire::wireTextOf(ConversationSettingsStateEnum::muted), QStringLiteral("muted"));
}
