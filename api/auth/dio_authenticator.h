#pragma once

#include "api/http/http_interceptor.h"

#include <memory>

namespace ondrel {

class ForceLogoutHandler;

// The first client's 403 member: hands the answer's body to the forced-logout check without
// waiting for it, and passes the failure on at once. Without a handler a 403 only passes on.
class DioAuthenticator final : public HttpInterceptor
{
public:
    explicit DioAuthenticator(std::shared_ptr<ForceLogoutHandler> forceLogout)
        : m_forceLogout(std::move(forceLogout))
    {}

    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    std::shared_ptr<ForceLogoutHandler> m_forceLogout;
};

} // namespace ondrel
