#pragma once

#include <QString>

namespace ondrel::ui {

// Where screen views go (analytics, wired at start-up). The navigator reports a tracked route's
// screen name when it builds it. The default drops them.
class ScreenTracker
{
public:
    virtual ~ScreenTracker() = default;
    virtual void trackScreen(const QString& /*screenName*/) {}
};

} // namespace ondrel::ui
