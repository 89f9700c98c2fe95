#pragma once

#include "platform/async/detached.h"
#include "platform/async/stream.h"
#include "platform/sqlite/database.h"

#include <functional>
#include <memory>

namespace ondrel::sqlite {

namespace detail {

template <typename T> struct TableWatchState
{
    std::function<QCoro::Task<SqlResult<T>>()> read;
    std::weak_ptr<ondrel::detail::Sink<SqlResult<T>>> sink;
    bool running = false;
    bool rerun = false;
};

template <typename T> QCoro::Task<void> runTableWatch(std::shared_ptr<TableWatchState<T>> state)
{
    state->running = true;
    do {
        state->rerun = false;
        SqlResult<T> result = co_await state->read();
        auto sink = state->sink.lock();
        if (!sink || !sink->isActive()) {
            break; // cancelled meanwhile: nothing more is added
        }
        sink->deliver(result);
    } while (state->rerun);
    state->running = false;
}

template <typename T> void emitTableWatch(const std::shared_ptr<TableWatchState<T>>& state)
{
    if (state->running) {
        state->rerun = true; // changes during a read cost exactly one more read
        return;
    }
    runDetached(runTableWatch<T>(state), QStringLiteral("table watch"));
}

} // namespace detail

// A stream that runs `read` when listened to and again whenever one of `tables` changes; changes
// during a read are coalesced into one more read. A failed read is delivered as an error value
// and the watch goes on. Each listener gets its own watch; cancelling it ends the table
// subscription.
template <typename T>
Stream<SqlResult<T>> watchDriftTables(std::shared_ptr<Database> database, QStringList tables,
                                      std::function<QCoro::Task<SqlResult<T>>()> read)
{
    using Event = SqlResult<T>;
    return ondrel::detail::makeStream<Event>(
        [database, tables, read](const std::shared_ptr<ondrel::detail::Sink<Event>>& sink) {
            auto state = std::make_shared<detail::TableWatchState<T>>();
            state->read = read;
            state->sink = sink;
            std::weak_ptr<detail::TableWatchState<T>> weak = state;
            auto changes = std::make_shared<Subscription>(
                database->tableUpdates(tables).listen([weak](const TableUpdates&) {
                    if (auto s = weak.lock()) {
                        detail::emitTableWatch<T>(s);
                    }
                }));
            sink->hold(changes);
            sink->hold(state);
            // The first read starts from the loop, never inside `listen` itself.
            postToThread(QThread::currentThread(), [weak] {
                if (auto s = weak.lock()) {
                    detail::emitTableWatch<T>(s);
                }
            });
        });
}

} // namespace ondrel::sqlite
