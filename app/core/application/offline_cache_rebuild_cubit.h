#pragma once

#include "app/core/application/offline_cache_rebuild.h"
#include "domain/core/ondrel_cubit.h"
#include "domain/core/ondrel_error.h"
#include "domain/core/wrapped.h"

#include <memory>

namespace ondrel {

struct OfflineCacheRebuildState
{
    bool isRebuilding = false;
    bool isOverlayDismissed = false;
    int queuedMessageCount = 0;
    // Shown for 2 s.
    std::optional<OndrelError> error = {};

    struct Changes
    {
        std::optional<bool> isRebuilding = {};
        std::optional<bool> isOverlayDismissed = {};
        std::optional<int> queuedMessageCount = {};
        std::optional<Wrapped<OndrelError>> error = {};
    };
    OfflineCacheRebuildState copyWith(const Changes& changes) const;
    bool operator==(const OfflineCacheRebuildState&) const = default;
};

// What the rebuild overlay shows, and the rebuild's refusals as a message for 2 s. A rebuild
// that ended without its data (the wipe failed part-way, or the data did not come within
// 180 s) is told to the user the same way, instead of ending quietly.
class OfflineCacheRebuildCubit final : public OndrelCubit<OfflineCacheRebuildState>
{
public:
    static constexpr std::chrono::seconds kErrorDuration{2};

    OfflineCacheRebuildCubit(std::shared_ptr<OfflineCacheRebuild> rebuild, Clock& clock);

    QCoro::Task<void> start(bool shouldClearUnsentWork);
    void dismissOverlay();
    QCoro::Task<void> resetForLogout();

private:
    void init();
    void showError(const QString& key);
    static QCoro::Task<void> clearErrorLater(OfflineCacheRebuildCubit* self, LifeToken alive,
                                             OndrelError shown);

    std::shared_ptr<OfflineCacheRebuild> m_rebuild;
    Clock& m_clock;
};

} // namespace ondrel
