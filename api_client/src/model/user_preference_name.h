#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The name of a user preference; every wire text is the value name in snake case.
#define ONDREL_WIRE_VALUES_UserPreferenceName(V)                                                   \
    V(speed, "speed")                                                                              \
    V(autoClearNotification, "auto_clear_notification")                                            \
    V(autoClearCompressedAudioMessages, "auto_clear_compressed_audio_messages")                    \
    V(compressTextMessages, "compress_text_messages")                                              \
    V(compressToAiSummary, "compress_to_ai_summary")                                               \
    V(showAiSummary, "show_ai_summary")                                                            \
    V(aiSummaryDisplayMode, "ai_summary_display_mode")                                             \
    V(showTranscript, "show_transcript")                                                           \
    V(identityComplete, "identity_complete")                                                       \
    V(languagesComplete, "languages_complete")                                                     \
    V(suggestedConversationsComplete, "suggested_conversations_complete")                          \
    V(streaming, "streaming")                                                                      \
    V(waitingRoom, "waiting_room")                                                                 \
    V(defaultId, "default_id")                                                                     \
    V(messageCompressionCharacterLimit, "message_compression_character_limit")                     \
    V(messageCompressionLineLimit, "message_compression_line_limit")                               \
    V(educationPageComplete, "education_page_complete")                                            \
    V(singleTapToRecord, "single_tap_to_record")                                                   \
    V(showMicTooltip, "show_mic_tooltip")                                                          \
    V(showCreateConversationTooltip, "show_create_conversation_tooltip")                           \
    V(showCreateAFolderTooltip, "show_create_a_folder_tooltip")                                    \
    V(showMessageInfoTranslateButtonTooltip, "show_message_info_translate_button_tooltip")         \
    V(showChatsTabTooltip, "show_chats_tab_tooltip")                                               \
    V(tapOnMessageCardMode, "tap_on_message_card_mode")                                            \
    V(showEducationalMessageCardRightSwipe, "show_educational_message_card_right_swipe")           \
    V(userGoalComplete, "user_goal_complete")                                                      \
    V(hideChecklist, "hide_checklist")                                                             \
    V(showMessageCardSwipe, "show_message_card_swipe")                                             \
    V(showBulletedSummaryTooltip, "show_bulleted_summary_tooltip")                                 \
    V(userRoleComplete, "user_role_complete")                                                      \
    V(attributionComplete, "attribution_complete")                                                 \
    V(workEnvironmentComplete, "work_environment_complete")                                        \
    V(conversationsWorkspaceComplete, "conversations_workspace_complete")                          \
    V(teamWorkspaceComplete, "team_workspace_complete")                                            \
    V(sendFirstMessageComplete, "send_first_message_complete")                                     \
    V(pinnedCards, "pinned_cards")                                                                 \
    V(hiddenPlaylists, "hidden_playlists")                                                         \
    V(speedDialComplete, "speed_dial_complete")                                                    \
    V(agentSetupComplete, "agent_setup_complete")                                                  \
    V(voiceMemoAutoCopy, "voice_memo_auto_copy")                                                   \
    V(voiceMemoLinkPrefix, "voice_memo_link_prefix")
ONDREL_WIRE_ENUM(UserPreferenceName)

} // namespace ondrel::api_client
