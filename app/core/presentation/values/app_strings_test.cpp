#include "app/core/presentation/values/app_strings.h"
#include "app/core/presentation/values/translation_provider_impl.h"
#include "domain/core/string_extensions.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

const AppLocale kUs(QStringLiteral("en"), QStringLiteral("US"));

std::shared_ptr<Translations> shellWith(std::optional<AppLocale> locale)
{
    return std::make_shared<Translations>(AppStrings::keys(), std::move(locale), kUs);
}

QString text(const Translations& translations, const char* key)
{
    return translations.lookup(QString::fromUtf8(key)).value_or(QStringLiteral("<none>"));
}

TEST(AppStringsTest, TheTableHoldsTwentyThreeMapsInOrder)
{
    const TranslationTable table = AppStrings::keys();
    QStringList tags;
    for (const auto& [tag, map] : table.entries()) {
        tags << tag;
    }
    EXPECT_EQ(tags, AppStrings::tags());
    ASSERT_EQ(tags.size(), 23);
    EXPECT_EQ(tags.at(4), QStringLiteral("en_US"));
    EXPECT_EQ(tags.last(), QStringLiteral("cy"));

    const TranslationMapPtr english = table.find(QStringLiteral("en_US"));
    ASSERT_TRUE(english);
    EXPECT_EQ(english->size(), 3613);
    // A second table is a new outer map over the very same inner maps.
    EXPECT_EQ(AppStrings::keys().find(QStringLiteral("en_US")), english);

    // Every other language carries the same 37 shared keys in the same order, all in English too,
    // and names its own language in `translate_to_language`.
    const QStringList shared = table.find(QStringLiteral("de"))->keys();
    ASSERT_EQ(shared.size(), 37);
    EXPECT_EQ(shared.first(), QStringLiteral("arabic"));
    EXPECT_EQ(shared.last(), QStringLiteral("drop_to_attach"));
    QSet<QString> translateTo;
    for (const auto& [tag, map] : table.entries()) {
        if (tag == QLatin1String("en_US")) {
            continue;
        }
        EXPECT_EQ(map->keys(), shared) << tag.toStdString();
        translateTo.insert(*map->find(QStringLiteral("translate_to_language")));
    }
    EXPECT_EQ(translateTo.size(), 22);
    for (const QString& key : shared) {
        EXPECT_TRUE(english->find(key)) << key.toStdString();
    }
    EXPECT_EQ(*english->find(QStringLiteral("translating_to_")),
              QStringLiteral("Translating to: "));
    EXPECT_EQ(*english->find(QStringLiteral("chinese")), QStringLiteral("Chinese (Mandarin)"));
}

TEST(AppStringsTest, TheEnglishCatalogue)
{
    const auto shell = shellWith(kUs);
    const char* const empty[] = {
        "recording_error_no_audio_from_mic_description",
        "recording_error_audio_service_description",
        "recording_error_missing_permissions_description",
        "recording_error_failed_accessing_microphone_description",
        "recording_interrupted_description",
        "channel_user_joined",
        "check_your_network_connection_and_try_again",
    };
    for (const char* key : empty) {
        EXPECT_EQ(shell->lookup(QString::fromUtf8(key)), QString()) << key;
    }
    const std::pair<const char*, const char*> telling[] = {
        {"app_name", "Ondrel"},
        {"get_upgrade", "Get Update"},
        {"Worksapce_one_month", "1 month"},
        {"coming_soon...", "? Coming soon..."},
        {"who_can_join?", "Who can join?"},
        {"pre-recorded_reply", "Reply with Saved Voice Memo"},
        {"meet_voice_again", "Meet voice again.\n"},
        {"system_agent_max_turns_label", "Max tool turns (@min\u2013@max)"},
        {"elapsed_minutes_ago", "@count minutes ago"},
        {"name_required", "Name required"},
    };
    for (const auto& [key, expected] : telling) {
        EXPECT_EQ(text(*shell, key), QString::fromUtf8(expected)) << key;
    }
    QString sentence;
    for (int piece = 1; piece <= 5; ++piece) {
        sentence += text(*shell, QStringLiteral("text_to_speech_desc_%1").arg(piece).toUtf8());
    }
    EXPECT_EQ(sentence,
              QStringLiteral("The system will generate audio from your text input or when "
                             "translating messages you send."));

    // Every placeholder a text uses is one of the known names.
    const QSet<QString> names(AppStrings::placeholderNames().begin(),
                              AppStrings::placeholderNames().end());
    EXPECT_EQ(names.size(), 67);
    EXPECT_EQ(AppStrings::placeholderNames().size(), 67);
    static const QRegularExpression placeholder(QStringLiteral("@([A-Za-z0-9_]+)"));
    const TranslationMapPtr english = shell->table().find(QStringLiteral("en_US"));
    for (const QString& key : english->keys()) {
        auto it = placeholder.globalMatch(*english->find(key));
        while (it.hasNext()) {
            EXPECT_TRUE(names.contains(it.next().captured(1))) << key.toStdString();
        }
    }
}

