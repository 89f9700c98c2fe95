#include "domain/users/my_profile.h"
#include "domain/users/profile_settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

Json parsed(const QByteArray& text)
{
    Result<Json> value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text.toStdString();
    return value.value_or(Json());
}

MyProfile profile(const QString& first, std::optional<QString> last)
{
    return MyProfile{.id = QStringLiteral("u1"), .firstName = first, .lastName = std::move(last)};
}

// A stored profile as the preferences file holds it, every key in the order it is written.
const QByteArray kStoredProfile =
    R"({"id":"u1","firstName":"Ada","lastName":"Lovelace","image":"https://cdn.example.com/a.jpg",)"
    R"("settings":{"locale":"en-GB","theme":null},)"
    R"("userSettings":{"sharefeedback_workspace":"w1","member_count":3,"admin_count":1,"owner_count":null},)"
    R"("identities":[{"userGuid":"u1","providerEmail":"ada@example.com","providerPhone":null,)"
    R"("provider":"google","providerUid":"g-1","imageUrl":null,"firstName":"Ada","lastName":"Lovelace",)"
    R"("isVerified":"Y","roleCd":null,"createdTs":1700000000000}],)"
    R"("email":"ada@example.com","phone":null,"magicKey":null,"timezoneOffsetMinutes":-300,)"
    R"("lastSeenTs":1700000000123,)"
    R"("notificationSettings":{"notifyBy":{"dailydigest":{"email":true,"sms":false,"push":null},)"
    R"("convaddednamed":null,"msgnew":{"email":false,"sms":null,"push":true},"emoticonrsp":null,)"
    R"("meetnew":null,"meetupdatecreator":null,"meetupdatemember":null,"meetended":null,)"
    R"("meetjoined":null,"wsinvite":null,"wsjoined":null,"reminder":null},)"
    R"("primaryNotificationEmail":"ada@example.com","primaryNotificationPhone":null,)"
    R"("productNotificationEmail":null,"conversationSettings":[{"channel_id":"c1","state":"muted",)"
    R"("sound_standard":"ding","sound_urgent":null,"sound_reply":null}]},)"
    R"("environments":[{"name":"staging","apiUrl":"https://api.staging.example.com",)"
    R"("wsUrl":"wss://ws.staging.example.com"}],"languageIds":["english","french"],)"
    R"("hasFcmToken":true,"uuid":"a-b-c","voiceIds":["v1"],"ttsMode":"premium",)"
    R"("autoTranslationMode":"best","voiceGender":"female","createdTs":1600000000000,)"
    R"("lifecycleEvents":[{"type":"invitedFivePeople","times":2}]})";

TEST(MyProfileTest, StoredProfileRoundTripsKeyForKey)
{
    const Result<MyProfile> read = MyProfile::fromJson(parsed(kStoredProfile));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    EXPECT_EQ(read->fullName(), "Ada Lovelace");
    EXPECT_EQ(read->settings->value(QStringLiteral("locale")), QStringLiteral("en-GB"));
    EXPECT_EQ(read->notificationSettings->notifyBy->msgnew->push, true);
    EXPECT_TRUE(read->notificationSettings->conversationSettings.first().isMuted());
    EXPECT_EQ(read->lifecycleEvents.first().type, LifecycleEventType::invitedFivePeople);

    EXPECT_EQ(json::dump(read->toJson()), kStoredProfile);
    const Result<MyProfile> again = MyProfile::fromJson(read->toJson());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *read);
}

