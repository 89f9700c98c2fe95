// The conversation records as the service answers them: realistic conversations read and written
// back member for member, the presence rules at their edges, enumeration fallbacks and the
// required-field failures.
#include "api_client/src/model/available_channel.h"
#include "api_client/src/model/channel_collaborator.h"
#include "api_client/src/model/channel_membership_model.h"
#include "api_client/src/model/channel_settings.h"
#include "api_client/src/model/channel_settings_summary.h"
#include "api_client/src/model/channel_users_not_allowed_receive_notifications.h"
#include "api_client/src/model/open_graph_channel.h"
#include "api_client/src/model/personalized_channel.h"
#include "api_client/src/model/public_channel_response.h"
#include "api_client/src/model/recent_channels_filter.h"
#include "api_client/src/model/recent_channels_v4_response.h"
#include "api_client/src/model/update_channel_member_admin_dto.h"
#include "api_client/wire/tests/wire_test_support.h"

#include <functional>
#include <string>
#include <vector>

using namespace ondrel;
using namespace ondrel::api_client;
using namespace ondrel::wire::testing;

namespace {

// Every one of the 48 members, in the order the service and the writer use.
const char* const kFullChannel =
    R"({"workspace_guid":"ws-1","channel_guid":"ch-1",)"
    R"("channel_name":"Launch room","channel_kind":"derived","source_channel_ids":["ch-0","ch-7"],)"
    R"("channel_description":"Everything about the launch","bg_rrggbb":"1f2937",)"
    R"("txt_rrggbb":"f9fafb","channel_settings":"default","image_url":"https://img.example/ch-1.png",)"
    R"("is_private":"N","post_rule":"members","dm_hash":"h-91","last_updated_ts":1709287200000,)"
    R"("sort_order":"2024-03-01T10:00:00.000Z","created_ts":1704182400000,"deleted_at":0,)"
    R"("owner_name":"Ana Lopez","sms_phone":"+15550100","json_collaborators":[)"
    R"({"user_guid":"u-1","image_url":"https://img.example/u1.png","first_name":"Ana",)"
    R"("last_name":"Lopez","permission":"owner","joined":"2024-01-02T08:00:00.000Z",)"
    R"("last_posted":"2024-03-01T10:00:00.000Z","first_accessed_at":"2024-01-02T08:00:05.000Z",)"
    R"("last_viewed_at":"2024-03-02T09:30:00.250Z","status":"active","primary_language":"es"},)"
    R"({"user_guid":"u-2","image_url":"","first_name":"Ben","last_name":"Ng","permission":"member",)"
    R"("first_accessed_at":null,"last_viewed_at":null}],"joined_ts":1704182400000,)"
    R"("is_favorite":"Y","last_heard_ts":1709280000000,"last_posted_ts":1709287200000,)"
    R"("last_viewed_at":"2024-03-02T09:30:00.000Z","workspace_name":"Acme",)"
    R"("workspace_image_url":"https://img.example/ws-1.png","type":"namedConversation",)"
    R"("images":["https://img.example/u1.png","https://img.example/u2.png"],"moreCount":0,)"
    R"("unread_cnt":3,"avatars":{"avatars":[{"children":[{"children":[],"type":"image",)"
    R"("image_url":"https://img.example/u1.png"},{"children":[],"type":"text","text":"BN"}],)"
    R"("type":"row"}],"numRows":1,"numColumns":2},"createdNew":false,"settings":{)"
    R"("can_post":{"value":true,"reason":"user_permission"},)"
    R"("can_invite":{"value":false,"reason":"pricing_plan"}},"attachments":[{"_id":"att-1",)"
    R"("client_id":"c-1","creator_id":"u-1","created_at":"2024-03-01T10:00:00.000Z",)"
    R"("type":"file","link":"https://files.example/att-1","filename":"plan.pdf",)"
    R"("mime_type":"application/pdf","length_in_bytes":48213,"status":"Uploaded",)"
    R"("percent_complete":100}],"channel_spans":[{"id":"span-1",)"
    R"("begin":"2024-03-04T15:00:00.000Z","end":"2024-03-04T16:00:00.000Z","deleted_at":null,)"
    R"("required_users":["u-1","u-2"],"type":"RecurringMeeting","topic":"Weekly sync"}],)"
    R"("visibility":"workspace","total_messages":42,"total_duration_milliseconds":1234567.5,)"
    R"("summaries":[{"channel_id":"ch-1","span_id":"span-1","items":[{"user_id":"u-1",)"
    R"("text":"Ship on Friday","type":"action-item"},{"user_id":"u-2","text":"Which region?",)"
    R"("type":"question"}]},{"channel_id":"ch-1","span_id":null,"items":[]}],"is_async":true,)"
    R"("async_stats":{"channel_stats":{"total_duration_milliseconds":360000,)"
    R"("total_heard_milliseconds":240000,"total_engaged_percentage":66.7,)"
    R"("total_messages_posted":12,"total_users":2},"user_stats":[{"user_id":"u-1",)"
    R"("total_messages_posted":8,"total_sent_milliseconds":200000,)"
    R"("total_heard_milliseconds":100000,"total_engaged_percentage":80,"total_heard_messages":4,)"
    R"("total_unheard_messages":0}]},"retention_days":30,"engagement_percentage":71.25,)"
    R"("max_sequence_number":118,"default_role":"member","sources":[)"
    R"({"type":"channel_id","value":"ch-0"},{"type":"message_id","value":"m-9"},)"
    R"({"type":"share_link_id","value":"sl-3"}],"seen_seq":117})";

// The 22 required members alone.
const char* const kSparseChannel =
    R"({"workspace_guid":"ws-1","channel_guid":"ch-2",)"
    R"("channel_name":"Ana, Ben","channel_kind":"standard","channel_settings":"default",)"
    R"("is_private":"Y","last_updated_ts":1,"sort_order":"2024-03-01T10:00:00.000Z",)"
    R"("created_ts":1,"owner_name":"Ana Lopez","is_favorite":"N","workspace_name":"Acme",)"
    R"("type":"directMessage","moreCount":0,"unread_cnt":0,"createdNew":true,)"
    R"("visibility":"private","total_messages":0,"total_duration_milliseconds":0,)"
    R"("is_async":false,"max_sequence_number":0,"default_role":"admin"})";

// `kSparseChannel` with one member replaced (or removed, when `value` is null).
std::string sparseWith(const std::string& key, const char* value)
{
    Json channel = json(kSparseChannel);
    if (value) {
        channel[key] = Json::parse(value);
    } else {
        channel.erase(key);
    }
    return channel.dump();
}

template <class T> QString errorOf(const std::string& text)
{
    return readError<T>(text.c_str());
}

QString readingAs(const char* type, const QString& cause)
{
    return QStringLiteral("Deserializing to '%1' failed due to: ").arg(QLatin1String(type)) + cause;
}

} // namespace

