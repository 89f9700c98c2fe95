#pragma once

#include "app/core/presentation/values/app_locale.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace ondrel {

// One language's texts by key, in the order they were added. Made once and then only read.
class TranslationMap
{
public:
    // Adds `key`, or replaces its text keeping its place.
    void insert(const QString& key, const QString& text);
    // The text of `key`, or null when the map has none (an empty text is a text).
    const QString* find(const QString& key) const;
    qsizetype size() const { return m_keys.size(); }
    const QStringList& keys() const { return m_keys; }

private:
    QStringList m_keys;
    QHash<QString, QString> m_texts;
};

using TranslationMapPtr = std::shared_ptr<const TranslationMap>;

// Locale tags ("en_US", "fr", "es_null") to their maps, in the order they were added.
class TranslationTable
{
public:
    // Adds the entry; false, changing nothing, when the tag is already there.
    bool add(const QString& tag, TranslationMapPtr map);
    TranslationMapPtr find(const QString& tag) const;
    const QList<std::pair<QString, TranslationMapPtr>>& entries() const { return m_entries; }

private:
    QList<std::pair<QString, TranslationMapPtr>> m_entries;
    QHash<QString, qsizetype> m_index;
};

// The translation facility of the app shell: the table, the current locale and the fallback
// locale, and the lookup of a key for the current locale. Everything runs on the UI thread.
class Translations
{
public:
    Translations(TranslationTable table, std::optional<AppLocale> locale, AppLocale fallbackLocale);

    const std::optional<AppLocale>& locale() const { return m_locale; }
    void setLocale(std::optional<AppLocale> locale) { m_locale = std::move(locale); }
    const AppLocale& fallbackLocale() const { return m_fallback; }
    const TranslationTable& table() const { return m_table; }

    // Adds a map under a tag the table does not have yet; entries already there never change.
    bool addTable(const QString& tag, TranslationMapPtr map);

    // The text of `key` for the current locale, in this order: none without a locale; the map
    // under the locale's full tag ("es_null" without a country); the map of the locale's
    // language alone (of several tags of one language the last added); the fallback locale's
    // map, then its language's; else none (the caller shows the key).
    std::optional<QString> lookup(const QString& key) const;

    // How often the language-alone view was built: once per change of the table at most.
    int languageViewBuilds() const { return m_languageViewBuilds; }

private:
    const QHash<QString, TranslationMapPtr>& languageView() const;

    TranslationTable m_table;
    std::optional<AppLocale> m_locale;
    AppLocale m_fallback;
    mutable std::optional<QHash<QString, TranslationMapPtr>> m_languageView;
    mutable int m_languageViewBuilds = 0;
};

} // namespace ondrel
