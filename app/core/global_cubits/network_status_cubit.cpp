#include "app/core/global_cubits/network_status_cubit.h"

namespace ondrel {

NetworkStatusCubit::NetworkStatusCubit(std::function<Stream<NetworkStatus>()> statuses)
    : OndrelCubit(NetworkStatusState{}), m_statuses(std::move(statuses))
{}

void NetworkStatusCubit::init()
{
    if (!m_statuses) {
        return;
    }
    safeSubscribe(m_statuses().distinct().listen(
        [this](NetworkStatus status) { emitState(NetworkStatusState{.status = status}); }));
}

ReservedRegionsCubit::ReservedRegionsCubit(Stream<ReservedRegions> regions)
    : OndrelCubit(ReservedRegionsState{}), m_regions(std::move(regions))
{}

void ReservedRegionsCubit::init()
{
    safeSubscribe(m_regions.listen(
        [this](const ReservedRegions& regions) { emitState(ReservedRegionsState{regions}); }));
}

} // namespace ondrel
