#pragma once

#include "domain/contacts/pending_login_attempt.h"
#include "domain/contacts/recent_item.h"
#include "domain/core/audio_speed.h"
#include "domain/core/ondrel_repository.h"
#include "domain/core/result.h"
#include "domain/core/shared_enums.h"
#include "domain/library/ai_prompt.h"
#include "domain/library/personalized_ondrel_link.h"
#include "domain/library/recording_method.h"
#include "domain/session/recording_method_cubit.h"
#include "domain/session/send_queue_auth_state.h"
#include "domain/users/language.h"
#include "domain/users/my_profile.h"
#include "domain/users/profile_enums.h"
#include "domain/users/user_preferences.h"
#include "domain/workspaces/workspace_enums.h"
#include "platform/async/stream.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <variant>

namespace ondrel {

// A value of the server-synced user preferences, as stored.
using UserPreferenceValue = std::variant<bool, double, QString>;

// The application's key-value preferences store: the credential, the profile, the server
// environment, the language catalogue, sign-in bookkeeping, personal links, synced user
// preferences, recents, the interface and feature settings, and the sign-out clean-up.
// Synchronous getters answer from memory; asynchronous operations complete once their writes have
// reached the store.
class LocalRepository : public SendQueueAuthSource, public RecordingMethodPreferences
{
public:
    ~LocalRepository() override = default;

    // --- credential
    // The service token, from memory.
    virtual std::optional<QString> getHvToken() const = 0;
    // Drops the cached profile (absent is published), stores the token, publishes it.
    virtual QCoro::Task<bool> saveHvToken(QString token) = 0;
    // Stores and publishes the token; the cached profile stays.
    virtual QCoro::Task<bool> saveRefreshedUserHvToken(QString token) = 0;
    virtual QCoro::Task<void> removeAllTokens() = 0;
    virtual bool isKeycloakSession() const = 0;
    virtual QCoro::Task<void> saveIsKeycloakSession(bool flag) = 0;
    // The latest published token to a new listener, then each one published.
    virtual Stream<std::optional<QString>> accessToken() const = 0;
    // `hasCredential` at each token publication; repeats dropped.
    virtual Stream<bool> hasCredentialStream() const = 0;
    // A token, else an identity-provider session.
    bool hasCredential() const override { return getHvToken().has_value() || isKeycloakSession(); }

    // --- profile
    virtual std::optional<MyProfile> getMyProfile() = 0;
    virtual QCoro::Task<void> saveUserProfile(MyProfile profile) = 0;
    virtual QCoro::Task<void> removeMyProfile() = 0;
    virtual std::optional<MyProfile> myProfileStreamValue() const = 0;
    virtual Stream<std::optional<MyProfile>> myProfileStream() const = 0;

    // --- environment
    // A stored environment that cannot be read is a failure.
    virtual Result<std::optional<UserEnvironment>> getUserEnvironment() const = 0;
    virtual QCoro::Task<void> saveUserEnvironment(UserEnvironment environment) = 0;

    // --- languages
    virtual QList<Language> getAllLanguages() = 0;
    virtual QCoro::Task<void> saveAllLanguages(QList<Language> languages) = 0;
    virtual qint64 getLanguagesLastFetchTimestamp() const = 0;
    virtual QCoro::Task<void> saveLanguagesLastFetchTimestamp(qint64 milliseconds) = 0;

    // --- sign-in bookkeeping
    virtual QCoro::Task<void> savePendingKeycloakLoginAttempt(PendingLoginAttempt attempt) = 0;
    // Answers the stored attempt once; the key is gone afterwards.
    virtual QCoro::Task<std::optional<PendingLoginAttempt>> takePendingKeycloakLoginAttempt() = 0;
    virtual QCoro::Task<void> clearPendingKeycloakLoginAttempt() = 0;
    virtual std::optional<LoginMethod> loginMethod() const = 0;
    virtual QCoro::Task<void> saveLoginMethod(LoginMethod method) = 0;

    // --- personal links
    virtual std::optional<PersonalizedOndrelLink>
    getPersonalizedOndrelLink(const QString& workspaceId) = 0;
    virtual QCoro::Task<void> saveOndrelPersonalized(PersonalizedOndrelLink link) = 0;

    // --- server-synced user preferences
    // Starts the writes in order without waiting for them.
    virtual void saveUserPreferences(const UserPreferences& preferences) = 0;
    virtual QCoro::Task<void> saveUserPreference(UserPreferencesCategory category,
                                                 UserPreferencesName name,
                                                 UserPreferenceValue value) = 0;
    virtual std::optional<UserPreferenceValue>
    getUserPreference(UserPreferencesCategory category, UserPreferencesName name) const = 0;

