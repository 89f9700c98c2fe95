// The interface and feature settings of LocalRepositoryImpl: each is one key of the preferences
// file or of the platform preferences, with its kind and default.
#include "data/preferences/local_repository_impl.h"
#include "data/preferences/preference_keys.h"
#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using json::Json;
namespace keys = preference_keys;

namespace {

constexpr int kSpeedCount = 10;

std::optional<AudioSpeed> speedAtIndex(qint64 index)
{
    if (index < 0 || index >= kSpeedCount) {
        return std::nullopt;
    }
    return static_cast<AudioSpeed>(index);
}

} // namespace

// --- preferences file

QString LocalRepositoryImpl::lastUserId() const
{
    return fileText(keys::kLastUserId);
}
QCoro::Task<void> LocalRepositoryImpl::setLastUserId(QString id)
{
    return writeFile(keys::kLastUserId, Json(id.toStdString()));
}

std::optional<UserGoal> LocalRepositoryImpl::getUserGoal() const
{
    return enumFromText(kUserGoalNames, fileText(keys::kUserGoal));
}
QCoro::Task<void> LocalRepositoryImpl::setUserGoal(UserGoal goal)
{
    return writeFile(keys::kUserGoal, Json(enumToText(kUserGoalNames, goal).toStdString()));
}

QString LocalRepositoryImpl::getUserRole() const
{
    return fileText(keys::kUserRole);
}
QCoro::Task<void> LocalRepositoryImpl::setUserRole(QString role)
{
    return writeFile(keys::kUserRole, Json(role.toStdString()));
}
QString LocalRepositoryImpl::getWorkEnvironment() const
{
    return fileText(keys::kWorkEnvironment);
}
QCoro::Task<void> LocalRepositoryImpl::setWorkEnvironment(QString environment)
{
    return writeFile(keys::kWorkEnvironment, Json(environment.toStdString()));
}
QString LocalRepositoryImpl::getAttribution() const
{
    return fileText(keys::kAttribution);
}
QCoro::Task<void> LocalRepositoryImpl::setAttribution(QString attribution)
{
    return writeFile(keys::kAttribution, Json(attribution.toStdString()));
}
QString LocalRepositoryImpl::onboardingPreferences() const
{
    return fileText(keys::kOnboardingPreferences);
}
QCoro::Task<void> LocalRepositoryImpl::saveOnboardingPreferences(QString preferences)
{
    return writeFile(keys::kOnboardingPreferences, Json(preferences.toStdString()));
}

