#pragma once

#include "app/core/global_cubits/global_ref_counted_cubit.h"
#include "domain/core/result.h"
#include "platform/async/stream.h"

#include <functional>
#include <optional>

namespace ondrel {

// Where a refcounted controller reads one kind of record: the record held in memory (never
// waits), and the stored record as it changes (none while it is not stored).
template <class T> struct RecordSource
{
    std::function<std::optional<T>(const QString&)> peek;
    std::function<Stream<Result<std::optional<T>>>(QString)> watch;
};

// The refcounted controllers that keep one watched record per id (contacts, conversations,
// workspaces): at the first hold the record in memory is applied at once, then the watch's
// records and errors; a none is ignored and an error never removes the record.
template <OndrelState S, class T> class RecordWatchCubit : public RefCountedCubitFrame<S>
{
public:
    ~RecordWatchCubit() override = default;

    bool isWatching(const QString& id) const { return m_watches.contains(id); }
    int watchCount() const { return static_cast<int>(m_watches.size()); }

protected:
    RecordWatchCubit(S initial, RecordSource<T> source, Clock& clock)
        : RefCountedCubitFrame<S>(std::move(initial), clock), m_source(std::move(source))
    {}

    virtual void onRecord(const QString& id, const T& record) = 0;
    virtual void onError(const QString& id, const QString& text) = 0;
    // After a record from the watch was applied.
    virtual void afterWatchedRecord(const T&) {}
    // After the watch started; the record in memory was `peeked`.
    virtual void afterWatchStarted(const QString&, bool /*peeked*/) {}

    void startSubscription(const QString& id, bool) override
    {
        if (m_watches.contains(id)) {
            return;
        }
        bool peeked = false;
        if (m_source.peek) {
            if (const std::optional<T> record = m_source.peek(id)) {
                peeked = true;
                onRecord(id, *record);
            }
        }
        if (m_source.watch) {
            m_watches.emplace(
                id, m_source.watch(id).listen([this, id](const Result<std::optional<T>>& value) {
                    if (!value) {
                        onError(id, value.error().toString());
                    } else if (*value) {
                        onRecord(id, **value);
                        afterWatchedRecord(**value);
                    }
                }));
        }
        afterWatchStarted(id, peeked);
    }
    void stopSubscription(const QString& id) override { m_watches.erase(id); }
    void stopAllSubscriptions() override { m_watches.clear(); }

    RecordSource<T> m_source;

private:
    std::map<QString, Subscription> m_watches;
};

} // namespace ondrel
