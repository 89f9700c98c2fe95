#include "api/http/http_client.h"

#include "api/http/http_transport.h"

namespace ondrel {

HttpClient::HttpClient(HttpClientOptions options, Clock& clock)
    : HttpClient(std::move(options), std::make_shared<HttpTransport>(clock))
{}

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport)
    : m_options(std::move(options)), m_transport(std::move(transport))
{}

HttpClient::~HttpClient() = default;

Clock& HttpClient::clock() const
{
    return m_transport->clock();
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

HttpRequest HttpClient::newRequest(const QString& method, const QString& path,
                                   CallContext context) const
{
    auto request = std::make_shared<HttpRequestOptions>();
    request->method = method.toUpper();
    request->baseUrl = m_options.baseUrl;
    request->path = path;
    request->connectTimeout = m_options.connectTimeout;
    request->sendTimeout = m_options.sendTimeout;
    request->receiveTimeout = m_options.receiveTimeout;
    request->responseType = m_options.responseType;
    request->followRedirects = m_options.followRedirects;
    request->maxRedirects = m_options.maxRedirects;
    request->context = std::move(context);
    return request;
}

QCoro::Task<HttpResult> HttpClient::fetch(HttpRequest request)
{
    // Members added while a request runs apply from the next request on.
    const auto chain = m_interceptors;
    for (const auto& member : chain) {
        RequestStep step = co_await member->onRequest(request);
        if (step.action == RequestStep::Action::resolve) {
            co_return std::move(*step.response);
        }
        if (step.action == RequestStep::Action::reject) {
            if (step.runErrorHooks) {
                co_return co_await runErrorHooks(chain, std::move(*step.failure));
            }
            co_return std::unexpected(std::move(*step.failure));
        }
    }

    HttpResult result = co_await m_transport->send(request);
    if (!result) {
        co_return co_await runErrorHooks(chain, std::move(result.error()));
    }
    HttpResponse response = std::move(*result);
    for (const auto& member : chain) {
        ResponseStep step = co_await member->onResponse(std::move(response));
        if (step.action == ResponseStep::Action::reject) {
            if (step.runErrorHooks) {
                co_return co_await runErrorHooks(chain, std::move(*step.failure));
            }
            co_return std::unexpected(std::move(*step.failure));
        }
        response = std::move(*step.response);
    }
    co_return response;
}

QCoro::Task<HttpResult>
HttpClient::runErrorHooks(std::vector<std::shared_ptr<HttpInterceptor>> chain, HttpFailure failure)
{
    for (const auto& member : chain) {
        ErrorStep step = co_await member->onError(std::move(failure));
        if (step.action == ErrorStep::Action::resolve) {
            co_return std::move(*step.response);
        }
        failure = std::move(*step.failure);
        if (step.action == ErrorStep::Action::reject) {
            break;
        }
    }
    co_return std::unexpected(std::move(failure));
}

} // namespace ondrel
