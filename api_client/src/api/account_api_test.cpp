// The account operations (who am I, login, profile, preferences, languages) against a recording
// transport: the request each sends, how realistic answers read, and what fails.
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/api/auth_api.h"
#include "api_client/src/api/language_api.h"
#include "api_client/src/api/operation_test_fixture.h"
#include "api_client/src/api/user_api.h"
#include "api_client/src/model/who_am_i_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::testing;

namespace {

using Json = nlohmann::ordered_json;

// The who-am-I answer the stand-in gives, with this call's success flag and token.
Json whoAmI(bool success, const char* token)
{
    Json answer = whoAmIFixture();
    answer["success"] = success;
    answer["hvtoken"] = token ? Json(token) : Json(nullptr);
    return answer;
}

FormPart imageFile()
{
    FormPart file;
    file.fileName = QStringLiteral("me.png");
    file.contentType = QStringLiteral("image/png");
    file.bytes = QByteArray("\x89PNG", 4);
    return file;
}

class AccountApiTest : public OperationTest
{
protected:
    void answer(const Json& json, int status = 200)
    {
        transport->answer.statusCode = status;
        transport->answer.body = wire::JsonValue(json);
    }
};

} // namespace

TEST_F(AccountApiTest, EachOperationSendsExactlyItsRow)
{
    const TokenRequest login = built(TokenRequest::make([](TokenRequestBuilder& b) {
        b.idToken("id.jwt").forMerge(false); // no refresh token: the key stays, as null
    }));
    const UpdateUser profile = built(UpdateUser::make([](UpdateUserBuilder& b) {
        b.firstName("Ana").lastName("Lopez");
        b.notificationSettings().notifyBy().MSG_NEW().push(true);
    }));
    const UpdateLanguageParameters noLanguages =
        built(UpdateLanguageParameters::make([](UpdateLanguageParametersBuilder&) {}));
    const UserPreferenceServiceModel preferences =
        built(UserPreferenceServiceModel::make([](UserPreferenceServiceModelBuilder& b) {
            b.booleanPreferences().add(built(BooleanUserPreferenceModel::make([](auto& p) {
                p.category(UserPreferenceCategory::playback)
                    .nameValue(UserPreferenceName::showAiSummary)
                    .value(true);
            })));
        }));

    const RequestRow rows[] = {
        {"who am I", [](const ApiFrame& f) { finish(AuthApi(f).authControllerWhoami()); },
         "GET /whoami", "", ""},
        {"login, public", [&](const ApiFrame& f) { finish(AuthApi(f).authControllerLogin(login)); },
         "POST /login", "application/json",
         R"({"idToken":"id.jwt","refreshToken":null,"forMerge":false})", false},
        {"last seen, one key per id in order",
         [](const ApiFrame& f) {
             finish(UserApi(f).getLastSeenV3(wire::List<QString>{u"b"_qs, u"a c"_qs}));
         },
         "GET /v3/users/last-seen?user_ids=b&user_ids=a%20c", "", ""},
        {"languages understood, none",
         [&](const ApiFrame& f) {
             finish(UserApi(f).userControllerUpdateUserLanguages(noLanguages));
         },
         "PUT /user/languages", "application/json", R"({"languages":[]})"},
        {"preferences read",
         [](const ApiFrame& f) { finish(UserApi(f).userControllerGetUserPreferences()); },
         "GET /user/preferences", "", ""},
        {"preferences stored",
         [&](const ApiFrame& f) {
             finish(UserApi(f).userControllerSetUserPreferences(preferences));
         },
         "PUT /user/preferences", "application/json",
         R"({"boolean_preferences":[{"category":"playback","name":"show_ai_summary",)"
         R"("value":true}],"number_preferences":[]})"},
        {"boolean preference removed by the wire texts of its category and name",
         [](const ApiFrame& f) {
             finish(UserApi(f).userControllerDeleteBooleanUserPreference(
                 wire::wireTextOf(UserPreferenceCategory::messageCard),
                 wire::wireTextOf(UserPreferenceName::showAiSummary)));
         },
         "DELETE /user/preferences/boolean/message_card/show_ai_summary", "", ""},
        {"boolean preference removed, each value one segment",
         [](const ApiFrame& f) {
             finish(UserApi(f).userControllerDeleteBooleanUserPreference(u"tool/tips"_qs,
                                                                         u"a/b c"_qs));
         },
         "DELETE /user/preferences/boolean/tool%2Ftips/a%2Fb%20c", "", ""},
        {"profile changed with POST",
         [&](const ApiFrame& f) { finish(UserApi(f).userControllerUpdateUser(profile)); },
         "POST /user", "application/json",
         R"({"first_name":"Ana","last_name":"Lopez","notification_settings":)"
         R"({"notify_by":{"MSG_NEW":{"push":true}}}})"},
        {"picture as the file field user_image",
         [](const ApiFrame& f) { finish(UserApi(f).userControllerUpdateUserImage(imageFile())); },
         "PUT /user/image", "multipart/form-data", "user_image<file(me.png, image/png, 4)"},
        {"language catalogue, public",
         [](const ApiFrame& f) { finish(LanguageApi(f).languageControllerGetAll()); },
         "GET /languages/all", "", "", false},
    };
    expectRequests(rows);
    for (const RequestOptions& sent : transport->sent) {
        EXPECT_TRUE(sent.headers.isEmpty()) << "operations add no header of their own";
        EXPECT_EQ(sent.extra.keys(), QStringList{u"secure"_qs}) << "and no other extra entry";
        const QVariantList schemes = sent.extra.value(u"secure"_qs).toList();
        if (!schemes.isEmpty()) {
            ASSERT_EQ(schemes.size(), 2);
            EXPECT_EQ(schemes[0].toMap().value(u"keyName"_qs), u"hvtoken"_qs);
            EXPECT_EQ(schemes[1].toMap().value(u"type"_qs), u"oauth2"_qs);
        }
    }
}

