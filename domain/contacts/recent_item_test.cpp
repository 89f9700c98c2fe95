#include "domain/contacts/recent_item.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(RecentItem, ParsesStoredListsDroppingMalformedEntries)
{
    const QString stored = QStringLiteral(
        "contact:u1:1700000000000|nocolon|conversation:c9:42|contact:a:b:1|group:g1:5|"
        "contact:u2:12x|contact:u3:1.5|conversation::7");
    const QList<RecentItem> items = RecentItem::parseList(stored);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], (RecentItem{RecentItemType::contact, QStringLiteral("u1"), 1700000000000}));
    EXPECT_EQ(items[1], (RecentItem{RecentItemType::conversation, QStringLiteral("c9"), 42}));
    EXPECT_EQ(items[2], (RecentItem{RecentItemType::conversation, QString(), 7}));

    EXPECT_TRUE(RecentItem::parseList(QString()).isEmpty());
    EXPECT_EQ(RecentItem::listToStorageString({}), QString());
    EXPECT_EQ(RecentItem::listToStorageString(items),
              QStringLiteral("contact:u1:1700000000000|conversation:c9:42|conversation::7"));
    EXPECT_EQ(RecentItem::parseList(RecentItem::listToStorageString(items)), items);
}

TEST(RecentItem, TypeTextsAreStrictAndTheTextFormNamesTheEnum)
{
    EXPECT_EQ(recentItemTypeFromString(QStringLiteral("conversation")).value(),
              RecentItemType::conversation);
    EXPECT_EQ(recentItemTypeFromString(QStringLiteral("Contact")).error().message,
              QStringLiteral("Invalid RecentItemType: Contact"));
    const RecentItem item{RecentItemType::contact, QStringLiteral("u1"), 5};
    EXPECT_EQ(item.toString(),
              QStringLiteral("RecentItem(type: RecentItemType.contact, id: u1, timestamp: 5)"));
    EXPECT_EQ(item.hash(), (RecentItem{RecentItemType::contact, QStringLiteral("u1"), 5}).hash());
}

} // namespace
