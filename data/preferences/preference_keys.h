#pragma once

#include <QString>

// The keys of the two preference stores. A key of one user is "u:" + user id + ":" + key; only
// such keys survive a sign-out.
namespace ondrel::preference_keys {

inline constexpr char kUserScopedPrefix[] = "u:";
QString userScoped(const QString& userId, const QString& key);

// The secure store.
inline constexpr char kUserToken[] = "user_token";
// The magic sign-in key of the stored profile, kept apart from the profile's plain JSON.
inline constexpr char kUserMagicKey[] = "user_magic_key";

// The preferences file.
inline constexpr char kFirebaseTokenId[] = "firebase_token_id";
inline constexpr char kIsKeycloakSession[] = "is_keycloak_session";
inline constexpr char kUserProfile[] = "user_profile";
inline constexpr char kEnvironmentName[] = "environment_name";
inline constexpr char kAllLanguages[] = "all_languages";
inline constexpr char kLanguagesLastFetch[] = "languages_last_fetch_key";
inline constexpr char kPendingKeycloakLoginAttempt[] = "pending_keycloak_login_attempt";
inline constexpr char kPersonalizedPrefix[] = "ondrel_personalized";
inline constexpr char kLastUserId[] = "last_user_id";
inline constexpr char kUserGoal[] = "user_goal";
inline constexpr char kUserRole[] = "user_role";
inline constexpr char kWorkEnvironment[] = "work_environment";
inline constexpr char kAttribution[] = "attribution";
inline constexpr char kOnboardingPreferences[] = "onboarding_preferences";
inline constexpr char kNotificationsPanelShown[] = "notifications_panel_shown";
inline constexpr char kContactsPanelShown[] = "contacts_panel_shown";
inline constexpr char kLastUsedTab[] = "last_used_tab";
inline constexpr char kIsFirstWorkspaceJoin[] = "is_first_workspace_join";
inline constexpr char kIsFirstWorkspaceCreate[] = "is_first_workspace_create";
inline constexpr char kIsFirstConversationMessage[] = "is_first_conversation_message";
inline constexpr char kIsFirstVoiceMemo[] = "is_first_voice_memo";
inline constexpr char kConversationMessageCount[] = "conversation_message_count";
inline constexpr char kShowTooltipForVoiceMemo[] = "show_tooltip_for_voice_memo";
inline constexpr char kShowTooltipForVoiceMemoInfoScreen[] =
    "show_tooltip_for_voice_memo_info_screen";
inline constexpr char kHasSeenSpeedDialAgentIntro[] = "has_seen_speed_dial_agent_intro";
inline constexpr char kGlobalAiChatsDefaultWorkspace[] = "global_ai_chats_default_workspace";
inline constexpr char kAiMagicFeature[] = "ai_magic_feature";
inline constexpr char kAllowReceiverSwitching[] = "allow_receiver_switching";
inline constexpr char kRecordingMethod[] = "recording_method";
inline constexpr char kAppDownloadBannerDismissed[] = "app_download_banner_dismissed";
inline constexpr char kAppDownloadPromptDismissed[] = "app_download_prompt_dismissed";
inline constexpr char kLastTimePacketSent[] = "last_time_packet_sent";

// The platform preferences.
inline constexpr char kUserLoginMethod[] = "user_login_method";
inline constexpr char kRecentItems[] = "recent_items";
inline constexpr char kRecentContacts[] = "recent_contacts";
inline constexpr char kRecentAiPrompts[] = "recent_ai_prompts_list";
inline constexpr char kUserAudioSpeed[] = "user_audio_speed_v2";
inline constexpr char kSpeedOverride[] = "speed_override_v3";
inline constexpr char kSpeedOverrideEnabled[] = "speed_override_enabled_v1";
inline constexpr char kWaitingRoomEnabled[] = "waiting_room_enabled";
// Misspelt since the first release; files in the field use it.
inline constexpr char kDefaultWorkspace[] = "default_worksapce";
inline constexpr char kDistractedModeDefaultLabel[] = "distracted_mode_default_label";
inline constexpr char kLiveMonitorsAllDirectMessages[] = "live_monitors_all_direct_messages";
inline constexpr char kLiveMonitorsSelectedOnly[] = "live_monitors_selected_only";
inline constexpr char kLiveMonitoredConversationIds[] = "live_monitored_conversation_ids";
inline constexpr char kLiveDefaultConversationId[] = "live_default_conversation_id";
inline constexpr char kLiveDeviceId[] = "live_device_id";
inline constexpr char kLiveScreenOpen[] = "live_screen_open";
inline constexpr char kOverrideLiveModeFeatureFlag[] = "override_live_mode_feature_flag";
inline constexpr char kOverridePhoneFeatureFlag[] = "override_phone_feature_flag";
inline constexpr char kThemeModePreference[] = "theme_mode_preference";
inline constexpr char kForceDarkMode[] = "force_dark_mode";
inline constexpr char kAppLocale[] = "app_locale";
inline constexpr char kBulletedSummaryMode[] = "bulleted_summary_mode";
inline constexpr char kUseSystemFont[] = "use_system_font";
inline constexpr char kClampDeviceTextScale[] = "clamp_device_text_scale";
inline constexpr char kDebugMode[] = "debug_mode";
inline constexpr char kDebugSubscriptionOverlayEnabled[] = "debug_subscription_overlay_enabled";
inline constexpr char kDebugSeenSequenceOverlayEnabled[] = "debug_seen_sequence_overlay_enabled";
inline constexpr char kShowSmallPlayerTooltip[] = "show_small_player_tooltip";
inline constexpr char kShowPlayerCoachmark[] = "show_player_coachmark";
inline constexpr char kPrimarySidebarWidth[] = "primary_sidebar_width";
inline constexpr char kSecondarySidebarWidth[] = "secondary_sidebar_width";
inline constexpr char kUpdateAppLastWarningDate[] = "update_app_last_warning_date";

// Kept through AppSharedPreferences by other parts of the application.
inline constexpr char kBadge[] = "badge";
inline constexpr char kLaunchAtLoginDefaultApplied[] = "launch_at_login_default_applied";
inline constexpr char kRecentReactionEmojis[] = "recent_reaction_emojis";

// The two files, in the persistent data folder.
inline constexpr char kPreferencesFileName[] = "ondrel_preferences.json";
inline constexpr char kPlatformPreferencesFileName[] = "ondrel_platform_preferences.json";

} // namespace ondrel::preference_keys
