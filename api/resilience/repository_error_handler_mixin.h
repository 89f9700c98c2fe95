#pragma once

#include "domain/core/ondrel_error.h"
#include "platform/async/clock.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class Analytics;

// A short memory of ids the service answered 404 for. The local copy of such an object is stale
// (deleted elsewhere): the id is blocked, its local copy deleted and the event recorded, and for
// a minute or two the repository refuses further calls about it without asking the service.
//
// A repository holds one and asks `isIdBlocked` before a call; on a blocked id it answers
// `OndrelError::silentRefusal()`. Runs on the event loop only.
class RepositoryErrorHandlerMixin
{
public:
    using DeleteLocalObject = std::function<QCoro::Task<std::optional<OndrelError>>(QString id)>;

    static constexpr std::chrono::milliseconds kSweepInterval{60'000};

    RepositoryErrorHandlerMixin(Clock& clock, std::shared_ptr<Analytics> analytics,
                                DeleteLocalObject deleteLocalObject);
    ~RepositoryErrorHandlerMixin();
    RepositoryErrorHandlerMixin(const RepositoryErrorHandlerMixin&) = delete;
    RepositoryErrorHandlerMixin& operator=(const RepositoryErrorHandlerMixin&) = delete;

    bool isIdBlocked(const QString& id) const { return m_blocked.contains(id); }
    // Acts only on a 404: blocks the id (again: with a fresh time), starts the sweep, records
    // "access_data_404" and deletes the local copy. A failure of the deletion is the answer; the
    // id stays blocked either way.
    QCoro::Task<std::optional<OndrelError>> notFoundErrorHandler(QString id, OndrelError error);

    bool isSweepRunning() const { return m_sweep.isActive(); }

private:
    void sweep();

    Clock& m_clock;
    std::shared_ptr<Analytics> m_analytics;
    std::shared_ptr<const DeleteLocalObject> m_deleteLocalObject;
    // Id to the time it was blocked, epoch milliseconds.
    QHash<QString, qint64> m_blocked;
    Timer m_sweep;
};

} // namespace ondrel
