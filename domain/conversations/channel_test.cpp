#include "domain/conversations/channel.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

Collaborator member(const char* id, CollaboratorRole role,
                    CollaboratorStatus status = CollaboratorStatus::active)
{
    return Collaborator{.userGuid = QString::fromUtf8(id), .roleCd = role, .status = status};
}

SettingsMap settingsOf(std::initializer_list<std::pair<const char*, bool>> values)
{
    SettingsMap settings;
    for (const auto& [text, on] : values) {
        settings.set(permissionValueFromString(QString::fromUtf8(text)),
                     OndrelSettingValue{.value = on});
    }
    return settings;
}

Channel channel(ConversationType type = ConversationType::namedConversation)
{
    Channel fields;
    fields.workspaceGuid = QStringLiteral("w1");
    fields.channelGuid = QStringLiteral("c1");
    fields.channelName = QStringLiteral("Launch");
    fields.unreadCnt = 3;
    fields.lastUpdatedTs = 1'700'000'000'000;
    fields.createdTs = 1'690'000'000'000;
    fields.collaborators = {member("u1", CollaboratorRole::owner),
                            member("u2", CollaboratorRole::member)};
    fields.settings = settingsOf({{"can-send-messages-channel", true}});
    fields.type = type;
    fields.maxSequenceNumber = 40;
    return Channel::make(fields);
}

TEST(Channel, ClientUpdateDefaultsToTheLastUpdateAsLocalTime)
{
    Channel fields;
    fields.lastUpdatedTs = 0;
    const Channel epoch = Channel::make(fields);
    EXPECT_EQ(epoch.clientLastUpdated, DateTime::fromMillisecondsSinceEpoch(0, false));
    EXPECT_FALSE(epoch.clientLastUpdated.isUtc());

    // A copy carries it forward, even with a new last update.
    const Channel original = channel();
    const Channel copy = original.copyWith({.lastUpdatedTs = 5, .unreadCnt = 0});
    EXPECT_EQ(copy.clientLastUpdated, original.clientLastUpdated);
    EXPECT_EQ(copy.settings, original.settings);
    EXPECT_EQ(copy.unreadCnt, 0);
    EXPECT_EQ(original.copyWith({}), original);
}

TEST(Channel, EqualityAndHashIgnoreTheServiceCounters)
{
    const Channel a = channel();
    for (auto change : std::vector<std::function<void(Channel&)>>{
             [](Channel& c) { c.maxSequenceNumber = 99; },
             [](Channel& c) { c.dmHash = QStringLiteral("h"); },
             [](Channel& c) { c.retentionDays = 30; },
             [](Channel& c) { c.engagementPercentage = 80; }}) {
        Channel b = a;
        change(b);
        EXPECT_EQ(a, b);
        EXPECT_EQ(a.hash(), b.hash());
    }

    Channel reordered = a;
    std::swap(reordered.collaborators[0], reordered.collaborators[1]);
    EXPECT_NE(a, reordered);

    Channel utc = a;
    utc.clientLastUpdated = a.clientLastUpdated.toUtc();
    EXPECT_NE(a, utc) << "the same instant in another zone mode";

    Channel withLayout = a.copyWith({.avatars = AvatarLayout{}});
    EXPECT_NE(a, withLayout);
    EXPECT_NE(withLayout, a.copyWith({.avatars = AvatarLayout{}})) << "layouts compare by identity";
    EXPECT_EQ(withLayout, Channel(withLayout));
}

TEST(Channel, MembersKeepThoseWhoLeftAndDropTheRemoved)
{
    Channel group = channel();
    group.collaborators = {
        member("u1", CollaboratorRole::owner),
        member("u2", CollaboratorRole::member, CollaboratorStatus::userLeft),
        member("u3", CollaboratorRole::member, CollaboratorStatus::removedFromChannel),
        member("u4", CollaboratorRole::guest, CollaboratorStatus::removedFromWorkspace)};
    auto ids = [](const QList<Collaborator>& list) {
        QStringList out;
        for (const Collaborator& c : list) {
            out.append(c.userGuid);
        }
        return out;
    };
    EXPECT_EQ(ids(group.members()), (QStringList{"u1", "u2"}));
    EXPECT_EQ(ids(group.displayMembers()), (QStringList{"u1", "u2"}));
    EXPECT_TRUE(group.isMember(QStringLiteral("u3")));
    EXPECT_FALSE(group.isMember(QStringLiteral("u9")));
    EXPECT_TRUE(group.removedParticipantIds(QStringLiteral("u1")).isEmpty());

    Channel direct = group;
    direct.type = ConversationType::directMessage;
    EXPECT_EQ(ids(direct.displayMembers()), (QStringList{"u1", "u2", "u3", "u4"}));
    EXPECT_EQ(direct.removedParticipantIds(QStringLiteral("u1")), (QStringList{"u2", "u3", "u4"}));
    EXPECT_EQ(direct.removedParticipantIds(QStringLiteral("u3")), (QStringList{"u2", "u4"}));
}

