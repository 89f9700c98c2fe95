#pragma once

#include "api/http/http_interceptor.h"

#include <memory>

namespace ondrel {

class Clock;
class NetworkLogStore;

// First member of the first client's chain: captures every exchange into the network log while
// capture is on, masked on the way in. Every attempt of a retry or a replay passes it again and
// is an exchange of its own. Costs nothing while capture is off, or without a store.
class NetworkLogDioInterceptor final : public HttpInterceptor
{
public:
    NetworkLogDioInterceptor(std::shared_ptr<NetworkLogStore> store, Clock& clock);

    QCoro::Task<RequestStep> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    // The store while capture is on, else null.
    NetworkLogStore* capturingStore() const;
    void record(NetworkLogStore& store, const HttpRequestOptions& request,
                const HttpResponse* response, bool failed, std::optional<QString> error);

    std::shared_ptr<NetworkLogStore> m_store;
    Clock& m_clock;
};

} // namespace ondrel
