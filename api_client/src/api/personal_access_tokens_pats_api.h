#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_pat_request.h"
#include "api_client/src/model/created_pat_response.h"
#include "api_client/src/model/list_pat_response.h"
#include "api_client/src/model/revoke_pat_response.h"

namespace ondrel::api_client {

// The user's personal access tokens: list, create, revoke, delete. Every operation is secured;
// made for one call.
class PersonalAccessTokensPATsApi
{
public:
    explicit PersonalAccessTokensPATsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit PersonalAccessTokensPATsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<ListPatResponse>> patControllerListPats() const;
    // The answer is the only place the token value arrives (`pat`): never log it.
    QCoro::Task<ApiResult<CreatedPatResponse>>
    patControllerCreatePat(const CreatePatRequest& body) const;
    // A PUT without a body and without a content type.
    QCoro::Task<ApiResult<RevokePatResponse>> patControllerRevokePat(const QString& id) const;
    // The answer is handed back as received.
    QCoro::Task<std::expected<RawResponse, RequestFailure>>
    patControllerDeletePat(const QString& id) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
