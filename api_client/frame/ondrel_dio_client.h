#pragma once

#include "api_client/frame/http_transport.h"
#include "api_client/frame/query_parameters.h"
#include "api_client/wire/serializers.h"
#include "domain/core/json_document.h"

#include <QString>
#include <expected>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::api_client {

// A decoded answer of the first client, or the request's failure.
template <class T> using ApiResult = std::expected<ApiResponse<T>, RequestFailure>;
// An answer handed on undecoded, or the request's failure.
using RawResult = std::expected<RawResponse, RequestFailure>;

// One row of an operation table, after its path values have been filled in.
struct OperationShape
{
    QByteArray method;
    // The path template ("/v3/message-sharelinks/{share_link_id}") and its arguments, each
    // already in text form (see `pathArgument`); each is encoded as one segment.
    QString pathTemplate;
    QList<std::pair<QString, QString>> pathArguments;
    // Secured operations carry the two scheme entries; public ones an empty list.
    bool secured = true;
    // Further extra-map entries ("receive_timeout_override" for the audio uploads).
    QVariantMap extra;
};

// The operation pattern every API class of the first client follows: path, options, query, body,
// send, answer. API classes hold one of these and no other state.
class ApiFrame
{
public:
    ApiFrame(std::shared_ptr<HttpTransport> transport, const wire::Serializers& registry);

    const wire::Serializers& serializers() const { return *m_registry; }

    // Steps 1 to 4 without a body, with a JSON body, with a form. A failure here is of kind
    // unknown (a body that could not be written) or the encoder's argument error; nothing is sent.
    std::expected<RequestOptions, RequestFailure> prepare(const OperationShape& shape,
                                                          const QueryParameters* query) const;
    std::expected<RequestOptions, RequestFailure>
    prepareJson(const OperationShape& shape, const QueryParameters* query, const wire::Value& body,
                const wire::TypeDescriptor& type) const;
    std::expected<RequestOptions, RequestFailure> prepareForm(const OperationShape& shape,
                                                              const QueryParameters* query,
                                                              QList<FormPart> parts) const;

    // Step 5.
    QCoro::Task<std::expected<RawResponse, RequestFailure>> send(RequestOptions options) const;

    // Steps 6 and 7: an absent body gives an absent value; a body that does not read as T is a
    // failure of kind unknown that carries the answer.
    template <class T> ApiResult<T> decode(RawResponse raw) const
    {
        if (std::holds_alternative<std::monostate>(raw.body)) {
            return ApiResponse<T>{std::nullopt, std::move(raw)};
        }
        if constexpr (std::is_same_v<T, QString>) {
            if (const auto* text = std::get_if<QString>(&raw.body)) {
                QString value = *text;
                return ApiResponse<T>{std::move(value), std::move(raw)};
            }
            return std::unexpected(
                answerFailure(wire::WireError::typeError(QStringLiteral("the answer is not text")),
                              std::move(raw)));
        } else {
            const auto* json = std::get_if<wire::JsonValue>(&raw.body);
            if (!json) {
                return std::unexpected(answerFailure(
                    wire::WireError::typeError(QStringLiteral("the answer is not JSON")),
                    std::move(raw)));
            }
            // An answer off the wire still holds its bytes: records are read straight from them.
            const JsonDocument& document = json->document();
            wire::WireResult<T> value = document.heldAsText()
                                            ? m_registry->fromJsonText<T>(document.text())
                                            : m_registry->fromJson<T>(json->get());
            if (!value) {
                return std::unexpected(answerFailure(std::move(value.error()), std::move(raw)));
            }
            return ApiResponse<T>{std::move(*value), std::move(raw)};
        }
    }

private:
    RequestFailure answerFailure(wire::WireError cause, RawResponse raw) const;

    std::shared_ptr<HttpTransport> m_transport;
    const wire::Serializers* m_registry;
};

// The root of the first client: the HTTP client instance and `standardSerializers`, and the four
// generated credential interceptors (their maps empty). API classes are made by getters that
// other parts add, each returning a new object over `frame()`.
class OndrelDioClient
{
public:
    explicit OndrelDioClient(std::shared_ptr<HttpTransport> transport);

    const ApiFrame& frame() const { return m_frame; }
    const wire::Serializers& serializers() const { return m_frame.serializers(); }

    // Credentials are not attached here: the HTTP stack under the transport decides them per
    // request (and only for the service's own origin); the frame only marks secured operations.

private:
    ApiFrame m_frame;
};

} // namespace ondrel::api_client
