#include "domain/agents/trigger_action.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

TEST(TriggerAction, ServiceEnumsAreStrictWithFixedErrorTexts)
{
    EXPECT_EQ(triggerTypeFromService(QStringLiteral("message.posted.to.channel")).value(),
              TriggerType::messagePostedToChannel);
    EXPECT_EQ(triggerTypeFromService(QStringLiteral("schedule")).value(), TriggerType::schedule);
    EXPECT_EQ(triggerTypeFromService(QStringLiteral("cron")).error().message,
              "Unknown trigger type: cron");
    EXPECT_EQ(actionIdTypeFromService(QStringLiteral("runAiPrompt")).value(),
              ActionIdType::runAiPrompt);
    EXPECT_EQ(actionIdTypeFromService(QStringLiteral("run_ai_prompt")).error().message,
              "Unknown action id type: run_ai_prompt");
    EXPECT_EQ(entityTypeFromService(std::nullopt).value(), std::nullopt);
    EXPECT_EQ(entityTypeFromService(QStringLiteral("channelReminder")).value(),
              EntityType::channelReminder);
    EXPECT_EQ(entityTypeFromService(QStringLiteral("reminder")).error().message,
              "Unknown entity type: reminder");
}

TEST(TriggerAction, MetadataIsEqualOnlyToItsOwnCopies)
{
    const ActionMetadata metadata{.conversationId = QStringLiteral("c1")};
    const ActionMetadata copy = metadata;
    const ActionMetadata lookalike{.conversationId = QStringLiteral("c1")};
    EXPECT_EQ(metadata, copy);
    EXPECT_NE(metadata, lookalike);

    TriggerAction action{.triggerId = QStringLiteral("t1"),
                         .actions = QList<SubscriptionAction>{
                             {.actionId = ActionIdType::runAiPrompt, .metadata = metadata}}};
    TriggerAction same = action;
    EXPECT_EQ(action, same);
    same.rrule = QStringLiteral("FREQ=DAILY");
    EXPECT_NE(action, same);
}

} // namespace
