#include "api_client/src/api/user_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<wire::List<UserLastSeen>>>
UserApi::getLastSeenV3(const wire::List<QString>& userIds) const
{
    QueryParameters query(m_frame.serializers());
    query.addCollection(QStringLiteral("user_ids"), userIds);
    return callOperation<wire::List<UserLastSeen>>(
        m_frame, operationShape("GET", "/v3/users/last-seen"), &query);
}

QCoro::Task<ApiResult<UserDto>>
UserApi::userControllerUpdateUserLanguages(const UpdateLanguageParameters& body) const
{
    return callJsonOperation<UserDto>(m_frame, operationShape("PUT", "/user/languages"), body);
}

QCoro::Task<ApiResult<UserPreferenceServiceModel>> UserApi::userControllerGetUserPreferences() const
{
    return callOperation<UserPreferenceServiceModel>(m_frame,
                                                     operationShape("GET", "/user/preferences"));
}

QCoro::Task<ApiResult<UserDto>>
UserApi::userControllerSetUserPreferences(const UserPreferenceServiceModel& body) const
{
    return callJsonOperation<UserDto>(m_frame, operationShape("PUT", "/user/preferences"), body);
}

QCoro::Task<ApiResult<UserPreferenceServiceModel>>
UserApi::userControllerDeleteBooleanUserPreference(const QString& category,
                                                   const QString& name) const
{
    return callOperation<UserPreferenceServiceModel>(
        m_frame, operationShape("DELETE", "/user/preferences/boolean/{category}/{name}",
                                {pathParam("category", category), pathParam("name", name)}));
}

QCoro::Task<ApiResult<UserDto>> UserApi::userControllerUpdateUser(const UpdateUser& body) const
{
    return callJsonOperation<UserDto>(m_frame, operationShape("POST", "/user"), body);
}

QCoro::Task<ApiResult<QString>> UserApi::userControllerUpdateUserImage(FormPart userImage) const
{
    return sendAndDecode<QString>(
        m_frame, prepareFileForm(m_frame, operationShape("PUT", "/user/image"),
                                 QStringLiteral("user_image"), std::move(userImage)));
}

} // namespace ondrel::api_client
