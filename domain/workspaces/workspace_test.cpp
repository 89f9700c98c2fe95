#include "domain/workspaces/short_link_settings.h"
#include "domain/workspaces/suggested_workspaces.h"
#include "domain/workspaces/workspace.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

Collaborator member(const char* id, CollaboratorRole role,
                    CollaboratorStatus status = CollaboratorStatus::active)
{
    return Collaborator{.userGuid = QString::fromUtf8(id), .roleCd = role, .status = status};
}

Workspace team(std::optional<QString> roleCd = QStringLiteral("member"))
{
    Workspace w{.workspaceId = QStringLiteral("w1"),
                .workspaceName = QStringLiteral("Design"),
                .typeCd = QStringLiteral("standard"),
                .roleCd = std::move(roleCd),
                .collaborators = {member("me", CollaboratorRole::member),
                                  member("g1", CollaboratorRole::guest),
                                  member("o1", CollaboratorRole::owner),
                                  member("c1", CollaboratorRole::creator)}};
    w.settings.set(PermissionValue::AddMembersWorkspace,
                   {.value = true, .reason = Reason::userPermission});
    w.settings.set(PermissionValue::AddChannelWorkspace,
                   {.value = true, .reason = Reason::systemLimitation});
    w.settings.set(PermissionValue::CanDeleteWorkspace,
                   {.value = false, .reason = Reason::userPermission});
    return w;
}

TEST(WorkspaceTest, RoleQuestions)
{
    struct Row
    {
        std::optional<const char*> roleCd;
        bool memberOwnerOrAdmin;
        bool adminOrOwner;
        bool guest;
    };
    const Row rows[] = {
        {"member", true, false, false},      {"admin", true, true, false},
        {"owner", true, true, false},        {"creator", false, false, false},
        {"guest", false, false, true},       {"Admin", false, false, true},
        {std::nullopt, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roleCd.value_or("(none)"));
        const Workspace w =
            team(row.roleCd ? std::optional(QString::fromUtf8(*row.roleCd)) : std::nullopt);
        EXPECT_EQ(w.userIsMemberOwnerOrAdmin(), row.memberOwnerOrAdmin);
        EXPECT_EQ(w.userIsAdminOrOwner(), row.adminOrOwner);
        EXPECT_EQ(w.isRoleGuest(), row.guest);
        EXPECT_EQ(w.canManageSso(), row.adminOrOwner);
        EXPECT_EQ(w.canFetchAvailableConversations(), row.memberOwnerOrAdmin);

        Workspace personal = w;
        personal.workspaceId = QStringLiteral("personal");
        EXPECT_FALSE(personal.canManageSso());
        EXPECT_FALSE(personal.canFetchAvailableConversations());
        EXPECT_FALSE(personal.isWorkspaceGuest(QStringLiteral("stranger")));
    }
}

TEST(WorkspaceTest, GuestsWatermarkAndPermissions)
{
    Workspace w = team();
    EXPECT_FALSE(w.isWorkspaceGuest(QStringLiteral("me")));
    EXPECT_TRUE(w.isWorkspaceGuest(QStringLiteral("g1")));
    EXPECT_TRUE(w.isWorkspaceGuest(QStringLiteral("stranger")));
    EXPECT_FALSE(w.isWorkspaceGuest(std::nullopt));

    // A later collaborator with the same id wins.
    const Workspace demoted =
        w.copyWith({.collaborators = QList<Collaborator>{member("me", CollaboratorRole::member),
                                                         member("me", CollaboratorRole::guest)}});
    EXPECT_TRUE(demoted.isWorkspaceGuest(QStringLiteral("me")));
    EXPECT_EQ(demoted.collaboratorsMap().value(QStringLiteral("me")).roleCd,
              CollaboratorRole::guest);
    EXPECT_FALSE(w.isWorkspaceGuest(QStringLiteral("me"))) << "the original keeps its own members";

    EXPECT_FALSE(w.shouldShowWaterMark(QStringLiteral("me")));
    w.watermarkImageUrl = QStringLiteral("https://cdn.example.com/wm.png");
    w.backgroundColor = Workspace::colorFromServiceText(QStringLiteral("#1a2b3c"));
    EXPECT_EQ(w.backgroundColor, 0xFF1A2B3Cu);
    EXPECT_TRUE(w.shouldShowWaterMark(QStringLiteral("me")));
    EXPECT_FALSE(w.shouldShowWaterMark(QStringLiteral("g1")));
    EXPECT_FALSE(Workspace::colorFromServiceText(QStringLiteral("1a2b3c")).has_value());
    EXPECT_FALSE(Workspace::colorFromServiceText(QStringLiteral("#1a2b3g")).has_value());

    EXPECT_TRUE(w.hasPermissionFor(PermissionValue::AddMembersWorkspace));
    EXPECT_FALSE(w.hasPermissionFor(PermissionValue::AddChannelWorkspace)) << "systemLimitation";
    EXPECT_FALSE(w.hasPermissionFor(PermissionValue::CanDeleteWorkspace));
    EXPECT_FALSE(w.hasPermissionFor(PermissionValue::EditNameWorkspace));
}

