#pragma once

#include "app/core/application/offline_cache_rebuild.h"

#include <QList>
#include <functional>
#include <memory>

namespace ondrel {

class LocalRepository;
class OndrelRepository;

// The offline-cache wipe over the sign-out walk of the registered repositories, without signing
// out: every repository is cleared but the unsent work (pending messages, their packets and the
// unsent messages), unless that is to be cleared too. One wipe at a time (a second one is
// `skipped`); one that does not finish within 15 s is `abandoned` and may still be running.
class LocalOfflineCacheWipe final : public OfflineCacheWipe
{
public:
    static constexpr std::chrono::seconds kBudget{15};

    // `unsentWork`: the repositories that hold the unsent work, read at each wipe.
    LocalOfflineCacheWipe(std::shared_ptr<LocalRepository> localRepository,
                          std::function<QList<std::shared_ptr<OndrelRepository>>()> unsentWork,
                          Clock& clock);

    QCoro::Task<OfflineCacheWipeResult> runOfflineCacheWipe(bool hasQueuedSends,
                                                            bool clearUnsentWork) override;

private:
    std::shared_ptr<LocalRepository> m_local;
    std::function<QList<std::shared_ptr<OndrelRepository>>()> m_unsentWork;
    Clock& m_clock;
    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};

} // namespace ondrel
