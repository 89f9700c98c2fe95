#pragma once

#include "app/core/system/platform_channel_failure.h"
#include "app/core/system/windows/windows_shell_channel.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/lifetime.h"
#include "platform/async/subscription.h"

#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AppSharedPreferences;
class LocalRepository;

// The module keeps running in the notification area: after the first frame it shows the tray
// icon with labels in the user's language, relabels it whenever the language changes, and the
// first time the application runs switches launch at login on. The settings switch changes
// launch at login through the same channel later; the default is never applied over it.
class WindowsResidentApp
{
public:
    // Set once launch at login was switched on by default; kept by the sign-out clean-up.
    static constexpr const char* kDefaultAppliedKey = "launch_at_login_default_applied";

    WindowsResidentApp(std::shared_ptr<WindowsShellChannel> shell,
                       std::shared_ptr<AppSharedPreferences> preferences,
                       std::shared_ptr<LocalRepository> repository);
    ~WindowsResidentApp();

    // Enables the tray, starts the language listener (once), applies the launch-at-login default.
    // Host errors are logged and end their step; any other failure (a host without the channel)
    // is handed up.
    QCoro::Task<ChannelVoidResult> init();
    // `init` with nobody waiting, as the first-frame callback starts it: a failure it hands up
    // goes to the detached-failure handler.
    void start();

    bool languageListenerStarted() const { return m_listening; }

private:
    QCoro::Task<ChannelVoidResult> enableTray();
    QCoro::Task<ChannelVoidResult> applyLaunchAtLoginDefault();

    std::shared_ptr<WindowsShellChannel> m_shell;
    std::shared_ptr<AppSharedPreferences> m_preferences;
    std::shared_ptr<LocalRepository> m_repository;
    std::shared_ptr<OndrelLogger> m_log;
    bool m_listening = false;
    Subscription m_languageChanges;
    Lifetime m_lifetime;
};

} // namespace ondrel
