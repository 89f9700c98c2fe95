#pragma once

#include "second_api_client/chopper_request.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class ChopperPipeline;

// The rest of the chain as one interceptor sees it: the request it was handed, and the way on.
// A cheap value; what it refers to stays alive while any call through it runs.
class ChopperChain
{
public:
    const ChopperRequest& request() const { return m_request; }
    // Runs the members after this one, the authenticator, the converter and the transfer with
    // `request` (the one handed in, or a changed copy); answers the response or the failure.
    QCoro::Task<ChopperResult> proceed(ChopperRequest request) const;

private:
    friend class ChopperPipeline;
    ChopperChain(std::shared_ptr<const ChopperPipeline> pipeline, std::size_t next,
                 ChopperRequest request)
        : m_pipeline(std::move(pipeline)), m_next(next), m_request(std::move(request))
    {}

    std::shared_ptr<const ChopperPipeline> m_pipeline;
    std::size_t m_next;
    ChopperRequest m_request;
};

// One member of the second client's chain: gets the request and the way on, answers the response
// (usually the one the rest of the chain gave) or fails the call.
class ChopperInterceptor
{
public:
    virtual ~ChopperInterceptor() = default;
    virtual QCoro::Task<ChopperResult> intercept(ChopperChain chain) = 0;
};

// The authenticator hook: sees every response after the converter, before the interceptors do,
// and may answer a request to send once more. That second send runs only the converter and the
// transfer, and its response is the call's, without asking the authenticator again.
class RequestAuthenticator
{
public:
    virtual ~RequestAuthenticator() = default;
    virtual QCoro::Task<std::optional<ChopperRequest>> authenticate(ChopperRequest request,
                                                                    ChopperResponse response) = 0;
};

} // namespace ondrel::second_api_client