bool LocalRepositoryImpl::getNotificationsPanelShown() const
{
    return fileBool(keys::kNotificationsPanelShown, false);
}
QCoro::Task<void> LocalRepositoryImpl::setNotificationsPanelShown(bool shown)
{
    return writeFile(keys::kNotificationsPanelShown, Json(shown));
}
bool LocalRepositoryImpl::getContactsPanelShown() const
{
    return fileBool(keys::kContactsPanelShown, false);
}
QCoro::Task<void> LocalRepositoryImpl::setContactsPanelShown(bool shown)
{
    return writeFile(keys::kContactsPanelShown, Json(shown));
}
qint64 LocalRepositoryImpl::lastUsedTab() const
{
    return fileInt(keys::kLastUsedTab).value_or(0);
}
QCoro::Task<void> LocalRepositoryImpl::setLastUsedTab(qint64 tab)
{
    return writeFile(keys::kLastUsedTab, Json(tab));
}
bool LocalRepositoryImpl::isFirstWorkspaceJoin() const
{
    return fileBool(keys::kIsFirstWorkspaceJoin, true);
}
QCoro::Task<void> LocalRepositoryImpl::setIsFirstWorkspaceJoin(bool value)
{
    return writeFile(keys::kIsFirstWorkspaceJoin, Json(value));
}
bool LocalRepositoryImpl::isFirstWorkspaceCreate() const
{
    return fileBool(keys::kIsFirstWorkspaceCreate, true);
}
QCoro::Task<void> LocalRepositoryImpl::setIsFirstWorkspaceCreate(bool value)
{
    return writeFile(keys::kIsFirstWorkspaceCreate, Json(value));
}
bool LocalRepositoryImpl::isFirstConversationMessage() const
{
    return fileBool(keys::kIsFirstConversationMessage, true);
}
QCoro::Task<void> LocalRepositoryImpl::setIsFirstConversationMessage(bool value)
{
    return writeFile(keys::kIsFirstConversationMessage, Json(value));
}
bool LocalRepositoryImpl::isFirstVoiceMemo() const
{
    return fileBool(keys::kIsFirstVoiceMemo, true);
}
QCoro::Task<void> LocalRepositoryImpl::setIsFirstVoiceMemo(bool value)
{
    return writeFile(keys::kIsFirstVoiceMemo, Json(value));
}
qint64 LocalRepositoryImpl::conversationMessageCount() const
{
    return fileInt(keys::kConversationMessageCount).value_or(0);
}
QCoro::Task<void> LocalRepositoryImpl::setConversationMessageCount(qint64 count)
{
    return writeFile(keys::kConversationMessageCount, Json(count));
}
bool LocalRepositoryImpl::getShowTooltipForVoiceMemoCard() const
{
    return fileBool(keys::kShowTooltipForVoiceMemo, true);
}
QCoro::Task<void> LocalRepositoryImpl::setShowTooltipForVoiceMemoCard(bool show)
{
    return writeFile(keys::kShowTooltipForVoiceMemo, Json(show));
}
bool LocalRepositoryImpl::getShowTooltipForVoiceMemoInfoScreen() const
{
    return fileBool(keys::kShowTooltipForVoiceMemoInfoScreen, true);
}
QCoro::Task<void> LocalRepositoryImpl::setShowTooltipForVoiceMemoInfoScreen(bool show)
{
    return writeFile(keys::kShowTooltipForVoiceMemoInfoScreen, Json(show));
}
bool LocalRepositoryImpl::hasSeenSpeedDialAgentIntro() const
{
    return fileBool(keys::kHasSeenSpeedDialAgentIntro, false);
}
QCoro::Task<void> LocalRepositoryImpl::setHasSeenSpeedDialAgentIntro(bool seen)
{
    return writeFile(keys::kHasSeenSpeedDialAgentIntro, Json(seen));
}

std::optional<QString> LocalRepositoryImpl::globalAiChatsDefaultWorkspaceId() const
{
    return fileOptText(keys::kGlobalAiChatsDefaultWorkspace);
}
QCoro::Task<void>
LocalRepositoryImpl::saveGlobalAiChatsDefaultWorkspaceId(std::optional<QString> id)
{
    if (!id) {
        return removeFileKey(keys::kGlobalAiChatsDefaultWorkspace);
    }
    return writeFile(keys::kGlobalAiChatsDefaultWorkspace, Json(id->toStdString()));
}

bool LocalRepositoryImpl::getEarlyTestingAiMagic() const
{
    return fileBool(keys::kAiMagicFeature, true);
}
QCoro::Task<void> LocalRepositoryImpl::setEarlyTestingAiMagic(bool enabled)
{
    return writeFile(keys::kAiMagicFeature, Json(enabled));
}
bool LocalRepositoryImpl::getAllowReceiverSwitching() const
{
    return fileBool(keys::kAllowReceiverSwitching, false);
}
QCoro::Task<void> LocalRepositoryImpl::setAllowReceiverSwitching(bool allow)
{
    return writeFile(keys::kAllowReceiverSwitching, Json(allow));
}

RecordingMethod LocalRepositoryImpl::getRecordingMethod() const
{
    return recordingMethodFromStoredText(fileOptText(keys::kRecordingMethod));
}
void LocalRepositoryImpl::saveRecordingMethod(RecordingMethod method)
{
    runDetached(
        writeFile(keys::kRecordingMethod, Json(recordingMethodStoredText(method).toStdString())),
        QStringLiteral("save recording method"));
}

