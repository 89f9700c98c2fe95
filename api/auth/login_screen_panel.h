#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The panels of the sign-in screen.
enum class LoginScreenPanel { loginMethod, accessCode, preparingAccount, relogin, ssoRequired };

// "LoginScreenPanel.relogin", as log lines name a panel.
inline QString toString(LoginScreenPanel panel)
{
    switch (panel) {
    case LoginScreenPanel::loginMethod:
        return QStringLiteral("LoginScreenPanel.loginMethod");
    case LoginScreenPanel::accessCode:
        return QStringLiteral("LoginScreenPanel.accessCode");
    case LoginScreenPanel::preparingAccount:
        return QStringLiteral("LoginScreenPanel.preparingAccount");
    case LoginScreenPanel::relogin:
        return QStringLiteral("LoginScreenPanel.relogin");
    case LoginScreenPanel::ssoRequired:
        break;
    }
    return QStringLiteral("LoginScreenPanel.ssoRequired");
}

// The arguments of the sign-in route "/a/login".
struct LoginRouteArguments
{
    LoginScreenPanel loginPanel = LoginScreenPanel::loginMethod;
    std::optional<QString> workspaceId;
    // Lets the user leave the workspace instead of signing in to it; held in memory only.
    std::optional<QString> ssoLeaveWorkspaceToken;

    bool operator==(const LoginRouteArguments&) const = default;
};

} // namespace ondrel
