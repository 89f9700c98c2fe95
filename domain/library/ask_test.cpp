#include "domain/library/ask.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(Ask, WhoMayAnswer)
{
    Ask ask{.id = "a1"};
    EXPECT_TRUE(ask.canRespond(std::nullopt)) << "no list: anyone";
    EXPECT_TRUE(ask.canRespond(QStringLiteral("u1")));
    ask.responders = QStringList{};
    EXPECT_FALSE(ask.canRespond(QStringLiteral("u1"))) << "an empty list: nobody";
    ask.responders = QStringList{"u1"};
    EXPECT_TRUE(ask.canRespond(QStringLiteral("u1")));
    EXPECT_FALSE(ask.canRespond(QStringLiteral("u2")));
    EXPECT_FALSE(ask.canRespond(std::nullopt));
}

TEST(Ask, ExpiryInstantCountsAsPast)
{
    const DateTime noon = *DateTime::utc(2024, 6, 1, 12);
    Ask ask{.id = "a1", .expiresAt = noon};
    EXPECT_TRUE(ask.isPastExpiry(noon));
    EXPECT_TRUE(ask.isPastExpiry(noon.toLocal()));
    EXPECT_FALSE(ask.isPastExpiry(noon.subtract(std::chrono::microseconds(1))));
    ask.expiresAt.reset();
    EXPECT_FALSE(ask.isPastExpiry(noon));
}

TEST(Ask, ChoicesNeedOptions)
{
    struct Case
    {
        AskType type;
        int options;
        bool choice;
    };
    for (const Case& c :
         {Case{AskType::multiChoice, 0, false}, Case{AskType::multiChoice, 2, true},
          Case{AskType::permissionRequest, 1, true}, Case{AskType::freeText, 3, false}}) {
        Ask ask{.type = c.type};
        for (int i = 0; i < c.options; ++i) {
            ask.options.append(AskOption{QString::number(i), QStringLiteral("Option")});
        }
        EXPECT_EQ(ask.isChoice(), c.choice) << enumToText(kAskTypeNames, c.type).toStdString();
    }
    EXPECT_EQ((AskAnswer{.actionId = "a", .optionIds = {"b", "c"}}.chosenOptionIds()),
              (QStringList{"a", "b", "c"}));
    EXPECT_EQ((AskAnswer{.optionIds = {"b", "c"}}.chosenOptionIds()), (QStringList{"b", "c"}));
}

TEST(Ask, WireTextsFallBackToUnknown)
{
    EXPECT_EQ(askTypeFromWire(QStringLiteral("single_choice")), AskType::singleChoice);
    EXPECT_EQ(askTypeFromWire(QStringLiteral("connect_account")), AskType::connectAccount);
    EXPECT_EQ(askTypeFromWire(QStringLiteral("singleChoice")), AskType::unknown);
    EXPECT_EQ(askTypeFromWire(std::nullopt), AskType::unknown);
    EXPECT_EQ(askStatusFromWire(QStringLiteral("canceled")), AskStatus::canceled);
    EXPECT_EQ(askStatusFromWire(QStringLiteral("cancelled")), AskStatus::unknown);
}

} // namespace