bool LocalRepositoryImpl::appDownloadBannerDismissed() const
{
    return fileBool(keys::kAppDownloadBannerDismissed, false);
}
bool LocalRepositoryImpl::appDownloadPromptDismissed() const
{
    return fileBool(keys::kAppDownloadPromptDismissed, false);
}
std::optional<qint64> LocalRepositoryImpl::lastTimeSuccessfulySentPacket() const
{
    return fileInt(keys::kLastTimePacketSent);
}

// --- platform preferences

bool LocalRepositoryImpl::platformBool(const char* key, bool fallback) const
{
    return m_sharedPreferences.getBool(QLatin1String(key), fallback).value();
}

QCoro::Task<void> LocalRepositoryImpl::writePlatformBool(const char* key, bool value)
{
    return awaitWrite(m_deps.platformPreferences->setBool(QLatin1String(key), value),
                      QLatin1String(key));
}

QString LocalRepositoryImpl::platformText(const char* key, const QString& fallback) const
{
    return m_sharedPreferences.getString(QLatin1String(key), fallback).value();
}

QCoro::Task<void> LocalRepositoryImpl::writePlatformText(const char* key, QString value)
{
    return awaitWrite(m_deps.platformPreferences->setString(QLatin1String(key), std::move(value)),
                      QLatin1String(key));
}

AudioSpeed LocalRepositoryImpl::speedAt(const char* key, qint64 fallbackIndex,
                                        AudioSpeed fallback) const
{
    return speedAtIndex(m_sharedPreferences.getInt(QLatin1String(key), fallbackIndex).value())
        .value_or(fallback);
}

Stream<AudioSpeed> LocalRepositoryImpl::speedStream(const char* key, qint64 fallbackIndex,
                                                    AudioSpeed fallback) const
{
    return m_sharedPreferences.getInt(QLatin1String(key), fallbackIndex)
        .stream()
        .map([fallback](qint64 index) { return speedAtIndex(index).value_or(fallback); });
}

AudioSpeed LocalRepositoryImpl::audioSpeed() const
{
    return speedAt(keys::kUserAudioSpeed, 0, AudioSpeed::speed_1);
}
QCoro::Task<void> LocalRepositoryImpl::saveAudioSpeed(AudioSpeed speed)
{
    return awaitWrite(m_deps.platformPreferences->setInt(QLatin1String(keys::kUserAudioSpeed),
                                                         static_cast<qint64>(speed)),
                      QLatin1String(keys::kUserAudioSpeed));
}
Stream<AudioSpeed> LocalRepositoryImpl::audioSpeedStream() const
{
    return speedStream(keys::kUserAudioSpeed, 0, AudioSpeed::speed_1);
}
AudioSpeed LocalRepositoryImpl::speedOverride() const
{
    return speedAt(keys::kSpeedOverride, 4, AudioSpeed::speed_2);
}
QCoro::Task<void> LocalRepositoryImpl::saveSpeedOverride(AudioSpeed speed)
{
    return awaitWrite(m_deps.platformPreferences->setInt(QLatin1String(keys::kSpeedOverride),
                                                         static_cast<qint64>(speed)),
                      QLatin1String(keys::kSpeedOverride));
}
Stream<AudioSpeed> LocalRepositoryImpl::speedOverrideStream() const
{
    return speedStream(keys::kSpeedOverride, 4, AudioSpeed::speed_2);
}

