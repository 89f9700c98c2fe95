#pragma once

#include "platform/async/stream.h"
#include "platform/ui/theme_data.h"

class QWidget;

namespace ondrel::ui {

// The theme of a widget subtree. The app root sets the current theme; a subtree may override it (a
// popup's theme, the wide layout's desktop text styles). Setting installs the derived QPalette and
// font, so Qt's PaletteChange and FontChange reach every widget below, and repaints the subtree so
// painted widgets read the new values.
class ThemeScope
{
public:
    static void set(QWidget* at, ThemeData data);
    // Withdraws the override at `at`: the subtree takes the theme above again.
    static void clear(QWidget* at);

    // The nearest theme at or above `from`; the engine's default light theme when there is none.
    static const ThemeData& of(const QWidget* from);
    // The nearest theme, or null.
    static const ThemeData* find(const QWidget* from);
    // Whether a theme was set at `at` itself.
    static bool isSetAt(const QWidget* at);
    // The nearest scope's theme first, then each theme set there. Empty when there is no scope.
    static Stream<ThemeData> watch(const QWidget* from);
};

} // namespace ondrel::ui
