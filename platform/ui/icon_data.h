#pragma once

#include <QString>
#include <QStringView>

namespace ondrel::ui {

// A glyph of an icon font: its code point and family. Drawn as text in that family (`text()` with a
// font of `family`); never mirrored for right-to-left text unless it says so.
struct IconData
{
    char32_t codePoint = 0;
    QStringView family = {};
    bool matchTextDirection = false;

    QString text() const
    {
        const char32_t point[] = {codePoint};
        return QString::fromUcs4(point, 1);
    }
    bool operator==(const IconData& other) const
    {
        return codePoint == other.codePoint && family == other.family &&
               matchTextDirection == other.matchTextDirection;
    }
};

} // namespace ondrel::ui
