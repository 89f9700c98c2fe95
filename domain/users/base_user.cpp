#include "domain/users/base_user.h"

#include "domain/users/phone_formatter.h"
#include "domain/users/profile_settings.h"

namespace ondrel {

QString BaseUser::fullNameOf(const QString& firstName, const std::optional<QString>& lastName)
{
    return firstName + QLatin1Char(' ') + lastName.value_or(QString());
}

QString BaseUser::avatarUrlOrDefault(const std::optional<QString>& stored)
{
    return stored ? *stored : ProfileSettings::current()->defaultAvatarUrl();
}

bool BaseUser::isPhoneNumberName(const QString& firstName)
{
    if (!firstName.startsWith(QLatin1Char('+'))) {
        return false;
    }
    int digits = 0;
    for (QChar c : firstName) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        }
    }
    return digits > 9;
}

QString BaseUser::displayFirstNameOf(const QString& firstName)
{
    return isPhoneNumberName(firstName) ? PhoneFormatter::format(firstName) : firstName;
}

bool BaseUser::hasDefaultNameOf(const QString& firstName, const std::optional<QString>& lastName)
{
    return firstName.contains(QLatin1Char('@')) || lastName == QStringLiteral("Email") ||
           lastName == QStringLiteral("Phone");
}

} // namespace ondrel
