#include "app/core/presentation/values/app_strings.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

struct Catalogue
{
    QList<std::pair<QString, TranslationMapPtr>> maps;
    QStringList placeholders;
};

// The texts are data of the build. Should the resource be unreadable the table is empty and every
// key reads as itself, as before a table is installed.
Catalogue readCatalogue()
{
    QFile file(QStringLiteral(":/ondrel/translations/app_strings.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical("The translation table is missing from the resources");
        return {};
    }
    const QByteArray bytes = file.readAll();
    const auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.contains("tables") || !json.contains("placeholders")) {
        qCritical("The translation table in the resources cannot be read");
        return {};
    }
    Catalogue catalogue;
    for (const auto& name : json["placeholders"]) {
        catalogue.placeholders << QString::fromStdString(name.get<std::string>());
    }
    for (const auto& [tag, texts] : json["tables"].items()) {
        auto map = std::make_shared<TranslationMap>();
        for (const auto& [key, text] : texts.items()) {
            map->insert(QString::fromStdString(key),
                        QString::fromStdString(text.get<std::string>()));
        }
        catalogue.maps.append({QString::fromStdString(tag), std::move(map)});
    }
    return catalogue;
}

const Catalogue& catalogue()
{
    static const Catalogue instance = readCatalogue();
    return instance;
}

} // namespace

const QStringList& AppStrings::tags()
{
    static const QStringList list{
        QStringLiteral("ar"),    QStringLiteral("zh"), QStringLiteral("da"), QStringLiteral("nl"),
        QStringLiteral("en_US"), QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("he"),
        QStringLiteral("hi"),    QStringLiteral("is"), QStringLiteral("it"), QStringLiteral("ja"),
        QStringLiteral("ko"),    QStringLiteral("no"), QStringLiteral("pl"), QStringLiteral("pt"),
        QStringLiteral("ro"),    QStringLiteral("ru"), QStringLiteral("es"), QStringLiteral("sv"),
        QStringLiteral("tr"),    QStringLiteral("vi"), QStringLiteral("cy"),
    };
    return list;
}

TranslationTable AppStrings::keys()
{
    TranslationTable table;
    for (const QString& tag : tags()) {
        for (const auto& [name, map] : catalogue().maps) {
            if (name == tag) {
                table.add(tag, map);
            }
        }
    }
    return table;
}

const QStringList& AppStrings::placeholderNames()
{
    return catalogue().placeholders;
}

void AppStrings::registerFastPathFor(Translations& translations, const AppLocale& locale)
{
    const QString tag = locale.tableTag();
    const TranslationTable& table = translations.table();
    if (table.find(tag)) {
        return;
    }
    const TranslationMapPtr english = table.find(QStringLiteral("en_US"));
    const TranslationMapPtr language = table.find(locale.languageCode());
    if (!english) {
        return;
    }
    if (!language) {
        translations.addTable(tag, english);
        return;
    }
    auto merged = std::make_shared<TranslationMap>(*english);
    for (const QString& key : language->keys()) {
        merged->insert(key, *language->find(key));
    }
    translations.addTable(tag, std::move(merged));
}

} // namespace ondrel
