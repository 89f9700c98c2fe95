#include "domain/users/channel_membership.h"
#include "domain/users/role_assignment.h"
#include "domain/users/settings_mapper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

using json::Json;

Json parsed(const char* text)
{
    Result<Json> value = json::parse(QByteArray(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Json());
}

TEST(PermissionValueTest, TextsMatchExactly)
{
    const std::pair<const char*, PermissionValue> rows[] = {
        {"add-channels-workspace", PermissionValue::AddChannelWorkspace},
        {"add-channel-workspace", PermissionValue::Unknown},
        {"view-guests-workspace", PermissionValue::ViewGuestWorkspace},
        {"view-guest-workspace", PermissionValue::Unknown},
        {"can-send-messages-channel", PermissionValue::CanSendMessagesConversation},
        {"Can-Send-Messages-Channel", PermissionValue::Unknown},
        {"edit-visibility-channel", PermissionValue::EditVisibilityConversation},
        {"", PermissionValue::Unknown},
    };
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(permissionValueFromString(QString::fromUtf8(text)), expected) << text;
    }
    EXPECT_EQ(permissionValueFromString(permissionValueText(PermissionValue::Unknown)),
              PermissionValue::Unknown);
}

TEST(SettingsMapperTest, StoredFormRoundTripsInOrder)
{
    const Json stored =
        parsed(R"({"can-send-messages-channel":{"value":true,"reason":"userPermission"},)"
               R"("add-members-channel":{"value":false,"reason":"quotaExceeded"},)"
               R"("wholly-new-permission":{"value":true,"reason":"systemLimitation"}})");
    const Result<SettingsMap> read = SettingsMapper::fromSembast(stored);
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ(read->entries()[0].first, PermissionValue::CanSendMessagesConversation);
    EXPECT_EQ(read->entries()[1].second,
              (OndrelSettingValue{.value = false, .reason = Reason::quotaExceeded}));
    EXPECT_EQ(read->entries()[2].first, PermissionValue::Unknown);

    const Json written = SettingsMapper::toSembast(*read);
    EXPECT_EQ(json::dump(written),
              R"({"can-send-messages-channel":{"value":true,"reason":"userPermission"},)"
              R"("add-members-channel":{"value":false,"reason":"quotaExceeded"},)"
              R"("unknown":{"value":true,"reason":"systemLimitation"}})");
    const Result<SettingsMap> again = SettingsMapper::fromSembast(written);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *read);
    EXPECT_EQ(again->entries(), read->entries());
}

TEST(SettingsMapperTest, StoredFormReadingRules)
{
    struct Row
    {
        const char* stored;
        bool ok;
    };
    const Row rows[] = {
        {"null", true},
        {R"({})", true},
        {R"({"can-leave-channel":{"value":true,"reason":"becauseISaidSo"}})", true},
        {R"({"can-leave-channel":{"value":"true","reason":"userPermission"}})", false},
        {R"({"can-leave-channel":{"reason":"userPermission"}})", false},
        {R"({"can-leave-channel":{"value":true}})", false},
        {R"({"can-leave-channel":{"value":true,"reason":3}})", false},
        {R"({"can-leave-channel":true})", false},
        {R"([{"value":true,"reason":"userPermission"}])", false},
        // A bad member after good ones still fails the whole read.
        {R"({"can-leave-channel":{"value":true,"reason":"userPermission"},"edit-name-channel":{}})",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        const Result<SettingsMap> read = SettingsMapper::fromSembast(parsed(row.stored));
        EXPECT_EQ(read.has_value(), row.ok);
    }
    const Result<SettingsMap> unknownReason = SettingsMapper::fromSembast(
        parsed(R"({"can-leave-channel":{"value":true,"reason":"becauseISaidSo"}})"));
    EXPECT_EQ(unknownReason->value(PermissionValue::CanLeaveConversation)->reason,
              Reason::userPermission);
}

TEST(SettingsMapperTest, ServiceAnswersCollapseUnknownPermissionsAndReasons)
{
    const QList<SwaggerSetting> answer{
        {.permission = QStringLiteral("not-a-permission"),
         .value = true,
         .reason = QStringLiteral("quotaExceeded")},
        {.permission = QStringLiteral("edit-name-channel"),
         .value = false,
         .reason = QStringLiteral("surprise")},
        {.permission = QStringLiteral("another-new-one"),
         .value = false,
         .reason = QStringLiteral("systemLimitation")},
    };
    const SettingsMap map = SettingsMapper::fromSwagger(answer);
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map.entries()[0].first, PermissionValue::Unknown);
    EXPECT_EQ(map.entries()[0].second,
              (OndrelSettingValue{.value = false, .reason = Reason::systemLimitation}));
    EXPECT_EQ(map.value(PermissionValue::EditNameConversation)->reason, Reason::userPermission);

    const SettingsMap v2 =
        SettingsMapperV2::fromSwagger({{.permission = QStringLiteral("edit-name-channel"),
                                        .value = true,
                                        .reason = QStringLiteral("ReasonEnum.quotaExceeded")},
                                       {.permission = QStringLiteral("can-leave-channel"),
                                        .value = true,
                                        .reason = std::nullopt}});
    EXPECT_EQ(v2.value(PermissionValue::EditNameConversation)->reason, Reason::quotaExceeded);
    EXPECT_EQ(v2.value(PermissionValue::CanLeaveConversation)->reason, Reason::userPermission);
}

