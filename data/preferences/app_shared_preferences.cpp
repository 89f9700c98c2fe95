#include "data/preferences/app_shared_preferences.h"

#include "data/preferences/preference_keys.h"
#include "data/preferences/store_failure.h"

namespace ondrel {

namespace keys = preference_keys;

QCoro::Task<Result<bool>> AppSharedPreferences::create(QString key, QVariant value)
{
    std::optional<QCoro::Task<docstore::StoreStatus>> write;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        write.emplace(m_preferences->setBool(key, value.toBool()));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        write.emplace(m_preferences->setInt(key, value.toLongLong()));
        break;
    case QMetaType::QString:
        write.emplace(m_preferences->setString(key, value.toString()));
        break;
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QStringList texts;
        for (const QVariant& element : value.toList()) {
            texts.push_back(element.toString());
        }
        write.emplace(m_preferences->setStringList(key, texts));
        break;
    }
    default:
        co_return failure(OndrelError::unknown(textCause(
            QStringLiteral("unsupported preference kind ") +
            QString::fromLatin1(value.metaType().name() ? value.metaType().name() : "null"))));
    }
    const docstore::StoreStatus failed = co_await std::move(*write);
    co_return !failed;
}

std::optional<bool> AppSharedPreferences::readBool(const QString& key) const
{
    return m_preferences->getBool(key);
}

std::optional<QString> AppSharedPreferences::readString(const QString& key) const
{
    return m_preferences->getString(key);
}

std::optional<qint64> AppSharedPreferences::readInt(const QString& key) const
{
    return m_preferences->getInt(key);
}

std::optional<QStringList> AppSharedPreferences::readListString() const
{
    return m_preferences->getStringList(QLatin1String(keys::kRecentReactionEmojis));
}

QCoro::Task<bool> AppSharedPreferences::deleteKey(QString key)
{
    const docstore::StoreStatus failed = co_await m_preferences->remove(key);
    co_return !failed;
}

QCoro::Task<VoidResult> AppSharedPreferences::cleanExcludingUserScoped()
{
    QStringList doomed = m_preferences->keys();
    doomed.removeIf([](const QString& key) {
        return key.startsWith(QLatin1String(keys::kUserScopedPrefix)) ||
               key == QLatin1String(keys::kLaunchAtLoginDefaultApplied);
    });
    // One write that also drops the file's backup, which would still hold the removed keys.
    if (docstore::StoreStatus failed = co_await m_preferences->removeAll(doomed)) {
        co_return toOndrelError(*failed);
    }
    co_return std::nullopt;
}

} // namespace ondrel
