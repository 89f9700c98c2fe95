#pragma once

#include "second_api_client/models/lifecycle_event.h"
#include "second_api_client/models/notification_settings.h"
#include "second_api_client/models/user_dto_translation_mode.h"
#include "second_api_client/models/user_dto_tts_mode.h"
#include "second_api_client/models/user_dto_user_type.h"
#include "second_api_client/models/user_dto_voice_gender.h"
#include "second_api_client/models/user_entry_dto.h"
#include "second_api_client/models/user_environment.h"
#include "second_api_client/models/user_identity.h"
#include "second_api_client/transfer/transfer.h"

namespace ondrel::second_api_client {

// A user's account record without memberships (an inviter, example members of a workspace).
// The settings are the user's preference texts by name.
#define ONDREL_TRANSFER_FIELDS_UserDto(F)                                                          \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, uuid, "uuid", required)                                                             \
    F(QString, firstName, "first_name", optional)                                                  \
    F(QString, lastName, "last_name", optional)                                                    \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, createdBy, "created_by", optional)                                                  \
    F(QString, role, "role", optional)                                                             \
    F(double, createdTs, "created_ts", required)                                                   \
    F(double, lastUpdatedTs, "last_updated_ts", required)                                          \
    F(double, lastSeenTs, "last_seen_ts", required)                                                \
    F(double, timezoneOffsetMinutes, "timezone_offset_minutes", required)                          \
    F(QString, isVerified, "is_verified", required)                                                \
    F(QString, phoneTxt, "phone_txt", optional)                                                    \
    F(QString, emailTxt, "email_txt", optional)                                                    \
    F(transfer::List<QString>, workspaceGuids, "workspace_guids", always)                          \
    F(transfer::List<UserIdentity>, identities, "identities", always)                              \
    F(transfer::Map<QString>, settings, "settings", always)                                        \
    F(transfer::List<UserEntryDto>, entries, "entries", always)                                    \
    F(DateTime, lastSeenOn, "last_seen_on", optional)                                              \
    F(NotificationSettings, notificationSettings, "notification_settings", optional)               \
    F(transfer::List<UserEnvironment>, environments, "environments", always)                       \
    F(transfer::List<QString>, languages, "languages", always)                                     \
    F(UserDtoVoiceGender, voiceGender, "voice_gender", always)                                     \
    F(QString, voiceId, "voice_id", optional)                                                      \
    F(bool, hasFcmToken, "has_fcm_token", required)                                                \
    F(UserDtoTtsMode, ttsMode, "tts_mode", always)                                                 \
    F(UserDtoTranslationMode, translationMode, "translation_mode", always)                         \
    F(bool, preserveSendersVoice, "preserve_senders_voice", required)                              \
    F(transfer::List<LifecycleEvent>, lifecycleEvents, "lifecycle_events", always)                 \
    F(UserDtoUserType, userType, "user_type", always)
ONDREL_TRANSFER_OBJECT(UserDto)

} // namespace ondrel::second_api_client
