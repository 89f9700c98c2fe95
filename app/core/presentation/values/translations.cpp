#include "app/core/presentation/values/translations.h"

namespace ondrel {

void TranslationMap::insert(const QString& key, const QString& text)
{
    if (!m_texts.contains(key)) {
        m_keys.append(key);
    }
    m_texts.insert(key, text);
}

const QString* TranslationMap::find(const QString& key) const
{
    const auto it = m_texts.constFind(key);
    return it == m_texts.constEnd() ? nullptr : &it.value();
}

bool TranslationTable::add(const QString& tag, TranslationMapPtr map)
{
    if (m_index.contains(tag)) {
        return false;
    }
    m_index.insert(tag, m_entries.size());
    m_entries.append({tag, std::move(map)});
    return true;
}

TranslationMapPtr TranslationTable::find(const QString& tag) const
{
    const auto it = m_index.constFind(tag);
    return it == m_index.constEnd() ? nullptr : m_entries.at(it.value()).second;
}

Translations::Translations(TranslationTable table, std::optional<AppLocale> locale,
                           AppLocale fallbackLocale)
    : m_table(std::move(table)), m_locale(std::move(locale)), m_fallback(std::move(fallbackLocale))
{}

bool Translations::addTable(const QString& tag, TranslationMapPtr map)
{
    if (!m_table.add(tag, std::move(map))) {
        return false;
    }
    m_languageView.reset();
    return true;
}

const QHash<QString, TranslationMapPtr>& Translations::languageView() const
{
    if (!m_languageView) {
        QHash<QString, TranslationMapPtr> view;
        for (const auto& [tag, map] : m_table.entries()) {
            view.insert(tag.section(QLatin1Char('_'), 0, 0), map);
        }
        m_languageView = std::move(view);
        ++m_languageViewBuilds;
    }
    return *m_languageView;
}

std::optional<QString> Translations::lookup(const QString& key) const
{
    if (!m_locale) {
        return std::nullopt;
    }
    if (const TranslationMapPtr full = m_table.find(m_locale->tableTag())) {
        if (const QString* text = full->find(key)) {
            return *text;
        }
    }
    if (const TranslationMapPtr language = languageView().value(m_locale->languageCode())) {
        if (const QString* text = language->find(key)) {
            return *text;
        }
    }
    for (const QString& tag : {m_fallback.tableTag(), m_fallback.languageCode()}) {
        if (const TranslationMapPtr map = m_table.find(tag)) {
            if (const QString* text = map->find(key)) {
                return *text;
            }
        }
    }
    return std::nullopt;
}

} // namespace ondrel
