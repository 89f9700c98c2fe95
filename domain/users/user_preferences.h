#pragma once

#include "domain/core/json_utils.h"

#include <QList>

namespace ondrel {

enum class UserPreferencesCategory {
    swaggerGeneratedUnknown,
    messageCard,
    onboarding,
    playback,
    recording,
    label,
    conversationFeed,
    tooltips,
    home,
};

inline constexpr EnumTable<UserPreferencesCategory, 9> kUserPreferencesCategoryWire{{
    {UserPreferencesCategory::swaggerGeneratedUnknown, "swaggerGeneratedUnknown"},
    {UserPreferencesCategory::messageCard, "message_card"},
    {UserPreferencesCategory::onboarding, "onboarding"},
    {UserPreferencesCategory::playback, "playback"},
    {UserPreferencesCategory::recording, "recording"},
    {UserPreferencesCategory::label, "label"},
    {UserPreferencesCategory::conversationFeed, "conversation_feed"},
    {UserPreferencesCategory::tooltips, "tooltips"},
    {UserPreferencesCategory::home, "home"},
}};

// A text the client does not know is `swaggerGeneratedUnknown`.
UserPreferencesCategory userPreferencesCategoryFromWire(QStringView text);

enum class UserPreferencesName {
    swaggerGeneratedUnknown,
    autoClearNotification,
    speed,
    compressTextMessages,
    compressToAiSummary,
    identityComplete,
    languagesComplete,
    educationPageComplete,
    keyboardShortcutsEducationComplete,
    userGoalComplete,
    userRoleComplete,
    attributionComplete,
    workEnvironmentComplete,
    suggestedConversationsComplete,
    streaming,
    waitingRoom,
    defaultId,
    showAiSummaries,
    aiSummaryDisplayMode,
    messageCompressionCharacterLimit,
    messageCompressionLineLimit,
    showTranscript,
    singleTapToRecord,
    showCreateConversationTooltip,
    showMicTooltip,
    showCreateAFolderTooltip,
    showMessageInfoTranslateButtonTooltip,
    showChatsTabTooltip,
    tapOnMessageCardMode,
    hideChecklist,
    showMessageCardSwipe,
    showBulletedSummaryTooltip,
    clearCompressedAudioMode,
    pinnedCards,
    hiddenPlaylists,
    speedDialComplete,
    agentSetupComplete,
    teamWorkspaceComplete,
    conversationsWorkspaceComplete,
    voiceMemoAutoCopy,
    voiceMemoLinkPrefix,
};

// The value names; the wire string is derived from them.
extern const EnumTable<UserPreferencesName, 41> kUserPreferencesNameNames;

// The name in lower case with "_" before each former capital ("show_create_a_folder_tooltip");
// "swaggerGeneratedUnknown" for the unknown value.
QString userPreferencesNameWire(UserPreferencesName name);
// A text the client does not know is `swaggerGeneratedUnknown`.
UserPreferencesName userPreferencesNameFromWire(QStringView text);

struct BooleanPreferences
{
    UserPreferencesCategory category = UserPreferencesCategory::swaggerGeneratedUnknown;
    UserPreferencesName name = UserPreferencesName::swaggerGeneratedUnknown;
    bool value = false;

    bool operator==(const BooleanPreferences&) const = default;
    json::Json toJson() const;
};

struct DoublePreferences
{
    UserPreferencesCategory category = UserPreferencesCategory::swaggerGeneratedUnknown;
    UserPreferencesName name = UserPreferencesName::swaggerGeneratedUnknown;
    double value = 0.0;

    bool operator==(const DoublePreferences&) const = default;
    json::Json toJson() const;
};

struct StringPreferences
{
    UserPreferencesCategory category = UserPreferencesCategory::swaggerGeneratedUnknown;
    UserPreferencesName name = UserPreferencesName::swaggerGeneratedUnknown;
    std::optional<QString> value = {};

    bool operator==(const StringPreferences&) const = default;
    json::Json toJson() const;
};

// The service's named, typed preferences of the user. Written only; the client never reads
// this form back.
struct UserPreferences
{
    QList<BooleanPreferences> booleanPreferences = {};
    QList<DoublePreferences> doublePreferences = {};
    QList<StringPreferences> stringPreferences = {};

    bool operator==(const UserPreferences&) const = default;
    json::Json toJson() const;
};

} // namespace ondrel
