#include "api/chain/first_client_transport.h"

#include "api/chain/raw_answer.h"
#include "api/http/http_client.h"
#include "api/http/multipart_form.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using api_client::RequestFailure;

HttpFailureKind toHttpKind(RequestFailure::Kind kind)
{
    switch (kind) {
    case RequestFailure::Kind::connectionTimeout:
        return HttpFailureKind::connectionTimeout;
    case RequestFailure::Kind::sendTimeout:
        return HttpFailureKind::sendTimeout;
    case RequestFailure::Kind::receiveTimeout:
        return HttpFailureKind::receiveTimeout;
    case RequestFailure::Kind::badCertificate:
        return HttpFailureKind::badCertificate;
    case RequestFailure::Kind::badResponse:
        return HttpFailureKind::badResponse;
    case RequestFailure::Kind::cancel:
        return HttpFailureKind::cancel;
    case RequestFailure::Kind::connectionError:
        return HttpFailureKind::connectionError;
    case RequestFailure::Kind::unknown:
        break;
    }
    return HttpFailureKind::unknown;
}

// The generated client writes "receive_timeout_override" in milliseconds.
std::optional<std::chrono::milliseconds> receiveTimeoutOverrideOf(const QVariantMap& extra)
{
    const auto entry = extra.find(QStringLiteral("receive_timeout_override"));
    if (entry == extra.end()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong ms = entry->toLongLong(&ok);
    if (!ok || ms <= 0) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(ms);
}

} // namespace

FirstClientTransport::FirstClientTransport(HttpClient& client, CallContext context)
    : m_client(client), m_context(std::move(context))
{}

HttpRequest FirstClientTransport::toHttpRequest(const api_client::RequestOptions& options) const
{
    HttpRequest request =
        m_client.newRequest(QString::fromLatin1(options.method), options.path, m_context);
    for (const auto& [key, values] : options.query) {
        for (const QString& value : values) {
            request->queryParameters.emplace_back(key, value);
        }
    }
    for (const auto& [name, value] : options.headers) {
        request->headers.set(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    for (auto it = options.extra.begin(); it != options.extra.end(); ++it) {
        request->extra.values.insert(it.key(), it.value());
    }
    request->extra.receiveTimeoutOverride = receiveTimeoutOverrideOf(options.extra);
    if (options.jsonBody) {
        request->body = HttpBody::fromJson(options.jsonBody->sharedDocument());
        request->contentType = options.contentType.isEmpty() ? QStringLiteral("application/json")
                                                             : options.contentType;
    } else if (!options.form.isEmpty()) {
        MultipartForm form;
        for (const api_client::FormPart& part : options.form) {
            if (part.isFile) {
                form.addFile(part.name, part.fileName, part.contentType, part.bytes);
            } else {
                form.addField(part.name, part.text);
            }
        }
        // The form's own content type carries the boundary.
        request->body = HttpBody::fromMultipart(std::move(form));
    }
    return request;
}

QCoro::Task<std::expected<api_client::RawResponse, api_client::RequestFailure>>
FirstClientTransport::send(api_client::RequestOptions options)
{
    HttpRequest request = toHttpRequest(options);
    HttpResult result = co_await m_client.fetch(std::move(request));
    if (!result) {
        co_return std::unexpected(
            toRequestFailure(result.error(), std::move(options), &decodedAnswerBody));
    }
    co_return toRawResponse(*result, std::move(options), &decodedAnswerBody);
}

CausePtr causeOf(const api_client::RequestFailure& failure)
{
    if (std::dynamic_pointer_cast<const HttpFailureCause>(failure.cause)) {
        return failure.cause;
    }
    HttpFailure converted;
    converted.kind = toHttpKind(failure.kind);
    converted.error = failure.cause;
    converted.message = failure.cause ? failure.cause->toString() : QString();
    if (failure.response) {
        HttpResponse response;
        response.statusCode = failure.response->statusCode;
        response.statusMessage = failure.response->statusMessage;
        for (const auto& [name, value] : failure.response->headers) {
            response.headers.add(QString::fromLatin1(name), QString::fromUtf8(value));
        }
        if (const auto* text = std::get_if<QString>(&failure.response->body)) {
            response.body = HttpBody::fromText(*text);
        } else if (const auto* json = std::get_if<wire::JsonValue>(&failure.response->body)) {
            response.body = HttpBody::fromJson(json->sharedDocument());
        }
        converted.response = std::move(response);
    }
    return std::make_shared<HttpFailureCause>(std::move(converted));
}

} // namespace ondrel
