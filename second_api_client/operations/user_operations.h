#pragma once

#include "second_api_client/models/users_lifecycle_type_post_type.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AddProfile;
class GetUserIdsByReverseLookup;
class GetUserIdsByReverseLookupResponse;
class UpdateProfile;
class UpdateGlobalVoiceSettings;
class UpdateUserSetting;
class UserEntryUpdateResponse;
class UserProfile;
class UserProfileV3;

// The second client's operations on the signed-in user's account and on other users' profiles:
// deleting the account, training and deleting a cloned voice, the voice settings, removing an
// e-mail or phone identity, onboarding steps, full and short profiles, the contact entries of the
// profile page, one preference, and finding user ids by address, number, name or personal link.
// Every path value fills exactly one segment; an absent or empty one, "." or ".." is refused before
// anything is sent.
//
// The boolean answers are handed over as they came: a 2xx status whose body is `false` is the
// service saying no. A call keeps the service alive until it ends.
class UserOperations
{
public:
    explicit UserOperations(std::shared_ptr<const Swagger> swagger);

    // DELETE /user/account
    QCoro::Task<SwaggerResult<bool>> userAccountDelete() const;
    // PUT /v3/user/{userId}/voice/{voiceType}/train?message_id=...: trains a cloned voice from a
    // recorded message and answers the new voice's id. No query when `messageId` is absent.
    QCoro::Task<SwaggerResult<QString>>
    v3UserUserIdVoiceVoiceTypeTrainPut(QString userId, QString voiceType,
                                       std::optional<QString> messageId) const;
    // DELETE /user/voice/{voiceId}
    QCoro::Task<SwaggerResult<bool>> userVoiceVoiceIdDelete(QString voiceId) const;
    // POST /users/lifecycle/{type}, no body: the step's wire text in its own case
    // ("CreatedPersonalOndrelLink"). `swaggerGeneratedUnknown` names no step and is refused.
    QCoro::Task<SwaggerResult<bool>> usersLifecycleTypePost(UsersLifecycleTypePostType type) const;
    // GET /v3/user/profile/{userId}: the short profile.
    QCoro::Task<SwaggerResult<UserProfileV3>> v3UserProfileUserIdGet(QString userId) const;
    // GET /user/profile/{id}: the full account record.
    QCoro::Task<SwaggerResult<UserProfile>> userProfileIdGet(QString id) const;
    // PUT /user/global-voice
    QCoro::Task<SwaggerResult<bool>> userGlobalVoicePut(UpdateGlobalVoiceSettings body) const;
    // PUT /user/voice/gender/{voiceGender}, no body: "m" or "f".
    QCoro::Task<SwaggerResult<bool>> userVoiceGenderVoiceGenderPut(QString voiceGender) const;
    // DELETE /user/identity/phone/{phone} and /user/identity/email/{email}: the number or the
    // address fills one segment.
    QCoro::Task<SwaggerResult<bool>> userIdentityPhonePhoneDelete(QString phone) const;
    QCoro::Task<SwaggerResult<bool>> userIdentityEmailEmailDelete(QString email) const;
    // POST and PUT /user/profile: a new entry, or a changed one named by the body's
    // "entry_guid".
    QCoro::Task<SwaggerResult<UserEntryUpdateResponse>> userProfilePost(AddProfile body) const;
    QCoro::Task<SwaggerResult<UserEntryUpdateResponse>> userProfilePut(UpdateProfile body) const;
    // DELETE /user/profileentry/{entryGuid}
    QCoro::Task<SwaggerResult<bool>> userProfileentryEntryGuidDelete(QString entryGuid) const;
    // POST /user/setting
    QCoro::Task<SwaggerResult<bool>> userSettingPost(UpdateUserSetting body) const;
    // POST /users/reverse-lookup
    QCoro::Task<SwaggerResult<GetUserIdsByReverseLookupResponse>>
    usersReverseLookupPost(GetUserIdsByReverseLookup body) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
