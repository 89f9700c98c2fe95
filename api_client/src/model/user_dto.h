#pragma once

#include "api_client/src/model/gender.h"
#include "api_client/src/model/lifecycle_event.h"
#include "api_client/src/model/notification_settings.h"
#include "api_client/src/model/translation_mode.h"
#include "api_client/src/model/tts_mode.h"
#include "api_client/src/model/user_entry_dto.h"
#include "api_client/src/model/user_environment.h"
#include "api_client/src/model/user_identity.h"
#include "api_client/src/model/user_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The service's record of one user. `isVerified` is text, not a boolean; `ownerId` is always
// written, as null while no owner is set.
#define ONDREL_WIRE_FIELDS_UserDto(F)                                                              \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, uuid, "uuid", required)                                                             \
    F(QString, firstName, "first_name", optionalNullable)                                          \
    F(QString, lastName, "last_name", optionalNullable)                                            \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, createdBy, "created_by", optionalNullable)                                          \
    F(QString, role, "role", optionalNullable)                                                     \
    F(wire::Number, createdTs, "created_ts", required)                                             \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(wire::Number, lastSeenTs, "last_seen_ts", required)                                          \
    F(wire::Number, timezoneOffsetMinutes, "timezone_offset_minutes", required)                    \
    F(QString, isVerified, "is_verified", required)                                                \
    F(QString, phoneTxt, "phone_txt", optionalNullable)                                            \
    F(QString, emailTxt, "email_txt", optionalNullable)                                            \
    F(wire::List<QString>, workspaceGuids, "workspace_guids", always)                              \
    F(wire::List<UserIdentity>, identities, "identities", always)                                  \
    F(wire::Map<QString>, settings, "settings", always)                                            \
    F(wire::List<UserEntryDto>, entries, "entries", always)                                        \
    F(DateTime, lastSeenOn, "last_seen_on", optionalNullable)                                      \
    F(NotificationSettings, notificationSettings, "notification_settings", optionalNullable)       \
    F(wire::List<UserEnvironment>, environments, "environments", always)                           \
    F(wire::List<QString>, languages, "languages", always)                                         \
    F(Gender, voiceGender, "voice_gender", optionalNullable)                                       \
    F(QString, voiceId, "voice_id", optionalNullable)                                              \
    F(bool, hasFcmToken, "has_fcm_token", required)                                                \
    F(TTSMode, ttsMode, "tts_mode", required)                                                      \
    F(TranslationMode, translationMode, "translation_mode", required)                              \
    F(bool, preserveSendersVoice, "preserve_senders_voice", required)                              \
    F(wire::List<LifecycleEvent>, lifecycleEvents, "lifecycle_events", always)                     \
    F(UserType, userType, "user_type", required)                                                   \
    F(bool, isAgent, "is_agent", required)                                                         \
    F(QString, ownerId, "owner_id", requiredNullable)
ONDREL_WIRE_RECORD(UserDto)

} // namespace ondrel::api_client