TEST(CollaboratorTest, RolesStatusesAndCopies)
{
    const std::pair<const char*, CollaboratorRole> roles[] = {
        {"owner", CollaboratorRole::owner},  {"Owner", CollaboratorRole::guest},
        {"", CollaboratorRole::guest},       {"creator", CollaboratorRole::creator},
        {"admin ", CollaboratorRole::guest},
    };
    for (const auto& [text, role] : roles) {
        EXPECT_EQ(collaboratorRoleFromString(QString::fromUtf8(text)), role) << text;
    }
    EXPECT_EQ(collaboratorRoleTranslationKey(CollaboratorRole::guest), "listen_only");
    EXPECT_EQ(roleFromCollaboratorRole(CollaboratorRole::creator), Role::creator);

    const std::pair<CollaboratorStatus, bool> lost[] = {
        {CollaboratorStatus::unknown, false},
        {CollaboratorStatus::active, false},
        {CollaboratorStatus::userLeft, true},
        {CollaboratorStatus::removedFromChannel, true},
        {CollaboratorStatus::removedFromWorkspace, true},
    };
    for (const auto& [status, expected] : lost) {
        EXPECT_EQ(hasLostAccess(status), expected)
            << enumToText(kCollaboratorStatusNames, status).toStdString();
    }

    const Collaborator member{.userGuid = QStringLiteral("u1"),
                              .roleCd = CollaboratorRole::member,
                              .firstAccessedAt =
                                  DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true),
                              .status = CollaboratorStatus::active};
    const Collaborator left = member.copyWith({.status = CollaboratorStatus::userLeft});
    EXPECT_EQ(left.roleCd, CollaboratorRole::member);
    EXPECT_EQ(left.firstAccessedAt, member.firstAccessedAt);
    EXPECT_TRUE(left.hasLostAccess());
    EXPECT_FALSE(left.isRemovedFromChannel());
    EXPECT_EQ(member.copyWith({}), member);
}

TEST(CollaboratorTest, RoleAssignmentWritesEveryKey)
{
    const RoleAssignment assignment{
        .uniqueValue = QStringLiteral("u9"), .role = Role::guest, .requiredForActiveSpan = false};
    EXPECT_EQ(
        json::dump(assignment.toJson()),
        R"({"value_type":"userGuid","unique_value":"u9","role":"guest","required_for_active_span":false})");
}

TEST(CollaboratorTest, FeedStatusesNeverDefaultToActive)
{
    const std::pair<const char*, CollaboratorStatus> rows[] = {
        {"active", CollaboratorStatus::active},
        {"user_left", CollaboratorStatus::userLeft},
        {"userLeft", CollaboratorStatus::userLeft},
        {"removed_from_channel", CollaboratorStatus::removedFromChannel},
        {"removed_from_workspace", CollaboratorStatus::removedFromWorkspace},
        {"suspended", CollaboratorStatus::unknown},
        {"", CollaboratorStatus::unknown},
    };
    for (const auto& [text, status] : rows) {
        EXPECT_EQ(ChannelMembership::statusFromFeed(QString::fromUtf8(text)), status) << text;
    }
}

} // namespace
} // namespace ondrel
