// The agent, personal-access-token, webhook and trigger-action operations against a recording
// transport: the request each sends, how realistic answers read, and what fails.
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "api_client/src/api/agents_api.h"
#include "api_client/src/api/apps_api.h"
#include "api_client/src/api/operation_test_fixture.h"
#include "api_client/src/api/personal_access_tokens_pats_api.h"
#include "api_client/src/api/trigger_actions_api.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::api_client::testing;

namespace {

using IntegrationApiTest = OperationTest;

SubscriptionFilter conversationFilter()
{
    return built(SubscriptionFilter::make([](SubscriptionFilterBuilder& b) {
        b.key("channel_id").value(SubscriptionFilterValue::make<0>(u"c-1"_qs));
    }));
}

// A conversation reminder's action, as the reminder calls build it.
SubscriptionAction reminderAction(std::optional<bool> sendAsBot)
{
    return built(SubscriptionAction::make([&](SubscriptionActionBuilder& b) {
        b.actionId(SubscriptionActionActionIdEnum::sendChannelMessageReminder)
            .entityType(SubscriptionActionEntityTypeEnum::channelReminder);
        b.metadata().conversationId("c-1").sendAsBot(sendAsBot).message("Standup");
    }));
}

const char* const kRule = "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;BYHOUR=9;BYMINUTE=0";

} // namespace

