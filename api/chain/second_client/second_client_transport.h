#pragma once

#include "api_client/frame/http_transport.h"

#include <chrono>
#include <memory>

namespace ondrel {
class HttpTransport;
}

namespace ondrel::second_api_client {

// The second client's transfer over the HTTP stack's Qt Network transport. The request's `path`
// holds the full URL, sent as it is built (path values stay encoded). Every status is an answer.
// The body comes back as text: UTF-8 for JSON content types whatever charset follows, otherwise
// by the charset named, ISO-8859-1 when none is (JsonSerializableConverter::bodyText); the answer's
// byte count travels in the answer's extra as "raw_bytes".
class SecondClientTransport final : public api_client::HttpTransport
{
public:
    struct Timeouts
    {
        // Until the request's first bytes leave.
        std::chrono::milliseconds connect{15'000};
        // The longest silence while sending or receiving.
        std::chrono::milliseconds idle{15'000};
    };

    explicit SecondClientTransport(std::shared_ptr<ondrel::HttpTransport> transport);
    SecondClientTransport(std::shared_ptr<ondrel::HttpTransport> transport, Timeouts timeouts);

    QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
    send(api_client::RequestOptions options) override;

    static constexpr const char* kRawBytesKey = "raw_bytes";

private:
    std::shared_ptr<ondrel::HttpTransport> m_transport;
    Timeouts m_timeouts;
};

} // namespace ondrel::second_api_client
