#pragma once

#include "platform/async/detached.h"
#include "platform/ui/route_stack.h"

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::ui::test {

// A request for `path` (its query parsed), of `kind` when given.
inline RouteRequest routeTo(const QString& path, std::optional<RouteKind> kind = std::nullopt)
{
    return RouteRequest{.name = RouteName::parse(path), .kind = kind};
}

// What a pushed route was closed with, filled in by the coroutine awaiting it.
template <typename T> struct Awaited
{
    bool done = false;
    T value = {};
};

template <typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, std::shared_ptr<Awaited<T>> into)
{
    into->value = co_await std::move(task);
    into->done = true;
}

// Awaits `task` from a detached coroutine, as a screen would.
template <typename T> std::shared_ptr<Awaited<T>> awaitDetached(QCoro::Task<T> task)
{
    auto into = std::make_shared<Awaited<T>>();
    runDetached(awaitInto<T>(std::move(task), into), QStringLiteral("awaited route"));
    return into;
}

// The same for a push that may have been dropped: nothing to await then.
inline std::shared_ptr<Awaited<RouteResult>>
awaitDetached(std::optional<QCoro::Task<RouteResult>> pushed)
{
    if (!pushed) {
        return nullptr;
    }
    return awaitDetached<RouteResult>(std::move(*pushed));
}

} // namespace ondrel::ui::test
