#pragma once

#include "data/preferences/document_store/app_storage_paths.h"
#include "data/preferences/local_repository.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/stream.h"
#include "platform/prefs/platform_preferences.h"
#include "platform/prefs/preference.h"
#include "platform/prefs/preferences_file.h"
#include "platform/secure_store/secure_store.h"

#include <functional>
#include <memory>

namespace ondrel {

class Analytics;
class SembastImp;
class SessionTabSync;

// The one implementation of LocalRepository over the preferences file, the platform preferences
// and the secure store (which alone holds the service token and the profile's magic key).
class LocalRepositoryImpl final : public LocalRepository
{
public:
    struct Dependencies
    {
        AppStoragePaths paths;
        // Shared with AppSharedPreferences; `init` loads it.
        std::shared_ptr<prefs::PlatformPreferences> platformPreferences;
        std::shared_ptr<secure::SecureStore> secureStore;
        // Records "User Saved"; may be null in tools and tests.
        std::shared_ptr<Analytics> analytics;
        // The document store's logout clear; skipped when absent.
        std::shared_ptr<SembastImp> sembast;
        // The SQLite stores' logout wipe; skipped when absent.
        std::function<QCoro::Task<void>()> clearSqliteStores;
        // Announces sign-ins; none are announced when absent.
        SessionTabSync* sessionTabSync = nullptr;
    };

    explicit LocalRepositoryImpl(Dependencies dependencies);
    ~LocalRepositoryImpl() override;

    // Opens both stores, moves a token (or magic key) left in the preferences file into the secure
    // store, and primes the token and profile. Nothing else may be used before it completes.
    QCoro::Task<VoidResult> init();

    std::optional<QString> getHvToken() const override { return m_token; }
    QCoro::Task<bool> saveHvToken(QString token) override;
    QCoro::Task<bool> saveRefreshedUserHvToken(QString token) override;
    QCoro::Task<void> removeAllTokens() override;
    bool isKeycloakSession() const override;
    QCoro::Task<void> saveIsKeycloakSession(bool flag) override;
    Stream<std::optional<QString>> accessToken() const override { return m_tokenSubject.stream(); }
    Stream<bool> hasCredentialStream() const override;
    bool hasMyProfile() const override;

    std::optional<MyProfile> getMyProfile() override;
    QCoro::Task<void> saveUserProfile(MyProfile profile) override;
    QCoro::Task<void> removeMyProfile() override;
    std::optional<MyProfile> myProfileStreamValue() const override
    {
        return m_profileSubject.value();
    }
    Stream<std::optional<MyProfile>> myProfileStream() const override
    {
        return m_profileSubject.stream();
    }

    Result<std::optional<UserEnvironment>> getUserEnvironment() const override;
    QCoro::Task<void> saveUserEnvironment(UserEnvironment environment) override;

    QList<Language> getAllLanguages() override;
    QCoro::Task<void> saveAllLanguages(QList<Language> languages) override;
    qint64 getLanguagesLastFetchTimestamp() const override;
    QCoro::Task<void> saveLanguagesLastFetchTimestamp(qint64 milliseconds) override;

    QCoro::Task<void> savePendingKeycloakLoginAttempt(PendingLoginAttempt attempt) override;
    QCoro::Task<std::optional<PendingLoginAttempt>> takePendingKeycloakLoginAttempt() override;
    QCoro::Task<void> clearPendingKeycloakLoginAttempt() override;
    std::optional<LoginMethod> loginMethod() const override;
    QCoro::Task<void> saveLoginMethod(LoginMethod method) override;

    std::optional<PersonalizedOndrelLink>
    getPersonalizedOndrelLink(const QString& workspaceId) override;
    QCoro::Task<void> saveOndrelPersonalized(PersonalizedOndrelLink link) override;

    void saveUserPreferences(const UserPreferences& preferences) override;
    QCoro::Task<void> saveUserPreference(UserPreferencesCategory category, UserPreferencesName name,
                                         UserPreferenceValue value) override;
    std::optional<UserPreferenceValue> getUserPreference(UserPreferencesCategory category,
                                                         UserPreferencesName name) const override;

    QList<RecentItem> recentInvites() const override;
    QCoro::Task<void> saveRecentItems(QList<RecentItem> items) override;
    QCoro::Task<void> saveRecentContacts(QStringList userIds) override;
    Stream<QList<AiPrompt>> recentAiPromptsStream() const override;
    QCoro::Task<VoidResult> saveRecentAiPrompt(AiPrompt prompt) override;

    void addRepositories(QList<std::shared_ptr<OndrelRepository>> repositories) override;
    QCoro::Task<void>
    clearRepositories(QList<std::shared_ptr<OndrelRepository>> except = {}) override;
    QCoro::Task<VoidResult> clearAll() override;

