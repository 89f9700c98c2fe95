#include "app/core/presentation/values/app_locale.h"

#include <QLocale>
#include <QStringList>

namespace ondrel {

namespace {

struct Replacement
{
    const char* deprecated;
    const char* current;
};

// The preferred values of the IANA language subtag registry for the deprecated two-letter codes.
constexpr Replacement kLanguageReplacements[] = {
    {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
};
constexpr Replacement kCountryReplacements[] = {
    {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
};

template <std::size_t N> QString replaced(const QString& code, const Replacement (&table)[N])
{
    for (const Replacement& row : table) {
        if (code == QLatin1String(row.deprecated)) {
            return QString::fromLatin1(row.current);
        }
    }
    return code;
}

} // namespace

AppLocale::AppLocale(const QString& languageCode, const std::optional<QString>& countryCode)
    : m_languageCode(canonicalLanguage(languageCode))
{
    if (countryCode && !countryCode->isEmpty()) {
        m_countryCode = canonicalCountry(*countryCode);
    }
}

AppLocale AppLocale::fromQLocale(const QLocale& locale)
{
    const QStringList parts = locale.name().split(QLatin1Char('_'));
    return AppLocale(parts.value(0),
                     parts.size() > 1 ? std::optional<QString>(parts.last()) : std::nullopt);
}

QString AppLocale::tableTag() const
{
    return m_languageCode + QLatin1Char('_') + m_countryCode.value_or(QStringLiteral("null"));
}

QString AppLocale::canonicalLanguage(const QString& code)
{
    return replaced(code, kLanguageReplacements);
}

QString AppLocale::canonicalCountry(const QString& code)
{
    return replaced(code, kCountryReplacements);
}

} // namespace ondrel
