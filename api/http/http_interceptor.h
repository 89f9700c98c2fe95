#pragma once

#include "api/http/http_failure.h"
#include "api/http/http_request_options.h"
#include "api/http/http_response.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What a request hook decided: pass the request on, answer the call itself, or fail it.
struct RequestStep
{
    enum class Action { next, resolve, reject };
    Action action = Action::next;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;
    // A rejection normally goes straight to the caller; with this set it runs the error hooks.
    bool runErrorHooks = false;

    static RequestStep next() { return {}; }
    static RequestStep resolve(HttpResponse response)
    {
        return {Action::resolve, std::move(response), std::nullopt, false};
    }
    static RequestStep reject(HttpFailure failure, bool runErrorHooks = false)
    {
        return {Action::reject, std::nullopt, std::move(failure), runErrorHooks};
    }
};

// What a response hook decided: pass the answer on (possibly changed), or fail the call.
struct ResponseStep
{
    enum class Action { next, reject };
    Action action = Action::next;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;
    bool runErrorHooks = false;

    static ResponseStep next(HttpResponse response)
    {
        return {Action::next, std::move(response), std::nullopt, false};
    }
    static ResponseStep reject(HttpFailure failure, bool runErrorHooks = false)
    {
        return {Action::reject, std::nullopt, std::move(failure), runErrorHooks};
    }
};

// What an error hook decided: pass the failure on (possibly another one), answer the call in its
// place (which ends the error chain), or end the chain with the failure.
struct ErrorStep
{
    enum class Action { next, resolve, reject };
    Action action = Action::next;
    std::optional<HttpResponse> response;
    std::optional<HttpFailure> failure;

    static ErrorStep next(HttpFailure failure)
    {
        return {Action::next, std::nullopt, std::move(failure)};
    }
    static ErrorStep resolve(HttpResponse response)
    {
        return {Action::resolve, std::move(response), std::nullopt};
    }
    static ErrorStep reject(HttpFailure failure)
    {
        return {Action::reject, std::nullopt, std::move(failure)};
    }
};

// One member of the HTTP client's chain. Request hooks run in the order the members were added,
// then the transfer, then the response hooks (status accepted) or the error hooks (anything else),
// again in that order. Every hook passes its object on unless it means to end the call.
class HttpInterceptor
{
public:
    virtual ~HttpInterceptor() = default;

    virtual QCoro::Task<RequestStep> onRequest(HttpRequest request);
    virtual QCoro::Task<ResponseStep> onResponse(HttpResponse response);
    virtual QCoro::Task<ErrorStep> onError(HttpFailure failure);
};

} // namespace ondrel