    QString lastUserId() const override;
    QCoro::Task<void> setLastUserId(QString id) override;
    std::optional<UserGoal> getUserGoal() const override;
    QCoro::Task<void> setUserGoal(UserGoal goal) override;
    QString getUserRole() const override;
    QCoro::Task<void> setUserRole(QString role) override;
    QString getWorkEnvironment() const override;
    QCoro::Task<void> setWorkEnvironment(QString environment) override;
    QString getAttribution() const override;
    QCoro::Task<void> setAttribution(QString attribution) override;
    QString onboardingPreferences() const override;
    QCoro::Task<void> saveOnboardingPreferences(QString preferences) override;
    bool getNotificationsPanelShown() const override;
    QCoro::Task<void> setNotificationsPanelShown(bool shown) override;
    bool getContactsPanelShown() const override;
    QCoro::Task<void> setContactsPanelShown(bool shown) override;
    qint64 lastUsedTab() const override;
    QCoro::Task<void> setLastUsedTab(qint64 tab) override;
    bool isFirstWorkspaceJoin() const override;
    QCoro::Task<void> setIsFirstWorkspaceJoin(bool value) override;
    bool isFirstWorkspaceCreate() const override;
    QCoro::Task<void> setIsFirstWorkspaceCreate(bool value) override;
    bool isFirstConversationMessage() const override;
    QCoro::Task<void> setIsFirstConversationMessage(bool value) override;
    bool isFirstVoiceMemo() const override;
    QCoro::Task<void> setIsFirstVoiceMemo(bool value) override;
    qint64 conversationMessageCount() const override;
    QCoro::Task<void> setConversationMessageCount(qint64 count) override;
    bool getShowTooltipForVoiceMemoCard() const override;
    QCoro::Task<void> setShowTooltipForVoiceMemoCard(bool show) override;
    bool getShowTooltipForVoiceMemoInfoScreen() const override;
    QCoro::Task<void> setShowTooltipForVoiceMemoInfoScreen(bool show) override;
    bool hasSeenSpeedDialAgentIntro() const override;
    QCoro::Task<void> setHasSeenSpeedDialAgentIntro(bool seen) override;
    std::optional<QString> globalAiChatsDefaultWorkspaceId() const override;
    QCoro::Task<void> saveGlobalAiChatsDefaultWorkspaceId(std::optional<QString> id) override;
    bool getEarlyTestingAiMagic() const override;
    QCoro::Task<void> setEarlyTestingAiMagic(bool enabled) override;
    bool getAllowReceiverSwitching() const override;
    QCoro::Task<void> setAllowReceiverSwitching(bool allow) override;
    RecordingMethod getRecordingMethod() const override;
    void saveRecordingMethod(RecordingMethod method) override;
    bool appDownloadBannerDismissed() const override;
    bool appDownloadPromptDismissed() const override;
    std::optional<qint64> lastTimeSuccessfulySentPacket() const override;

