#pragma once

#include "api_client/wire/json_value.h"
#include "api_client/wire/wire_error.h"
#include "domain/core/ondrel_error.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>
#include <variant>

namespace ondrel::api_client {

// One part of a multipart form.
struct FormPart
{
    QString name;
    // A plain field (no content type of its own)...
    QString text;
    // ...or a file, with the caller's file name, content type and bytes.
    bool isFile = false;
    QString fileName;
    QString contentType;
    QByteArray bytes;
};

// What an operation of the first client asks the HTTP client to send. The path is relative and
// already encoded (every path value percent-encoded as one segment); the HTTP client joins it to
// its base URL and runs its interceptor chain.
struct RequestOptions
{
    QByteArray method;
    QString path;
    // In the operation's order; a list parameter carries several values and is sent as the key
    // once per value.
    QList<QPair<QString, QStringList>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Travels with the request to the interceptors and is never sent: "secure" (a QVariantList
    // of scheme entries, each a QVariantMap of text), "receive_timeout_override" (milliseconds).
    QVariantMap extra;
    // "application/json", "multipart/form-data" or empty.
    QString contentType;
    std::optional<wire::JsonValue> jsonBody;
    QList<FormPart> form;

    // "key=value&key=value" in order, values percent-encoded as UTF-8 (letters, digits and
    // "-", ".", "_", "~" kept), keys as they are.
    QString queryString() const;
    std::optional<QString> header(const QByteArray& name) const;
    void setHeader(const QByteArray& name, const QByteArray& value);
};

// The raw answer, as the HTTP client delivers it. A JSON answer is already decoded.
struct RawResponse
{
    RequestOptions requestOptions;
    int statusCode = 0;
    QString statusMessage;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool isRedirect = false;
    QList<QUrl> redirects;
    QVariantMap extra;
    // None (empty body), text, or decoded JSON.
    using Body = std::variant<std::monostate, QString, wire::JsonValue>;
    Body body;
};

// A failed request: the HTTP client's own failures pass through unchanged; the frame adds the
// `unknown` ones (a body that could not be written, an answer that could not be read).
struct RequestFailure
{
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        cancel,
        connectionError,
        unknown,
    };
    Kind kind = Kind::unknown;
    RequestOptions requestOptions;
    std::optional<RawResponse> response;
    CausePtr cause;
    std::optional<QString> stackTrace;

    // The one kind the layers above the HTTP client make themselves: a request refused before it
    // was sent, an answer that could not be read or was refused. `options` is empty when no
    // request was ever built.
    static RequestFailure unknown(CausePtr cause, RequestOptions options = {},
                                  std::optional<RawResponse> response = std::nullopt);
    static RequestFailure unknown(const wire::WireError& error, RequestOptions options = {},
                                  std::optional<RawResponse> response = std::nullopt);

    QString toString() const;
};

// The decoded answer of an operation with the raw answer's parts; `data` is empty when the
// answer had no body.
template <class T> struct ApiResponse
{
    std::optional<T> data;
    RawResponse raw;
};

} // namespace ondrel::api_client
