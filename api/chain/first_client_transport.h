#pragma once

#include "api/http/http_failure.h"
#include "api_client/frame/http_transport.h"
#include "domain/core/call_context.h"

#include <memory>

namespace ondrel {

class HttpClient;

// Sends the first generated client's requests through the first client's HTTP client, and so
// through its whole interceptor chain (credential and common headers, retries, 401 refresh,
// forced logout, circuit breaker, network log). The generated client describes its requests with
// its own types so that it needs nothing of this module; this is the one place they are
// translated.
//
// A transport is bound to one call context: the facade makes one per call when the call runs for
// an agent or inside the managed-request queue.
class FirstClientTransport final : public api_client::HttpTransport
{
public:
    explicit FirstClientTransport(HttpClient& client, CallContext context = {});

    QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
    send(api_client::RequestOptions options) override;

    // The HTTP client's request for the generated client's options. Answers and failures come
    // back through the conversion both clients share (raw_answer.h), bodies as decoded.
    HttpRequest toHttpRequest(const api_client::RequestOptions& options) const;

private:
    HttpClient& m_client;
    CallContext m_context;
};

// The failure a generated-client call ended with, as the HTTP failure the failure mapping and
// the classifiers read: the original one when the HTTP client raised it, else one made from the
// generated client's own failure (an answer it could not read, a body it could not write).
CausePtr causeOf(const api_client::RequestFailure& failure);

} // namespace ondrel
