#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ondrel::ui {

// The fonts the product brings: font files loaded into the application (from resources or disk)
// and stand-ins for families that are not installed. One per app root; the test harness makes one
// with the bundled test font as the stand-in for everything.
class FontRegistry
{
public:
    // Loads a font file (":/..." or a path) and answers the families it holds; empty when it could
    // not be read. Loading the same file again answers the same families without loading twice.
    QStringList addFont(const QString& path);
    // Text asked for in `family` is drawn in the first of `standIns` that is present.
    void substitute(const QString& family, const QStringList& standIns);
    // Whether `family` can be drawn in itself (installed or loaded), not only through a stand-in.
    static bool isAvailable(const QString& family);
    // The platform's own family for general text.
    static QString systemFamily();

private:
    QHash<QString, QStringList> m_loaded;
};

} // namespace ondrel::ui
