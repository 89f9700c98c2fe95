#pragma once

#include "api/http/http_interceptor.h"

namespace ondrel {

class Locator;

// The first client's 403 member: hands the answer's body to the forced-logout check without
// waiting for it, and passes the failure on at once.
class DioAuthenticator final : public HttpInterceptor
{
public:
    explicit DioAuthenticator(Locator& locator) : m_locator(locator) {}

    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    Locator& m_locator;
};

} // namespace ondrel