TEST(Channel, OneOnOneDirectMessagesHaveAtMostTwoCollaborators)
{
    Channel direct = channel(ConversationType::directMessage);
    EXPECT_TRUE(direct.isOneOnOneDirectMessage());
    direct.collaborators.append(member("u3", CollaboratorRole::member));
    EXPECT_FALSE(direct.isOneOnOneDirectMessage());
    EXPECT_FALSE(channel(ConversationType::namedConversation).isOneOnOneDirectMessage());
}

TEST(Channel, CreatorFallsBackToTheFirstOwner)
{
    Channel c = channel();
    c.collaborators = {member("u1", CollaboratorRole::member),
                       member("u2", CollaboratorRole::owner),
                       member("u3", CollaboratorRole::owner)};
    EXPECT_EQ(c.creator()->userGuid, QStringLiteral("u2"));
    c.collaborators.append(member("u4", CollaboratorRole::creator));
    EXPECT_EQ(c.creator()->userGuid, QStringLiteral("u4"));
    c.collaborators.clear();
    EXPECT_EQ(c.creator(), std::nullopt);
    EXPECT_FALSE(c.isMember(QStringLiteral("u1")));
    EXPECT_FALSE(c.isOwner(QStringLiteral("u1")));
}

TEST(Channel, PermissionGettersReadTheSettings)
{
    Channel c = channel();
    c.collaborators = {member("owner", CollaboratorRole::owner),
                       member("admin", CollaboratorRole::admin),
                       member("m", CollaboratorRole::member)};
    EXPECT_TRUE(c.isOwnerOrAdmin(QStringLiteral("admin")));
    EXPECT_FALSE(c.isOwner(QStringLiteral("admin")));

    struct Case
    {
        const char* name;
        SettingsMap settings;
        const char* user;
        bool expected;
    };
    const std::vector<Case> cases{
        {"settingOffBeatsOwner", settingsOf({{"edit-visibility-channel", false}}), "owner", false},
        {"settingOnForMember", settingsOf({{"edit-visibility-channel", true}}), "m", true},
        {"ownerWithoutSetting", settingsOf({}), "owner", true},
        {"memberNeedsBothMemberRights",
         settingsOf({{"add-members-channel", true}, {"remove-members-channel", true}}), "m", true},
        {"memberWithOnlyAdding", settingsOf({{"add-members-channel", true}}), "m", false},
        {"memberWithAddingOff",
         settingsOf({{"add-members-channel", false}, {"remove-members-channel", true}}), "m",
         false},
    };
    for (const Case& k : cases) {
        c.settings = k.settings;
        EXPECT_EQ(c.canModifyVisibility(QString::fromUtf8(k.user)), k.expected) << k.name;
    }

    c.settings = settingsOf({{"edit-name-channel", true}, {"can-delete-channel", false}});
    EXPECT_TRUE(c.canEditName());
    EXPECT_FALSE(c.canDelete());
    EXPECT_FALSE(c.canSendMessages()) << "absent is off";
    EXPECT_FALSE(c.canLeave());
}

TEST(ConversationKind, ReadsDerivedOnlyForThatWord)
{
    EXPECT_EQ(conversationKindFromString(QStringLiteral("Derived")), ConversationKind::derived);
    EXPECT_EQ(conversationKindFromString(QStringLiteral("derived ")), ConversationKind::standard);
    EXPECT_EQ(conversationKindFromString(QString()), ConversationKind::standard);
    EXPECT_EQ(conversationTypeTitleKey(ConversationType::asyncMeeting), "async_meeting_type");
}

} // namespace
