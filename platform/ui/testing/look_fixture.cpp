#include "platform/ui/testing/look_fixture.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace ondrel::ui::test {

QString lookFolder()
{
    const QString configured = qEnvironmentVariable("ONDREL_SCREENSHOT_DIR");
    return configured.isEmpty() ? QDir::current().filePath(QStringLiteral("screenshots"))
                                : configured;
}

QString saveLook(QWidget* widget, const QString& name)
{
    const QString folder = lookFolder();
    if (!QDir().mkpath(folder)) {
        ADD_FAILURE() << "cannot make the screenshot folder " << folder.toStdString();
        return {};
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QPixmap picture = widget->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        ADD_FAILURE() << "cannot save the screenshot " << path.toStdString();
        return {};
    }
    return path;
}

} // namespace ondrel::ui::test