bool LocalRepositoryImpl::isSpeedOverrideEnabled() const
{
    return platformBool(keys::kSpeedOverrideEnabled, true);
}
QCoro::Task<void> LocalRepositoryImpl::saveSpeedOverrideEnabled(bool value)
{
    return writePlatformBool(keys::kSpeedOverrideEnabled, value);
}
bool LocalRepositoryImpl::isWaitingRoomEnabled() const
{
    return platformBool(keys::kWaitingRoomEnabled, false);
}
QCoro::Task<void> LocalRepositoryImpl::saveWaitingRoomEnabled(bool value)
{
    return writePlatformBool(keys::kWaitingRoomEnabled, value);
}
bool LocalRepositoryImpl::liveMonitorsAllDirectMessages() const
{
    return platformBool(keys::kLiveMonitorsAllDirectMessages, false);
}
QCoro::Task<void> LocalRepositoryImpl::saveLiveMonitorsAllDirectMessages(bool value)
{
    return writePlatformBool(keys::kLiveMonitorsAllDirectMessages, value);
}
bool LocalRepositoryImpl::liveMonitorsSelectedOnly() const
{
    return platformBool(keys::kLiveMonitorsSelectedOnly, true);
}
QCoro::Task<void> LocalRepositoryImpl::saveLiveMonitorsSelectedOnly(bool value)
{
    return writePlatformBool(keys::kLiveMonitorsSelectedOnly, value);
}
bool LocalRepositoryImpl::overrideLiveModeFeatureFlag() const
{
    return platformBool(keys::kOverrideLiveModeFeatureFlag, true);
}
QCoro::Task<void> LocalRepositoryImpl::setOverrideLiveModeFeatureFlag(bool value)
{
    return writePlatformBool(keys::kOverrideLiveModeFeatureFlag, value);
}
bool LocalRepositoryImpl::overridePhoneFeatureFlag() const
{
    return platformBool(keys::kOverridePhoneFeatureFlag, false);
}
QCoro::Task<void> LocalRepositoryImpl::setOverridePhoneFeatureFlag(bool value)
{
    return writePlatformBool(keys::kOverridePhoneFeatureFlag, value);
}
bool LocalRepositoryImpl::bulletedSummaryMode() const
{
    return platformBool(keys::kBulletedSummaryMode, false);
}
QCoro::Task<void> LocalRepositoryImpl::saveBulletedSummaryMode(bool value)
{
    return writePlatformBool(keys::kBulletedSummaryMode, value);
}
bool LocalRepositoryImpl::useSystemFont() const
{
    return platformBool(keys::kUseSystemFont, true);
}
QCoro::Task<void> LocalRepositoryImpl::saveUseSystemFont(bool value)
{
    return writePlatformBool(keys::kUseSystemFont, value);
}
bool LocalRepositoryImpl::clampDeviceTextScale() const
{
    return platformBool(keys::kClampDeviceTextScale, true);
}
QCoro::Task<void> LocalRepositoryImpl::setClampDeviceTextScale(bool value)
{
    return writePlatformBool(keys::kClampDeviceTextScale, value);
}
bool LocalRepositoryImpl::isDebugModeEnabled() const
{
    return platformBool(keys::kDebugMode, false);
}
QCoro::Task<void> LocalRepositoryImpl::setDebugModeEnabled(bool value)
{
    return writePlatformBool(keys::kDebugMode, value);
}
bool LocalRepositoryImpl::debugSubscriptionOverlayEnabled() const
{
    return platformBool(keys::kDebugSubscriptionOverlayEnabled, false);
}
QCoro::Task<void> LocalRepositoryImpl::saveDebugSubscriptionOverlayEnabled(bool value)
{
    return writePlatformBool(keys::kDebugSubscriptionOverlayEnabled, value);
}
bool LocalRepositoryImpl::debugSeenSequenceOverlayEnabled() const
{
    return platformBool(keys::kDebugSeenSequenceOverlayEnabled, false);
}
QCoro::Task<void> LocalRepositoryImpl::saveDebugSeenSequenceOverlayEnabled(bool value)
{
    return writePlatformBool(keys::kDebugSeenSequenceOverlayEnabled, value);
}
bool LocalRepositoryImpl::showSmallPlayerTooltip() const
{
    return platformBool(keys::kShowSmallPlayerTooltip, true);
}
QCoro::Task<void> LocalRepositoryImpl::setShowSmallPlayerTooltip(bool value)
{
    return writePlatformBool(keys::kShowSmallPlayerTooltip, value);
}
bool LocalRepositoryImpl::showPlayerCoachmark() const
{
    return platformBool(keys::kShowPlayerCoachmark, true);
}
QCoro::Task<void> LocalRepositoryImpl::setShowPlayerCoachmark(bool value)
{
    return writePlatformBool(keys::kShowPlayerCoachmark, value);
}
Stream<bool> LocalRepositoryImpl::isSpeedOverrideEnabledStream() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kSpeedOverrideEnabled), true).stream();
}
Stream<bool> LocalRepositoryImpl::isWaitingRoomEnabledStream() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kWaitingRoomEnabled), false).stream();
}
Stream<bool> LocalRepositoryImpl::useSystemFontStream() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kUseSystemFont), true).stream();
}
Stream<bool> LocalRepositoryImpl::streamIsDebugModeEnabled() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kDebugMode), false).stream();
}
Stream<bool> LocalRepositoryImpl::debugSubscriptionOverlayEnabledStream() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kDebugSubscriptionOverlayEnabled), false)
        .stream();
}
Stream<bool> LocalRepositoryImpl::debugSeenSequenceOverlayEnabledStream() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kDebugSeenSequenceOverlayEnabled), false)
        .stream();
}

