#pragma once

#include "platform/async/stream.h"

#include <variant>

class QWidget;

namespace ondrel {

// A change notifier the app root provides above every screen: a screen asks the screens that
// listen to it to rebuild.
class RefreshProvider
{
public:
    void notifyListeners() { m_changes.add(std::monostate{}); }
    // One value per `notifyListeners`.
    Stream<std::monostate> changes() const { return m_changes.stream(); }

    // The notifier above `widget`, without subscribing it; null when none is provided.
    static RefreshProvider* of(const QWidget* widget);

private:
    Subject<std::monostate> m_changes;
};

} // namespace ondrel
