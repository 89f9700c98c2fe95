#include "platform/prefs/preference.h"

#include <nlohmann/json.hpp>

namespace ondrel::prefs {

template class Preference<bool>;
template class Preference<qint64>;
template class Preference<double>;
template class Preference<QString>;
template class Preference<QStringList>;

Preference<bool> StreamingPreferences::getBool(const QString& key, bool defaultValue) const
{
    return {m_preferences, key, defaultValue};
}

Preference<qint64> StreamingPreferences::getInt(const QString& key, qint64 defaultValue) const
{
    return {m_preferences, key, defaultValue};
}

Preference<double> StreamingPreferences::getDouble(const QString& key, double defaultValue) const
{
    return {m_preferences, key, defaultValue};
}

Preference<QString> StreamingPreferences::getString(const QString& key,
                                                    const QString& defaultValue) const
{
    return {m_preferences, key, defaultValue};
}

Preference<QStringList> StreamingPreferences::getStringList(const QString& key,
                                                            const QStringList& defaultValue) const
{
    return {m_preferences, key, defaultValue};
}

} // namespace ondrel::prefs