TEST(ConversationRecords, FullConversationReadsAndWritesBackMemberForMember)
{
    EXPECT_EQ(roundTrip<PersonalizedChannel>(kFullChannel), std::string(kFullChannel));

    auto channel = wire::fromJson<PersonalizedChannel>(json(kFullChannel));
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->isPrivate(), QStringLiteral("N")); // text, not a boolean
    EXPECT_EQ(channel->isFavorite(), PersonalizedChannelIsFavoriteEnum::Y);
    EXPECT_EQ(channel->channelKind(), ChannelKind::derived);
    EXPECT_EQ(channel->totalDurationMilliseconds(), wire::Number(1234567.5));
    ASSERT_EQ(channel->sources().size(), 3);
    EXPECT_EQ(channel->sources()[1].type(), DerviedConversationSourceType::messageId);
    EXPECT_EQ(channel->sources()[2].type(), DerviedConversationSourceType::shareLinkId);
    EXPECT_EQ(channel->channelSpans()[0].type(), ChannelSpanType::recurringMeeting);
    EXPECT_EQ(channel->summaries()[0].items()[0].type(), ConversationSummaryItemType::actionItem);
    EXPECT_FALSE(channel->summaries()[1].spanId().has_value());
    EXPECT_EQ(channel->settings().value(QStringLiteral("can_invite"))->reason(),
              SettingReason::pricingPlan);
    EXPECT_EQ(channel->avatars()->avatars()[0].children()[1].text(), QStringLiteral("BN"));
    EXPECT_FALSE(channel->jsonCollaborators()[1].firstAccessedAt().has_value());
    EXPECT_EQ(channel->asyncStats()->userStats()[0].totalEngagedPercentage(), wire::Number(80));

    // Members out of order read the same record, written back in table order.
    const Json original = json(kFullChannel);
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& member : original.items()) {
        members.emplace_back(member.key(), member.value());
    }
    Json reversed = Json::object();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        reversed[it->first] = it->second;
    }
    EXPECT_EQ(reversed.begin().key(), "seen_seq");
    auto fromReversed = wire::fromJson<PersonalizedChannel>(reversed);
    ASSERT_TRUE(fromReversed);
    EXPECT_EQ(*fromReversed, *channel);
    EXPECT_EQ(wire::toJson(*fromReversed)->dump(), std::string(kFullChannel));
}

