// The record streams and live queries of DatabaseCore, built on its change listeners.
#include "platform/docstore/database_core.h"

#include <nlohmann/json.hpp>

namespace ondrel::docstore {

Stream<std::optional<Record>> DatabaseCore::watchRecord(QString store, QString key)
{
    using Value = std::optional<Record>;
    std::weak_ptr<DatabaseCore> weakDatabase = weak_from_this();
    return ::ondrel::detail::makeStream<
        Value>([weakDatabase, store,
                key](const std::shared_ptr<::ondrel::detail::Sink<Value>>& sink) {
        auto database = weakDatabase.lock();
        if (!database || !database->m_open) {
            ::ondrel::detail::completeLater(sink);
            return;
        }
        const auto loop = ::ondrel::detail::LoopPoster::current();
        std::weak_ptr<::ondrel::detail::Sink<Value>> weakSink = sink;
        auto deliver = [loop, weakSink](Value value) {
            loop.post([weakSink, value = std::move(value)] {
                if (auto target = weakSink.lock()) {
                    target->deliver(value);
                }
            });
        };

        Value current;
        if (const auto records = database->m_stores.find(store);
            records != database->m_stores.end()) {
            if (const auto found = records->second.find(key); found != records->second.end()) {
                current = Record{key, found->second};
            }
        }
        deliver(std::move(current));

        auto listener = std::make_shared<ChangeListener>(database->addChangeListener(
            store, [key, deliver](const std::vector<RecordChange>& changes) {
                for (const RecordChange& change : changes) {
                    if (change.key == key) {
                        deliver(change.newValue ? Value(Record{key, change.newValue}) : Value());
                    }
                }
            }));
        if (listener->isActive()) {
            database->m_listeners.back()->onClosed = [loop, weakSink] {
                loop.post([weakSink] {
                    if (auto target = weakSink.lock()) {
                        target->complete();
                    }
                });
            };
        }
        sink->hold(listener);
    });
}

Stream<std::vector<Record>> DatabaseCore::watchQuery(QString store, Finder finder)
{
    using Value = std::vector<Record>;
    struct QueryState
    {
        Finder finder;
        std::optional<Value> last;
        bool scheduled = false;
    };
    std::weak_ptr<DatabaseCore> weakDatabase = weak_from_this();
    return ::ondrel::detail::makeStream<Value>(
        [weakDatabase, store, finder](const std::shared_ptr<::ondrel::detail::Sink<Value>>& sink) {
            auto database = weakDatabase.lock();
            if (!database || !database->m_open) {
                ::ondrel::detail::completeLater(sink);
                return;
            }
            const auto loop = ::ondrel::detail::LoopPoster::current();
            std::weak_ptr<::ondrel::detail::Sink<Value>> weakSink = sink;
            auto state = std::make_shared<QueryState>();
            state->finder = finder;
            state->last = finder.apply(database->recordsOf(store));
            loop.post([weakSink, first = *state->last] {
                if (auto target = weakSink.lock()) {
                    target->deliver(first);
                }
            });

            // Several commits in one turn are evaluated once, on the next turn.
            auto evaluate = [weakDatabase, weakSink, state, store] {
                state->scheduled = false;
                auto db = weakDatabase.lock();
                auto target = weakSink.lock();
                if (!db || !db->m_open || !target) {
                    return;
                }
                Value result = state->finder.apply(db->recordsOf(store));
                if (state->last && *state->last == result) {
                    return;
                }
                state->last = result;
                target->deliver(result);
            };
            auto listener = std::make_shared<ChangeListener>(database->addChangeListener(
                store, [loop, state, evaluate](const std::vector<RecordChange>&) {
                    if (!state->scheduled) {
                        state->scheduled = true;
                        loop.post(evaluate);
                    }
                }));
            if (listener->isActive()) {
                database->m_listeners.back()->onClosed = [loop, weakSink] {
                    loop.post([weakSink] {
                        if (auto target = weakSink.lock()) {
                            target->complete();
                        }
                    });
                };
            }
            sink->hold(listener);
        });
}

} // namespace ondrel::docstore
