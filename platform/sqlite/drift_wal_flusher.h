#pragma once

#include "platform/async/clock.h"
#include "platform/async/subscription.h"
#include "platform/sqlite/database.h"

#include <chrono>
#include <memory>
#include <optional>

namespace ondrel::sqlite {

// Moves a database's write-ahead log back into the main file: 2 seconds after the first write
// since the last checkpoint, and at once on `flush`. One per database, living exactly as long as
// the database (it is attached to it); it never closes the database. Event loop only.
class DriftWalFlusher
{
public:
    static constexpr std::chrono::milliseconds delay{2000};

    // The flusher of `database`, made on the first call; later calls ignore `name`.
    static DriftWalFlusher& of(Database& database, const QString& name);

    DriftWalFlusher(Database& database, QString name);
    DriftWalFlusher(const DriftWalFlusher&) = delete;
    DriftWalFlusher& operator=(const DriftWalFlusher&) = delete;

    const QString& name() const { return m_name; }
    bool hasPendingTimer() const { return m_pending.has_value(); }

    // Cancels a pending timer and checkpoints now; never fails (a failure is logged).
    QCoro::Task<void> flush();

private:
    void arm();
    static QCoro::Task<void> checkpoint(std::weak_ptr<Database> database, QString name);

    std::weak_ptr<Database> m_database;
    QString m_name;
    Clock& m_clock;
    std::optional<Timer> m_pending;
    Subscription m_writes;
};

} // namespace ondrel::sqlite
