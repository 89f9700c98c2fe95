#include "domain/messages/message_enums.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

TEST(MessageStatusRule, DeletedAndCanceledMessagesOnlyMoveBetweenThoseTwo)
{
    for (const auto& [current, currentText] : kMessageStatusNames) {
        for (const auto& [proposed, proposedText] : kMessageStatusNames) {
            const bool ended =
                current == MessageStatus::deleted || current == MessageStatus::canceled;
            const bool toEnded =
                proposed == MessageStatus::deleted || proposed == MessageStatus::canceled;
            EXPECT_EQ(enableToChangeTo(current, proposed), !ended || toEnded)
                << currentText << " -> " << proposedText;
        }
    }
}

TEST(MessageStatusRule, AnUpdateKeepsTheStoredStatusUnlessTheRuleAllowsTheNewOne)
{
    struct Case
    {
        MessageStatus stored;
        std::optional<MessageStatus> proposed;
        MessageStatus kept;
    };
    const Case cases[] = {
        {MessageStatus::deleted, MessageStatus::active, MessageStatus::deleted},
        {MessageStatus::canceled, MessageStatus::deleted, MessageStatus::deleted},
        {MessageStatus::active, MessageStatus::canceled, MessageStatus::canceled},
        {MessageStatus::queued, MessageStatus::failed, MessageStatus::failed},
        {MessageStatus::active, MessageStatus::active, MessageStatus::active},
        {MessageStatus::active, std::nullopt, MessageStatus::active},
        {MessageStatus::deleted, std::nullopt, MessageStatus::deleted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusAfterUpdate(c.stored, c.proposed), c.kept)
            << enumToText(kMessageStatusNames, c.stored).toStdString();
    }
}

} // namespace
} // namespace ondrel
