#include "api/auth/dio_authenticator.h"

#include "api/auth/force_logout_handler.h"

namespace ondrel {

QCoro::Task<ErrorStep> DioAuthenticator::onError(HttpFailure failure)
{
    if (failure.statusCode() == 403 && failure.response && m_forceLogout) {
        // Not awaited: the caller learns of the 403 at once. The task runs to its end on its own
        // and reports a failure as a value nobody reads, so it cannot bring the app down.
        m_forceLogout->handleForbiddenResponse(failure.response->body,
                                               failure.request->uri().toString());
    }
    co_return ErrorStep::next(std::move(failure));
}

} // namespace ondrel