TEST(ConversationRecords, AbsentListsAreWrittenEmptyAndNeverNull)
{
    EXPECT_EQ(roundTrip<PersonalizedChannel>(kSparseChannel),
              R"({"workspace_guid":"ws-1","channel_guid":"ch-2","channel_name":"Ana, Ben",)"
              R"("channel_kind":"standard","source_channel_ids":[],"channel_settings":"default",)"
              R"("is_private":"Y","last_updated_ts":1,"sort_order":"2024-03-01T10:00:00.000Z",)"
              R"("created_ts":1,"owner_name":"Ana Lopez","json_collaborators":[],)"
              R"("is_favorite":"N","workspace_name":"Acme","type":"directMessage","images":[],)"
              R"("moreCount":0,"unread_cnt":0,"createdNew":true,"settings":{},"attachments":[],)"
              R"("channel_spans":[],"visibility":"private","total_messages":0,)"
              R"("total_duration_milliseconds":0,"summaries":[],"is_async":false,)"
              R"("max_sequence_number":0,"default_role":"admin","sources":[],"seen_seq":null})");

    // Nulls stand for absent members: nullable ones stay unset, lists read empty.
    for (const char* key : {"deleted_at", "joined_ts", "retention_days", "avatars",
                            "engagement_percentage", "async_stats", "images", "settings"}) {
        auto channel = wire::fromJson<PersonalizedChannel>(json(sparseWith(key, "null").c_str()));
        ASSERT_TRUE(channel) << key;
        EXPECT_EQ(wire::toJson(*channel)->dump(), roundTrip<PersonalizedChannel>(kSparseChannel))
            << key;
    }
    EXPECT_EQ(roundTrip<PublicChannelResponse>(
                  R"({"channel":null,"workspace_name":"Acme","visibility":"public",)"
                  R"("workspace_image_url":"w.png","channel_type":"asyncMeeting",)"
                  R"("created_at":"2024-03-01T12:00:00+02:00"})"),
              R"({"channel":null,"workspace_name":"Acme","visibility":"public","users":[],)"
              R"("attachments":[],"workspace_image_url":"w.png","workspace_role":null,)"
              R"("channel_type":"asyncMeeting","spans":[],"description":null,)"
              R"("created_at":"2024-03-01T10:00:00.000Z","channel_image_url":null})");
    EXPECT_EQ(roundTrip<RecentChannelsV4Response>(R"({"has_more":false})"),
              R"({"channels":[],"has_more":false,"next_cursor":null})");
    EXPECT_EQ(roundTrip<ChannelCollaborator>(
                  R"({"user_guid":"u","image_url":"i","first_name":"f","last_name":"l",)"
                  R"("permission":"guest","joined":null,"status":null})"),
              R"({"user_guid":"u","image_url":"i","first_name":"f","last_name":"l",)"
              R"("permission":"guest","first_accessed_at":null,"last_viewed_at":null})");
    EXPECT_EQ(roundTrip<ChannelUsersNotAllowedReceiveNotifications>(
                  R"({"creator_id":"u","creator_name":"Ana","channel_id":"c","channel_name":"n",)"
                  R"("workspace_id":"w","users":[]})"),
              R"({"creator_id":"u","creator_name":"Ana","channel_id":"c","channel_name":"n",)"
              R"("workspace_id":"w","users":[]})");
    EXPECT_EQ(roundTrip<OpenGraphChannel>(
                  R"({"is_async":false,"title":"t","url":"u","is_private":true,"x":1})"),
              R"({"url":"u","title":"t","is_private":true,"is_async":false})");
    EXPECT_EQ(roundTrip<UpdateChannelMemberAdminDto>("{}"), "{}");
}

