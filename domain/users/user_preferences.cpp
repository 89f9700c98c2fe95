#include "domain/users/user_preferences.h"

#include <nlohmann/json.hpp>

namespace ondrel {

using N = UserPreferencesName;

const EnumTable<UserPreferencesName, 41> kUserPreferencesNameNames{{
    {N::swaggerGeneratedUnknown, "swaggerGeneratedUnknown"},
    {N::autoClearNotification, "autoClearNotification"},
    {N::speed, "speed"},
    {N::compressTextMessages, "compressTextMessages"},
    {N::compressToAiSummary, "compressToAiSummary"},
    {N::identityComplete, "identityComplete"},
    {N::languagesComplete, "languagesComplete"},
    {N::educationPageComplete, "educationPageComplete"},
    {N::keyboardShortcutsEducationComplete, "keyboardShortcutsEducationComplete"},
    {N::userGoalComplete, "userGoalComplete"},
    {N::userRoleComplete, "userRoleComplete"},
    {N::attributionComplete, "attributionComplete"},
    {N::workEnvironmentComplete, "workEnvironmentComplete"},
    {N::suggestedConversationsComplete, "suggestedConversationsComplete"},
    {N::streaming, "streaming"},
    {N::waitingRoom, "waitingRoom"},
    {N::defaultId, "defaultId"},
    {N::showAiSummaries, "showAiSummaries"},
    {N::aiSummaryDisplayMode, "aiSummaryDisplayMode"},
    {N::messageCompressionCharacterLimit, "messageCompressionCharacterLimit"},
    {N::messageCompressionLineLimit, "messageCompressionLineLimit"},
    {N::showTranscript, "showTranscript"},
    {N::singleTapToRecord, "singleTapToRecord"},
    {N::showCreateConversationTooltip, "showCreateConversationTooltip"},
    {N::showMicTooltip, "showMicTooltip"},
    {N::showCreateAFolderTooltip, "showCreateAFolderTooltip"},
    {N::showMessageInfoTranslateButtonTooltip, "showMessageInfoTranslateButtonTooltip"},
    {N::showChatsTabTooltip, "showChatsTabTooltip"},
    {N::tapOnMessageCardMode, "tapOnMessageCardMode"},
    {N::hideChecklist, "hideChecklist"},
    {N::showMessageCardSwipe, "showMessageCardSwipe"},
    {N::showBulletedSummaryTooltip, "showBulletedSummaryTooltip"},
    {N::clearCompressedAudioMode, "clearCompressedAudioMode"},
    {N::pinnedCards, "pinnedCards"},
    {N::hiddenPlaylists, "hiddenPlaylists"},
    {N::speedDialComplete, "speedDialComplete"},
    {N::agentSetupComplete, "agentSetupComplete"},
    {N::teamWorkspaceComplete, "teamWorkspaceComplete"},
    {N::conversationsWorkspaceComplete, "conversationsWorkspaceComplete"},
    {N::voiceMemoAutoCopy, "voiceMemoAutoCopy"},
    {N::voiceMemoLinkPrefix, "voiceMemoLinkPrefix"},
}};

UserPreferencesCategory userPreferencesCategoryFromWire(QStringView text)
{
    return enumFromText(kUserPreferencesCategoryWire, text)
        .value_or(UserPreferencesCategory::swaggerGeneratedUnknown);
}

QString userPreferencesNameWire(UserPreferencesName name)
{
    const QString valueName = enumToText(kUserPreferencesNameNames, name);
    if (name == N::swaggerGeneratedUnknown) {
        return valueName;
    }
    QString wire;
    for (QChar c : valueName) {
        if (c.isUpper()) {
            wire.append(QLatin1Char('_'));
            wire.append(c.toLower());
        } else {
            wire.append(c);
        }
    }
    return wire;
}

UserPreferencesName userPreferencesNameFromWire(QStringView text)
{
    for (const auto& row : kUserPreferencesNameNames) {
        if (userPreferencesNameWire(row.value) == text) {
            return row.value;
        }
    }
    return N::swaggerGeneratedUnknown;
}

namespace {

json::Json entry(UserPreferencesCategory category, UserPreferencesName name)
{
    json::Json out = json::object();
    json::putEnum(out, "category", kUserPreferencesCategoryWire, category);
    json::put(out, "name", userPreferencesNameWire(name));
    return out;
}

} // namespace

json::Json BooleanPreferences::toJson() const
{
    json::Json out = entry(category, name);
    json::put(out, "value", value);
    return out;
}

json::Json DoublePreferences::toJson() const
{
    json::Json out = entry(category, name);
    json::put(out, "value", value);
    return out;
}

json::Json StringPreferences::toJson() const
{
    json::Json out = entry(category, name);
    json::put(out, "value", value);
    return out;
}

json::Json UserPreferences::toJson() const
{
    json::Json out = json::object();
    json::put(out, "booleanPreferences", json::recordListToJson(booleanPreferences));
    json::put(out, "doublePreferences", json::recordListToJson(doublePreferences));
    json::put(out, "stringPreferences", json::recordListToJson(stringPreferences));
    return out;
}

} // namespace ondrel
