#include "domain/session/configuration.h"

#include <utility>

namespace ondrel {

Configuration Configuration::dflt()
{
    // Keys asked for without a default ("live_mode", "workspace_sso_settings",
    // "conversation_filter", "advanced_notification_settings") stay off by being absent.
    static const std::pair<const char*, bool> kDefaults[] = {
        {"waiting_room", false},
        {"async_meetings", true},
        {"offline_operations", true},
        {"mobile_transcriptions", false},
        {"photo_library_options", true},
        {"take_photo_video_options", true},
        {"file_options", true},
        {"shared_location_options", false},
        {"contact_list_options", false},
        {"phone_inviting", true},
        {"phone_sms_notify", true},
        {"sso_login", true},
        {"daily_digest_push", false},
        {"daily_digest_time", false},
        {"emoticon_response_panel", true},
        {"workspace_invite_push", false},
        {"joined_workspace_panel", false},
        {"new_workspaces_impl", true},
        {"upgrade_version_recommended", false},
        {"upgrade_version_required", false},
        {"inbox_notifications", true},
        {"show_onboarding", true},
        {"labels", true},
        {"forward_message", true},
        {"new_search", false},
        {"use_gap_filling", true},
        {"folders_screen", false},
        {"voice_cloning", true},
        {"auto_translate_settings_feature", false},
        {"tts_settings_feature", false},
        {"channel_reminders", true},
        {"catch_up", false},
        {"easy_agents", false},
        {"easy_agents_create", false},
        {"keycloak_login_feature", true},
    };
    Configuration configuration;
    for (const auto& [key, enabled] : kDefaults) {
        configuration.flags.insert(QString::fromUtf8(key), enabled);
    }
    return configuration;
}

} // namespace ondrel