TEST(ConversationRecords, RequiredFieldsAndWrongKindsFailTheWholeRead)
{
    const QString channelRead =
        QStringLiteral("Deserializing to 'PersonalizedChannel' failed due to: ");
    struct Case
    {
        const char* what;
        std::function<QString()> read;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"no default_role",
         [] { return errorOf<PersonalizedChannel>(sparseWith("default_role", nullptr)); },
         channelRead + nullFieldError("PersonalizedChannel", "defaultRole")},
        {"null channel_guid",
         [] { return errorOf<PersonalizedChannel>(sparseWith("channel_guid", "null")); },
         channelRead + nullFieldError("PersonalizedChannel", "channelGuid")},
        {"count under a snake-case key",
         [] {
             Json channel = json(sparseWith("moreCount", nullptr).c_str());
             channel["more_count"] = 0;
             return errorOf<PersonalizedChannel>(channel.dump());
         },
         channelRead + nullFieldError("PersonalizedChannel", "moreCount")},
        {"is_private as a boolean",
         [] { return errorOf<PersonalizedChannel>(sparseWith("is_private", "false")); },
         channelRead + readingAs("String", QStringLiteral("expected a string but got a boolean"))},
        {"sort_order as a number",
         [] { return errorOf<PersonalizedChannel>(sparseWith("sort_order", "17")); },
         channelRead +
             readingAs("DateTime", QStringLiteral("expected a string but got an integer"))},
        {"a collaborator without permission",
         [] {
             return errorOf<PersonalizedChannel>(sparseWith(
                 "json_collaborators",
                 R"([{"user_guid":"u","image_url":"i","first_name":"f","last_name":"l"}])"));
         },
         channelRead + readingAs("List<ChannelCollaborator>",
                                 readingAs("ChannelCollaborator",
                                           nullFieldError("ChannelCollaborator", "permission")))},
        {"one bad conversation fails the list",
         [] {
             const std::string list = "[" + std::string(kSparseChannel) + "," +
                                      sparseWith("workspace_name", nullptr) + "]";
             return readError<wire::List<PersonalizedChannel>>(list.c_str());
         },
         readingAs("List<PersonalizedChannel>",
                   channelRead + nullFieldError("PersonalizedChannel", "workspaceName"))},
        {"async stats without their figures",
         [] {
             return errorOf<PersonalizedChannel>(sparseWith("async_stats", R"({"user_stats":[]})"));
         },
         channelRead +
             readingAs("AsyncMeetingStatsApiResponse",
                       QStringLiteral("Tried to build class \"AsyncMeetingStatsApiResponse\" but "
                                      "nested builder for field \"channelStats\" threw: ") +
                           nullFieldError("AsyncMeetingStats", "totalDurationMilliseconds"))},
        {"a bad channel inside the public view",
         [] {
             Json view = json(R"({"workspace_name":"w","visibility":"public",
                 "workspace_image_url":"i","channel_type":"namedConversation",
                 "created_at":"2024-03-01T10:00:00Z"})");
             view["channel"] = json(sparseWith("visibility", nullptr).c_str());
             return errorOf<PublicChannelResponse>(view.dump());
         },
         readingAs("PublicChannelResponse",
                   channelRead + nullFieldError("PersonalizedChannel", "visibility"))},
        {"a span without topic",
         [] {
             return readError<PersonalizedChannelSpan>(
                 R"({"id":"s","begin":"2024-01-01T00:00:00Z","end":"2024-01-01T01:00:00Z","type":"Meeting"})");
         },
         readingAs("PersonalizedChannelSpan", nullFieldError("PersonalizedChannelSpan", "topic"))},
        {"a membership without status",
         [] {
             return readError<ChannelMembershipModel>(
                 R"({"id":"m","user_id":"u","workspace_id":"w","channel_id":"c","role":"member",)"
                 R"("last_updated_at":"2024-01-01T00:00:00Z"})");
         },
         readingAs("ChannelMembershipModel", nullFieldError("ChannelMembershipModel", "status"))},
        {"the page without has_more", [] { return readError<RecentChannelsV4Response>("{}"); },
         readingAs("RecentChannelsV4Response",
                   nullFieldError("RecentChannelsV4Response", "hasMore"))},
        {"available channel without its count",
         [] { return readError<AvailableChannel>(R"({"id":"c","collaborator_count":2})"); },
         readingAs("AvailableChannel", nullFieldError("AvailableChannel", "collaboratorCount"))},
        {"open graph with is_private as text",
         [] {
             return readError<OpenGraphChannel>(
                 R"({"url":"u","title":"t","is_private":"true","is_async":false})");
         },
         readingAs("OpenGraphChannel",
                   readingAs("bool", QStringLiteral("expected a boolean but got a string")))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.what;
    }
}