TEST_F(IntegrationApiTest, EachOperationSendsExactlyItsRow)
{
    const CreateAgentAccount scribe = built(
        CreateAgentAccount::make([](CreateAgentAccountBuilder& b) { b.nameValue("Scribe"); }));
    const CreateAgentToken hourLong =
        built(CreateAgentToken::make([](CreateAgentTokenBuilder&) {}));
    const CreatePatRequest ci =
        built(CreatePatRequest::make([](CreatePatRequestBuilder& b) { b.nameValue("CI"); }));
    const SubscribeUserPayload register_ =
        built(SubscribeUserPayload::make([](SubscribeUserPayloadBuilder& b) {
            b.webhookURL("https://hooks.example/in");
            b.subscriptions().add(
                SubscribeUserPayloadSubscriptionsEnum::messagePeriodVoicememoPeriodCreated);
            b.subscriptionFilters().add(conversationFilter());
            b.subscriptionActions(); // touched: written as an empty list
        }));
    const UpdateSubscriptionPayload change =
        built(UpdateSubscriptionPayload::make([](UpdateSubscriptionPayloadBuilder& b) {
            b.webhookURL("https://hooks.example/v2");
            b.subscriptionFilters().add(conversationFilter());
            b.subscriptionActions();
        }));
    const CreateTriggerAction create =
        built(CreateTriggerAction::make([](CreateTriggerActionBuilder& b) {
            b.trigger(Trigger::schedule).runOnShortMessage(std::nullopt).rrule(kRule);
            b.actions().add(reminderAction(std::nullopt));
        }));
    const UpdateTriggerAction update =
        built(UpdateTriggerAction::make([](UpdateTriggerActionBuilder& b) {
            b.trigger(Trigger::schedule).runOnShortMessage(std::nullopt).rrule(kRule);
            b.actions().add(reminderAction(false));
        }));
    const std::string reminder =
        R"({"action_id":"send_channel_message_reminder","entity_type":"channel_reminder",)"
        R"("metadata":{"conversation_id":"c-1",)";
    const std::string createBody = R"({"trigger":"schedule","actions":[)" + reminder +
                                   R"("message":"Standup"}}],"rrule":")" + kRule + R"("})";
    const std::string updateBody = R"({"trigger":"schedule","actions":[)" + reminder +
                                   R"("send_as_bot":false,"message":"Standup"}}],"rrule":")" +
                                   kRule + R"("})";
    const char* const filters =
        R"("subscription_filters":[{"key":"channel_id","value":"c-1","operator":"eq"}],)";
    const std::string registerBody =
        std::string(R"({"subscriptions":["message.voicememo.created"],)") +
        R"("webhookURL":"https://hooks.example/in",)" + filters + R"("subscription_actions":[]})";
    const std::string changeBody = std::string(R"({"webhookURL":"https://hooks.example/v2",)") +
                                   filters + R"("subscription_actions":[]})";

    const RequestRow rows[] = {
        {"agents, first page of 50",
         [](const ApiFrame& f) { finish(AgentsApi(f).agentAccountControllerList()); },
         "GET /agents?skip=0&limit=50&direction=newer", "", ""},
        {"one agent, its id one segment",
         [](const ApiFrame& f) { finish(AgentsApi(f).agentAccountControllerGet(u"a/b"_qs)); },
         "GET /agents/a%2Fb", "", ""},
        {"agent created",
         [&](const ApiFrame& f) { finish(AgentsApi(f).agentAccountControllerCreate(scribe)); },
         "POST /agents", "application/json", R"({"name":"Scribe"})"},
        {"agent token, an hour by default",
         [&](const ApiFrame& f) {
             finish(AgentsApi(f).agentAccountControllerCreateToken(u"ag-1"_qs, hourLong));
         },
         "POST /agents/ag-1/tokens", "application/json", R"({"expires_in_seconds":3600})"},
        {"agent deleted",
         [](const ApiFrame& f) { finish(AgentsApi(f).agentAccountControllerDelete(u"ag-1"_qs)); },
         "DELETE /agents/ag-1", "", ""},
        {"tokens listed",
         [](const ApiFrame& f) { finish(PersonalAccessTokensPATsApi(f).patControllerListPats()); },
         "GET /pats", "", ""},
        {"token created with its name alone",
         [&](const ApiFrame& f) {
             finish(PersonalAccessTokensPATsApi(f).patControllerCreatePat(ci));
         },
         "POST /pats", "application/json", R"({"name":"CI"})"},
        {"token revoked: a PUT without body or content type",
         [](const ApiFrame& f) {
             finish(PersonalAccessTokensPATsApi(f).patControllerRevokePat(u"p-1"_qs));
         },
         "PUT /pats/p-1/revoke", "", ""},
        {"token deleted",
         [](const ApiFrame& f) {
             finish(PersonalAccessTokensPATsApi(f).patControllerDeletePat(u"p-1"_qs));
         },
         "DELETE /pats/p-1", "", ""},
        {"webhook subscriptions, first page of 100",
         [](const ApiFrame& f) { finish(AppsApi(f).listOwnedSubscriptions()); },
         "GET /apps/subscriptions?skip=0&limit=100&direction=newer", "", ""},
        {"webhook registered",
         [&](const ApiFrame& f) { finish(AppsApi(f).subscribeUserImplicitClient(register_)); },
         "POST /apps/subscribe", "application/json", registerBody.c_str()},
        {"webhook changed, without an event list",
         [&](const ApiFrame& f) {
             finish(AppsApi(f).updateSubscription(u"k"_qs, u"s"_qs, change));
         },
         "PUT /apps/k/subscriptions/s", "application/json", changeBody.c_str()},
        {"one webhook removed",
         [](const ApiFrame& f) {
             finish(AppsApi(f).unsubscribeSpecificSubscriptionFromApp(u"k"_qs, u"s"_qs));
         },
         "DELETE /apps/k/unsubscribe/s", "", ""},
        {"app disconnected",
         [](const ApiFrame& f) { finish(AppsApi(f).unsubscribeUserFromApp(u"k k"_qs)); },
         "DELETE /apps/k%20k/unsubscribe", "", ""},
        {"trigger actions, first page of 50",
         [](const ApiFrame& f) { finish(TriggerActionsApi(f).listTriggers(std::nullopt)); },
         "GET /trigger-actions?skip=0&limit=50&direction=newer", "", ""},
        {"trigger actions of one conversation",
         [](const ApiFrame& f) { finish(TriggerActionsApi(f).listTriggers(u"c 1"_qs)); },
         "GET /trigger-actions?skip=0&limit=50&direction=newer&conversation_id=c%201", "", ""},
        {"reminder created: no send-as-bot, no short-message flag",
         [&](const ApiFrame& f) { finish(TriggerActionsApi(f).createTrigger(create)); },
         "POST /trigger-actions", "application/json", createBody.c_str()},
        {"reminder changed: send-as-bot false",
         [&](const ApiFrame& f) { finish(TriggerActionsApi(f).updateTrigger(u"t-1"_qs, update)); },
         "PUT /trigger-actions/t-1", "application/json", updateBody.c_str()},
        {"trigger action deleted",
         [](const ApiFrame& f) { finish(TriggerActionsApi(f).deleteTrigger(u"t-1"_qs)); },
         "DELETE /trigger-actions/t-1", "", ""},
    };
    expectRequests(rows);
    for (const RequestOptions& sent : transport->sent) {
        EXPECT_TRUE(sent.headers.isEmpty());
        EXPECT_EQ(sent.extra.keys(), QStringList{u"secure"_qs});
    }
}

