#pragma once

#include "api_client/frame/request_options.h"
#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_types.h"
#include "second_api_client/answer_type.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <expected>
#include <optional>

namespace ondrel::second_api_client {

// A request of the second client as it runs through the chain. A value: an interceptor that
// changes it makes a changed copy and hands that on.
struct ChopperRequest
{
    // Method, the full URL (base URL and path joined, path values encoded) in `path`, the query in
    // order, the headers, and the body once the converter has written it as JSON.
    api_client::RequestOptions options;
    // The client's base URL: the service's own origin, the only one that gets the credential.
    QString baseUrl;
    // What the converter decodes a successful answer into.
    AnswerType answer;

    // The URL as sent: the path, then "?" and the query when there is one.
    QString urlText() const;
    QUrl url() const;

    bool hasHeader(const QByteArray& name) const { return options.header(name).has_value(); }
    std::optional<QString> header(const QByteArray& name) const { return options.header(name); }
    // A copy with the header set, replacing any value it had (names compare without case).
    ChopperRequest withHeader(const QByteArray& name, const QString& value) const;
    // A copy with the header added; the request itself when it has the header already.
    ChopperRequest withHeaderIfAbsent(const QByteArray& name, const QString& value) const;
};

// An answer of the second client: the HTTP answer, and the converted body or, for a status outside
// 200 to 299, the raw body text as the error. A status outside 200 to 299 is not a failure.
struct ChopperResponse
{
    // Status, headers, raw body and the request that was actually sent (`base.requestOptions`).
    api_client::RawResponse base;
    // The decoded body (see CustomJsonDecoder); unset when there is none.
    wire::Value body;
    std::optional<QString> error;

    int statusCode() const { return base.statusCode; }
    bool isSuccessful() const { return base.statusCode >= 200 && base.statusCode < 300; }
};

using ChopperResult = std::expected<ChopperResponse, api_client::RequestFailure>;

// The full URL of a request of the second client (its `path` holds the joined URL): the path,
// then "?" and the query when there is one.
QString requestUrlText(const api_client::RequestOptions& options);
QUrl requestUrl(const api_client::RequestOptions& options);

// A request body before the converter writes it: a transfer object, or a list of them.
struct TransferBody
{
    wire::Value value;
    const wire::TypeDescriptor* type = nullptr;

    template <class T> static TransferBody of(const T& body)
    {
        return {wire::ValueTraits<T>::put(body), &wire::typeOf<T>};
    }
};

} // namespace ondrel::second_api_client
