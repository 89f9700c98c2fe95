#pragma once

#include "domain/core/result.h"
#include "platform/prefs/platform_preferences.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

// A thin typed wrapper over the platform preferences for settings other parts of the application
// keep (badge count, share-link defaults, push registration, developer switches). A missing key
// reads as absent; each owner applies its own default.
class AppSharedPreferences
{
public:
    explicit AppSharedPreferences(std::shared_ptr<prefs::PlatformPreferences> preferences)
        : m_preferences(std::move(preferences))
    {}

    // The value's kind chooses the write: a boolean, a whole number, a text, or a list (stored as
    // the texts of its elements). Any other kind (a double included) fails with the unknown
    // failure and writes nothing. Answers whether the store took the write.
    QCoro::Task<Result<bool>> create(QString key, QVariant value);
    std::optional<bool> readBool(const QString& key) const;
    std::optional<QString> readString(const QString& key) const;
    std::optional<qint64> readInt(const QString& key) const;
    // The recently used reaction emojis.
    std::optional<QStringList> readListString() const;
    QCoro::Task<bool> deleteKey(QString key);

    // Removes every key but the user-scoped ones ("u:...") and "launch_at_login_default_applied",
    // in one write that leaves no backup of them.
    QCoro::Task<VoidResult> cleanExcludingUserScoped();

private:
    std::shared_ptr<prefs::PlatformPreferences> m_preferences;
};

} // namespace ondrel