TEST(WorkspaceTest, MembersCountAndCreator)
{
    Workspace w = team();
    w.collaborators.append(member("left", CollaboratorRole::member, CollaboratorStatus::userLeft));
    w.collaborators.append(
        member("gone", CollaboratorRole::member, CollaboratorStatus::removedFromWorkspace));
    w.collaborators.append(member("new", CollaboratorRole::admin, CollaboratorStatus::unknown));
    // me, owner, creator, the member who left a conversation and the unknown admin.
    EXPECT_EQ(w.collaboratorsCount(), 5);
    EXPECT_EQ(w.creatorOrOwner()->userGuid, "c1");

    w.collaborators.removeIf([](const Collaborator& c) { return c.isCreator(); });
    EXPECT_EQ(w.creatorOrOwner()->userGuid, "o1");
    w.collaborators.clear();
    EXPECT_FALSE(w.creatorOrOwner().has_value());
}

TEST(WorkspaceTest, TypeAndLink)
{
    ShortLinkSettings::install({.shortLinkBase = QStringLiteral("https://short.example")});
    Workspace w = team();
    w.vanityName = QStringLiteral("design");
    EXPECT_EQ(w.getOndrelLink(), "https://short.example/design");
    w.vanityName = QStringLiteral("");
    EXPECT_EQ(w.getOndrelLink(), "https://short.example/workspace/w1");
    ShortLinkSettings::install({});

    const std::tuple<std::optional<const char*>, bool, bool, bool> rows[] = {
        {"standard", true, false, false},    {"webcontact", false, false, true},
        {"personallink", false, true, true}, {"personalLink", false, false, false},
        {std::nullopt, false, false, false},
    };
    for (const auto& [code, standard, personalLink, ondrelLink] : rows) {
        w.typeCd = code ? std::optional(QString::fromUtf8(*code)) : std::nullopt;
        EXPECT_EQ(w.isStandard(), standard);
        EXPECT_EQ(w.isPersonalLink(), personalLink);
        EXPECT_EQ(w.isOndrelLink(), ondrelLink);
    }
}

TEST(WorkspaceTest, EqualityLeavesOutTheInvitationMode)
{
    const Workspace w = team();
    const Workspace open = w.copyWith({.invitationMode = InvitationMode::anyoneWithLink});
    EXPECT_EQ(open, w);
    EXPECT_EQ(open.hash(), w.hash());
    EXPECT_EQ(w.copyWith({}), w);

    // Settings compare as maps: the same permissions in another order are equal.
    Workspace reordered = w;
    reordered.settings = SettingsMap();
    for (auto it = w.settings.entries().crbegin(); it != w.settings.entries().crend(); ++it) {
        reordered.settings.set(it->first, it->second);
    }
    EXPECT_EQ(reordered, w);
    EXPECT_EQ(reordered.hash(), w.hash());

    EXPECT_NE(w.copyWith({.roleCd = QStringLiteral("admin")}), w);
    EXPECT_NE(w.copyWith({.domainReferralMode = DomainReferralMode::automatic}), w);
    Workspace otherColour = w;
    otherColour.backgroundColor = 0xFF000000u;
    EXPECT_NE(otherColour, w);
    EXPECT_EQ(w.copyWith({.vanityName = QStringLiteral("d")}).copyWith({}).vanityName,
              QStringLiteral("d"));
}

