#pragma once

#include "platform/async/stream.h"
#include "platform/prefs/preferences_file.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::prefs {

// The process's key-value preferences: texts, booleans, whole numbers, doubles and lists of texts
// under text keys, kept in their own preferences file. A read of a key that holds a value of
// another kind answers absent, as a missing key does. Whole numbers and doubles stay apart in the
// file; a double read of a whole number answers it as a double.
class PlatformPreferences
{
public:
    explicit PlatformPreferences(std::shared_ptr<PreferencesFile> file) : m_file(std::move(file)) {}

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    bool contains(const QString& key) const { return m_file->contains(key); }
    QStringList keys() const { return m_file->keys(); }

    QCoro::Task<StoreStatus> setBool(QString key, bool value);
    QCoro::Task<StoreStatus> setInt(QString key, qint64 value);
    QCoro::Task<StoreStatus> setDouble(QString key, double value);
    QCoro::Task<StoreStatus> setString(QString key, QString value);
    QCoro::Task<StoreStatus> setStringList(QString key, QStringList value);
    QCoro::Task<StoreStatus> remove(QString key);
    // Removes `keys` in one write and drops the file's backup: for wipes.
    QCoro::Task<StoreStatus> removeAll(QStringList keys)
    {
        return m_file->removeAll(std::move(keys));
    }

    // The key's stored value now, then after each change (absent once removed).
    Stream<std::optional<Json>> watch(QString key) const { return m_file->watch(std::move(key)); }

    const std::shared_ptr<PreferencesFile>& file() const { return m_file; }

    // Conversions from stored JSON, shared with the typed handles.
    static std::optional<bool> toBool(const std::optional<Json>& value);
    static std::optional<qint64> toInt(const std::optional<Json>& value);
    static std::optional<double> toDouble(const std::optional<Json>& value);
    static std::optional<QString> toString(const std::optional<Json>& value);
    static std::optional<QStringList> toStringList(const std::optional<Json>& value);

private:
    std::shared_ptr<PreferencesFile> m_file;
};

} // namespace ondrel::prefs