    // --- recents
    virtual QList<RecentItem> recentInvites() const = 0;
    virtual QCoro::Task<void> saveRecentItems(QList<RecentItem> items) = 0;
    virtual QCoro::Task<void> saveRecentContacts(QStringList userIds) = 0;
    virtual Stream<QList<AiPrompt>> recentAiPromptsStream() const = 0;
    // An unreadable stored list is a failure, and nothing is written.
    virtual QCoro::Task<VoidResult> saveRecentAiPrompt(AiPrompt prompt) = 0;

    // --- sign-out
    virtual void addRepositories(QList<std::shared_ptr<OndrelRepository>> repositories) = 0;
    // Clears every registered repository but those in `except`; a failing one is logged and
    // skipped.
    virtual QCoro::Task<void>
    clearRepositories(QList<std::shared_ptr<OndrelRepository>> except = {}) = 0;
    // The full wipe; keeps the server environment, the live device id and the user-scoped keys.
    virtual QCoro::Task<VoidResult> clearAll() = 0;

    // --- interface and feature settings: the preferences file
    virtual QString lastUserId() const = 0;
    virtual QCoro::Task<void> setLastUserId(QString id) = 0;
    virtual std::optional<UserGoal> getUserGoal() const = 0;
    virtual QCoro::Task<void> setUserGoal(UserGoal goal) = 0;
    virtual QString getUserRole() const = 0;
    virtual QCoro::Task<void> setUserRole(QString role) = 0;
    virtual QString getWorkEnvironment() const = 0;
    virtual QCoro::Task<void> setWorkEnvironment(QString environment) = 0;
    virtual QString getAttribution() const = 0;
    virtual QCoro::Task<void> setAttribution(QString attribution) = 0;
    virtual QString onboardingPreferences() const = 0;
    virtual QCoro::Task<void> saveOnboardingPreferences(QString preferences) = 0;
    virtual bool getNotificationsPanelShown() const = 0;
    virtual QCoro::Task<void> setNotificationsPanelShown(bool shown) = 0;
    virtual bool getContactsPanelShown() const = 0;
    virtual QCoro::Task<void> setContactsPanelShown(bool shown) = 0;
    virtual qint64 lastUsedTab() const = 0;
    virtual QCoro::Task<void> setLastUsedTab(qint64 tab) = 0;
    virtual bool isFirstWorkspaceJoin() const = 0;
    virtual QCoro::Task<void> setIsFirstWorkspaceJoin(bool value) = 0;
    virtual bool isFirstWorkspaceCreate() const = 0;
    virtual QCoro::Task<void> setIsFirstWorkspaceCreate(bool value) = 0;
    virtual bool isFirstConversationMessage() const = 0;
    virtual QCoro::Task<void> setIsFirstConversationMessage(bool value) = 0;
    virtual bool isFirstVoiceMemo() const = 0;
    virtual QCoro::Task<void> setIsFirstVoiceMemo(bool value) = 0;
    virtual qint64 conversationMessageCount() const = 0;
    virtual QCoro::Task<void> setConversationMessageCount(qint64 count) = 0;
    virtual bool getShowTooltipForVoiceMemoCard() const = 0;
    virtual QCoro::Task<void> setShowTooltipForVoiceMemoCard(bool show) = 0;
    virtual bool getShowTooltipForVoiceMemoInfoScreen() const = 0;
    virtual QCoro::Task<void> setShowTooltipForVoiceMemoInfoScreen(bool show) = 0;
    virtual bool hasSeenSpeedDialAgentIntro() const = 0;
    virtual QCoro::Task<void> setHasSeenSpeedDialAgentIntro(bool seen) = 0;
    virtual std::optional<QString> globalAiChatsDefaultWorkspaceId() const = 0;
    virtual QCoro::Task<void> saveGlobalAiChatsDefaultWorkspaceId(std::optional<QString> id) = 0;
    virtual bool getEarlyTestingAiMagic() const = 0;
    virtual QCoro::Task<void> setEarlyTestingAiMagic(bool enabled) = 0;
    virtual bool getAllowReceiverSwitching() const = 0;
    virtual QCoro::Task<void> setAllowReceiverSwitching(bool allow) = 0;
    // RecordingMethodPreferences: getRecordingMethod, saveRecordingMethod.
    virtual bool appDownloadBannerDismissed() const = 0;
    virtual bool appDownloadPromptDismissed() const = 0;
    // Milliseconds since the epoch.
    virtual std::optional<qint64> lastTimeSuccessfulySentPacket() const = 0;

