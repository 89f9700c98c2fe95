#include "platform/ui/font_registry.h"

#include <QFont>
#include <QFontDatabase>

namespace ondrel::ui {

QStringList FontRegistry::addFont(const QString& path)
{
    if (auto it = m_loaded.constFind(path); it != m_loaded.constEnd()) {
        return *it;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        return {};
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    m_loaded.insert(path, families);
    return families;
}

void FontRegistry::substitute(const QString& family, const QStringList& standIns)
{
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, standIns);
}

bool FontRegistry::isAvailable(const QString& family)
{
    return QFontDatabase::hasFamily(family);
}

QString FontRegistry::systemFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace ondrel::ui
