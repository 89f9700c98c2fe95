#pragma once

// What the OndrelApi family files share: failures made before anything is sent, the
// forwarding of a call to one operations object of the second client, and hand-written paths
// filled with ids.

#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/path_encoding.h"
#include "api_client/frame/request_options.h"
#include "api_client/wire/wire_error.h"
#include "api_client/wire/wire_types.h"
#include "domain/core/ondrel_error.h"
#include "second_api_client/swagger.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <expected>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ondrel::api_calls {

template <class T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

inline api_client::RequestFailure noSecondClient()
{
    return api_client::RequestFailure::unknown(
        textCause(QStringLiteral("No second REST client is set up; nothing was sent.")));
}

template <class T>
QCoro::Task<second_api_client::SwaggerResult<T>> secondFailed(api_client::RequestFailure failure)
{
    return ready<second_api_client::SwaggerResult<T>>(std::unexpected(std::move(failure)));
}

// A body that could not be built (the bodies made here always have their required fields) is
// refused like an answer that could not be read; nothing is sent.
template <class T>
QCoro::Task<second_api_client::SwaggerResult<T>> secondRefused(const wire::WireError& error)
{
    return secondFailed<T>(api_client::RequestFailure::unknown(error));
}

template <class T> QCoro::Task<api_client::ApiResult<T>> firstRefused(const wire::WireError& error)
{
    return ready<api_client::ApiResult<T>>(
        std::unexpected(api_client::RequestFailure::unknown(error)));
}

template <class Task> struct SecondAnswerOf;
template <class T> struct SecondAnswerOf<QCoro::Task<second_api_client::SwaggerResult<T>>>
{
    using Type = T;
};

// Runs `call` on a fresh operations object of the second client, or fails before anything is
// sent when the facade has none. The operations hold the client for the length of the call.
template <class Ops, class Call> auto viaSecond(const OndrelApi& api, Call&& call)
{
    using Task = std::invoke_result_t<Call, const Ops&>;
    if (!api.swagger()) {
        return secondFailed<typename SecondAnswerOf<Task>::Type>(noSecondClient());
    }
    const Ops ops(api.swagger());
    return std::forward<Call>(call)(ops);
}

inline wire::List<QString> toList(const QStringList& values)
{
    return wire::List<QString>(std::vector<QString>(values.begin(), values.end()));
}

// How a hand-written request whose path would not hold one of its ids is refused.
struct PathRefusal
{
    QString message = {};
    // Whether the path's own complaint goes beneath the message.
    bool withPathError = false;
};

// A request on the HTTP client whose path template has each "{name}" filled with its id as
// exactly one percent-encoded segment, so an id taken from data cannot point the credentialed
// request at another route. An id that would name another path ("", "." or "..") refuses the
// request before anything is sent; the refused request keeps the unfilled template.
inline std::expected<HttpRequest, HttpFailure>
newRequestOnSegments(const HttpClient& dio, const QString& method, const QString& pathTemplate,
                     std::initializer_list<std::pair<QString, QString>> segments,
                     const PathRefusal& refusal)
{
    wire::WireResult<QString> path = api_client::expandPath(pathTemplate, segments);
    if (!path) {
        return std::unexpected(HttpFailure::of(
            HttpFailureKind::unknown, dio.newRequest(method, pathTemplate), refusal.message,
            refusal.withPathError ? std::make_shared<const wire::WireErrorCause>(path.error())
                                  : nullptr));
    }
    return dio.newRequest(method, *path);
}

} // namespace ondrel::api_calls
