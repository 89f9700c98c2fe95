#pragma once

#include "api/netlog/network_log_entry.h"
#include "platform/async/stream.h"

#include <QList>

namespace ondrel {

// The in-memory network log of the developer tools: the newest exchanges first, at most 250.
// Recording is ignored while capture is off, which is the default.
class NetworkLogStore
{
public:
    static constexpr int kMaxEntries = 250;

    bool isCapturing() const { return m_capturing; }
    void setCapturing(bool capturing) { m_capturing = capturing; }

    // The next sequence number; the first is 1.
    int nextId() { return ++m_lastId; }
    void record(NetworkLogEntry entry);
    void clear();

    const QList<NetworkLogEntry>& entries() const { return m_entries; }
    // Each recorded entry, as it is recorded.
    Stream<NetworkLogEntry> recorded() const { return m_recorded.stream(); }

private:
    bool m_capturing = false;
    int m_lastId = 0;
    QList<NetworkLogEntry> m_entries;
    Subject<NetworkLogEntry> m_recorded;
};

} // namespace ondrel