    AudioSpeed audioSpeed() const override;
    QCoro::Task<void> saveAudioSpeed(AudioSpeed speed) override;
    Stream<AudioSpeed> audioSpeedStream() const override;
    AudioSpeed speedOverride() const override;
    QCoro::Task<void> saveSpeedOverride(AudioSpeed speed) override;
    Stream<AudioSpeed> speedOverrideStream() const override;
    bool isSpeedOverrideEnabled() const override;
    QCoro::Task<void> saveSpeedOverrideEnabled(bool enabled) override;
    Stream<bool> isSpeedOverrideEnabledStream() const override;
    bool isWaitingRoomEnabled() const override;
    QCoro::Task<void> saveWaitingRoomEnabled(bool enabled) override;
    Stream<bool> isWaitingRoomEnabledStream() const override;
    QString defaultWorkspaceId() const override;
    QCoro::Task<void> saveDefaultWorkspaceId(QString id) override;
    QString distractedModeDefaultLabel() const override;
    QCoro::Task<void> saveDistractedModeDefaultLabel(QString labelId) override;
    Stream<QString> distractedModeDefaultLabelStream() const override;
    bool liveMonitorsAllDirectMessages() const override;
    QCoro::Task<void> saveLiveMonitorsAllDirectMessages(bool value) override;
    bool liveMonitorsSelectedOnly() const override;
    QCoro::Task<void> saveLiveMonitorsSelectedOnly(bool value) override;
    QStringList liveMonitoredConversationIds() const override;
    QCoro::Task<void> saveLiveMonitoredConversationIds(QStringList ids) override;
    QString livePriorityConversationId() const override;
    QCoro::Task<void> saveLivePriorityConversationId(QString id) override;
    QString liveDeviceId() const override;
    QCoro::Task<void> saveLiveDeviceId(QString id) override;
    bool liveScreenOpen() const override;
    QCoro::Task<void> saveLiveScreenOpen(bool open) override;
    bool overrideLiveModeFeatureFlag() const override;
    QCoro::Task<void> setOverrideLiveModeFeatureFlag(bool value) override;
    bool overridePhoneFeatureFlag() const override;
    QCoro::Task<void> setOverridePhoneFeatureFlag(bool value) override;
    ThemeModePreference themeModePreference() const override;
    QCoro::Task<void> saveThemeModePreference(ThemeModePreference preference) override;
    Stream<ThemeModePreference> themeModePreferenceStream() const override;
    std::optional<QString> appLocale() const override;
    QCoro::Task<void> saveAppLocale(std::optional<QString> locale) override;
    Stream<std::optional<QString>> appLocaleStream() const override;
    bool bulletedSummaryMode() const override;
    QCoro::Task<void> saveBulletedSummaryMode(bool value) override;
    bool useSystemFont() const override;
    QCoro::Task<void> saveUseSystemFont(bool value) override;
    Stream<bool> useSystemFontStream() const override;
    bool clampDeviceTextScale() const override;
    QCoro::Task<void> setClampDeviceTextScale(bool value) override;
    bool isDebugModeEnabled() const override;
    QCoro::Task<void> setDebugModeEnabled(bool enabled) override;
    Stream<bool> streamIsDebugModeEnabled() const override;
    bool debugSubscriptionOverlayEnabled() const override;
    QCoro::Task<void> saveDebugSubscriptionOverlayEnabled(bool enabled) override;
    Stream<bool> debugSubscriptionOverlayEnabledStream() const override;
    bool debugSeenSequenceOverlayEnabled() const override;
    QCoro::Task<void> saveDebugSeenSequenceOverlayEnabled(bool enabled) override;
    Stream<bool> debugSeenSequenceOverlayEnabledStream() const override;
    bool showSmallPlayerTooltip() const override;
    QCoro::Task<void> setShowSmallPlayerTooltip(bool show) override;
    bool showPlayerCoachmark() const override;
    QCoro::Task<void> setShowPlayerCoachmark(bool show) override;
    std::optional<double> primarySidebarWidth() const override;
    std::optional<double> secondarySidebarWidth() const override;
    QCoro::Task<void> savePrimarySidebarWidth(std::optional<double> width) override;
    QCoro::Task<void> saveSecondarySidebarWidth(std::optional<double> width) override;
    QString appUpdateWarningLastDate() const override;

    // The stores underneath, for the sign-out flow and tests.
    const std::shared_ptr<prefs::PreferencesFile>& prefStorage() const { return m_prefStorage; }
    const prefs::StreamingPreferences& sharedPreferences() const { return m_sharedPreferences; }

private:
    // Preferences-file access with the row defaults.
    QString fileText(const char* key, const QString& fallback = {}) const;
    std::optional<QString> fileOptText(const char* key) const;
    bool fileBool(const char* key, bool fallback) const;
    std::optional<qint64> fileInt(const char* key) const;
    QCoro::Task<void> writeFile(const char* key, nlohmann::ordered_json value);
    QCoro::Task<void> removeFileKey(const char* key);
    bool platformBool(const char* key, bool fallback) const;
    QCoro::Task<void> writePlatformBool(const char* key, bool value);
    QString platformText(const char* key, const QString& fallback) const;
    QCoro::Task<void> writePlatformText(const char* key, QString value);
    // Platform-preferences writes; failures are logged.
    QCoro::Task<void> awaitWrite(QCoro::Task<docstore::StoreStatus> write, QString key);

    std::optional<QString> storedProfileId() const;
    QCoro::Task<void> moveSecretsOutOfTheFile();
    QCoro::Task<void> storeMagicKey(std::optional<QString> key);
    AudioSpeed speedAt(const char* key, qint64 fallbackIndex, AudioSpeed fallback) const;
    Stream<AudioSpeed> speedStream(const char* key, qint64 fallbackIndex,
                                   AudioSpeed fallback) const;
    std::optional<double> sidebarWidth(const char* key) const;
    ThemeModePreference themeFrom(const QString& stored) const;

    Dependencies m_deps;
    std::shared_ptr<OndrelLogger> m_logger;
    QList<std::shared_ptr<OndrelRepository>> m_repositories;
    std::shared_ptr<prefs::PreferencesFile> m_prefStorage;
    prefs::StreamingPreferences m_sharedPreferences;
    std::optional<QString> m_token;
    std::optional<QString> m_magicKey;
    BehaviorSubject<std::optional<QString>> m_tokenSubject;
    BehaviorSubject<std::optional<MyProfile>> m_profileSubject{std::optional<MyProfile>()};
    std::optional<QList<Language>> m_languages;
};

} // namespace ondrel