QString LocalRepositoryImpl::defaultWorkspaceId() const
{
    return platformText(keys::kDefaultWorkspace, QStringLiteral("personal"));
}
QCoro::Task<void> LocalRepositoryImpl::saveDefaultWorkspaceId(QString value)
{
    return writePlatformText(keys::kDefaultWorkspace, std::move(value));
}
QString LocalRepositoryImpl::distractedModeDefaultLabel() const
{
    return platformText(keys::kDistractedModeDefaultLabel, QString());
}
QCoro::Task<void> LocalRepositoryImpl::saveDistractedModeDefaultLabel(QString value)
{
    return writePlatformText(keys::kDistractedModeDefaultLabel, std::move(value));
}
QString LocalRepositoryImpl::livePriorityConversationId() const
{
    return platformText(keys::kLiveDefaultConversationId, QString());
}
QCoro::Task<void> LocalRepositoryImpl::saveLivePriorityConversationId(QString value)
{
    return writePlatformText(keys::kLiveDefaultConversationId, std::move(value));
}
QString LocalRepositoryImpl::liveDeviceId() const
{
    return platformText(keys::kLiveDeviceId, QString());
}
QCoro::Task<void> LocalRepositoryImpl::saveLiveDeviceId(QString value)
{
    return writePlatformText(keys::kLiveDeviceId, std::move(value));
}

Stream<QString> LocalRepositoryImpl::distractedModeDefaultLabelStream() const
{
    return m_sharedPreferences
        .getString(QLatin1String(keys::kDistractedModeDefaultLabel), QString())
        .stream();
}

