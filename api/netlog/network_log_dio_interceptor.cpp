#include "api/netlog/network_log_dio_interceptor.h"

#include "api/netlog/network_log_masking.h"
#include "api/netlog/network_log_store.h"
#include "platform/async/clock.h"

namespace ondrel {

namespace {
qint64 responseBytes(const HttpResponse& response)
{
    bool ok = false;
    const qint64 length = response.headers.value(QStringLiteral("content-length"))
                              .value_or(QString())
                              .toLongLong(&ok);
    return ok ? length : response.body.estimatedBytes();
}
} // namespace

NetworkLogDioInterceptor::NetworkLogDioInterceptor(std::shared_ptr<NetworkLogStore> store,
                                                   Clock& clock)
    : m_store(std::move(store)), m_clock(clock)
{}

NetworkLogStore* NetworkLogDioInterceptor::capturingStore() const
{
    return m_store && m_store->isCapturing() ? m_store.get() : nullptr;
}

QCoro::Task<RequestStep> NetworkLogDioInterceptor::onRequest(HttpRequest request)
{
    if (capturingStore()) {
        request->extra.networkLogStartMs = m_clock.epochMilliseconds();
    }
    co_return RequestStep::next();
}

QCoro::Task<ResponseStep> NetworkLogDioInterceptor::onResponse(HttpResponse response)
{
    if (auto* store = capturingStore()) {
        record(*store, *response.request, &response, response.statusCode >= 400, std::nullopt);
    }
    co_return ResponseStep::next(std::move(response));
}

QCoro::Task<ErrorStep> NetworkLogDioInterceptor::onError(HttpFailure failure)
{
    if (auto* store = capturingStore()) {
        record(*store, *failure.request, failure.response ? &*failure.response : nullptr, true,
               failure.describe());
    }
    co_return ErrorStep::next(std::move(failure));
}

void NetworkLogDioInterceptor::record(NetworkLogStore& store, const HttpRequestOptions& request,
                                      const HttpResponse* response, bool failed,
                                      std::optional<QString> error)
{
    NetworkLogEntry entry;
    entry.id = store.nextId();
    entry.time = DateTime::now(m_clock);
    entry.client = NetworkLogClient::firstClient;
    entry.method = request.method;
    entry.url = NetworkLogMasking::maskUrl(request.uri());
    if (request.extra.networkLogStartMs) {
        entry.durationMs = m_clock.epochMilliseconds() - *request.extra.networkLogStartMs;
    }
    entry.requestBytes = request.body.estimatedBytes();
    entry.failed = failed;
    entry.errorMessage = std::move(error);
    entry.requestHeaders = NetworkLogMasking::maskHeaders(request.headers);
    entry.requestBodyPreview = NetworkLogMasking::preview(request.body);
    if (response) {
        entry.statusCode = response->statusCode;
        entry.responseBytes = responseBytes(*response);
        entry.responseBodyPreview = NetworkLogMasking::preview(response->body);
    }
    store.record(std::move(entry));
}

} // namespace ondrel
