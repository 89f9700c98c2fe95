// Members of workspaces and conversations from both clients and their stored map, and the stored
// profile page of another user.
#include "api_client/wire/serializers.h"
#include "data/contacts/collaborator_mapper.h"
#include "data/contacts/contact_profile_mapper.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using Json = nlohmann::ordered_json;

namespace {

TEST(CollaboratorMapper, StoredMapsReadTheirTimesRolesAndStatusesLeniently)
{
    const DateTime accessed = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'123);
    struct Case
    {
        const char* json;
        std::optional<DateTime> firstAccessedAt;
        CollaboratorRole role;
        CollaboratorStatus status;
    };
    const Case cases[] = {
        {R"({"userGuid":"u","roleCd":"admin","firstAccessedAt":1700000000123,"status":"userLeft"})",
         accessed, CollaboratorRole::admin, CollaboratorStatus::userLeft},
        {R"({"userGuid":"u","roleCd":"viewer","firstAccessedAt":null})", std::nullopt,
         CollaboratorRole::guest, CollaboratorStatus::active},
        {R"({"userGuid":"u","roleCd":"member","firstAccessedAt":"2024-03-01T12:00:00Z",)"
         R"("status":"gone"})",
         DateTime::utc(2024, 3, 1, 12), CollaboratorRole::member, CollaboratorStatus::active},
        {R"({"userGuid":"u","roleCd":"creator","status":null})", std::nullopt,
         CollaboratorRole::creator, CollaboratorStatus::active},
    };
    for (const Case& c : cases) {
        auto read = CollaboratorMapper::fromSembast(Json::parse(c.json));
        ASSERT_TRUE(read.has_value()) << c.json;
        EXPECT_EQ(read->firstAccessedAt, c.firstAccessedAt) << c.json;
        EXPECT_EQ(read->roleCd, c.role) << c.json;
        EXPECT_EQ(read->status, c.status) << c.json;
    }
    for (const char* refused : {R"({"roleCd":"admin"})", R"({"userGuid":"u"})",
                                R"({"userGuid":"u","roleCd":"admin","firstAccessedAt":"soon"})"}) {
        EXPECT_FALSE(CollaboratorMapper::fromSembast(Json::parse(refused)).has_value()) << refused;
    }
    EXPECT_FALSE(CollaboratorMapper::fromSembastList(Json::parse(R"([1])")).has_value());

    const QList<Collaborator> members{
        Collaborator{.userGuid = QStringLiteral("a"),
                     .roleCd = CollaboratorRole::owner,
                     .firstAccessedAt = accessed,
                     .status = CollaboratorStatus::removedFromWorkspace},
        Collaborator{.userGuid = QStringLiteral("b"), .roleCd = CollaboratorRole::guest}};
    const Json stored = CollaboratorMapper::toSembastList(members);
    EXPECT_EQ(stored.dump(), R"([{"userGuid":"a","roleCd":"owner","firstAccessedAt":1700000000123,)"
                             R"("status":"removedFromWorkspace"},{"userGuid":"b","roleCd":"guest",)"
                             R"("firstAccessedAt":null,"status":"unknown"}])");
    auto back = CollaboratorMapper::fromSembastList(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, members);
}

TEST(CollaboratorMapper, MembersOfBothClientsKeepOrderRolesAndStatuses)
{
    auto secondUsers = transfer::fromJson<wire::List<second_api_client::WorkspaceUser>>(
        Json::parse(R"([{"user_id":"a","role":"owner","status_changed_at":"2024-01-01T00:00:00Z",)"
                    R"("status":"user_left"},{"user_id":"b","role":"boss",)"
                    R"("status_changed_at":"2024-01-01T00:00:00Z","status":"active"}])"));
    ASSERT_TRUE(secondUsers.has_value());
    const QList<Collaborator> fromSecond =
        CollaboratorMapper::fromSwaggerWorkspaceUserList(*secondUsers);
    ASSERT_EQ(fromSecond.size(), 2);
    EXPECT_EQ(fromSecond[0].status, CollaboratorStatus::userLeft);
    EXPECT_EQ(fromSecond[0].roleCd, CollaboratorRole::owner);
    EXPECT_EQ(fromSecond[1].roleCd, CollaboratorRole::guest);

    const char* collaborators =
        R"([{"user_guid":"c","image_url":"","first_name":"C","last_name":"D",)"
        R"("permission":"admin","first_accessed_at":"2024-03-01T12:00:00Z",)"
        R"("last_viewed_at":null},{"user_guid":"e","image_url":"","first_name":"E",)"
        R"("last_name":"F","permission":"member","first_accessed_at":null,)"
        R"("last_viewed_at":null,"status":"removed_from_channel"}])";
    auto firstList =
        wire::fromJson<wire::List<api_client::ChannelCollaborator>>(Json::parse(collaborators));
    ASSERT_TRUE(firstList.has_value()) << firstList.error().toString().toStdString();
    const QList<Collaborator> fromFirst =
        CollaboratorMapper::fromSwaggerCollaboratorsListV2(*firstList);
    ASSERT_EQ(fromFirst.size(), 2);
    EXPECT_EQ(fromFirst[0], (Collaborator{.userGuid = QStringLiteral("c"),
                                          .roleCd = CollaboratorRole::admin,
                                          .firstAccessedAt = DateTime::utc(2024, 3, 1, 12),
                                          .status = CollaboratorStatus::active}));
    EXPECT_EQ(fromFirst[1].status, CollaboratorStatus::removedFromChannel);

    auto secondList = transfer::fromJson<wire::List<second_api_client::ChannelCollaborator>>(
        Json::parse(collaborators));
    ASSERT_TRUE(secondList.has_value());
    const QList<Collaborator> fromSecondList =
        CollaboratorMapper::fromSwaggerCollaboratorsList(*secondList);
    ASSERT_EQ(fromSecondList.size(), 2);
    EXPECT_EQ(fromSecondList[0].status, CollaboratorStatus::active);
    EXPECT_EQ(fromSecondList[1].status, CollaboratorStatus::removedFromChannel);
    EXPECT_EQ(fromSecondList[0].firstAccessedAt, fromFirst[0].firstAccessedAt);

    auto firstUsers = wire::fromJson<wire::List<api_client::WorkspaceUser>>(Json::parse(
        R"([{"user_id":"g","role":"creator","status_changed_at":"2024-01-01T00:00:00Z",)"
        R"("status":"removed_from_workspace"}])"));
    ASSERT_TRUE(firstUsers.has_value());
    const QList<Collaborator> workspace =
        CollaboratorMapper::fromSwaggerWorkspaceUserListV2(*firstUsers);
    ASSERT_EQ(workspace.size(), 1);
    EXPECT_EQ(workspace[0].roleCd, CollaboratorRole::creator);
    EXPECT_EQ(workspace[0].status, CollaboratorStatus::removedFromWorkspace);
}

TEST(ContactProfileMapper, OptionalListsAreWrittenOnlyWhenPresentAndReadBack)
{
    VirtualClock clock;
    ContactProfile bare;
    bare.id = QStringLiteral("u1");
    bare.firstName = QStringLiteral("Ann");
    const Json bareMap = ContactProfileMapper::toSembast(bare, clock);
    EXPECT_FALSE(bareMap.contains("identities"));
    EXPECT_FALSE(bareMap.contains("entries"));
    EXPECT_FALSE(bareMap.contains("statistics"));
    EXPECT_EQ(bareMap["lastUpdatedAt"], DateTime::now(clock).millisecondsSinceEpoch());
    auto bareBack = ContactProfileMapper::fromSembast(bareMap);
    ASSERT_TRUE(bareBack.has_value());
    EXPECT_EQ(*bareBack, bare);

    ContactProfile full = bare;
    full.identities = QList<UserIdentity>();
    full.entries = QList<UserProfileEntry>{UserProfileEntry{.entryGuid = QStringLiteral("e"),
                                                            .groupCd = QStringLiteral("callme"),
                                                            .typeCd = QStringLiteral("PHONE"),
                                                            .valueTxt = QStringLiteral("+1"),
                                                            .alsoSupportsMask = 5}};
    full.settings = QMap<QString, std::optional<QString>>{{QStringLiteral("tz"), std::nullopt}};
    full.chatHandle = QStringLiteral("ann");
    const Json fullMap = ContactProfileMapper::toSembast(full, clock);
    EXPECT_EQ(fullMap["identities"], Json::array());
    EXPECT_EQ(fullMap["entries"].dump(),
              R"([{"entryGuid":"e","groupCd":"callme","typeCd":"PHONE","labelTxt":null,)"
              R"("valueTxt":"+1","alsoSupportsMask":5}])");
    auto fullBack = ContactProfileMapper::fromSembast(fullMap);
    ASSERT_TRUE(fullBack.has_value());
    EXPECT_EQ(*fullBack, full);
}

TEST(ContactProfileMapper, AnIdentityWithoutAVerifiedMarkReadsWithItUnset)
{
    auto read = ContactProfileMapper::fromSembast(
        Json::parse(R"({"id":"u1","firstName":"Ann","identities":[{"userGuid":"u1",)"
                    R"("providerEmail":"a@b.test","isVerified":null},{"userGuid":"u1"}]})"));
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    ASSERT_EQ(read->identities->size(), 2);
    EXPECT_FALSE(read->identities->at(0).isVerified.has_value());
    EXPECT_EQ(read->identities->at(0).providerEmail, QStringLiteral("a@b.test"));
    EXPECT_FALSE(ContactProfileMapper::fromSembast(Json::parse(R"({"id":"u1"})")).has_value());
}

} // namespace
