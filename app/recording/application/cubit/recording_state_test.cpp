// The recording controller's state value and its one notice.
#include "app/recording/application/cubit/recording_state.h"
#include "domain/core/translation_provider.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace ondrel;

namespace {

// The English texts of the recorder's notices, installed for the test and removed after it.
class EnglishNotices final : public TranslationProvider
{
public:
    std::optional<QString> translate(const QString& key) const override
    {
        static const QHash<QString, QString> texts{
            {QStringLiteral("recording_error_unknown"), QStringLiteral("Unknown error")},
            {QStringLiteral("recording_error_unknown_description"),
             QStringLiteral("Please try again")},
            {QStringLiteral("recording_error_failed_accessing_microphone"),
             QStringLiteral("Failed accessing Microphone")},
            {QStringLiteral("recording_error_failed_accessing_microphone_description"), QString()},
            {QStringLiteral("recording_error_input_lost"),
             QStringLiteral("@device was disconnected")},
            {QStringLiteral("this_input"), QStringLiteral("this input")},
        };
        auto text = texts.constFind(key);
        return text == texts.constEnd() ? std::nullopt : std::optional<QString>(*text);
    }
};

class RecordingStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_before = TranslationProvider::installed();
        TranslationProvider::install(std::make_shared<EnglishNotices>());
    }
    void TearDown() override { TranslationProvider::install(m_before); }

private:
    std::shared_ptr<TranslationProvider> m_before;
};

TEST_F(RecordingStateTest, NoticesAreBuiltFromTheTranslationTable)
{
    const RecordingAudioInfo unknown = RecordingAudioInfo::unknown();
    EXPECT_EQ(unknown.title, QStringLiteral("Unknown error"));
    EXPECT_EQ(unknown.description, QStringLiteral("Please try again"));
    EXPECT_TRUE(unknown.isErrorTone);
    EXPECT_EQ(unknown.type, RecordingAudioInfoType::failedAccessingMic);
    EXPECT_EQ(RecordingAudioInfo::inputLost(std::nullopt).title,
              QStringLiteral("this input was disconnected"));
    EXPECT_EQ(RecordingAudioInfo::inputLost(QStringLiteral("USB Mic")).title,
              QStringLiteral("USB Mic was disconnected"));
    EXPECT_EQ(RecordingAudioInfo::inputLost(QStringLiteral("USB Mic")).type,
              RecordingAudioInfoType::inputLost);
    EXPECT_FALSE(RecordingAudioInfo::noVoiceFromMic().isErrorTone);
    EXPECT_EQ(int(RecordingAudioInfoType::inputSilent), 7);
    EXPECT_EQ(int(RecordingAudioInfoType::recorderStopped), 11);
}

TEST_F(RecordingStateTest, DerivedValues)
{
    const RecordingState initial;
    EXPECT_TRUE(initial.isLoading);
    EXPECT_TRUE(initial.isLocked);
    EXPECT_TRUE(initial.shouldShowPermissionDialog()) << "no status known yet";
    EXPECT_FALSE(initial.copyWith({.micPermissionStatus = MicPermissionStatus::granted})
                     .shouldShowPermissionDialog());
    EXPECT_TRUE(initial.copyWith({.micPermissionStatus = MicPermissionStatus::permanentlyDenied})
                    .shouldShowPermissionDialog());

    const RecordingState stopped = initial.copyWith(
        {.isRecording = true,
         .info = Wrapped<RecordingAudioInfo>{RecordingAudioInfo::recorderStopped()}});
    EXPECT_TRUE(stopped.canResumeRecording());
    EXPECT_FALSE(stopped.canPauseRecording());

    const RecordingState failedEmpty = initial.copyWith({.isError = true});
    EXPECT_FALSE(failedEmpty.canResumeRecording());
    EXPECT_TRUE(failedEmpty.showButtonLabel());
    EXPECT_TRUE(failedEmpty.copyWith({.hasCapturedAudio = true}).canResumeRecording());

    EXPECT_FALSE(initial.copyWith({.isInternetConnected = false}).bannerVisible())
        << "offline but not recording, and no notice";
    EXPECT_TRUE(
        initial.copyWith({.isRecording = true, .isWebsocketConnected = false}).bannerVisible());
    EXPECT_TRUE(
        initial.copyWith({.info = Wrapped<RecordingAudioInfo>{RecordingAudioInfo::interrupted()}})
            .bannerVisible());

    const RecordingState withMessage =
        initial.copyWith({.pendingMessage = Wrapped<PendingMessage>{
                              PendingMessage{.uniqueMessageId = QStringLiteral("c1")}}});
    EXPECT_FALSE(withMessage.shouldSkipDeleteDialog());
    EXPECT_TRUE(
        withMessage
            .copyWith(
                {.info = Wrapped<RecordingAudioInfo>{RecordingAudioInfo::failedAccessingMic()}})
            .shouldSkipDeleteDialog());
    EXPECT_FALSE(
        withMessage.copyWith({.info = Wrapped<RecordingAudioInfo>{RecordingAudioInfo::unknown()}})
            .shouldSkipDeleteDialog())
        << "the same type, another notice";
    EXPECT_TRUE(initial.shouldSkipDeleteDialog()) << "no pending message";
    EXPECT_FALSE(initial.copyWith({.hasCapturedAudio = true}).shouldSkipDeleteDialog());

    EXPECT_EQ(initial.channelName(), QString());
    EXPECT_EQ(initial.userId(), QString());
    EXPECT_EQ(initial.userImageUrl(), QString());
    EXPECT_EQ(initial.workspaceCreatorName(), QStringLiteral(" ..."));
    EXPECT_FALSE(initial.parentTopic().has_value());
    EXPECT_FALSE(initial.shouldShowWorkspaceWatermark());
    const RecordingState named =
        initial.copyWith({.workspace = Workspace{.workspaceId = QStringLiteral("ws"),
                                                 .workspaceName = QStringLiteral("Team"),
                                                 .backgroundColor = 0xff102030u},
                          .conversation = Channel{.channelGuid = QStringLiteral("conv"),
                                                  .channelName = QStringLiteral("Daily")}});
    EXPECT_EQ(named.channelName(), QStringLiteral("Daily"));
    EXPECT_EQ(named.workspaceGuid(), QStringLiteral("ws"));
    EXPECT_EQ(named.workspaceCreatorName(), QStringLiteral("Team"));
    EXPECT_EQ(named.workspaceBackgroundColor(), QColor::fromRgba(0xff102030u));
}

TEST_F(RecordingStateTest, CopiesClearOnlyTheWrappedFieldsTheyAreGivenEmpty)
{
    const RecordingState noticed = RecordingState{}.copyWith(
        {.info = Wrapped<RecordingAudioInfo>{RecordingAudioInfo::interrupted()},
         .silentTakeDiscardedDevice = Wrapped<QString>{QStringLiteral("Mic")}});
    EXPECT_EQ(noticed.copyWith({}), noticed);
    EXPECT_EQ(noticed.copyWith({.isPaused = true}).info, RecordingAudioInfo::interrupted());
    const RecordingState cleared = noticed.copyWith({.info = Wrapped<RecordingAudioInfo>{}});
    EXPECT_FALSE(cleared.info.has_value());
    EXPECT_EQ(cleared.silentTakeDiscardedDevice, QStringLiteral("Mic"));
    EXPECT_FALSE(noticed.copyWith({.silentTakeDiscardedDevice = Wrapped<QString>{}})
                     .silentTakeDiscardedDevice.has_value());
    EXPECT_NE(noticed, cleared);
}

} // namespace