TEST(ConversationRecords, EnumerationsReadWireTextsAndValueNamesAndFallBackOnAnythingElse)
{
    // Each row reads one JSON value and gives the value name and the text written back.
    auto through = [](auto tag, const char* value) {
        using E = decltype(tag);
        const E read = *wire::fromJson<E>(json(value));
        return wire::nameOf(read) + QStringLiteral(" -> ") +
               QString::fromStdString(wire::toJson(read)->dump());
    };
    struct Case
    {
        std::function<QString()> read;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {[&] { return through(PersonalizedChannelIsFavoriteEnum{}, R"("Y")"); }, R"(Y -> "Y")"},
        {[&] { return through(PersonalizedChannelIsFavoriteEnum{}, "true"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(PersonalizedChannelIsFavoriteEnum{}, "1"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(ChannelSpanType{}, R"("Meeting")"); }, R"(meeting -> "Meeting")"},
        {[&] { return through(ChannelSpanType{}, R"("meeting")"); }, R"(meeting -> "Meeting")"},
        {[&] { return through(ChannelSpanType{}, R"("MEETING")"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(ConversationSummaryItemType{}, R"("action-item")"); },
         R"(actionItem -> "action-item")"},
        {[&] { return through(ConversationSummaryItemType{}, R"("action_item")"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(DerviedConversationSourceType{}, R"("share_link_id")"); },
         R"(shareLinkId -> "share_link_id")"},
        {[&] { return through(DerviedConversationSourceType{}, R"("messageId")"); },
         R"(messageId -> "message_id")"},
        {[&] { return through(DerviedConversationSourceType{}, R"("thread_id")"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(ChannelVisibility{}, R"("public")"); }, R"(public -> "public")"},
        {[&] { return through(ChannelType{}, R"("customerConversation")"); },
         R"(customerConversation -> "customerConversation")"},
        {[&] { return through(ChannelKind{}, R"("fork")"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
        {[&] { return through(UserMembershipStatus{}, R"("user_left")"); },
         R"(userLeft -> "user_left")"},
        {[&] { return through(UpdateChannelMemberAdminDtoStatusEnum{}, R"("userLeft")"); },
         R"(userLeft -> "user_left")"},
        {[&] { return through(UpdateChannelMemberAdminDtoRoleEnum{}, R"("owner")"); },
         R"(owner -> "owner")"},
        {[&] { return through(Role{}, R"("superuser")"); },
         R"(unknownDefaultOpenApi -> "unknown_default_open_api")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), QString::fromUtf8(c.expected));
    }
    // The misspelt names are the registry names.
    EXPECT_NE(wire::Serializers::instance().recordNamed(u"DerviedConversationSource"), nullptr);
    EXPECT_NE(wire::Serializers::instance().enumNamed(u"DerviedConversationSourceType"), nullptr);
}

TEST(ConversationRecords, PermissionSettingsNeedEveryActionUnderItsCamelCaseKey)
{
    static const char* const kActions[] = {"addMembers",
                                           "removeMembers",
                                           "addOwners",
                                           "editName",
                                           "viewAdmins",
                                           "viewMembers",
                                           "viewOwners",
                                           "viewGuests",
                                           "editDescription",
                                           "viewDescription",
                                           "editImage",
                                           "canLeave",
                                           "canDelete",
                                           "canDeleteSentMessages",
                                           "canForwardMessages",
                                           "recordPreRecordedMessages",
                                           "addMessages",
                                           "viewIsPrivate",
                                           "viewVisibility",
                                           "editVisibility",
                                           "changeMemberRole",
                                           "editSpans",
                                           "canChangeConversationRetention",
                                           "canPreserveMessages",
                                           "canSendMessages"};
    Json all = Json::object();
    for (const char* action : kActions) {
        all[action] = {
            {"id", action}, {"name", action}, {"applied_to", "channel"}, {"description", nullptr}};
    }
    auto settings = wire::fromJson<ChannelSettings>(all);
    ASSERT_TRUE(settings);
    EXPECT_EQ(wire::toJson(*settings)->dump(), all.dump()); // 25 members in table order

    Json withoutSpans = all;
    withoutSpans.erase("editSpans");
    auto failed = wire::fromJson<ChannelSettings>(withoutSpans);
    ASSERT_FALSE(failed);
    const wire::WireError* nested = failed.error().inner();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->kind(), wire::WireError::Kind::nestedField);
    EXPECT_EQ(nested->field(), QStringLiteral("editSpans"));
    EXPECT_EQ(failed.error().root().toString(), nullFieldError("Setting", "id"));

    Json snake = Json::object();
    for (const auto& [key, value] : all.items()) {
        QString name = QString::fromStdString(key);
        for (qsizetype i = name.size() - 1; i > 0; --i) {
            if (name[i].isUpper()) {
                name.replace(i, 1, QStringLiteral("_") + name[i].toLower());
            }
        }
        snake[name.toStdString()] = value;
    }
    EXPECT_TRUE(snake.contains("add_members"));
    auto unrecognised = wire::fromJson<ChannelSettings>(snake);
    ASSERT_FALSE(unrecognised);
    EXPECT_EQ(unrecognised.error().inner()->field(), QStringLiteral("addMembers"));

    EXPECT_EQ(roundTrip<ChannelSettingsSummary>(
                  R"({"role":"admin","workspace_role":"member","type":"namedConversation"})"),
              R"({"role":"admin","workspace_role":"member","type":"namedConversation",)"
              R"("settings":{}})");
}

TEST(ConversationRecords, ValuesCompareByFieldsWithListsInOrderAndMapsInAnyOrder)
{
    auto channel = *wire::fromJson<PersonalizedChannel>(json(kFullChannel));
    EXPECT_TRUE(channel.toBuilder().build()->isSameInstance(channel));

    Json reordered = json(kFullChannel);
    reordered["settings"] = json(R"({"can_invite":{"value":false,"reason":"pricing_plan"},
                                     "can_post":{"value":true,"reason":"user_permission"}})");
    auto sameSettings = *wire::fromJson<PersonalizedChannel>(reordered);
    EXPECT_EQ(sameSettings, channel);
    EXPECT_EQ(sameSettings.hash(), channel.hash());

    reordered["images"] = json(R"(["https://img.example/u2.png","https://img.example/u1.png"])");
    EXPECT_NE(*wire::fromJson<PersonalizedChannel>(reordered), channel);

    // A changed copy leaves the original as it was.
    auto renamed = channel.toBuilder().channelName("Launch room (old)").build();
    EXPECT_EQ(channel.channelName(), QStringLiteral("Launch room"));
    EXPECT_NE(*renamed, channel);
}

TEST(ConversationRecords, RecentConversationsFilterAsTheFacadeSendsIt)
{
    const DateTime local = DateTime::fromMillisecondsSinceEpoch(1709287200000, false);
    auto filter = RecentChannelsFilter::make([&](RecentChannelsFilterBuilder& b) {
        b.limit(200.0).includeDeleted(true).direction(Direction::older).date(local.toUtc());
    });
    EXPECT_EQ(wire::toJson(*filter)->dump(),
              R"({"limit":200.0,"direction":"older","date":"2024-03-01T10:00:00.000Z",)"
              R"("includeDeleted":true})");
    auto notUtc = filter->toBuilder().date(local).build();
    EXPECT_EQ(wire::toJson(*notUtc).error().toString(),
              QStringLiteral("Invalid argument (dateTime): Must be in utc for serialization."));
}
