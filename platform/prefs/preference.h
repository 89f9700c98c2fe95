#pragma once

#include "platform/async/stream.h"
#include "platform/prefs/platform_preferences.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace ondrel::prefs {

// How each kind of value is read from and written to the platform preferences.
template <typename T> struct PreferenceKind;

template <> struct PreferenceKind<bool>
{
    static std::optional<bool> read(const std::optional<Json>& v)
    {
        return PlatformPreferences::toBool(v);
    }
    static QCoro::Task<StoreStatus> write(PlatformPreferences& p, QString k, bool v)
    {
        return p.setBool(std::move(k), v);
    }
};
template <> struct PreferenceKind<qint64>
{
    static std::optional<qint64> read(const std::optional<Json>& v)
    {
        return PlatformPreferences::toInt(v);
    }
    static QCoro::Task<StoreStatus> write(PlatformPreferences& p, QString k, qint64 v)
    {
        return p.setInt(std::move(k), v);
    }
};
template <> struct PreferenceKind<double>
{
    static std::optional<double> read(const std::optional<Json>& v)
    {
        return PlatformPreferences::toDouble(v);
    }
    static QCoro::Task<StoreStatus> write(PlatformPreferences& p, QString k, double v)
    {
        return p.setDouble(std::move(k), v);
    }
};
template <> struct PreferenceKind<QString>
{
    static std::optional<QString> read(const std::optional<Json>& v)
    {
        return PlatformPreferences::toString(v);
    }
    static QCoro::Task<StoreStatus> write(PlatformPreferences& p, QString k, QString v)
    {
        return p.setString(std::move(k), std::move(v));
    }
};
template <> struct PreferenceKind<QStringList>
{
    static std::optional<QStringList> read(const std::optional<Json>& v)
    {
        return PlatformPreferences::toStringList(v);
    }
    static QCoro::Task<StoreStatus> write(PlatformPreferences& p, QString k, QStringList v)
    {
        return p.setStringList(std::move(k), std::move(v));
    }
};

// One key of the platform preferences with its kind and default: the stored value or the default,
// a stream of it, and its setter. A cheap handle; the preferences must outlive it.
template <typename T> class Preference
{
public:
    Preference(std::shared_ptr<PlatformPreferences> preferences, QString key, T defaultValue)
        : m_preferences(std::move(preferences)), m_key(std::move(key)),
          m_default(std::move(defaultValue))
    {}

    const QString& key() const { return m_key; }
    const T& defaultValue() const { return m_default; }
    // A value of another kind under the key counts as no value.
    bool isSet() const
    {
        return PreferenceKind<T>::read(m_preferences->file()->value(m_key)).has_value();
    }
    T value() const
    {
        return PreferenceKind<T>::read(m_preferences->file()->value(m_key)).value_or(m_default);
    }

    // The value now, then after each change (the default once removed).
    Stream<T> stream() const
    {
        return m_preferences->watch(m_key).map(
            [fallback = m_default](const std::optional<Json>& stored) {
                return PreferenceKind<T>::read(stored).value_or(fallback);
            });
    }

    QCoro::Task<StoreStatus> setValue(T value) const
    {
        return PreferenceKind<T>::write(*m_preferences, m_key, std::move(value));
    }
    QCoro::Task<StoreStatus> clear() const { return m_preferences->remove(m_key); }

private:
    std::shared_ptr<PlatformPreferences> m_preferences;
    QString m_key;
    T m_default;
};

extern template class Preference<bool>;
extern template class Preference<qint64>;
extern template class Preference<double>;
extern template class Preference<QString>;
extern template class Preference<QStringList>;

// The streaming view of the platform preferences: typed handles with defaults.
class StreamingPreferences
{
public:
    explicit StreamingPreferences(std::shared_ptr<PlatformPreferences> preferences)
        : m_preferences(std::move(preferences))
    {}

    Preference<bool> getBool(const QString& key, bool defaultValue) const;
    Preference<qint64> getInt(const QString& key, qint64 defaultValue) const;
    Preference<double> getDouble(const QString& key, double defaultValue) const;
    Preference<QString> getString(const QString& key, const QString& defaultValue) const;
    Preference<QStringList> getStringList(const QString& key,
                                          const QStringList& defaultValue) const;

    const std::shared_ptr<PlatformPreferences>& preferences() const { return m_preferences; }

private:
    std::shared_ptr<PlatformPreferences> m_preferences;
};

} // namespace ondrel::prefs
