#include "api/chain/second_client/second_client_transport.h"

#include "api/chain/raw_answer.h"
#include "api/http/http_failure.h"
#include "api/http/http_transport.h"
#include "second_api_client/chopper_request.h"
#include "second_api_client/json_serializable_converter.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {

namespace {

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
refused(api_client::RequestFailure failure)
{
    co_return std::unexpected(std::move(failure));
}

// The body as text whatever its content type (see JsonSerializableConverter::bodyText); none when
// empty.
api_client::RawResponse::Body bodyText(const HttpResponse& response)
{
    const QByteArray& bytes = response.body.bytes();
    if (bytes.isEmpty()) {
        return {};
    }
    return JsonSerializableConverter::bodyText(
        bytes, response.headers.value(QStringLiteral("content-type")).value_or(QString()));
}

// The answer's byte count travels with it for the traffic count.
void noteRawBytes(api_client::RawResponse& raw, const HttpResponse& response)
{
    raw.extra.insert(QString::fromLatin1(SecondClientTransport::kRawBytesKey), response.rawBytes);
}

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
transfer(std::shared_ptr<ondrel::HttpTransport> transport, HttpRequest request,
         api_client::RequestOptions options)
{
    auto sending = transport->send(request);
    HttpResult result = co_await std::move(sending);
    if (!result) {
        api_client::RequestFailure failure =
            toRequestFailure(result.error(), std::move(options), &bodyText);
        if (failure.response) {
            noteRawBytes(*failure.response, *result.error().response);
        }
        co_return std::unexpected(std::move(failure));
    }
    api_client::RawResponse raw = toRawResponse(*result, std::move(options), &bodyText);
    noteRawBytes(raw, *result);
    co_return raw;
}

} // namespace

SecondClientTransport::SecondClientTransport(std::shared_ptr<ondrel::HttpTransport> transport)
    : SecondClientTransport(std::move(transport), Timeouts{})
{}

SecondClientTransport::SecondClientTransport(std::shared_ptr<ondrel::HttpTransport> transport,
                                             Timeouts timeouts)
    : m_transport(std::move(transport)), m_timeouts(timeouts)
{}

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
SecondClientTransport::send(api_client::RequestOptions options)
{
    if (!options.form.isEmpty()) {
        api_client::RequestFailure failure;
        failure.requestOptions = std::move(options);
        failure.cause = std::make_shared<const TextCause>(
            QStringLiteral("the second client sends no forms"), QStringLiteral("ArgumentError"));
        return refused(std::move(failure));
    }
    auto request = std::make_shared<HttpRequestOptions>();
    request->method = QString::fromLatin1(options.method).toUpper();
    request->path = requestUrlText(options);
    for (const auto& [name, value] : options.headers) {
        request->headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    request->contentType = options.contentType;
    if (options.jsonBody) {
        request->body = HttpBody::fromJson(options.jsonBody->sharedDocument());
    }
    request->responseType = ResponseType::bytes;
    request->validateStatus = [](int) { return true; };
    request->connectTimeout = m_timeouts.connect;
    request->sendTimeout = m_timeouts.idle;
    request->receiveTimeout = m_timeouts.idle;
    return transfer(m_transport, std::move(request), std::move(options));
}

} // namespace ondrel::second_api_client
