#include "platform/prefs/platform_preferences.h"

#include <nlohmann/json.hpp>

namespace ondrel::prefs {

std::optional<bool> PlatformPreferences::toBool(const std::optional<Json>& value)
{
    if (!value || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<qint64> PlatformPreferences::toInt(const std::optional<Json>& value)
{
    if (!value || !value->is_number_integer()) {
        return std::nullopt;
    }
    return value->get<qint64>();
}

std::optional<double> PlatformPreferences::toDouble(const std::optional<Json>& value)
{
    if (!value || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<QString> PlatformPreferences::toString(const std::optional<Json>& value)
{
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<QStringList> PlatformPreferences::toStringList(const std::optional<Json>& value)
{
    if (!value || !value->is_array()) {
        return std::nullopt;
    }
    QStringList list;
    for (const Json& item : *value) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        list.push_back(QString::fromStdString(item.get_ref<const std::string&>()));
    }
    return list;
}

std::optional<bool> PlatformPreferences::getBool(const QString& key) const
{
    return toBool(m_file->value(key));
}

std::optional<qint64> PlatformPreferences::getInt(const QString& key) const
{
    return toInt(m_file->value(key));
}

std::optional<double> PlatformPreferences::getDouble(const QString& key) const
{
    return toDouble(m_file->value(key));
}

std::optional<QString> PlatformPreferences::getString(const QString& key) const
{
    return toString(m_file->value(key));
}

std::optional<QStringList> PlatformPreferences::getStringList(const QString& key) const
{
    return toStringList(m_file->value(key));
}

QCoro::Task<StoreStatus> PlatformPreferences::setBool(QString key, bool value)
{
    return m_file->setValue(std::move(key), Json(value));
}

QCoro::Task<StoreStatus> PlatformPreferences::setInt(QString key, qint64 value)
{
    return m_file->setValue(std::move(key), Json(value));
}

QCoro::Task<StoreStatus> PlatformPreferences::setDouble(QString key, double value)
{
    return m_file->setValue(std::move(key), Json(value));
}

QCoro::Task<StoreStatus> PlatformPreferences::setString(QString key, QString value)
{
    return m_file->setValue(std::move(key), Json(value.toStdString()));
}

QCoro::Task<StoreStatus> PlatformPreferences::setStringList(QString key, QStringList value)
{
    Json list = Json::array();
    for (const QString& item : value) {
        list.push_back(item.toStdString());
    }
    return m_file->setValue(std::move(key), std::move(list));
}

QCoro::Task<StoreStatus> PlatformPreferences::remove(QString key)
{
    return m_file->remove(std::move(key));
}

} // namespace ondrel::prefs
