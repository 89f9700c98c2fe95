#pragma once

#include <exception>

namespace ondrel {

// Thrown inside the UI-under-load runner to stop a run from its status panel; the runner logs it
// as a stop, not as a failure. It never leaves the runner.
class UiLoadCancelled final : public std::exception
{
public:
    const char* what() const noexcept override { return "Stopped from the status panel"; }
};

// Thrown inside the offline-cache rebuild when the device is offline; caught by the rebuild.
class OfflineCacheRebuildOffline final : public std::exception
{
public:
    const char* what() const noexcept override
    {
        return "OfflineCacheRebuildOffline: the device is offline, so the cache could not be "
               "refilled";
    }
};

} // namespace ondrel
