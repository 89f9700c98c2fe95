#pragma once

#include "app/core/system/reserved_regions/reserved_regions.h"
#include "domain/core/ondrel_cubit.h"
#include "domain/session/internet_status.h"
#include "platform/async/stream.h"

#include <functional>

namespace ondrel {

struct NetworkStatusState
{
    NetworkStatus status = NetworkStatus::connected;

    bool operator==(const NetworkStatusState&) const = default;
};

// The application's connection status (link, socket, breaker and pending requests combined)
// for the network-status button.
class NetworkStatusCubit final : public OndrelCubit<NetworkStatusState>
{
public:
    // `statuses`: `WatchConnectionIssues::call`; null: stays connected.
    explicit NetworkStatusCubit(std::function<Stream<NetworkStatus>()> statuses);

    // Starts following the status; called once by the root's provider.
    void init();

private:
    std::function<Stream<NetworkStatus>()> m_statuses;
};

struct ReservedRegionsState
{
    ReservedRegions regions = {};

    bool operator==(const ReservedRegionsState&) const = default;
};

// The screen regions the platform reserves, for the side-status-strip host that owns it. This
// platform reports none, so the regions keep their initial value (a 0 x 0 screen).
class ReservedRegionsCubit final : public OndrelCubit<ReservedRegionsState>
{
public:
    // `regions`: the platform's source; an empty stream here.
    explicit ReservedRegionsCubit(Stream<ReservedRegions> regions = {});

    void init();

private:
    Stream<ReservedRegions> m_regions;
};

} // namespace ondrel
