#pragma once

#include "app/core/presentation/values/app_locale.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// One entry of the interface-language list. Options are equal when their stored tags are.
struct AppLanguageOption
{
    // The locale the interface switches to; none for the system default.
    std::optional<AppLocale> locale;
    // The translation key of the option's name.
    QString labelKey;
    // What the language setting stores.
    QString tag;

    bool operator==(const AppLanguageOption& other) const { return tag == other.tag; }
    std::size_t hash() const;
};

// The interface languages the user can pick, and how a stored choice becomes the interface's
// locale and the locale of date and number formatting.
class AppLanguages
{
public:
    // System default ("system"), English ("en_US"), Spanish ("es"), Portuguese ("pt"), French
    // ("fr"), in that order.
    static const QList<AppLanguageOption>& options();
    static const AppLanguageOption& systemDefault();
    // English (US), Spanish, Portuguese, French: the languages the shell and date formats serve.
    static const QList<AppLocale>& supportedLocales();

    // The option stored under `tag`; the system default for none or an unknown tag.
    static AppLanguageOption optionFromTag(const std::optional<QString>& tag);
    // None for none and "system"; an option's locale for its tag; else the tag read as
    // "language_COUNTRY" (exactly two parts) or as a language alone.
    static std::optional<AppLocale> localeFromTag(const std::optional<QString>& tag);
    // The formatting locale name ("en_US", "es_MX", "pt"): the tag's locale or else the device's;
    // "en_US" when its language is not supported.
    static QString resolveIntlLocale(const std::optional<QString>& tag,
                                     const AppLocale& deviceLocale);
};

} // namespace ondrel