TEST_F(IntegrationApiTest, CredentialAnswersReadTheirSecretsAndFailWithoutThem)
{
    answerJson(R"({"token":"agent-bearer","expires_in_seconds":3600.5,
                   "expires_at":"2024-05-01T09:30:00Z"})");
    auto token = run(AgentsApi(client).agentAccountControllerCreateToken(
        u"ag-1"_qs, built(CreateAgentToken::make([](auto&) {}))));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->data->token(), u"agent-bearer"_qs);
    EXPECT_EQ(token->data->expiresInSeconds(), wire::Number(3600.5));

    answerJson(R"({"token":"agent-bearer","expires_in_seconds":3600})");
    auto noEnd = run(AgentsApi(client).agentAccountControllerCreateToken(
        u"ag-1"_qs, built(CreateAgentToken::make([](auto&) {}))));
    ASSERT_FALSE(noEnd);
    EXPECT_TRUE(noEnd.error().cause->toString().endsWith(
        u"Tried to construct class \"CreatedAgentToken\" with null for non-nullable field "
        "\"expiresAt\"."_qs));

    const PersonalAccessTokensPATsApi pats(client);
    const CreatePatRequest ci =
        built(CreatePatRequest::make([](CreatePatRequestBuilder& b) { b.nameValue("CI"); }));
    answerJson(R"({"id":"p-1","name":"CI","scopes":["ond:read","ond:admin"],
                   "created_at":"2024-05-01T08:30:00Z","display_token":"ond_pat_****3f9a",
                   "pat":"ond_pat_0123456789abcdef3f9a"})");
    auto created = run(pats.patControllerCreatePat(ci));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->data->pat(), u"ond_pat_0123456789abcdef3f9a"_qs);
    EXPECT_EQ(created->data->scopes().toVector(),
              (std::vector<CreatedPatResponseScopesEnum>{
                  CreatedPatResponseScopesEnum::ondColonRead,
                  CreatedPatResponseScopesEnum::unknownDefaultOpenApi}));
    EXPECT_FALSE(created->data->lastUsedAt().has_value());

    answerJson(R"({"id":"p-1","created_at":"2024-05-01T08:30:00Z","display_token":"x"})");
    auto withoutPat = run(pats.patControllerCreatePat(ci));
    ASSERT_FALSE(withoutPat);
    EXPECT_TRUE(withoutPat.error().cause->toString().endsWith(
        u"with null for non-nullable field \"pat\"."_qs));

    // The same body is a valid revocation answer, and a valid list entry.
    auto revoked = run(pats.patControllerRevokePat(u"p-1"_qs));
    ASSERT_TRUE(revoked);
    EXPECT_TRUE(revoked->data->scopes().isEmpty());
    answerJson(R"({"results":[{"id":"p-1","created_at":"2024-05-01T08:30:00Z",)"
               R"("revoked_at":"2024-05-02T08:30:00Z","display_token":"x"}]})");
    auto listed = run(pats.patControllerListPats());
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->data->results().at(0).revokedAt().has_value());

    answerJson(R"({"pagination":{"skip":0,"limit":50,"direction":"newer","date":null},
      "total_results":1,"results":[{"id":"ag-1","name":"Scribe","username":"scribe-bot",
      "creator_id":"u-1","voice_id":null,"created_at":"2024-05-01T08:30:00Z",
      "last_updated_at":"2024-05-01T08:30:00Z"}]})");
    auto agents = run(AgentsApi(client).agentAccountControllerList());
    ASSERT_TRUE(agents);
    EXPECT_EQ(agents->data->results().at(0).nameValue(), u"Scribe"_qs);
    EXPECT_FALSE(agents->data->results().at(0).voiceId().has_value());
}

