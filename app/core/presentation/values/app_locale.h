#pragma once

#include <QString>
#include <optional>

class QLocale;

namespace ondrel {

// A locale as the interface and the translation table see it: a language code and, when there is
// one, a country code, both in their canonical form (deprecated codes replaced by their current
// ones: "iw" reads as "he", "BU" as "MM"). Unlike QLocale it keeps "no country" apart from the
// language's default country.
class AppLocale
{
public:
    explicit AppLocale(const QString& languageCode,
                       const std::optional<QString>& countryCode = std::nullopt);
    // "de_DE", "de-DE", "de": the language and the country parts of the name.
    static AppLocale fromQLocale(const QLocale& locale);

    const QString& languageCode() const { return m_languageCode; }
    // None when the locale names no country (an empty code counts as none).
    const std::optional<QString>& countryCode() const { return m_countryCode; }

    // The language code, "_" and the country code, or the word "null" without a country: the
    // tag the translation table files a locale's map under.
    QString tableTag() const;

    bool operator==(const AppLocale&) const = default;

    static QString canonicalLanguage(const QString& code);
    static QString canonicalCountry(const QString& code);

private:
    QString m_languageCode;
    std::optional<QString> m_countryCode;
};

} // namespace ondrel
