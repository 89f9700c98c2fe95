#include "domain/conversations/live_scope.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

Message message(const char* id, const char* conversation, qint64 ts,
                std::optional<bool> notify = {})
{
    Message m;
    m.messageId = QString::fromUtf8(id);
    m.conversationId = QString::fromUtf8(conversation);
    m.messageTs = ts;
    m.notify = notify;
    return m;
}

TEST(LiveScope, IncludesByConversationThenIdOrTime)
{
    const LiveScope scope({QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral("c2"));
    const QSet<QString> join{QStringLiteral("old-joined")};
    struct Case
    {
        const char* name;
        Message message;
        bool included;
    };
    const std::vector<Case> cases{
        {"otherConversation", message("m", "c9", 5000), false},
        {"atStart", message("m", "c1", 1000), true},
        {"beforeStart", message("m", "c1", 999), false},
        {"joinedById", message("old-joined", "c1", 1), true},
        {"notifiedInWindow", message("m", "c1", 500, true), true},
        {"notifiedTooOld", message("m", "c1", 499, true), false},
        {"notNotifiedInWindow", message("m", "c1", 500, false), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scope.includes(c.message, join, 1000, 500), c.included) << c.name;
    }
    EXPECT_TRUE(scope.isPriority(message("m", "c2", 0)));
    EXPECT_FALSE(scope.isPriority(message("m", "c1", 0)));
    EXPECT_FALSE(LiveScope({QStringLiteral("c1")}, std::nullopt).isPriority(message("m", "c1", 0)));
    EXPECT_FALSE(scope.includesConversation(std::nullopt));
}

TEST(LiveScope, SameQueryNeedsTheSameOrder)
{
    const LiveScope a({QStringLiteral("c1"), QStringLiteral("c2")}, QStringLiteral("c1"));
    EXPECT_TRUE(a.sameQuery(LiveScope({QStringLiteral("c1"), QStringLiteral("c2")}, std::nullopt)));
    EXPECT_FALSE(
        a.sameQuery(LiveScope({QStringLiteral("c2"), QStringLiteral("c1")}, QStringLiteral("c1"))));
    EXPECT_TRUE(LiveScope().sameQuery(LiveScope({}, std::nullopt)));
    EXPECT_FALSE(LiveScope().includesConversation(QStringLiteral("c1")));
}

} // namespace
