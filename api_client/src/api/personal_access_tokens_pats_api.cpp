#include "api_client/src/api/personal_access_tokens_pats_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

QCoro::Task<ApiResult<ListPatResponse>> PersonalAccessTokensPATsApi::patControllerListPats() const
{
    return callOperation<ListPatResponse>(m_frame, operationShape("GET", "/pats"));
}

QCoro::Task<ApiResult<CreatedPatResponse>>
PersonalAccessTokensPATsApi::patControllerCreatePat(const CreatePatRequest& body) const
{
    return callJsonOperation<CreatedPatResponse>(m_frame, operationShape("POST", "/pats"), body);
}

QCoro::Task<ApiResult<RevokePatResponse>>
PersonalAccessTokensPATsApi::patControllerRevokePat(const QString& id) const
{
    return callOperation<RevokePatResponse>(
        m_frame, operationShape("PUT", "/pats/{id}/revoke", {pathParam("id", id)}));
}

QCoro::Task<std::expected<RawResponse, RequestFailure>>
PersonalAccessTokensPATsApi::patControllerDeletePat(const QString& id) const
{
    return callUndecoded(m_frame, operationShape("DELETE", "/pats/{id}", {pathParam("id", id)}));
}

} // namespace ondrel::api_client
