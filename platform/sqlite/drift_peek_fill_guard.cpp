#include "platform/sqlite/drift_peek_fill_guard.h"

namespace ondrel::sqlite {

void DriftPeekFillGuard::endRead()
{
    --m_readsInFlight;
    if (m_readsInFlight <= 0) {
        // Marks matter only while a read that may have missed the write is still running.
        m_touched.clear();
        m_clearedDuringRead = false;
    }
}

void DriftPeekFillGuard::markTouched(const QString& id)
{
    if (m_readsInFlight > 0) {
        m_touched.insert(id);
    }
}

void DriftPeekFillGuard::markCleared()
{
    m_touched.clear();
    if (m_readsInFlight > 0) {
        m_clearedDuringRead = true;
    }
}

} // namespace ondrel::sqlite
