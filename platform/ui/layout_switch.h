#pragma once

#include <QSizeF>

class QWidget;

namespace ondrel::ui {

// The one rule for wide (desktop shell) or narrow (phone layout), with 24 pixels of hysteresis: a
// narrow window turns wide at 1100 logical pixels, a wide one stays wide down to 1076. The
// remembered answer is shared by every caller and window of the app: the app root provides one
// switch to its whole tree, and every question moves it.
class LayoutSwitch
{
public:
    static constexpr double wideFrom = 1100.0;
    static constexpr double staysWideFrom = 1076.0;

    // A first measurement inside the hysteresis band counts as wide: the desktop host opens wide.
    explicit LayoutSwitch(bool lastIsWide = true) : m_lastIsWide(lastIsWide) {}

    // Pure: the width against the threshold for the previous answer; the height plays no part and
    // a width that is not a number is narrow.
    static bool isWideSize(QSizeF size, bool wasWide);

    // The answer for `from`'s window, remembered as the previous answer of the next question.
    bool isWideScreen(const QWidget* from);
    bool isDesktop(const QWidget* from) { return isWideScreen(from); }
    bool isNarrowScreen(const QWidget* from) { return !isWideScreen(from); }
    // The same for a size at hand.
    bool isWide(QSizeF windowSize);

    bool lastIsWide() const { return m_lastIsWide; }

    // The switch provided to `from`'s tree (required: the app root provides one).
    static LayoutSwitch& of(const QWidget* from);

private:
    bool m_lastIsWide;
};

} // namespace ondrel::ui
