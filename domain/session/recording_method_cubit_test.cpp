#include "domain/session/recording_method_cubit.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

// Keeps the stored text as the preferences file would.
struct FakePreferences final : RecordingMethodPreferences
{
    std::optional<QString> stored;
    RecordingMethod getRecordingMethod() const override
    {
        return recordingMethodFromStoredText(stored);
    }
    void saveRecordingMethod(RecordingMethod method) override
    {
        stored = recordingMethodStoredText(method);
    }
};

TEST(RecordingMethodCubit, StartsFromTheStoredMethodAndTogglesBack)
{
    auto preferences = std::make_shared<FakePreferences>();
    RecordingMethodCubit cubit(preferences);
    EXPECT_EQ(cubit.state().method, RecordingMethod::streaming);

    std::vector<RecordingMethod> emitted;
    Subscription sub = cubit.stream().listen(
        [&](const RecordingMethodState& state) { emitted.push_back(state.method); });
    cubit.toggleRecordingMethod();
    EXPECT_EQ(preferences->stored, QStringLiteral("RecordingMethod.recording"));
    EXPECT_EQ(cubit.state().method, RecordingMethod::recording);
    cubit.toggleRecordingMethod();
    EXPECT_EQ(preferences->stored, QStringLiteral("RecordingMethod.streaming"));
    testkit::drainEvents();
    EXPECT_EQ(emitted,
              (std::vector<RecordingMethod>{RecordingMethod::streaming, RecordingMethod::recording,
                                            RecordingMethod::streaming}));
}

TEST(RecordingMethodCubit, ReadsAStoredRecordingChoiceAtStart)
{
    auto preferences = std::make_shared<FakePreferences>();
    preferences->stored = QStringLiteral("RecordingMethod.recording");
    RecordingMethodCubit cubit(preferences);
    EXPECT_EQ(cubit.state().method, RecordingMethod::recording);
}

TEST(RecordingMethod, StoredTextReadsRecordingOnlyWhenItSaysSo)
{
    const std::vector<std::pair<std::optional<QString>, RecordingMethod>> cases{
        {std::nullopt, RecordingMethod::streaming},
        {QString(), RecordingMethod::streaming},
        {QStringLiteral("RecordingMethod.streaming"), RecordingMethod::streaming},
        {QStringLiteral("RecordingMethod.recording"), RecordingMethod::recording},
        {QStringLiteral("recording"), RecordingMethod::recording},
        // Lower case only, as the stored text is written.
        {QStringLiteral("RECORDING"), RecordingMethod::streaming},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(recordingMethodFromStoredText(text), expected)
            << text.value_or("<none>").toStdString();
    }
}

} // namespace
