#pragma once

// What the OndrelApi family files share: failures made before anything is sent, and the
// forwarding of a call to one operations object of the second client.

#include "api/ondrel_api.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/frame/request_options.h"
#include "api_client/wire/wire_error.h"
#include "api_client/wire/wire_types.h"
#include "domain/core/ondrel_error.h"
#include "second_api_client/swagger.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <expected>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ondrel::api_calls {

template <class T> QCoro::Task<T> ready(T value)
{
    co_return value;
}

inline api_client::RequestFailure refusedBeforeSending(CausePtr cause)
{
    api_client::RequestFailure failure;
    failure.kind = api_client::RequestFailure::Kind::unknown;
    failure.cause = std::move(cause);
    return failure;
}

inline api_client::RequestFailure noSecondClient()
{
    return refusedBeforeSending(
        textCause(QStringLiteral("No second REST client is set up; nothing was sent.")));
}

// A body that could not be built (the bodies made here always have their required fields):
// refused like an answer that could not be read, nothing sent.
inline api_client::RequestFailure bodyRefused(const wire::WireError& error)
{
    return refusedBeforeSending(std::make_shared<const wire::WireErrorCause>(error));
}

template <class T>
QCoro::Task<second_api_client::SwaggerResult<T>> secondFailed(api_client::RequestFailure failure)
{
    return ready<second_api_client::SwaggerResult<T>>(std::unexpected(std::move(failure)));
}

template <class T>
QCoro::Task<second_api_client::SwaggerResult<T>> secondRefused(const wire::WireError& error)
{
    return secondFailed<T>(bodyRefused(error));
}

template <class T> QCoro::Task<api_client::ApiResult<T>> firstRefused(const wire::WireError& error)
{
    return ready<api_client::ApiResult<T>>(std::unexpected(bodyRefused(error)));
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

// An id that would name another path once it is a path segment.
inline bool namesAnotherPath(const QString& segment)
{
    return segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..");
}

} // namespace ondrel::api_calls
