// The messages mixin of screen controllers: the list it hands out, its debug line, and the load
// that fills it.
#include "data/core/data_core_test_fixture.h"
#include "data/messages/messages_mixin.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace ondrel;

namespace {

Message named(const QString& id)
{
    Message m;
    m.messageId = id;
    return m;
}

QCoro::Task<Result<QList<Message>>> answer(Result<QList<Message>> result)
{
    co_return result;
}

TEST(MessagesMixinTest, HandsOutItsListAndLogsEachAsk)
{
    ondrel::testing::RecordedLogs logs;
    MessagesMixin plain(QStringLiteral("MeetingEndedScreenCubit"));
    EXPECT_TRUE(plain.getMessages().isEmpty());
    EXPECT_TRUE(plain.getMessages().isEmpty());
    const auto lines = logs.containing(QStringLiteral("getMessages from mixin"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, QStringLiteral("MeetingEndedScreenCubit"));
    EXPECT_EQ(lines[0].level, 'd');
    // Without a loader the list stays empty.
    QCoro::waitFor(plain.initMessagesNew());
    EXPECT_TRUE(plain.getMessages().isEmpty());
}

TEST(MessagesMixinTest, TheLoadFillsTheListSoALookUpCanSucceed)
{
    ondrel::testing::RecordedLogs logs;
    Result<QList<Message>> next = QList<Message>{named(QStringLiteral("kickoff"))};
    MessagesMixin mixin(QStringLiteral("Cubit"), [&next] { return answer(next); });
    QCoro::waitFor(mixin.initMessagesNew());
    ASSERT_EQ(mixin.getMessages().size(), 1);
    EXPECT_EQ(mixin.getMessages().front().messageId, QStringLiteral("kickoff"));
    // A failed load keeps what was there.
    next = failure(OndrelError{.message = QStringLiteral("no file")});
    QCoro::waitFor(mixin.initMessagesNew());
    EXPECT_EQ(mixin.getMessages().size(), 1);
    EXPECT_EQ(logs.containing(QStringLiteral("Could not load")).size(), 1u);
}

} // namespace
