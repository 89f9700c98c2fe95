#pragma once

#include "platform/async/clock.h"
#include "platform/async/stream.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <vector>

namespace ondrel {

// Collects the ids of list rows that came into view and asks for their data in batches of 30,
// 300 ms after the last new id; once every row of the list has been seen it asks at once. An id
// is asked for once in the loader's life. The loader keeps the streams it was answered until it
// goes; the data reaches the screen through the owner's own state.
template <typename T> class VisibilityBatchLoader
{
public:
    using Loader = std::function<Stream<std::vector<T>>(QStringList ids)>;
    static constexpr int kBatchSize = 30;
    static constexpr std::chrono::milliseconds kDebounce{300};

    VisibilityBatchLoader(Clock& clock, Loader loader) : m_clock(clock), m_loader(std::move(loader))
    {}

    // The number of rows of the owner's list (0: unknown).
    void setTotalCount(int count) { m_totalCount = count; }
    int totalCount() const { return m_totalCount; }

    void addVisibleId(const QString& id)
    {
        if (m_requested.contains(id) || m_pendingSet.contains(id)) {
            return;
        }
        m_pending.push_back(id);
        m_pendingSet.insert(id);
        m_timer.cancel();
        if (m_totalCount > 0 && m_pending.size() + m_requested.size() >= m_totalCount) {
            process();
            return;
        }
        m_timer = m_clock.singleShot(kDebounce, [this] { process(); });
    }

private:
    void process()
    {
        if (m_pending.isEmpty()) {
            return;
        }
        const QStringList ids = std::exchange(m_pending, {});
        m_pendingSet.clear();
        for (qsizetype at = 0; at < ids.size(); at += kBatchSize) {
            const QStringList chunk = ids.mid(at, kBatchSize);
            for (const QString& id : chunk) {
                m_requested.insert(id);
            }
            m_subscriptions.push_back(m_loader(chunk).listen([](const std::vector<T>&) {}));
        }
    }

    Clock& m_clock;
    Loader m_loader;
    QStringList m_pending;
    QSet<QString> m_pendingSet;
    QSet<QString> m_requested;
    std::vector<Subscription> m_subscriptions;
    Timer m_timer;
    int m_totalCount = 0;
};

} // namespace ondrel
