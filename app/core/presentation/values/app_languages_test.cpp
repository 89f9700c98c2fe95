#include "app/core/presentation/values/app_languages.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

const AppLocale kGermany(QStringLiteral("de"), QStringLiteral("DE"));

TEST(AppLanguagesTest, OptionsAreTheFiveChoicesEqualByTag)
{
    const QList<AppLanguageOption>& options = AppLanguages::options();
    ASSERT_EQ(options.size(), 5);
    QStringList tags;
    for (const AppLanguageOption& option : options) {
        tags << option.tag;
    }
    EXPECT_EQ(tags,
              (QStringList{QStringLiteral("system"), QStringLiteral("en_US"), QStringLiteral("es"),
                           QStringLiteral("pt"), QStringLiteral("fr")}));
    EXPECT_FALSE(options.first().locale.has_value());
    EXPECT_EQ(options.first().labelKey, QStringLiteral("system_default"));

    const std::pair<std::optional<QString>, const char*> rows[] = {
        {std::nullopt, "system"},           {QStringLiteral("system"), "system"},
        {QStringLiteral("de"), "system"},   {QStringLiteral("pt"), "pt"},
        {QStringLiteral("en_US"), "en_US"},
    };
    for (const auto& [tag, expected] : rows) {
        SCOPED_TRACE(tag.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(AppLanguages::optionFromTag(tag).tag, QString::fromUtf8(expected));
    }
    const AppLanguageOption a{AppLocale(QStringLiteral("pt")), QStringLiteral("portuguese"),
                              QStringLiteral("pt")};
    const AppLanguageOption b{AppLocale(QStringLiteral("pt"), QStringLiteral("BR")),
                              QStringLiteral("other"), QStringLiteral("pt")};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
}

TEST(AppLanguagesTest, TagsBecomeLocalesAndFormattingLocales)
{
    const std::pair<std::optional<QString>, std::optional<AppLocale>> locales[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("system"), std::nullopt},
        {QStringLiteral("en_US"), AppLocale(QStringLiteral("en"), QStringLiteral("US"))},
        {QStringLiteral("pt_BR"), AppLocale(QStringLiteral("pt"), QStringLiteral("BR"))},
        {QStringLiteral("de"), AppLocale(QStringLiteral("de"))},
        {QStringLiteral("zh_Hant_TW"), AppLocale(QStringLiteral("zh"))},
        {QStringLiteral("iw_IL"), AppLocale(QStringLiteral("he"), QStringLiteral("IL"))},
    };
    for (const auto& [tag, expected] : locales) {
        SCOPED_TRACE(tag.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(AppLanguages::localeFromTag(tag), expected);
    }

    struct Row
    {
        std::optional<QString> tag;
        AppLocale device;
        const char* expected;
    };
    const Row rows[] = {
        {QStringLiteral("system"), kGermany, "en_US"},
        {QStringLiteral("system"), AppLocale(QStringLiteral("es"), QStringLiteral("MX")), "es_MX"},
        {std::nullopt, AppLocale(QStringLiteral("fr"), QStringLiteral("CA")), "fr_CA"},
        {QStringLiteral("es"), kGermany, "es"},
        {QStringLiteral("pt_BR"), kGermany, "pt_BR"},
        {QStringLiteral("system"), AppLocale::fromQLocale(QLocale(QStringLiteral("iw_IL"))),
         "en_US"},
        {QStringLiteral("system"), AppLocale(QStringLiteral("iw")), "en_US"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag.value_or(QStringLiteral("<none>")).toStdString() + " " +
                     row.device.tableTag().toStdString());
        EXPECT_EQ(AppLanguages::resolveIntlLocale(row.tag, row.device),
                  QString::fromUtf8(row.expected));
    }
}

TEST(AppLocaleTest, DeprecatedCodesReadAsTheirCurrentOnes)
{
    EXPECT_EQ(AppLocale(QStringLiteral("iw"), QStringLiteral("IL")).tableTag(),
              QStringLiteral("he_IL"));
    EXPECT_EQ(AppLocale(QStringLiteral("in"), QStringLiteral("ZR")).tableTag(),
              QStringLiteral("id_CD"));
    EXPECT_EQ(AppLocale(QStringLiteral("es")).tableTag(), QStringLiteral("es_null"));
    EXPECT_EQ(AppLocale(QStringLiteral("es"), QString()).tableTag(), QStringLiteral("es_null"));
    EXPECT_EQ(AppLocale::fromQLocale(QLocale(QStringLiteral("pt_BR"))).tableTag(),
              QStringLiteral("pt_BR"));
}

} // namespace
} // namespace ondrel
