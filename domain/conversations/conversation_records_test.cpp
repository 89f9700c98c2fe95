#include "domain/contacts/contact.h"
#include "domain/conversations/conversation_list_entry.h"
#include "domain/conversations/live_settings.h"
#include "domain/conversations/notification_data.h"
#include "domain/conversations/user_engagement.h"
#include "domain/conversations/warm_conversations_use_case.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(ConversationListEntry, TextFormAndEquality)
{
    ConversationListEntry entry{.id = "c1",
                                .workspaceId = "w1",
                                .lastUpdatedTs = 10,
                                .unreadCount = 2,
                                .type = ConversationType::directMessage,
                                .seenSeq = 4,
                                .maxSequenceNumber = 9};
    EXPECT_EQ(entry.toString(),
              QStringLiteral("ConversationListEntry(id: c1, workspaceId: w1, name: null, "
                             "sortOrder: null, lastUpdatedTs: 10, unreadCount: 2, "
                             "isFavorite: false, type: ConversationType.directMessage, "
                             "kind: ConversationKind.standard, activeMember: null, seenSeq: 4, "
                             "maxSequenceNumber: 9)"));
    ConversationListEntry inactive = entry;
    inactive.activeMember = false;
    EXPECT_NE(entry, inactive);
    EXPECT_EQ(entry.hash(), ConversationListEntry(entry).hash());
}

TEST(LiveSettingsUpdate, TextFormShowsThePriorityOnlyWhenSet)
{
    LiveSettingsUpdate update{.setsPriority = false,
                              .priorityConversationId = QStringLiteral("c1")};
    EXPECT_EQ(update.toString(),
              QStringLiteral("LiveSettingsUpdate(priority: -, monitoring: null)"));
    update.setsPriority = true;
    update.monitoring = LiveMonitoringUpdate{.conversationIds = {"c1", "c2"}, .selectedOnly = true};
    EXPECT_EQ(update.toString(),
              QStringLiteral("LiveSettingsUpdate(priority: c1, monitoring: LiveMonitoringUpdate("
                             "conversationIds: [c1, c2], includeDirectMessages: false, "
                             "selectedOnly: true))"));
}

TEST(NotificationData, LinkTypeByTheFirstPathFound)
{
    const std::vector<std::pair<std::optional<QString>, NotifyLinkType>> cases{
        {QStringLiteral("https://x.test/meet?id=1"), NotifyLinkType::meeting},
        {QStringLiteral("https://x.test/msg?id=1&from=/meet?x"), NotifyLinkType::meeting},
        {QStringLiteral("https://x.test/msg?id=1"), NotifyLinkType::message},
        {QStringLiteral("https://x.test/match?u=2"), NotifyLinkType::match},
        {QStringLiteral("https://x.test/named?c=3"), NotifyLinkType::named},
        {QStringLiteral("https://x.test/SMSRegister?p=1"), NotifyLinkType::sms},
        {QStringLiteral("https://x.test/smsregister?p=1"), NotifyLinkType::other},
        {QString(), NotifyLinkType::other},
        {std::nullopt, NotifyLinkType::other},
    };
    for (const auto& [link, type] : cases) {
        NotificationData data;
        data.notifyLink = link;
        EXPECT_EQ(data.notifyLinkType(), type) << link.value_or("<none>").toStdString();
        EXPECT_EQ(data.shouldShowInAppNotification(),
                  type == NotifyLinkType::meeting || type == NotifyLinkType::message);
    }
    NotificationData badge;
    badge.badge = QString();
    EXPECT_FALSE(badge.hasBadge());
    badge.badge = QStringLiteral("3");
    EXPECT_TRUE(badge.hasBadge());
}

TEST(UserEngagement, FullNameIsThePersonAsShown)
{
    Contact fields;
    fields.userId = QStringLiteral("pb-1");
    fields.phoneContactCustomName = QStringLiteral("Maria Gomez");
    const Contact contact = Contact::make(fields, QStringLiteral("-"), std::nullopt, std::nullopt);
    const UserEngagement engagement{.collaborator = Collaborator{.userGuid = "pb-1"},
                                    .user = contact.presented(),
                                    .voiceMessagesCount = 3};
    EXPECT_EQ(engagement.fullName(), QStringLiteral("Maria "));
}

class FakeWarming final : public ConversationWarming
{
public:
    std::vector<std::tuple<bool, int, ConversationKind>> calls;
    QCoro::Task<void> warmConversations(bool includeFavorites, int limit,
                                        ConversationKind kind) override
    {
        calls.emplace_back(includeFavorites, limit, kind);
        co_return;
    }
};

TEST(WarmConversationsUseCase, AsksForFavouritesAndTwentyStandardConversations)
{
    auto repository = std::make_shared<FakeWarming>();
    WarmConversationsUseCase warm(repository);
    testkit::runTask(warm.call());
    ASSERT_EQ(repository->calls.size(), 1u);
    EXPECT_EQ(repository->calls[0], std::make_tuple(true, 20, ConversationKind::standard));
}

} // namespace
