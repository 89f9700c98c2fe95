#pragma once

#include <QUrl>
#include <functional>

namespace ondrel::oidc {

// Opens the provider's sign-in page for the user.
class BrowserLauncher
{
public:
    virtual ~BrowserLauncher() = default;

    // Opens `url`; false when nothing could open it. A launcher that can tell when the user
    // closes its window calls `onWindowClosed` then (the system browser cannot, and never does).
    virtual bool open(const QUrl& url, std::function<void()> onWindowClosed) = 0;
};

// The system's default browser.
class SystemBrowserLauncher final : public BrowserLauncher
{
public:
    bool open(const QUrl& url, std::function<void()> onWindowClosed) override;
};

} // namespace ondrel::oidc
