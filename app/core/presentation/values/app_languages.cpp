#include "app/core/presentation/values/app_languages.h"

#include <QHashFunctions>
#include <QStringList>

namespace ondrel {

std::size_t AppLanguageOption::hash() const
{
    return qHash(tag);
}

const QList<AppLanguageOption>& AppLanguages::options()
{
    static const QList<AppLanguageOption> list{
        {std::nullopt, QStringLiteral("system_default"), QStringLiteral("system")},
        {AppLocale(QStringLiteral("en"), QStringLiteral("US")), QStringLiteral("english"),
         QStringLiteral("en_US")},
        {AppLocale(QStringLiteral("es")), QStringLiteral("spanish"), QStringLiteral("es")},
        {AppLocale(QStringLiteral("pt")), QStringLiteral("portuguese"), QStringLiteral("pt")},
        {AppLocale(QStringLiteral("fr")), QStringLiteral("french"), QStringLiteral("fr")},
    };
    return list;
}

const AppLanguageOption& AppLanguages::systemDefault()
{
    return options().first();
}

const QList<AppLocale>& AppLanguages::supportedLocales()
{
    static const QList<AppLocale> list{
        AppLocale(QStringLiteral("en"), QStringLiteral("US")),
        AppLocale(QStringLiteral("es")),
        AppLocale(QStringLiteral("pt")),
        AppLocale(QStringLiteral("fr")),
    };
    return list;
}

AppLanguageOption AppLanguages::optionFromTag(const std::optional<QString>& tag)
{
    if (tag) {
        for (const AppLanguageOption& option : options()) {
            if (option.tag == *tag) {
                return option;
            }
        }
    }
    return systemDefault();
}

std::optional<AppLocale> AppLanguages::localeFromTag(const std::optional<QString>& tag)
{
    if (!tag || *tag == QLatin1String("system")) {
        return std::nullopt;
    }
    for (const AppLanguageOption& option : options()) {
        if (option.tag == *tag) {
            return option.locale;
        }
    }
    const QStringList parts = tag->split(QLatin1Char('_'));
    if (parts.size() == 2) {
        return AppLocale(parts.at(0), parts.at(1));
    }
    return AppLocale(parts.at(0));
}

QString AppLanguages::resolveIntlLocale(const std::optional<QString>& tag,
                                        const AppLocale& deviceLocale)
{
    const AppLocale locale = localeFromTag(tag).value_or(deviceLocale);
    const bool supported =
        std::any_of(supportedLocales().begin(), supportedLocales().end(),
                    [&](const AppLocale& s) { return s.languageCode() == locale.languageCode(); });
    if (!supported) {
        return QStringLiteral("en_US");
    }
    if (locale.countryCode()) {
        return locale.languageCode() + QLatin1Char('_') + *locale.countryCode();
    }
    return locale.languageCode();
}

} // namespace ondrel