TEST(WorkspaceTest, EnumTexts)
{
    EXPECT_EQ(invitationModeFromText(u"anyone"), InvitationMode::anyoneWithLink);
    EXPECT_EQ(invitationModeFromText(u"anyMember"), InvitationMode::anyMemberCanInvite);
    EXPECT_EQ(invitationModeFromText(u"AnyMember"), InvitationMode::onlyAdminsCanInvite);
    EXPECT_EQ(invitationModeFromText(u""), InvitationMode::onlyAdminsCanInvite);
    EXPECT_EQ(loginTypeFromName(u"sso"), LoginType::sso);
    EXPECT_EQ(loginTypeFromName(u"carrier pigeon"), LoginType::email);

    const WorkspaceRole role{.role = std::nullopt};
    EXPECT_TRUE(role.userIsNotGuest());
    EXPECT_FALSE(role.userIsMemberOwnerOrAdmin());
    EXPECT_TRUE(WorkspaceRole{.role = QStringLiteral("owner")}.userIsMemberOwnerOrAdmin());
    EXPECT_TRUE(WorkspaceSsoProvider{.providerId = QStringLiteral("magiclink")}.isMagicLink());
}

TEST(SuggestedWorkspacesTest, DomainListsCompareOneSidedAndOrderFree)
{
    const auto joinable = [](QStringList domains) {
        return JoinableSuggestedWorkspace{.id = QStringLiteral("w1"),
                                          .name = QStringLiteral("Acme"),
                                          .domains = std::move(domains),
                                          .users = 12,
                                          .channels = 3,
                                          .domainReferralMode = DomainReferralMode::automatic};
    };
    const JoinableSuggestedWorkspace ab = joinable({QStringLiteral("a"), QStringLiteral("b")});
    const JoinableSuggestedWorkspace ba = joinable({QStringLiteral("b"), QStringLiteral("a")});
    const JoinableSuggestedWorkspace aa = joinable({QStringLiteral("a"), QStringLiteral("a")});
    const JoinableSuggestedWorkspace abc =
        joinable({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_TRUE(ab == ba);
    EXPECT_EQ(ab.hash(), ba.hash());
    EXPECT_TRUE(ab == aa) << "every domain of the other is among the receiver's";
    EXPECT_FALSE(aa == ab);
    EXPECT_FALSE(abc == ab);
    EXPECT_FALSE(ab == abc);

    const CreatableSuggestedWorkspace c1{
        .domain = QStringLiteral("acme.com"),
        .numberOfUsers = 4,
        .existingWorkspaces = {QStringLiteral("x"), QStringLiteral("y")}};
    CreatableSuggestedWorkspace c2 = c1;
    c2.existingWorkspaces = {QStringLiteral("y"), QStringLiteral("x")};
    EXPECT_TRUE(c1 == c2);
    EXPECT_EQ(c1.hash(), c2.hash());
    c2.numberOfUsers = 5;
    EXPECT_FALSE(c1 == c2);

    EXPECT_EQ(c1.toString(), "CreatableSuggestedWorkspace(domain: acme.com, numberOfUsers: 4, "
                             "existingWorkspaces: [x, y])");
    EXPECT_EQ(ab.toString(),
              "JoinableSuggestedWorkspace(id: w1, name: Acme, domains: [a, b], watermarkUrl: null, "
              "backgroundColor: null, imageUrl: null, users: 12, channels: 3, domainReferralMode: "
              "DomainReferralMode.automatic, domainReferralInstructions: null)");
}

} // namespace
} // namespace ondrel
