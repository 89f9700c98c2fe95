#pragma once

#include "api/http/http_failure.h"
#include "api/http/http_interceptor.h"
#include "api/http/http_request_options.h"

#include <chrono>
#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel {

class Clock;
class HttpTransport;

// The settings every request of a client starts from.
struct HttpClientOptions
{
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{15'000};
    std::chrono::milliseconds sendTimeout{15'000};
    std::chrono::milliseconds receiveTimeout{15'000};
    ResponseType responseType = ResponseType::json;
    bool followRedirects = true;
    int maxRedirects = 5;
};

// The HTTP client with a chain of hooks. A request runs the request hooks in the order the members
// were added, then the transfer, then the response hooks when the status is accepted or the error
// hooks otherwise. `fetch` may be called again from inside a hook with the same request (a retry,
// a replay after a refresh): the re-send runs the whole chain once more, nested in the first.
//
// The client must outlive every request it runs.
class HttpClient
{
public:
    HttpClient(HttpClientOptions options, Clock& clock);
    HttpClient(HttpClientOptions options, std::shared_ptr<HttpTransport> transport);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    const std::vector<std::shared_ptr<HttpInterceptor>>& interceptors() const
    {
        return m_interceptors;
    }

    // A request prepared with this client's settings.
    HttpRequest newRequest(const QString& method, const QString& path,
                           CallContext context = {}) const;

    QCoro::Task<HttpResult> fetch(HttpRequest request);

    const HttpClientOptions& options() const { return m_options; }
    HttpTransport& transport() const { return *m_transport; }
    Clock& clock() const;

private:
    QCoro::Task<HttpResult> runErrorHooks(std::vector<std::shared_ptr<HttpInterceptor>> chain,
                                          HttpFailure failure);

    HttpClientOptions m_options;
    std::shared_ptr<HttpTransport> m_transport;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
};

} // namespace ondrel
