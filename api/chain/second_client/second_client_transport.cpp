#include "api/chain/second_client/second_client_transport.h"

#include "api/http/http_failure.h"
#include "api/http/http_transport.h"
#include "second_api_client/chopper_request.h"
#include "second_api_client/json_serializable_converter.h"

#include <nlohmann/json.hpp>

namespace ondrel::second_api_client {

namespace {

api_client::RequestFailure::Kind kindOf(HttpFailureKind kind)
{
    using Kind = api_client::RequestFailure::Kind;
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return Kind::connectionTimeout;
    case HttpFailureKind::sendTimeout:
        return Kind::sendTimeout;
    case HttpFailureKind::receiveTimeout:
        return Kind::receiveTimeout;
    case HttpFailureKind::badCertificate:
        return Kind::badCertificate;
    case HttpFailureKind::badResponse:
        return Kind::badResponse;
    case HttpFailureKind::cancel:
        return Kind::cancel;
    case HttpFailureKind::connectionError:
        return Kind::connectionError;
    case HttpFailureKind::unknown:
        return Kind::unknown;
    }
    return Kind::unknown;
}

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
refused(api_client::RequestFailure failure)
{
    co_return std::unexpected(std::move(failure));
}

api_client::RawResponse rawResponse(const HttpResponse& response,
                                    api_client::RequestOptions options)
{
    api_client::RawResponse raw;
    raw.requestOptions = std::move(options);
    raw.statusCode = response.statusCode;
    raw.statusMessage = response.statusMessage;
    for (const auto& [name, values] : response.headers.entries()) {
        for (const QString& value : values) {
            raw.headers.append({name.toLatin1(), value.toUtf8()});
        }
    }
    raw.isRedirect = !response.redirects.empty();
    for (const HttpRedirect& redirect : response.redirects) {
        raw.redirects.append(redirect.location);
    }
    raw.extra.insert(QString::fromLatin1(SecondClientTransport::kRawBytesKey), response.rawBytes);
    const QByteArray& bytes = response.body.bytes();
    if (!bytes.isEmpty()) {
        raw.body = JsonSerializableConverter::bodyText(
            bytes, response.headers.value(QStringLiteral("content-type")).value_or(QString()));
    }
    return raw;
}

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
transfer(std::shared_ptr<ondrel::HttpTransport> transport, HttpRequest request,
         api_client::RequestOptions options)
{
    auto sending = transport->send(request);
    HttpResult result = co_await std::move(sending);
    if (!result) {
        api_client::RequestFailure failure;
        failure.kind = kindOf(result.error().kind);
        if (result.error().response) {
            failure.response = rawResponse(*result.error().response, options);
        }
        failure.requestOptions = std::move(options);
        failure.cause = std::make_shared<const HttpFailureCause>(std::move(result.error()));
        co_return std::unexpected(std::move(failure));
    }
    co_return rawResponse(*result, std::move(options));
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
        request->body = HttpBody::fromJson(options.jsonBody->get());
    }
    request->responseType = ResponseType::bytes;
    request->validateStatus = [](int) { return true; };
    request->connectTimeout = m_timeouts.connect;
    request->sendTimeout = m_timeouts.idle;
    request->receiveTimeout = m_timeouts.idle;
    return transfer(m_transport, std::move(request), std::move(options));
}

} // namespace ondrel::second_api_client
