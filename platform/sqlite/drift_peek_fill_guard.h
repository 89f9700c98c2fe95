#pragma once

#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace ondrel::sqlite {

// Keeps a data source's in-memory (peek) cache from being filled with a read result that a write
// made stale while the read was in flight. The source marks each id it writes or deletes, marks a
// clear of the whole store, brackets its cache-filling reads, and before filling skips every id
// for which `blocks` is true. Event loop only; no lock needed.
class DriftPeekFillGuard
{
public:
    // Returns the count of reads in flight before this one.
    int beginRead() { return m_readsInFlight++; }
    void endRead();

    // Brackets `action` with beginRead/endRead (endRead also when it fails).
    template <typename T> QCoro::Task<T> guardRead(QCoro::Task<T> action);

    void markTouched(const QString& id);
    void markCleared();
    bool blocks(const QString& id) const { return m_clearedDuringRead || m_touched.contains(id); }

    int readsInFlight() const { return m_readsInFlight; }

private:
    struct ReadScope
    {
        DriftPeekFillGuard& guard;
        explicit ReadScope(DriftPeekFillGuard& g) : guard(g) { guard.beginRead(); }
        ~ReadScope() { guard.endRead(); }
    };

    QSet<QString> m_touched;
    bool m_clearedDuringRead = false;
    int m_readsInFlight = 0;
};

template <typename T> QCoro::Task<T> DriftPeekFillGuard::guardRead(QCoro::Task<T> action)
{
    ReadScope scope(*this);
    if constexpr (std::is_void_v<T>) {
        co_await std::move(action);
    } else {
        co_return co_await std::move(action);
    }
}

} // namespace ondrel::sqlite