TEST_F(AccountApiTest, WhoAmIAndLoginAnswersReadTheWholeUserRecord)
{
    answer(whoAmI(true, "hv-123"));
    auto signedIn = run(AuthApi(client).authControllerLogin(
        built(TokenRequest::make([](TokenRequestBuilder& b) { b.idToken("t").forMerge(true); }))));
    ASSERT_TRUE(signedIn) << signedIn.error().toString().toStdString();
    const WhoAmIResponse& me = *signedIn->data;
    EXPECT_EQ(me.hvtoken(), u"hv-123"_qs);
    EXPECT_EQ(me.settings().adminCount(), wire::Number(1.5));
    const UserDto& user = me.user();
    EXPECT_EQ(user.userGuid(), u"u-1"_qs);
    EXPECT_EQ(user.isVerified(), u"Y"_qs);
    EXPECT_EQ(user.lastUpdatedTs(), wire::Number(1714550400000.5));
    EXPECT_FALSE(user.createdBy().has_value());
    EXPECT_EQ(user.settings().value(u"pref-email-time"_qs), u"09:00"_qs);
    EXPECT_EQ(user.entries().at(0).groupCd(), ProfileEntryGroup::CALLME);
    EXPECT_EQ(user.identities().at(0).provider(), u"google"_qs);
    EXPECT_EQ(user.environments().at(0).wsUrl(), u"wss://ws.example"_qs);
    EXPECT_EQ(user.notificationSettings()->notifyBy().MSG_NEW()->push(), true);
    EXPECT_FALSE(user.notificationSettings()->notifyBy().DAILY_DIGEST().has_value());
    EXPECT_EQ(user.voiceGender(), Gender::F);
    EXPECT_EQ(user.ttsMode(), TTSMode::clonedVoice);
    EXPECT_EQ(user.translationMode(), TranslationMode::dubbing);
    EXPECT_EQ(user.lifecycleEvents().at(0).type(), LifecycleEventType::identityAddded);
    EXPECT_EQ(user.lifecycleEvents().at(1).type(), LifecycleEventType::unknownDefaultOpenApi);
    EXPECT_FALSE(user.ownerId().has_value());

    // Written back: profile-only keys and unknown notification kinds are gone, the owner is an
    // explicit null and comes last.
    const Json written = *wire::toJson(user);
    EXPECT_FALSE(written.contains("unverifiedIdentities"));
    EXPECT_EQ(written["notification_settings"]["notify_by"].dump(), R"({"MSG_NEW":{"push":true}})");
    EXPECT_EQ(written.back(), Json(nullptr));
    EXPECT_EQ(std::prev(written.end()).key(), "owner_id");

    // Without a token the key is still written, as null.
    answer(whoAmI(true, nullptr));
    auto whoami = run(AuthApi(client).authControllerWhoami());
    ASSERT_TRUE(whoami);
    EXPECT_FALSE(whoami->data->hvtoken().has_value());
    EXPECT_EQ((*wire::toJson(*whoami->data))["hvtoken"], Json(nullptr));
}