TEST(AppStringsTest, LookupOrderAndTheFastPath)
{
    const auto shell = shellWith(std::nullopt);
    EXPECT_EQ(shell->lookup(QStringLiteral("dismiss")), std::nullopt); // no locale: the key

    struct Row
    {
        AppLocale locale;
        const char* registeredTag; // null: nothing is added
        const char* dismiss;
        const char* appName;
    };
    const Row rows[] = {
        {AppLocale(QStringLiteral("es")), "es_null", "Descartar", "Ondrel"},
        {kUs, nullptr, "Dismiss", "Ondrel"},
        {AppLocale(QStringLiteral("en"), QStringLiteral("GB")), "en_GB", "Dismiss", "Ondrel"},
        {AppLocale(QStringLiteral("iw"), QStringLiteral("IL")), "he_IL", "סגור", "Ondrel"},
        {AppLocale(QStringLiteral("fr"), QStringLiteral("CA")), "fr_CA", "Ignorer", "Ondrel"},
        // A language without a map is served by the English map itself.
        {AppLocale(QStringLiteral("fi"), QStringLiteral("FI")), "fi_FI", "Dismiss", "Ondrel"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale.tableTag().toStdString());
        Translations translations(AppStrings::keys(), row.locale, kUs);
        // Before the fast path: the language's map, then English.
        EXPECT_EQ(text(translations, "dismiss"), QString::fromUtf8(row.dismiss));
        EXPECT_EQ(text(translations, "app_name"), QString::fromUtf8(row.appName));
        AppStrings::registerFastPathFor(translations, row.locale);
        EXPECT_EQ(translations.table().entries().size(), row.registeredTag ? 24 : 23);
        if (row.registeredTag) {
            const TranslationMapPtr merged =
                translations.table().find(QString::fromUtf8(row.registeredTag));
            ASSERT_TRUE(merged);
            EXPECT_EQ(merged->size(), 3613);
            EXPECT_EQ(*merged->find(QStringLiteral("dismiss")), QString::fromUtf8(row.dismiss));
        }
        EXPECT_EQ(text(translations, "dismiss"), QString::fromUtf8(row.dismiss));
        EXPECT_EQ(text(translations, "app_name"), QString::fromUtf8(row.appName));
        EXPECT_EQ(translations.lookup(QStringLiteral("no_such_key")), std::nullopt);
        // Registering again builds nothing.
        AppStrings::registerFastPathFor(translations, row.locale);
        EXPECT_EQ(translations.table().entries().size(), row.registeredTag ? 24 : 23);
    }

    // en_GB shares the English map, not a copy; he_IL is built from the Hebrew map.
    Translations british(AppStrings::keys(), std::nullopt, kUs);
    AppStrings::registerFastPathFor(british, AppLocale(QStringLiteral("en"), QStringLiteral("GB")));
    EXPECT_EQ(british.table().find(QStringLiteral("en_GB")),
              british.table().find(QStringLiteral("en_US")));
    AppStrings::registerFastPathFor(british, AppLocale(QStringLiteral("iw"), QStringLiteral("IL")));
    EXPECT_EQ(*british.table().find(QStringLiteral("he_IL"))->find(QStringLiteral("hebrew")),
              *british.table().find(QStringLiteral("he"))->find(QStringLiteral("hebrew")));
}

TEST(AppStringsTest, OnceTheFastPathIsThereTheLanguageViewIsNotRebuilt)
{
    const AppLocale french(QStringLiteral("fr"));
    Translations translations(AppStrings::keys(), french, kUs);
    // A key the French map lacks goes through the language view to English; the view is made
    // once, not per lookup.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(text(translations, "app_name"), QStringLiteral("Ondrel"));
    }
    EXPECT_EQ(translations.languageViewBuilds(), 1);

    AppStrings::registerFastPathFor(translations, french);
    const int builds = translations.languageViewBuilds();
    const TranslationMapPtr english = translations.table().find(QStringLiteral("en_US"));
    for (const QString& key : english->keys()) {
        EXPECT_TRUE(translations.lookup(key).has_value());
    }
    EXPECT_EQ(translations.languageViewBuilds(), builds);
}

TEST(AppStringsTest, TrThroughTheInstalledProvider)
{
    TranslationProvider::install(nullptr);
    EXPECT_EQ(tr(QStringLiteral("dismiss")), QStringLiteral("dismiss"));

    const auto shell = shellWith(AppLocale(QStringLiteral("fr")));
    TranslationProvider::install(std::make_shared<TranslationProviderImpl>(shell));
    EXPECT_EQ(tr(QStringLiteral("dismiss")), QStringLiteral("Ignorer"));
    EXPECT_EQ(tr(QStringLiteral("translating_to")), QStringLiteral("Translating to @language"));
    EXPECT_EQ(trParams(QStringLiteral("translating_to"),
                       {{QStringLiteral("language"), QStringLiteral("French")}}),
              QStringLiteral("Translating to French"));
    EXPECT_EQ(trParams(QStringLiteral("verify_code_email_desc"),
                       {{QStringLiteral("length"), QStringLiteral("6")}}),
              QStringLiteral("We'll send you a 6-digit code to verify your email address."));
    EXPECT_EQ(
        trParams(QStringLiteral("dismiss"), {{QStringLiteral("language"), QStringLiteral("x")}}),
        QStringLiteral("Ignorer"));
    EXPECT_EQ(tr(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
    EXPECT_EQ(tr(QStringLiteral("channel_user_joined")), QString());
    TranslationProvider::install(nullptr);
}

} // namespace
} // namespace ondrel