TEST_F(IntegrationApiTest, ListingsWithoutPagingTakeTheirDefaults)
{
    answerJson(R"({"total_results":1,"results":[{"created_at":"2024-05-01T08:30:00Z",
      "updated_at":"2024-05-01T08:30:00Z","id":"s","client_id":"k","user_id":"u-1",
      "subscriptions":["message.posted.to.channel","ask.later"],
      "webhookURL":"https://hooks.example/in",
      "subscription_filters":[{"key":"a","value":"x"},{"key":"b","value":2.5,"operator":"in"},
                              {"key":"c","value":["y","z"],"operator":"nope"}],
      "webhook_headers":{"X-Team":"core","X-Tier":3}}]})");
    auto subscriptions = run(AppsApi(client).listOwnedSubscriptions());
    ASSERT_TRUE(subscriptions) << subscriptions.error().toString().toStdString();
    const ListSubscriptionsPagination paging = subscriptions->data->pagination();
    EXPECT_EQ(paging.skip(), wire::Number(0));
    EXPECT_EQ(paging.limit(), wire::Number(100));
    EXPECT_EQ(paging.direction(), ListSubscriptionsPaginationDirectionEnum::newer);
    const Subscription subscription = subscriptions->data->results().at(0);
    EXPECT_EQ(subscription.subscriptions().at(1),
              SubscriptionSubscriptionsEnum::unknownDefaultOpenApi);
    const wire::List<SubscriptionFilter> filters = *subscription.subscriptionFilters();
    EXPECT_EQ(filters.at(0).operator_(), SubscriptionFilterOperator_Enum::eq);
    EXPECT_EQ(filters.at(1).value().index(), 1);
    EXPECT_EQ(filters.at(1).operator_(), SubscriptionFilterOperator_Enum::in_);
    EXPECT_EQ(filters.at(2).value().get<2>().size(), 2);
    EXPECT_EQ(filters.at(2).operator_(), SubscriptionFilterOperator_Enum::unknownDefaultOpenApi);
    EXPECT_EQ(subscription.webhookHeaders()->value(u"X-Tier"_qs)->index(), 1);
    EXPECT_FALSE(subscription.subscriptionActions().has_value());
    EXPECT_EQ((*wire::toJson(subscription))["subscription_filters"][1].dump(),
              R"({"key":"b","value":2.5,"operator":"in"})");

    // A boolean fits none of a filter value's kinds: the whole page fails.
    answerJson(R"({"total_results":1,"results":[{"created_at":"2024-05-01T08:30:00Z",
      "updated_at":"2024-05-01T08:30:00Z","id":"s","client_id":"k","user_id":"u-1",
      "subscription_filters":[{"key":"a","value":true}]}]})");
    EXPECT_FALSE(run(AppsApi(client).listOwnedSubscriptions()));

    answerJson(R"({"total_results":1,"results":[{"created_at":"2024-05-01T08:30:00Z",
      "updated_at":"2024-05-01T08:30:00Z","id":"t-1","client_id":"k","user_id":"u-1",
      "trigger":"schedule","actions":[{"action_id":"send_channel_message_reminder",
      "entity_type":"channel_reminder","metadata":{"conversation_id":"c-1","message":"Standup"}}],
      "rrule":"RRULE:FREQ=DAILY;BYHOUR=9;BYMINUTE=0"},
      {"created_at":"2024-05-01T08:30:00Z","updated_at":"2024-05-01T08:30:00Z","id":"t-2",
      "client_id":"k","user_id":"u-1","trigger":"hourly"}]})");
    auto triggers = run(TriggerActionsApi(client).listTriggers(std::nullopt));
    ASSERT_TRUE(triggers) << triggers.error().toString().toStdString();
    EXPECT_EQ(wire::toJson(triggers->data->pagination())->dump(),
              R"({"skip":0,"limit":50,"direction":"newer"})");
    const TriggerAction reminder = triggers->data->results().at(0);
    EXPECT_EQ(reminder.runOnShortMessage(), false);
    EXPECT_EQ(reminder.actions()->at(0).metadata()->message(), u"Standup"_qs);
    EXPECT_FALSE(reminder.actions()->at(0).metadata()->sendAsBot().has_value());
    EXPECT_EQ(triggers->data->results().at(1).trigger(),
              TriggerActionTriggerEnum::unknownDefaultOpenApi);
    EXPECT_FALSE(triggers->data->results().at(1).actions().has_value());

    answerJson(R"({"pagination":{"limit":null,"direction":null,"conversation_id":"c-1"},
                   "total_results":0})");
    auto paged = run(TriggerActionsApi(client).listTriggers(u"c-1"_qs));
    ASSERT_TRUE(paged);
    EXPECT_EQ(wire::toJson(paged->data->pagination())->dump(),
              R"({"skip":0,"limit":50,"direction":"newer","conversation_id":"c-1"})");
    answerJson(R"({"pagination":{}})");
    EXPECT_FALSE(run(TriggerActionsApi(client).listTriggers(std::nullopt)));
}

