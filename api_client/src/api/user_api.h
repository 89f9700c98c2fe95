#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/update_language_parameters.h"
#include "api_client/src/model/update_user.h"
#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/user_last_seen.h"
#include "api_client/src/model/user_preference_service_model.h"

namespace ondrel::api_client {

// The signed-in user's profile, picture, understood languages and preferences, and the last-seen
// times of other users. Every operation is secured; made for one call.
class UserApi
{
public:
    explicit UserApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit UserApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // One "user_ids" key per id, in the given order.
    QCoro::Task<ApiResult<wire::List<UserLastSeen>>>
    getLastSeenV3(const wire::List<QString>& userIds) const;
    QCoro::Task<ApiResult<UserDto>>
    userControllerUpdateUserLanguages(const UpdateLanguageParameters& body) const;
    QCoro::Task<ApiResult<UserPreferenceServiceModel>> userControllerGetUserPreferences() const;
    QCoro::Task<ApiResult<UserDto>>
    userControllerSetUserPreferences(const UserPreferenceServiceModel& body) const;
    QCoro::Task<ApiResult<UserPreferenceServiceModel>>
    userControllerDeleteBooleanUserPreference(const QString& category, const QString& name) const;
    // The profile changes with POST, unlike the language and preference changes.
    QCoro::Task<ApiResult<UserDto>> userControllerUpdateUser(const UpdateUser& body) const;
    // The answer is text; the file part's name, content type and bytes are the caller's.
    QCoro::Task<ApiResult<QString>> userControllerUpdateUserImage(FormPart userImage) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
