#include "api_client/src/api/auth_api.h"

#include "api_client/src/api/api_operation.h"

namespace ondrel::api_client {

namespace {

// The service says in the body whether the call worked; a 2xx status with "success": false is a
// refusal (a login the service did not accept), so it must not reach the caller as a signed-in
// user. No answer at all is left to the caller, as for every operation.
QCoro::Task<ApiResult<WhoAmIResponse>>
refuseUnsuccessful(QCoro::Task<ApiResult<WhoAmIResponse>> call)
{
    ApiResult<WhoAmIResponse> answer = co_await std::move(call);
    if (answer && answer->data && !answer->data->success()) {
        RequestFailure failure = RequestFailure::unknown(
            textCause(QStringLiteral("The service answered \"success\": false")),
            answer->raw.requestOptions, answer->raw);
        co_return std::unexpected(std::move(failure));
    }
    co_return answer;
}

} // namespace

QCoro::Task<ApiResult<WhoAmIResponse>> AuthApi::authControllerWhoami() const
{
    return refuseUnsuccessful(
        callOperation<WhoAmIResponse>(m_frame, operationShape("GET", "/whoami")));
}

QCoro::Task<ApiResult<WhoAmIResponse>> AuthApi::authControllerLogin(const TokenRequest& body) const
{
    return refuseUnsuccessful(callJsonOperation<WhoAmIResponse>(
        m_frame, publicShape(operationShape("POST", "/login")), body));
}

} // namespace ondrel::api_client
