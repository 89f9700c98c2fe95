#include "api/http/http_interceptor.h"

namespace ondrel {

QCoro::Task<RequestStep> HttpInterceptor::onRequest(HttpRequest)
{
    co_return RequestStep::next();
}

QCoro::Task<ResponseStep> HttpInterceptor::onResponse(HttpResponse response)
{
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> HttpInterceptor::onError(HttpFailure failure)
{
    co_return ErrorStep::next(std::move(failure));
}

} // namespace ondrel
