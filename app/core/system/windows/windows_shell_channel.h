#pragma once

#include "app/core/system/platform_channel_failure.h"
#include "platform/channels/qt/method_channel.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace ondrel {

// The module's end of the host's channel "com.ondrel/windows_shell": the tray icon with its
// labels, and the launch-at-login entry. A host error arrives as a platform failure carrying its
// code and message; a host without the channel as a missing implementation.
class WindowsShellChannel
{
public:
    static constexpr const char* kChannelName = "com.ondrel/windows_shell";

    explicit WindowsShellChannel(channels::BinaryMessenger& messenger);

    // Shows or updates the tray icon: "enableTray" with {"tooltip", "openLabel", "quitLabel"}.
    QCoro::Task<ChannelVoidResult> enableTray(QString openLabel, QString quitLabel,
                                              QString tooltip);
    // False unless the host answers true (an empty answer is false).
    QCoro::Task<ChannelResult<bool>> isLaunchAtLoginEnabled();
    QCoro::Task<ChannelVoidResult> setLaunchAtLogin(bool enabled);

private:
    // The answer as a value or a failure (a task cannot carry an expected of ChannelValue: see
    // docs/idioms.md on QCoro and std::expected).
    static ChannelResult<channels::ChannelValue> valueOf(const channels::MethodResult& result,
                                                         const QString& method);

    channels::MethodChannel m_channel;
};

} // namespace ondrel