    // --- interface and feature settings: the platform preferences
    virtual AudioSpeed audioSpeed() const = 0;
    virtual QCoro::Task<void> saveAudioSpeed(AudioSpeed speed) = 0;
    virtual Stream<AudioSpeed> audioSpeedStream() const = 0;
    virtual AudioSpeed speedOverride() const = 0;
    virtual QCoro::Task<void> saveSpeedOverride(AudioSpeed speed) = 0;
    virtual Stream<AudioSpeed> speedOverrideStream() const = 0;
    virtual bool isSpeedOverrideEnabled() const = 0;
    virtual QCoro::Task<void> saveSpeedOverrideEnabled(bool enabled) = 0;
    virtual Stream<bool> isSpeedOverrideEnabledStream() const = 0;
    virtual bool isWaitingRoomEnabled() const = 0;
    virtual QCoro::Task<void> saveWaitingRoomEnabled(bool enabled) = 0;
    virtual Stream<bool> isWaitingRoomEnabledStream() const = 0;
    virtual QString defaultWorkspaceId() const = 0;
    virtual QCoro::Task<void> saveDefaultWorkspaceId(QString id) = 0;
    virtual QString distractedModeDefaultLabel() const = 0;
    virtual QCoro::Task<void> saveDistractedModeDefaultLabel(QString labelId) = 0;
    virtual Stream<QString> distractedModeDefaultLabelStream() const = 0;
    virtual bool liveMonitorsAllDirectMessages() const = 0;
    virtual QCoro::Task<void> saveLiveMonitorsAllDirectMessages(bool value) = 0;
    virtual bool liveMonitorsSelectedOnly() const = 0;
    virtual QCoro::Task<void> saveLiveMonitorsSelectedOnly(bool value) = 0;
    virtual QStringList liveMonitoredConversationIds() const = 0;
    virtual QCoro::Task<void> saveLiveMonitoredConversationIds(QStringList ids) = 0;
    virtual QString livePriorityConversationId() const = 0;
    virtual QCoro::Task<void> saveLivePriorityConversationId(QString id) = 0;
    virtual QString liveDeviceId() const = 0;
    virtual QCoro::Task<void> saveLiveDeviceId(QString id) = 0;
    virtual bool liveScreenOpen() const = 0;
    // False removes the key.
    virtual QCoro::Task<void> saveLiveScreenOpen(bool open) = 0;
    virtual bool overrideLiveModeFeatureFlag() const = 0;
    virtual QCoro::Task<void> setOverrideLiveModeFeatureFlag(bool value) = 0;
    virtual bool overridePhoneFeatureFlag() const = 0;
    virtual QCoro::Task<void> setOverridePhoneFeatureFlag(bool value) = 0;
    virtual ThemeModePreference themeModePreference() const = 0;
    virtual QCoro::Task<void> saveThemeModePreference(ThemeModePreference preference) = 0;
    virtual Stream<ThemeModePreference> themeModePreferenceStream() const = 0;
    // Absent for the empty text.
    virtual std::optional<QString> appLocale() const = 0;
    // Absent stores the empty text.
    virtual QCoro::Task<void> saveAppLocale(std::optional<QString> locale) = 0;
    virtual Stream<std::optional<QString>> appLocaleStream() const = 0;
    virtual bool bulletedSummaryMode() const = 0;
    virtual QCoro::Task<void> saveBulletedSummaryMode(bool value) = 0;
    virtual bool useSystemFont() const = 0;
    virtual QCoro::Task<void> saveUseSystemFont(bool value) = 0;
    virtual Stream<bool> useSystemFontStream() const = 0;
    virtual bool clampDeviceTextScale() const = 0;
    virtual QCoro::Task<void> setClampDeviceTextScale(bool value) = 0;
    virtual bool isDebugModeEnabled() const = 0;
    virtual QCoro::Task<void> setDebugModeEnabled(bool enabled) = 0;
    virtual Stream<bool> streamIsDebugModeEnabled() const = 0;
    virtual bool debugSubscriptionOverlayEnabled() const = 0;
    virtual QCoro::Task<void> saveDebugSubscriptionOverlayEnabled(bool enabled) = 0;
    virtual Stream<bool> debugSubscriptionOverlayEnabledStream() const = 0;
    virtual bool debugSeenSequenceOverlayEnabled() const = 0;
    virtual QCoro::Task<void> saveDebugSeenSequenceOverlayEnabled(bool enabled) = 0;
    virtual Stream<bool> debugSeenSequenceOverlayEnabledStream() const = 0;
    virtual bool showSmallPlayerTooltip() const = 0;
    virtual QCoro::Task<void> setShowSmallPlayerTooltip(bool show) = 0;
    virtual bool showPlayerCoachmark() const = 0;
    virtual QCoro::Task<void> setShowPlayerCoachmark(bool show) = 0;
    // Absent unless a width above 0 is stored.
    virtual std::optional<double> primarySidebarWidth() const = 0;
    virtual std::optional<double> secondarySidebarWidth() const = 0;
    // Absent stores -1.
    virtual QCoro::Task<void> savePrimarySidebarWidth(std::optional<double> width) = 0;
    virtual QCoro::Task<void> saveSecondarySidebarWidth(std::optional<double> width) = 0;
    // ISO-8601, empty when never warned.
    virtual QString appUpdateWarningLastDate() const = 0;
};

} // namespace ondrel