TEST(MyProfileTest, MinimalProfileTakesTheDefaults)
{
    const Result<MyProfile> read = MyProfile::fromJson(parsed(R"({"id":"u1","firstName":"Ada"})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->languageIds, QStringList{QStringLiteral("english")});
    EXPECT_TRUE(read->environments.isEmpty());
    EXPECT_TRUE(read->voiceIds.isEmpty());
    EXPECT_TRUE(read->lifecycleEvents.isEmpty());
    EXPECT_FALSE(read->hasFcmToken);
    EXPECT_EQ(read->ttsMode, TtsMode::standard);
    EXPECT_EQ(read->autoTranslationMode, AutoTranslationMode::off);
    EXPECT_EQ(read->voiceGender, VoiceGender::male);
    EXPECT_EQ(read->createdTs, 0);
    EXPECT_FALSE(read->lastName || read->imageUrl || read->settings || read->userSettings ||
                 read->identities || read->email || read->phone || read->magicKey ||
                 read->timezoneOffsetMinutes || read->lastSeenTs || read->notificationSettings ||
                 read->uuid);
    EXPECT_EQ(read->fullName(), "Ada ") << "an absent last name leaves one trailing space";

    // Nulls read like missing keys; the absent avatar stays absent in the JSON, while the
    // profile still shows the default avatar.
    const Result<MyProfile> nulls = MyProfile::fromJson(parsed(
        R"({"id":"u1","firstName":"Ada","ttsMode":null,"languageIds":null,"createdTs":null,"image":null})"));
    ASSERT_TRUE(nulls.has_value());
    EXPECT_EQ(*nulls, *read);
    EXPECT_TRUE(nulls->toJson()["image"].is_null());
    EXPECT_EQ(nulls->displayImageUrl(), ProfileSettings::current()->defaultAvatarUrl());
    EXPECT_TRUE(nulls->displayImageUrl().endsWith(QStringLiteral("/images/missing/v1/U.jpg")));

    MyProfile withDefaultAvatar = *read;
    withDefaultAvatar.imageUrl = ProfileSettings::current()->defaultAvatarUrl();
    EXPECT_EQ(withDefaultAvatar, *read) << "equality compares the avatar as shown";
}

TEST(MyProfileTest, BadStoredProfilesFailAsAWhole)
{
    const char* rows[] = {
        R"({"firstName":"Ada"})",
        R"({"id":"u1"})",
        R"({"id":"u1","firstName":5})",
        R"({"id":"u1","firstName":"Ada","ttsMode":"ultra"})",
        R"({"id":"u1","firstName":"Ada","voiceGender":"M"})",
        R"({"id":"u1","firstName":"Ada","lifecycleEvents":[{"type":"login"}]})",
        R"({"id":"u1","firstName":"Ada","lifecycleEvents":[{"type":"danced","times":1}]})",
        R"({"id":"u1","firstName":"Ada","environments":[{"name":"x","apiUrl":"https://a"}]})",
        R"({"id":"u1","firstName":"Ada","settings":{"locale":3}})",
        R"({"id":"u1","firstName":"Ada","settings":["locale"]})",
        R"({"id":"u1","firstName":"Ada","identities":{"userGuid":"u1"}})",
        R"({"id":"u1","firstName":"Ada","hasFcmToken":"yes"})",
        R"({"id":"u1","firstName":"Ada","languageIds":["english",7]})",
        R"({"id":"u1","firstName":"Ada","userSettings":{"member_count":"3"}})",
        R"(["u1","Ada"])",
    };
    for (const char* text : rows) {
        EXPECT_FALSE(MyProfile::fromJson(parsed(text)).has_value()) << text;
    }
    const Result<MyProfile> truncated =
        MyProfile::fromJson(parsed(R"({"id":"u1","firstName":"Ada","createdTs":1.9e3})"));
    ASSERT_TRUE(truncated.has_value());
    EXPECT_EQ(truncated->createdTs, 1900);
}

TEST(MyProfileTest, MagicKeyNeverReachesTheStoredForm)
{
    const MyProfile p =
        profile(QStringLiteral("Ada"), std::nullopt).withMagicKey(QStringLiteral("mk-secret-123"));
    const Json written = p.toJson();
    EXPECT_TRUE(written.contains("magicKey"));
    EXPECT_TRUE(written["magicKey"].is_null());
    EXPECT_FALSE(json::dump(written).contains("mk-secret-123"));
    // A file written before the key was kept apart still reads.
    const Result<MyProfile> legacy =
        MyProfile::fromJson(parsed(R"({"id":"u1","firstName":"Ada","magicKey":"mk-old"})"));
    EXPECT_EQ(legacy->magicKey, QStringLiteral("mk-old"));
}

TEST(MyProfileTest, NamesAsPresented)
{
    const std::pair<const char*, bool> phoneNames[] = {
        {"+1 (555) 123-45678", true}, // 11 digits
        {"+12345678901", true},
        {"+1234567890", true}, // 10 digits
        {"+123456789", false}, // 9 digits
        {"1234567890", false}, // no "+"
        {"Ada", false},
    };
    for (const auto& [name, isPhone] : phoneNames) {
        EXPECT_EQ(BaseUser::isPhoneNumberName(QString::fromUtf8(name)), isPhone) << name;
    }
    EXPECT_EQ(profile(QStringLiteral("+15551234567"), std::nullopt).displayFirstName(),
              "+1 (555) 123-4567");
    EXPECT_EQ(profile(QStringLiteral("Ada"), std::nullopt).displayFirstName(), "Ada");
    const BaseUser person =
        profile(QStringLiteral("+15551234567"), QStringLiteral("Phone")).asBaseUser();
    EXPECT_EQ(person.displayFirstName(), "+1 (555) 123-4567");
    EXPECT_TRUE(person.hasDefaultName());
    EXPECT_EQ(person.fullName(), "+15551234567 Phone");

    struct Row
    {
        const char* first;
        std::optional<const char*> last;
        bool defaultFirst;
        bool defaultLast;
        bool defaultName;
    };
    const Row rows[] = {
        {"Ada", "Lovelace", false, false, false},
        {"", "Lovelace", true, false, false},
        {"Phone", "Lovelace", true, false, false},
        {"ada@example.com", "Lovelace", true, false, true},
        {"555-123-4567", "Lovelace", true, false, false},
        {"Ada", std::nullopt, false, true, false},
        {"Ada", "", false, true, false},
        {"Ada", "Email", false, true, true},
        {"Ada", "Phone", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        const MyProfile p =
            profile(QString::fromUtf8(row.first),
                    row.last ? std::optional(QString::fromUtf8(*row.last)) : std::nullopt);
        EXPECT_EQ(p.isDefaultFirstName(), row.defaultFirst);
        EXPECT_EQ(p.isDefaultLastName(), row.defaultLast);
        EXPECT_EQ(p.needsNameInput(), row.defaultFirst || row.defaultLast);
        EXPECT_EQ(p.hasDefaultName(), row.defaultName);
    }
    EXPECT_TRUE(profile(QStringLiteral("New"), QStringLiteral("OndrelLink User"))
                    .hasOndrelLinkPlaceholderName());
}

TEST(MyProfileTest, IdentifierPrefersIdentitiesThenFields)
{
    MyProfile p = profile(QStringLiteral("Ada"), QStringLiteral("L"));
    EXPECT_TRUE(p.isAnonymous());
    EXPECT_EQ(p.identifier(), "no_user_identifier") << "untranslated key without a table";

    p.phone = QStringLiteral("5551234567");
    EXPECT_FALSE(p.isAnonymous());
    EXPECT_EQ(p.identifierOrNull(), QStringLiteral("5551234567"));
    EXPECT_EQ(p.identifier(), "(555) 123-4567");

    p.email = QStringLiteral("field@example.com");
    p.identities = QList<UserIdentity>{{.providerEmail = QStringLiteral("")},
                                       {.providerEmail = QStringLiteral("second@example.com")}};
    EXPECT_EQ(p.identifier(), "second@example.com");
    p.identities = QList<UserIdentity>{{.providerPhone = QStringLiteral("+15551234567")}};
    EXPECT_EQ(p.identifier(), "field@example.com");
    EXPECT_EQ(p.identities->first().getProviderData(), "+1 (555) 123-4567");

    EXPECT_EQ(p.firstLanguageId(), "english");
    p.languageIds = {};
    EXPECT_EQ(p.firstLanguageId(), "english");
    p.languageIds = {QStringLiteral("french"), QStringLiteral("english")};
    EXPECT_EQ(p.firstLanguageId(), "french");
}

TEST(MyProfileTest, StaffIdentityNeedsAVerifiedAddressAtACompanyDomain)
{
    const std::tuple<const char*, const char*, bool> rows[] = {
        {"ada@ondrel.com", "Y", true},
        {"ada@Ondrel.COM", "Y", true},
        {"ada@eu.ondrel.io", "Y", true},
        {"ada@ondrel.com", "N", false},
        {"ada@ondrel.com.evil.example", "Y", false},
        {"ondrel.com@mail.example", "Y", false},
        {"ada@notondrel.com", "Y", false},
        {"ondrel.com", "Y", false},
    };
    for (const auto& [address, verified, staff] : rows) {
        MyProfile p = profile(QStringLiteral("Ada"), std::nullopt);
        p.identities = QList<UserIdentity>{{.providerEmail = QString::fromUtf8(address),
                                            .isVerified = QString::fromUtf8(verified)}};
        EXPECT_EQ(p.hasHalventIdentity(), staff) << address << " " << verified;
    }
}

TEST(MyProfileTest, CopyKeepsWhatIsNotGivenAndNeverClears)
{
    MyProfile p = profile(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    p.imageUrl = QStringLiteral("https://cdn.example.com/a.jpg");
    p.email = QStringLiteral("ada@example.com");
    EXPECT_EQ(p.copyWith({}), p);

    const MyProfile renamed =
        p.copyWith({.firstName = QStringLiteral("Augusta"), .ttsMode = TtsMode::cloned});
    EXPECT_EQ(renamed.fullName(), "Augusta Lovelace");
    EXPECT_EQ(renamed.ttsMode, TtsMode::cloned);
    EXPECT_EQ(renamed.imageUrl, p.imageUrl);
    EXPECT_EQ(renamed.email, p.email);
    EXPECT_EQ(renamed.id, p.id);

    const LifecycleEvent counted =
        LifecycleEvent{.type = LifecycleEventType::invitedSomeone, .times = 1}.copyWith(2);
    EXPECT_EQ(counted.type, LifecycleEventType::invitedSomeone);
    EXPECT_EQ(counted.times, 2);
}

TEST(MyProfileTest, NotificationChannelsAllOnNeedsEveryKind)
{
    NotifyBy all;
    for (const auto& [key, kind] : NotifyBy::kKinds) {
        all.*kind = NotifyByMethods{.email = true, .sms = true, .push = false};
    }
    EXPECT_TRUE(all.isAllEmailOn());
    EXPECT_TRUE(all.isAllSMSOn());
    EXPECT_FALSE(all.isAllPushOn());

    NotifyBy noReminder = all;
    noReminder.reminder.reset();
    EXPECT_FALSE(noReminder.isAllEmailOn());
    EXPECT_FALSE(noReminder.isAllSMSOn());

    NotifyBy absentFlag = all;
    absentFlag.wsjoined = NotifyByMethods{.email = std::nullopt, .sms = true};
    EXPECT_FALSE(absentFlag.isAllEmailOn());
}

TEST(MyProfileTest, IdentityTextForm)
{
    const UserIdentity identity{.userGuid = QStringLiteral("u1"),
                                .providerEmail = QStringLiteral("ada@example.com"),
                                .providerPhone = QStringLiteral("+15551234567"),
                                .isVerified = QStringLiteral("Y"),
                                .createdTs = 42};
    EXPECT_EQ(identity.toString(), "UserIdentity: {\n"
                                   "      userGuid = 'u1'\n"
                                   "      providerEmail = 'ada@example.com'\n"
                                   "      provider = 'null'\n"
                                   "      providerUid = 'null'\n"
                                   "      imageUrl = 'null'\n"
                                   "      firstName = 'null'\n"
                                   "      lastName = 'null'\n"
                                   "      isVerified = 'Y'\n"
                                   "      roleCd = 'null'\n"
                                   "      createdTs = '42'\n"
                                   "      providerPhone = '+15551234567'\n"
                                   "}");
}

TEST(LifecycleEventTest, TargetsParentsAndChecklistDefaults)
{
    const QList<LifecycleEvent> def = LifecycleEvent::def();
    ASSERT_EQ(def.size(), 26);
    EXPECT_EQ(def.first(), (LifecycleEvent{.type = LifecycleEventType::login, .times = 1}));
    EXPECT_EQ(def.last().type, LifecycleEventType::watchedIntroVideo);

    struct Row
    {
        LifecycleEventType type;
        int target;
        std::optional<LifecycleEventType> parent;
        bool addButton;
    };
    const Row rows[] = {
        {LifecycleEventType::login, 1, std::nullopt, false},
        {LifecycleEventType::joinedConversation, 1, std::nullopt, true},
        {LifecycleEventType::joinedFiveConversations, 5, LifecycleEventType::joinedConversation,
         true},
        {LifecycleEventType::sentFifthConversationMessage, 5,
         LifecycleEventType::sentFirstConversationMessage, true},
        {LifecycleEventType::recordedFifthVoiceMemo, 5, LifecycleEventType::recordedFirstVoiceMemo,
         false},
        {LifecycleEventType::invitedTenPeople, 10, LifecycleEventType::invitedSomeone, true},
        {LifecycleEventType::invitedTwentyPeople, 20, LifecycleEventType::invitedSomeone, true},
        {LifecycleEventType::setPhoto, 1, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(enumToText(kLifecycleEventTypeNames, row.type).toStdString());
        EXPECT_EQ(lifecycleEventTarget(row.type), row.target);
        EXPECT_EQ(lifecycleEventParent(row.type), row.parent);
        EXPECT_EQ(showAddButton(row.type), row.addButton);
        EXPECT_EQ(def[static_cast<int>(row.type)].times, row.target);
    }
}

TEST(LanguageTest, CatalogueListReadsWithDefaults)
{
    const Result<QList<Language>> languages = LanguageListExtensions::fromJson(
        R"([{"id":"english","name":"English","code":"en"},)"
        R"({"id":"french","name":"French","code":"fr","isSupported":false,)"
        R"("voices":[{"id":"v1","name":"Lea","type":"elevenlabs","gender":"female","quality":"high"}]}])");
    ASSERT_TRUE(languages.has_value()) << languages.error().message.toStdString();
    EXPECT_TRUE(languages->at(0).isSupported);
    EXPECT_FALSE(languages->at(1).isSupported);
    EXPECT_EQ(languages->at(1).voices.first().type, VoiceType::elevenlabs);
    EXPECT_EQ(LanguageListExtensions::ids(*languages),
              (QStringList{QStringLiteral("english"), QStringLiteral("french")}));

    EXPECT_FALSE(LanguageListExtensions::fromJson(R"({"id":"english"})").has_value());
    EXPECT_FALSE(
        LanguageListExtensions::fromJson(
            R"([{"id":"fr","name":"French","code":"fr","voices":[{"id":"v1","name":"Lea","type":"polly","gender":"female"}]}])")
            .has_value())
        << "a voice without quality";
    EXPECT_EQ(themeModePreferenceFromName(u"dark"), ThemeModePreference::dark);
    EXPECT_FALSE(themeModePreferenceFromName(u"Dark").has_value());
}

} // namespace
} // namespace ondrel
