#pragma once

#include "platform/ui/responsive_host.h"

#include <QSizeF>

namespace ondrel {

// One screen, two layouts: the phone child on narrow windows, the desktop child on wide ones,
// the desktop child reading the desktop text styles. Built anew only when the answer flips; the
// desktop theme is derived once per theme. The static questions are the one wide/narrow rule
// every screen, dialog and control asks (LayoutSwitch: wide from 1100, staying wide to 1076).
class OndrelResponsiveWidget : public ui::ResponsiveHost
{
public:
    OndrelResponsiveWidget(QWidget* parent, Factory phone, Factory desktop);

    static bool isWideSize(QSizeF size, bool wasWide);
    // The answer for `context`'s window; each question moves the remembered answer.
    static bool isWideScreen(const QWidget* context);
    static bool isDesktop(const QWidget* context);
    static bool isNarrowScreen(const QWidget* context);

    // `theme` with its text styles replaced by the desktop ones in the same families; every other
    // extension carried over.
    static ui::ThemeData desktopThemeFor(const ui::ThemeData& theme);
};

} // namespace ondrel