QStringList LocalRepositoryImpl::liveMonitoredConversationIds() const
{
    return m_sharedPreferences
        .getString(QLatin1String(keys::kLiveMonitoredConversationIds), QString())
        .value()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
QCoro::Task<void> LocalRepositoryImpl::saveLiveMonitoredConversationIds(QStringList ids)
{
    return awaitWrite(
        m_deps.platformPreferences->setString(QLatin1String(keys::kLiveMonitoredConversationIds),
                                              ids.join(QLatin1Char('|'))),
        QLatin1String(keys::kLiveMonitoredConversationIds));
}

bool LocalRepositoryImpl::liveScreenOpen() const
{
    return m_sharedPreferences.getBool(QLatin1String(keys::kLiveScreenOpen), false).value();
}
QCoro::Task<void> LocalRepositoryImpl::saveLiveScreenOpen(bool open)
{
    const QString key = QLatin1String(keys::kLiveScreenOpen);
    return awaitWrite(open ? m_deps.platformPreferences->setBool(key, true)
                           : m_deps.platformPreferences->remove(key),
                      key);
}

ThemeModePreference LocalRepositoryImpl::themeFrom(const QString& stored) const
{
    if (const auto exact = themeModePreferenceFromName(stored)) {
        return *exact;
    }
    return m_deps.platformPreferences->getBool(QLatin1String(keys::kForceDarkMode)).value_or(false)
               ? ThemeModePreference::dark
               : ThemeModePreference::system;
}
ThemeModePreference LocalRepositoryImpl::themeModePreference() const
{
    return themeFrom(
        m_sharedPreferences.getString(QLatin1String(keys::kThemeModePreference), QString())
            .value());
}
QCoro::Task<void> LocalRepositoryImpl::saveThemeModePreference(ThemeModePreference preference)
{
    return awaitWrite(
        m_deps.platformPreferences->setString(QLatin1String(keys::kThemeModePreference),
                                              enumToText(kThemeModePreferenceNames, preference)),
        QLatin1String(keys::kThemeModePreference));
}
Stream<ThemeModePreference> LocalRepositoryImpl::themeModePreferenceStream() const
{
    return m_sharedPreferences.getString(QLatin1String(keys::kThemeModePreference), QString())
        .stream()
        .map([this](const QString& stored) { return themeFrom(stored); });
}

std::optional<QString> LocalRepositoryImpl::appLocale() const
{
    const QString stored =
        m_sharedPreferences.getString(QLatin1String(keys::kAppLocale), QString()).value();
    return stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
}
QCoro::Task<void> LocalRepositoryImpl::saveAppLocale(std::optional<QString> locale)
{
    return awaitWrite(m_deps.platformPreferences->setString(QLatin1String(keys::kAppLocale),
                                                            locale.value_or(QString())),
                      QLatin1String(keys::kAppLocale));
}
Stream<std::optional<QString>> LocalRepositoryImpl::appLocaleStream() const
{
    return m_sharedPreferences.getString(QLatin1String(keys::kAppLocale), QString())
        .stream()
        .map([](const QString& stored) {
            return stored.isEmpty() ? std::nullopt : std::optional<QString>(stored);
        });
}

std::optional<double> LocalRepositoryImpl::sidebarWidth(const char* key) const
{
    const std::optional<double> stored = m_deps.platformPreferences->getDouble(QLatin1String(key));
    if (!stored || !(*stored > 0)) {
        return std::nullopt;
    }
    return stored;
}
std::optional<double> LocalRepositoryImpl::primarySidebarWidth() const
{
    return sidebarWidth(keys::kPrimarySidebarWidth);
}
std::optional<double> LocalRepositoryImpl::secondarySidebarWidth() const
{
    return sidebarWidth(keys::kSecondarySidebarWidth);
}
QCoro::Task<void> LocalRepositoryImpl::savePrimarySidebarWidth(std::optional<double> width)
{
    return awaitWrite(m_deps.platformPreferences->setDouble(
                          QLatin1String(keys::kPrimarySidebarWidth), width.value_or(-1.0)),
                      QLatin1String(keys::kPrimarySidebarWidth));
}
QCoro::Task<void> LocalRepositoryImpl::saveSecondarySidebarWidth(std::optional<double> width)
{
    return awaitWrite(m_deps.platformPreferences->setDouble(
                          QLatin1String(keys::kSecondarySidebarWidth), width.value_or(-1.0)),
                      QLatin1String(keys::kSecondarySidebarWidth));
}

QString LocalRepositoryImpl::appUpdateWarningLastDate() const
{
    return m_sharedPreferences.getString(QLatin1String(keys::kUpdateAppLastWarningDate), QString())
        .value();
}

} // namespace ondrel
