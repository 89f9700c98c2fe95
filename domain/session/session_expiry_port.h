#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// What the user is asked to do once the service has withdrawn access: sign in again to the
// workspace that now requires single sign-on.
struct SingleSignOnRequest
{
    std::optional<QString> workspaceId;
    // Lets the user leave the workspace instead of signing in to it; held in memory only.
    std::optional<QString> leaveWorkspaceToken;

    bool operator==(const SingleSignOnRequest&) const = default;
};

// How the REST layer hands an ended session to the app, which knows the screens. The app
// implements it over its navigation and sign-in; it is registered only in a process that has
// screens, so a background task never tries to show anything.
class SessionExpiryPort
{
public:
    virtual ~SessionExpiryPort() = default;

    // Closes whatever is open over the app (a dialog, sheet or screen), never its root screen.
    virtual void dismissOverlays() = 0;
    // Whether the user is already being asked for single sign-on: sign-in is on top and shows
    // that step, or a step the app cannot name (asking again would only reset it).
    virtual bool isAskingForSingleSignOn() const = 0;
    // The app's name for the step sign-in shows right now, for the sign-out's log line; absent
    // when sign-in is not shown or its step is not known.
    virtual std::optional<QString> signInStepName() const = 0;
    // Shows sign-in in place of the current screen, on its single-sign-on step.
    virtual QCoro::Task<void> askForSingleSignOn(SingleSignOnRequest request) = 0;
};

} // namespace ondrel
