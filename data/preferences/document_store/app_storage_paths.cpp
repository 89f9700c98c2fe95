#include "data/preferences/document_store/app_storage_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace ondrel {

AppStoragePaths AppStoragePaths::standard()
{
    return AppStoragePaths(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString AppStoragePaths::getPersistentDataDirectory() const
{
    QDir().mkpath(m_folder);
    return m_folder;
}

QString AppStoragePaths::getPersistentDataPath(const QString& fileName) const
{
    return QDir(getPersistentDataDirectory()).filePath(fileName);
}

QString AppStoragePaths::getRecordingsDirectory() const
{
    const QString folder = getPersistentDataPath(QStringLiteral("recordings"));
    QDir().mkpath(folder);
    return folder;
}

} // namespace ondrel
