#include "second_api_client/operations/user_operations.h"

#include "second_api_client/models/add_profile.h"
#include "second_api_client/models/get_user_ids_by_reverse_lookup.h"
#include "second_api_client/models/get_user_ids_by_reverse_lookup_response.h"
#include "second_api_client/models/update_global_voice_settings.h"
#include "second_api_client/models/update_profile.h"
#include "second_api_client/models/update_user_setting.h"
#include "second_api_client/models/user_entry_update_response.h"
#include "second_api_client/models/user_profile.h"
#include "second_api_client/models/user_profile_v3.h"

namespace ondrel::second_api_client {

namespace {

const QString kProfilePath = QStringLiteral("/user/profile");

} // namespace

UserOperations::UserOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<bool>> UserOperations::userAccountDelete() const
{
    return callOn<bool>(m_swagger, {"DELETE", QStringLiteral("/user/account")});
}

QCoro::Task<SwaggerResult<QString>>
UserOperations::v3UserUserIdVoiceVoiceTypeTrainPut(QString userId, QString voiceType,
                                                   std::optional<QString> messageId) const
{
    SwaggerQuery query;
    query.addText(QStringLiteral("message_id"), std::move(messageId));
    return callOn<QString>(m_swagger,
                           {"PUT",
                            QStringLiteral("/v3/user/{userId}/voice/{voiceType}/train"),
                            {pathArgument("userId", userId), pathArgument("voiceType", voiceType)},
                            std::move(query)});
}

QCoro::Task<SwaggerResult<bool>> UserOperations::userVoiceVoiceIdDelete(QString voiceId) const
{
    return callOn<bool>(
        m_swagger,
        {"DELETE", QStringLiteral("/user/voice/{voiceId}"), {pathArgument("voiceId", voiceId)}});
}

QCoro::Task<SwaggerResult<bool>>
UserOperations::usersLifecycleTypePost(UsersLifecycleTypePostType type) const
{
    return callOn<bool>(m_swagger, {"POST",
                                    QStringLiteral("/users/lifecycle/{type}"),
                                    {pathArgument("type", transfer::wireTextOf(type))}});
}

QCoro::Task<SwaggerResult<UserProfileV3>>
UserOperations::v3UserProfileUserIdGet(QString userId) const
{
    return callOn<UserProfileV3>(
        m_swagger,
        {"GET", QStringLiteral("/v3/user/profile/{userId}"), {pathArgument("userId", userId)}});
}

QCoro::Task<SwaggerResult<UserProfile>> UserOperations::userProfileIdGet(QString id) const
{
    return callOn<UserProfile>(
        m_swagger, {"GET", QStringLiteral("/user/profile/{id}"), {pathArgument("id", id)}});
}

QCoro::Task<SwaggerResult<bool>>
UserOperations::userGlobalVoicePut(UpdateGlobalVoiceSettings body) const
{
    return callOn<bool>(
        m_swagger, {"PUT", QStringLiteral("/user/global-voice"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>>
UserOperations::userVoiceGenderVoiceGenderPut(QString voiceGender) const
{
    return callOn<bool>(m_swagger, {"PUT",
                                    QStringLiteral("/user/voice/gender/{voiceGender}"),
                                    {pathArgument("voiceGender", voiceGender)}});
}

QCoro::Task<SwaggerResult<bool>> UserOperations::userIdentityPhonePhoneDelete(QString phone) const
{
    return callOn<bool>(
        m_swagger,
        {"DELETE", QStringLiteral("/user/identity/phone/{phone}"), {pathArgument("phone", phone)}});
}

QCoro::Task<SwaggerResult<bool>> UserOperations::userIdentityEmailEmailDelete(QString email) const
{
    return callOn<bool>(
        m_swagger,
        {"DELETE", QStringLiteral("/user/identity/email/{email}"), {pathArgument("email", email)}});
}

QCoro::Task<SwaggerResult<UserEntryUpdateResponse>>
UserOperations::userProfilePost(AddProfile body) const
{
    return callOn<UserEntryUpdateResponse>(m_swagger,
                                           {"POST", kProfilePath, {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<UserEntryUpdateResponse>>
UserOperations::userProfilePut(UpdateProfile body) const
{
    return callOn<UserEntryUpdateResponse>(m_swagger,
                                           {"PUT", kProfilePath, {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>>
UserOperations::userProfileentryEntryGuidDelete(QString entryGuid) const
{
    return callOn<bool>(m_swagger, {"DELETE",
                                    QStringLiteral("/user/profileentry/{entryGuid}"),
                                    {pathArgument("entryGuid", entryGuid)}});
}

QCoro::Task<SwaggerResult<bool>> UserOperations::userSettingPost(UpdateUserSetting body) const
{
    return callOn<bool>(m_swagger,
                        {"POST", QStringLiteral("/user/setting"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<GetUserIdsByReverseLookupResponse>>
UserOperations::usersReverseLookupPost(GetUserIdsByReverseLookup body) const
{
    return callOn<GetUserIdsByReverseLookupResponse>(
        m_swagger,
        {"POST", QStringLiteral("/users/reverse-lookup"), {}, {}, TransferBody::of(body)});
}

} // namespace ondrel::second_api_client
