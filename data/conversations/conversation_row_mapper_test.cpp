// Between conversations and their rows: encodings, fallbacks, the stored collaborator form and
// the stable JSON texts.
#include "data/conversations/avatar_mapper.h"
#include "data/conversations/conversation_row_mapper.h"
#include "data/conversations/conversation_store_fixture.h"

#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::conversation_store_testing;

namespace {

ConversationRow rowOf(const Channel& channel)
{
    return ConversationRowMapper::toDataRow(channel, QStringLiteral("me"));
}

TEST(ConversationRowMapperTest, ARichConversationComesBackFieldForFieldWithTheSameTexts)
{
    Channel channel = channelOf(QStringLiteral("c1"), QStringLiteral("Équipe"));
    channel.channelDescription = QStringLiteral("desc");
    channel.imageUrl = QStringLiteral("https://img.example/c1.png");
    channel.isFavorite = true;
    channel.unreadCnt = 3;
    channel.lastHeardTs = 1'700'000'000'500;
    channel.dmHash = QStringLiteral("h");
    channel.retentionDays = 30;
    channel.lastTimeVisitedTs = 1'700'000'000'600;
    channel.engagementPercentage = 70;
    channel.defaultRole = Role::member;
    channel.kind = ConversationKind::derived;
    channel.sources = {DerivedConversationSource{.type = DerviedConversationSourceType::workspaceId,
                                                 .value = QStringLiteral("w9")},
                       DerivedConversationSource{.type = DerviedConversationSourceType::userId,
                                                 .value = QStringLiteral("u7")}};
    channel.settings.set(PermissionValue::CanSendMessagesConversation,
                         OndrelSettingValue{.value = true, .reason = Reason::quotaExceeded});
    channel.attachments =
        QList<Attachment>{Attachment{.link = QStringLiteral("https://example.org"),
                                     .guid = QStringLiteral("g1"),
                                     .type = AttachmentType::link}};
    channel.avatars = AvatarLayout{
        .avatars = {AvatarGridItem{.children = {AvatarGridItem{.type = AvatarGridItemType::text,
                                                               .text = QStringLiteral("AB")}},
                                   .type = AvatarGridItemType::row}}};
    channel.collaborators[0].firstAccessedAt =
        DateTime::fromMillisecondsSinceEpoch(1'650'000'000'123);

    const ConversationRow row = rowOf(channel);
    EXPECT_EQ(row.activeMember, true);
    EXPECT_EQ(row.kind, QStringLiteral("derived"));
    EXPECT_EQ(row.visibility, QStringLiteral("private"));
    EXPECT_EQ(row.defaultRole, QStringLiteral("member"));
    EXPECT_EQ(row.avatarsJson,
              QStringLiteral("{\"avatars\":[{\"type\":\"row\",\"text\":null,\"image_url\":null,"
                             "\"children\":[{\"type\":\"text\",\"text\":\"AB\",\"image_url\":null,"
                             "\"children\":null}]}]}"));
    EXPECT_EQ(row.settingsJson,
              QStringLiteral(
                  "{\"can-send-messages-channel\":{\"value\":true,\"reason\":\"quotaExceeded\"}}"));
    // Writing the same record again gives the same texts: the store compares them to skip writes.
    EXPECT_EQ(rowOf(channel), row);

    std::vector<SourceRow> sources;
    qint64 rowId = 1;
    for (const sqlite::Companion& source : ConversationRowMapper::sourceRows(channel)) {
        sources.push_back(
            SourceRow{.rowId = rowId++,
                      .conversationId = source.find(u"conversation_id")->toText().value(),
                      .type = source.find(u"type")->toText().value(),
                      .value = source.find(u"value")->toText().value()});
    }
    auto back = ConversationRowMapper::fromRow(
        row, ConversationRowMapper::collaboratorRows(channel), sources);
    ASSERT_TRUE(back.has_value()) << back.error().message.toStdString();
    EXPECT_EQ(*back, channel.copyWith({.avatars = *back->avatars}));
    EXPECT_EQ(back->dmHash, channel.dmHash);
    EXPECT_EQ(back->retentionDays, 30);
    EXPECT_EQ(back->engagementPercentage, 70);
    EXPECT_EQ(back->maxSequenceNumber, 10);
    EXPECT_EQ(rowOf(*back), row);
}

TEST(ConversationRowMapperTest, EmptyAndUnknownColumnsTakeTheirFallbacks)
{
    ConversationRow row = rowOf(channelOf(QStringLiteral("c1")));
    struct Case
    {
        const char* what;
        std::function<void(ConversationRow&, std::vector<CollaboratorRow>&)> change;
        std::function<void(const Channel&)> check;
    };
    const std::vector<Case> cases{
        {"no seen_seq with max 5 reads 4",
         [](ConversationRow& r, auto&) {
             r.seenSeq.reset();
             r.maxSequenceNumber = 5;
         },
         [](const Channel& c) { EXPECT_EQ(c.seenSeq, 4); }},
        {"no seen_seq with max 0 reads 0",
         [](ConversationRow& r, auto&) {
             r.seenSeq.reset();
             r.maxSequenceNumber = 0;
         },
         [](const Channel& c) { EXPECT_EQ(c.seenSeq, 0); }},
        {"DERIVED reads derived",
         [](ConversationRow& r, auto&) { r.kind = QStringLiteral("DERIVED"); },
         [](const Channel& c) { EXPECT_EQ(c.kind, ConversationKind::derived); }},
        {"any other kind reads standard",
         [](ConversationRow& r, auto&) { r.kind = QStringLiteral("x"); },
         [](const Channel& c) { EXPECT_EQ(c.kind, ConversationKind::standard); }},
        {"an unknown type reads namedConversation",
         [](ConversationRow& r, auto&) { r.type = QStringLiteral("DirectMessage"); },
         [](const Channel& c) { EXPECT_EQ(c.type, ConversationType::namedConversation); }},
        {"an unknown visibility reads public",
         [](ConversationRow& r, auto&) { r.visibility = QStringLiteral("Private"); },
         [](const Channel& c) { EXPECT_EQ(c.visibility, ConversationVisibility::public_); }},
        {"no visibility stays absent", [](ConversationRow& r, auto&) { r.visibility.reset(); },
         [](const Channel& c) { EXPECT_FALSE(c.visibility.has_value()); }},
        {"an unknown default role reads none",
         [](ConversationRow& r, auto&) { r.defaultRole = QStringLiteral("boss"); },
         [](const Channel& c) { EXPECT_FALSE(c.defaultRole.has_value()); }},
        {"an unknown status reads active and an unknown role guest",
         [](ConversationRow&, std::vector<CollaboratorRow>& m) {
             m[0].status = QStringLiteral("gone");
             m[0].roleCd = QStringLiteral("chief");
         },
         [](const Channel& c) {
             EXPECT_EQ(c.collaborators[0].status, CollaboratorStatus::active);
             EXPECT_EQ(c.collaborators[0].roleCd, CollaboratorRole::guest);
         }},
        {"no settings read an empty map", [](ConversationRow& r, auto&) { r.settingsJson.reset(); },
         [](const Channel& c) { EXPECT_TRUE(c.settings.isEmpty()); }},
        {"an avatar layout without a list reads an empty list",
         [](ConversationRow& r, auto&) { r.avatarsJson = QStringLiteral("{\"avatars\":null}"); },
         [](const Channel& c) {
             ASSERT_TRUE(c.avatars.has_value());
             EXPECT_TRUE(c.avatars->avatars.empty());
         }},
        {"\"[]\" attachments read an empty list and none read absent",
         [](ConversationRow& r, auto&) {
             r.attachmentsJson = QStringLiteral("[]");
             r.meetingsJson.reset();
         },
         [](const Channel& c) {
             EXPECT_EQ(c.attachments, QList<Attachment>());
             EXPECT_FALSE(c.meetings.has_value());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConversationRow changed = row;
        std::vector<CollaboratorRow> members =
            ConversationRowMapper::collaboratorRows(channelOf(QStringLiteral("c1")));
        c.change(changed, members);
        auto channel = ConversationRowMapper::fromRow(changed, members, {});
        ASSERT_TRUE(channel.has_value()) << channel.error().message.toStdString();
        c.check(*channel);
    }
    EXPECT_EQ(rowOf(Channel::make(Channel{.channelGuid = QStringLiteral("c")})).settingsJson,
              QStringLiteral("{}"));
}

TEST(ConversationRowMapperTest, AnUnreadableJsonColumnFailsTheRow)
{
    const ConversationRow row = rowOf(channelOf(QStringLiteral("c1")));
    for (const auto& [what, change] :
         std::vector<std::pair<const char*, std::function<void(ConversationRow&)>>>{
             {"an attachment without guid",
              [](ConversationRow& r) {
                  r.attachmentsJson = QStringLiteral("[{\"type\":\"link\"}]");
              }},
             {"text that is no JSON",
              [](ConversationRow& r) { r.meetingsJson = QStringLiteral("[{"); }},
             {"settings that are a list",
              [](ConversationRow& r) { r.settingsJson = QStringLiteral("[]"); }},
             {"an avatar text that is a number",
              [](ConversationRow& r) {
                  r.avatarsJson = QStringLiteral("{\"avatars\":[{\"text\":1}]}");
              }},
         }) {
        SCOPED_TRACE(what);
        ConversationRow changed = row;
        change(changed);
        EXPECT_FALSE(ConversationRowMapper::fromRow(changed, {}, {}).has_value());
    }
}

TEST(ConversationRowMapperTest, ARepeatedMemberIsStoredOnceAtItsLastPosition)
{
    Channel channel = channelOf(QStringLiteral("c1"));
    channel.collaborators = {member(QStringLiteral("a")), member(QStringLiteral("b")),
                             member(QStringLiteral("a"), CollaboratorStatus::userLeft)};
    const auto rows = ConversationRowMapper::collaboratorRows(channel);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].userGuid, QStringLiteral("b"));
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[1].userGuid, QStringLiteral("a"));
    EXPECT_EQ(rows[1].position, 2);
    EXPECT_EQ(rows[1].status, QStringLiteral("userLeft"));
    auto back = ConversationRowMapper::fromRow(rowOf(channel), rows, {});
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->collaborators,
              ConversationRowMapper::storedCollaboratorForm(channel.collaborators));
    ASSERT_EQ(back->collaborators.size(), 2);
    EXPECT_EQ(back->collaborators[0].userGuid, QStringLiteral("b"));
}

TEST(ConversationRowMapperTest, TimesAreStoredAsTheInstantWhateverTheZone)
{
    Channel utc = channelOf(QStringLiteral("c1"));
    utc.sortOrder = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'999, true);
    Channel local = utc;
    local.sortOrder = utc.sortOrder->toLocal();
    EXPECT_EQ(rowOf(utc).sortOrder, 1'700'000'000'999);
    EXPECT_EQ(rowOf(local).sortOrder, 1'700'000'000'999);
    // Microseconds round towards minus infinity, also before the epoch.
    utc.clientLastUpdated = DateTime::fromMicrosecondsSinceEpoch(-1'500, true);
    EXPECT_EQ(rowOf(utc).clientLastUpdated, -2);
    auto back = ConversationRowMapper::fromRow(rowOf(local), {}, {});
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->sortOrder->isAtSameMomentAs(*utc.sortOrder));
}

} // namespace
