#pragma once

#include <QString>

namespace ondrel {

// The application-support folder and the paths of the files kept there: the document-store
// files, the preference files and the SQLite databases with their clean-up.
class AppStoragePaths
{
public:
    // The folder is `folder` (tests point it at a temporary folder).
    explicit AppStoragePaths(QString folder) : m_folder(std::move(folder)) {}
    // The platform's application-support folder for this application.
    static AppStoragePaths standard();

    // The folder, created with all missing parents when it does not exist.
    QString getPersistentDataDirectory() const;
    // The folder joined with `fileName` by the platform's path rules.
    QString getPersistentDataPath(const QString& fileName) const;
    // The folder of the app's own recordings ("recordings" inside the data folder), created when
    // missing: the only place from which queued recordings are ever deleted.
    QString getRecordingsDirectory() const;

private:
    QString m_folder;
};

} // namespace ondrel
