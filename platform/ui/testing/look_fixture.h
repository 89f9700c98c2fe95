#pragma once

#include <QString>

class QWidget;

namespace ondrel::ui::test {

// Saves what `widget` shows as `<name>.png` in the screenshot folder (build/<preset>/screenshots
// under CTest) and answers the file's path. For people to look at: nothing compares them. The
// `look` tests run on an X server in memory (xvfb-run, xcb platform) so they draw as on screen.
QString saveLook(QWidget* widget, const QString& name);

// The folder the pictures go to: ONDREL_SCREENSHOT_DIR, else "screenshots" in the working folder.
QString lookFolder();

} // namespace ondrel::ui::test
