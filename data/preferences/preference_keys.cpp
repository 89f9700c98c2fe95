#include "data/preferences/preference_keys.h"

namespace ondrel::preference_keys {

QString userScoped(const QString& userId, const QString& key)
{
    return QLatin1String(kUserScopedPrefix) + userId + QLatin1Char(':') + key;
}

} // namespace ondrel::preference_keys