TEST_F(IntegrationApiTest, RemovalsHandTheAnswerBackUnreadAndFailuresPassThrough)
{
    using Removal = std::function<std::expected<RawResponse, RequestFailure>()>;
    const std::vector<std::pair<const char*, Removal>> removals = {
        {"agent", [&] { return run(AgentsApi(client).agentAccountControllerDelete(u"a"_qs)); }},
        {"token",
         [&] { return run(PersonalAccessTokensPATsApi(client).patControllerDeletePat(u"p"_qs)); }},
        {"webhook",
         [&] {
             return run(AppsApi(client).unsubscribeSpecificSubscriptionFromApp(u"k"_qs, u"s"_qs));
         }},
        {"app", [&] { return run(AppsApi(client).unsubscribeUserFromApp(u"k"_qs)); }},
        {"trigger action", [&] { return run(TriggerActionsApi(client).deleteTrigger(u"t"_qs)); }},
    };
    for (const auto& [name, remove] : removals) {
        SCOPED_TRACE(name);
        // Not a body any answer type could read: it is never looked at.
        answerJson(R"({"deleted":"maybe"})");
        auto removed = remove();
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->statusCode, 200);
        EXPECT_EQ(std::get<wire::JsonValue>(removed->body)->dump(), R"({"deleted":"maybe"})");

        RequestFailure notFound;
        notFound.kind = RequestFailure::Kind::badResponse;
        notFound.response = RawResponse{.statusCode = 404};
        transport->failure = notFound;
        auto failed = remove();
        transport->failure.reset();
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().kind, RequestFailure::Kind::badResponse);
        EXPECT_EQ(failed.error().response->statusCode, 404);
    }

    const size_t sentBefore = transport->sent.size();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(run(AppsApi(client).unsubscribeSpecificSubscriptionFromApp(u"k"_qs, unsafe)));
        EXPECT_FALSE(run(TriggerActionsApi(client).deleteTrigger(unsafe)));
    }
    EXPECT_EQ(transport->sent.size(), sentBefore);
}
