#include "api/netlog/network_log_store.h"

namespace ondrel {

void NetworkLogStore::record(NetworkLogEntry entry)
{
    if (!m_capturing) {
        return;
    }
    m_entries.prepend(entry);
    if (m_entries.size() > kMaxEntries) {
        m_entries.resize(kMaxEntries);
    }
    m_recorded.add(std::move(entry));
}

void NetworkLogStore::clear()
{
    m_entries.clear();
}

} // namespace ondrel
