#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/token_request.h"
#include "api_client/src/model/who_am_i_response.h"

namespace ondrel::api_client {

// Who the caller is, and the service login that exchanges the identity provider's tokens for the
// service's own credential. Made for one call.
//
// Both answers carry the service's own `success` flag: an answer that says false is a failure of
// kind unknown carrying the answer, never a success judged by the status alone. The login body and
// answer hold credentials (`idToken`, `refreshToken`, `hvtoken`): never log either.
class AuthApi
{
public:
    explicit AuthApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit AuthApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    QCoro::Task<ApiResult<WhoAmIResponse>> authControllerWhoami() const;
    // Public: the operation itself requires no credential.
    QCoro::Task<ApiResult<WhoAmIResponse>> authControllerLogin(const TokenRequest& body) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
