#include "domain/users/profile_statistics.h"
#include "domain/users/user_preferences.h"
#include "domain/users/user_profile_entry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

TEST(ProfileStatisticsTest, TotalsTruncateEachPeriod)
{
    const ProfileStatistics stats{.targetUserId = QStringLiteral("u2"),
                                  .targetDmMessages = {1.9, 2.2, 3.0},
                                  .targetNonDmMessages = {}};
    EXPECT_EQ(stats.targetTotalDMs(), 6);
    EXPECT_EQ(stats.targetTotalNamed(), 0);
}

TEST(ProfileStatisticsTest, CurrentSeriesAreWrittenOnlyWhenPresent)
{
    const ProfileStatistics withoutCurrent{.targetUserId = QStringLiteral("u2"),
                                           .targetDmMessages = {1.0, 2.5},
                                           .targetNonDmMessages = {0.0}};
    const Json written = withoutCurrent.toJson();
    EXPECT_EQ(json::dump(written),
              R"({"targetUserId":"u2","targetDmMessages":[1.0,2.5],"targetNonDmMessages":[0.0]})");
    EXPECT_EQ(ProfileStatistics::fromJson(written), withoutCurrent);

    const Result<ProfileStatistics> read = ProfileStatistics::fromJson(*json::parse(
        R"({"targetUserId":"u2","targetDmMessages":[1,2],"targetNonDmMessages":[3],)"
        R"("currentUserId":"u1","currentDmMessages":[4.5],"currentNonDmMessages":null})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->targetDmMessages, (QList<double>{1.0, 2.0}));
    EXPECT_EQ(read->currentDmMessages, QList<double>{4.5});
    EXPECT_FALSE(read->currentNonDmMessages.has_value());

    const char* bad[] = {
        R"({"targetDmMessages":[],"targetNonDmMessages":[]})",
        R"({"targetUserId":"u2","targetNonDmMessages":[]})",
        R"({"targetUserId":"u2","targetDmMessages":["1"],"targetNonDmMessages":[]})",
        R"({"targetUserId":"u2","targetDmMessages":[],"targetNonDmMessages":[],"currentDmMessages":{}})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ProfileStatistics::fromJson(*json::parse(text)).has_value()) << text;
    }
}

TEST(UserProfileEntryTest, TypeGroupAndActionLink)
{
    struct Row
    {
        const char* typeCd;
        const char* value;
        std::optional<const char*> uri;
    };
    const Row rows[] = {
        {"PHONE", "+15551234567", "tel:+15551234567"},
        {"phone", "+15551234567", "tel:+15551234567"},
        {"Email", "ada@example.com", "mailto:ada@example.com"},
        {"LINK", "example.com/ada", "https://example.com/ada"},
        {"LINK", "http://example.com/ada", "http://example.com/ada"},
        {"LINK", "https://example.com/ada", "https://example.com/ada"},
        {"LINK", "httpx://example.com/ada", std::nullopt},
        {"LINK", "", std::nullopt},
        {"FAX", "+15551234567", std::nullopt},
        {"LINK", "http://[::1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typeCd) + " " + row.value);
        const UserProfileEntry entry{.typeCd = QString::fromUtf8(row.typeCd),
                                     .valueTxt = QString::fromUtf8(row.value)};
        const std::optional<QUrl> uri = entry.actionUri();
        ASSERT_EQ(uri.has_value(), row.uri.has_value());
        if (uri) {
            EXPECT_EQ(uri->toString(), QString::fromUtf8(*row.uri));
        }
    }
    const UserProfileEntry phone{.groupCd = QStringLiteral("messageme"),
                                 .typeCd = QStringLiteral("Phone")};
    EXPECT_TRUE(phone.isPhone());
    EXPECT_EQ(phone.group(), ProfileGroup::messageMe);
    EXPECT_FALSE(UserProfileEntry{.typeCd = QStringLiteral("FAX")}.type().has_value());
    EXPECT_FALSE(UserProfileEntry{}.group().has_value());
}

TEST(UserProfileEntryTest, SupportMaskRoundTrips)
{
    const qint64 mask = toMask({SupportOption::sms, SupportOption::whatsApp});
    const UserProfileEntry entry{.alsoSupportsMask = mask};
    EXPECT_EQ(entry.supportOptions(),
              (QList<SupportOption>{SupportOption::sms, SupportOption::whatsApp}));
    EXPECT_EQ(toMask(entry.supportOptions()), mask);
    EXPECT_TRUE(UserProfileEntry{.alsoSupportsMask = 0}.supportOptions().isEmpty());
    EXPECT_TRUE(UserProfileEntry{}.supportOptions().isEmpty());
    EXPECT_EQ(toMask({}), 0);
}

TEST(UserProfileEntryTest, JsonAndCopyKeepGroupAndType)
{
    const UserProfileEntry entry{.groupCd = QStringLiteral("CALLME"),
                                 .typeCd = QStringLiteral("PHONE"),
                                 .labelTxt = QStringLiteral("Mobile"),
                                 .valueTxt = QStringLiteral("+15551234567"),
                                 .alsoSupportsMask = 9};
    const UserProfileEntry stored = entry.copyWith({.entryGuid = QStringLiteral("e-1")});
    EXPECT_EQ(stored.groupCd, entry.groupCd);
    EXPECT_EQ(stored.labelTxt, entry.labelTxt);
    EXPECT_EQ(json::dump(stored.toJson()),
              R"({"entry_guid":"e-1","group_cd":"CALLME","type_cd":"PHONE","label_txt":"Mobile",)"
              R"("value_txt":"+15551234567","also_supports_mask":9})");
    EXPECT_EQ(UserProfileEntry::fromJson(stored.toJson()), stored);
}

TEST(UserPreferencesTest, WritesWireStrings)
{
    const UserPreferences preferences{
        .booleanPreferences = {{.category = UserPreferencesCategory::tooltips,
                                .name = UserPreferencesName::showCreateAFolderTooltip,
                                .value = true},
                               {.category = UserPreferencesCategory::swaggerGeneratedUnknown,
                                .name = UserPreferencesName::swaggerGeneratedUnknown,
                                .value = false}},
        .doublePreferences = {{.category = UserPreferencesCategory::playback,
                               .name = UserPreferencesName::speed,
                               .value = 1.5}},
        .stringPreferences = {{.category = UserPreferencesCategory::recording,
                               .name = UserPreferencesName::voiceMemoLinkPrefix,
                               .value = std::nullopt}},
    };
    EXPECT_EQ(
        json::dump(preferences.toJson()),
        R"({"booleanPreferences":[)"
        R"({"category":"tooltips","name":"show_create_a_folder_tooltip","value":true},)"
        R"({"category":"swaggerGeneratedUnknown","name":"swaggerGeneratedUnknown","value":false}],)"
        R"("doublePreferences":[{"category":"playback","name":"speed","value":1.5}],)"
        R"("stringPreferences":[{"category":"recording","name":"voice_memo_link_prefix","value":null}]})");

    const std::pair<UserPreferencesName, const char*> names[] = {
        {UserPreferencesName::autoClearNotification, "auto_clear_notification"},
        {UserPreferencesName::showMessageInfoTranslateButtonTooltip,
         "show_message_info_translate_button_tooltip"},
        {UserPreferencesName::clearCompressedAudioMode, "clear_compressed_audio_mode"},
    };
    for (const auto& [name, wire] : names) {
        EXPECT_EQ(userPreferencesNameWire(name), wire);
        EXPECT_EQ(userPreferencesNameFromWire(QString::fromUtf8(wire)), name);
    }
    EXPECT_EQ(userPreferencesNameFromWire(u"autoClearNotification"),
              UserPreferencesName::swaggerGeneratedUnknown);
    EXPECT_EQ(userPreferencesCategoryFromWire(u"conversation_feed"),
              UserPreferencesCategory::conversationFeed);
}

} // namespace
} // namespace ondrel
