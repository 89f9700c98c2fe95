#pragma once

#include "api/http/http_interceptor.h"

#include <memory>

namespace ondrel {

class Clock;
class Locator;
class NetworkLogStore;

// First member of the first client's chain: captures every exchange into the network log while
// capture is on, masked on the way in. Every attempt of a retry or a replay passes it again and
// is an exchange of its own. Costs nothing while capture is off.
class NetworkLogDioInterceptor final : public HttpInterceptor
{
public:
    NetworkLogDioInterceptor(Locator& locator, Clock& clock);

    QCoro::Task<RequestStep> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseStep> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorStep> onError(HttpFailure failure) override;

private:
    // The store while capture is on, else null. Looked up until found, then kept.
    NetworkLogStore* capturingStore();
    void record(NetworkLogStore& store, const HttpRequestOptions& request,
                const HttpResponse* response, bool failed, std::optional<QString> error);

    Locator& m_locator;
    Clock& m_clock;
    std::shared_ptr<NetworkLogStore> m_store;
};

} // namespace ondrel
