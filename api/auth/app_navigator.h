#pragma once

#include "api/auth/login_screen_panel.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the HTTP stack asks of the app's navigation when the service withdraws access. The router
// implements it; it is registered only in a process that has screens, so a background task never
// tries to show the sign-in screen.
class AppNavigator
{
public:
    static inline const QString kLoginRoute = QStringLiteral("/a/login");

    virtual ~AppNavigator() = default;

    // The name of the route on top ("/a/login"), or absent when none is shown.
    virtual std::optional<QString> currentRoute() const = 0;
    // Closes an open dialog, sheet or screen; never the root screen.
    virtual void closeTopmostRoute() = 0;
    // Shows the sign-in screen in place of the current one.
    virtual QCoro::Task<void> replaceWithLogin(LoginRouteArguments arguments) = 0;
};

// The panel the sign-in screen shows right now; implemented by sign-in.
class LoginScreenCoordinator
{
public:
    virtual ~LoginScreenCoordinator() = default;
    virtual std::optional<LoginScreenPanel> currentLoginPanel() const = 0;
};

} // namespace ondrel