TEST_F(AccountApiTest, AnAnswerSayingSuccessFalseIsAFailureEvenWithA2xxStatus)
{
    const AuthApi auth(client);
    const auto login =
        *TokenRequest::make([](TokenRequestBuilder& b) { b.idToken("t").forMerge(false); });
    using Call = std::function<ApiResult<WhoAmIResponse>()>;
    const std::vector<std::pair<const char*, Call>> calls = {
        {"who am I", [&] { return run(auth.authControllerWhoami()); }},
        {"login", [&] { return run(auth.authControllerLogin(login)); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        answer(whoAmI(false, nullptr));
        ApiResult<WhoAmIResponse> refused = call();
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, RequestFailure::Kind::unknown);
        ASSERT_TRUE(refused.error().response.has_value());
        EXPECT_EQ(refused.error().response->statusCode, 200);
        EXPECT_EQ(refused.error().cause->toString(), u"The service answered \"success\": false"_qs);

        answer(whoAmI(true, "hv"));
        EXPECT_TRUE(call());

        // No body is no answer, not a refusal: the caller tests for the value.
        transport->answer.body = std::monostate{};
        ApiResult<WhoAmIResponse> empty = call();
        ASSERT_TRUE(empty);
        EXPECT_FALSE(empty->data.has_value());
    }
}

TEST_F(AccountApiTest, ListTextAndPreferenceAnswersReadAsTheirRowsSay)
{
    const UserApi user(client);

    answer(Json::parse(R"([{"id":"a","last_seen_at":"2024-05-01T10:30:00+02:00",)"
                       R"("timezone_offset_minutes":-300},{"id":"b","last_seen_at":null}])"));
    auto seen = run(user.getLastSeenV3(wire::List<QString>{u"a"_qs, u"b"_qs}));
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->data->size(), 2);
    EXPECT_EQ(seen->data->at(0).lastSeenAt(),
              DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, true));
    EXPECT_FALSE(seen->data->at(1).lastSeenAt().has_value());
    EXPECT_EQ(wire::toJson(seen->data->at(1))->dump(), R"({"id":"b"})");

    answer(Json::parse(R"([{"last_seen_at":"2024-05-01T08:30:00Z"}])"));
    auto noId = run(user.getLastSeenV3(wire::List<QString>{u"a"_qs}));
    ASSERT_FALSE(noId);
    EXPECT_TRUE(noId.error().cause->toString().contains(
        u"Tried to construct class \"UserLastSeen\" with null for non-nullable field \"id\"."_qs));

    // The picture operation answers text; a JSON answer there is a failure carrying the answer.
    transport->answer.body = u"https://img.example/new.png"_qs;
    auto picture = run(user.userControllerUpdateUserImage(imageFile()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->data, u"https://img.example/new.png"_qs);
    answer(Json::parse(R"({"image_url":"https://img.example/new.png"})"));
    auto notText = run(user.userControllerUpdateUserImage(imageFile()));
    ASSERT_FALSE(notText);
    EXPECT_EQ(notText.error().kind, RequestFailure::Kind::unknown);
    EXPECT_TRUE(notText.error().response.has_value());

    // Preferences: an unset text list stays unset; an empty one is kept and written back.
    answer(Json::parse(R"({"number_preferences":[{"category":"playback","name":"speed",)"
                       R"("value":1.25}],"string_preferences":[]})"));
    auto prefs = run(user.userControllerGetUserPreferences());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->data->numberPreferences().at(0).value(), wire::Number(1.25));
    EXPECT_EQ(wire::toJson(*prefs->data)->dump(),
              R"({"boolean_preferences":[],"number_preferences":[{"category":"playback",)"
              R"("name":"speed","value":1.25}],"string_preferences":[]})");
    answer(Json::parse(R"({"boolean_preferences":[{"category":"home","name":"streaming",)"
                       R"("value":"true"}]})"));
    EXPECT_FALSE(run(user.userControllerDeleteBooleanUserPreference(u"home"_qs, u"streaming"_qs)));

    // A profile change answers the user record; a boolean verification flag fails the answer.
    Json changed = whoAmIFixture()["user"];
    answer(changed);
    EXPECT_TRUE(run(user.userControllerUpdateUser(*UpdateUser::make([](auto&) {}))));
    changed["is_verified"] = true;
    answer(changed);
    EXPECT_FALSE(run(user.userControllerUpdateUser(*UpdateUser::make([](auto&) {}))));
}

TEST_F(AccountApiTest, TheLanguageCatalogueReadsVoicesAndKeepsUnknownEnumsReadable)
{
    answer(Json::parse(R"([
      {"id":"l-en","name":"English","code":"en","isoCode6393":"eng","supported":true,
       "voices":[{"id":"v1","name":"Ava","type":"elevenlabs","gender":"female","quality":"high",
                  "language_code":"en-US"}]},
      {"id":"l-xx","name":"Klingon","code":"tlh","isoCode6393":"tlh","supported":false}
    ])"));
    auto catalogue = run(LanguageApi(client).languageControllerGetAll());
    ASSERT_TRUE(catalogue);
    ASSERT_EQ(catalogue->data->size(), 2);
    const Voice voice = catalogue->data->at(0).voices().at(0);
    EXPECT_EQ(voice.type(), VoiceType::elevenlabs);
    EXPECT_EQ(voice.gender(), Gender::unknownDefaultOpenApi); // only "F" and "M" are known
    EXPECT_TRUE(catalogue->data->at(1).voices().isEmpty());

    answer(Json::parse(R"([{"id":"l","name":"n","code":"c","iso_code_6393":"x",)"
                       R"("supported":true}])"));
    auto misspelt = run(LanguageApi(client).languageControllerGetAll());
    ASSERT_FALSE(misspelt);
    EXPECT_TRUE(misspelt.error().cause->toString().contains(u"\"isoCode6393\""_qs));
}

TEST_F(AccountApiTest, RequestFailuresPassThroughAndRefusedPathsSendNothing)
{
    RequestFailure unauthorized;
    unauthorized.kind = RequestFailure::Kind::badResponse;
    unauthorized.response = RawResponse{.statusCode = 401};
    transport->failure = unauthorized;
    auto failed = run(UserApi(client).userControllerGetUserPreferences());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, RequestFailure::Kind::badResponse);
    EXPECT_EQ(failed.error().response->statusCode, 401);
    EXPECT_EQ(failed.error().requestOptions.path, u"/user/preferences"_qs);
    auto failedLogin = run(AuthApi(client).authControllerWhoami());
    ASSERT_FALSE(failedLogin);
    EXPECT_EQ(failedLogin.error().kind, RequestFailure::Kind::badResponse);
    transport->failure.reset();

    transport->sent.clear();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        auto refused =
            run(UserApi(client).userControllerDeleteBooleanUserPreference(unsafe, u"n"_qs));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, RequestFailure::Kind::unknown);
    }
    EXPECT_TRUE(transport->sent.empty());
}
