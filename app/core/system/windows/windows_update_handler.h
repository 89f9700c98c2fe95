#pragma once

#include "app/core/system/platform_channel_failure.h"
#include "platform/async/lifetime.h"
#include "platform/async/stream.h"
#include "platform/channels/qt/method_channel.h"

#include <qcoro/qcorotask.h>

namespace ondrel {

// The module's end of the host's channel "com.ondrel/windows_updates". The host owns the
// updater; the module learns whether an update is available and can ask for an interactive
// check. Availability is a broadcast without replay: a listener gets the values that come after
// it listened (the home tab listens before it calls `init`).
class WindowsUpdateHandler
{
public:
    static constexpr const char* kChannelName = "com.ondrel/windows_updates";

    explicit WindowsUpdateHandler(channels::BinaryMessenger& messenger);
    ~WindowsUpdateHandler() { m_lifetime.end(); }

    // Installs the handler of the host's "updateAvailable" (true) and "updateNotAvailable"
    // (false) calls, then asks "isUpdateAvailable" and passes on a true answer. Every host call
    // is answered with success, unknown ones included. May run again: it asks again.
    QCoro::Task<ChannelVoidResult> init();
    Stream<bool> updateAvailableStream() const { return m_available.stream(); }
    // The host's interactive check with its own dialog.
    QCoro::Task<ChannelVoidResult> checkForUpdates();

private:
    channels::MethodChannel m_channel;
    Subject<bool> m_available;
    Lifetime m_lifetime;
};

// The platform-neutral front the screens call.
class DesktopUpdateHandler
{
public:
    explicit DesktopUpdateHandler(std::shared_ptr<WindowsUpdateHandler> windows);

    // Starts the Windows handler's `init` and returns at once; a failure it hands up goes to the
    // detached-failure handler.
    void init();
    Stream<bool> updateAvailableStream() const;
    QCoro::Task<ChannelVoidResult> checkForUpdates();

private:
    std::shared_ptr<WindowsUpdateHandler> m_windows;
};

} // namespace ondrel
