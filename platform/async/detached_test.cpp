#include "platform/async/completer.h"
#include "platform/async/detached.h"
#include "platform/testkit/test_support.h"

#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace ondrel {
namespace {

using testkit::drainEvents;

struct Failure
{
    QString what;
    QString message;
};

class DetachedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = setDetachedFailureHandler([this](const QString& what, std::exception_ptr e) {
            Failure failure{what, {}};
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                failure.message = QString::fromUtf8(ex.what());
            }
            failures.push_back(failure);
        });
    }
    void TearDown() override { setDetachedFailureHandler(std::move(m_previous)); }

    std::vector<Failure> failures;

private:
    DetachedFailureHandler m_previous;
};

QCoro::Task<void> failAtOnce()
{
    throw std::runtime_error("before any suspension");
    co_return;
}

QCoro::Task<int> failAfter(QCoro::Task<void> gate)
{
    co_await gate;
    throw std::runtime_error("after resuming");
    co_return 0;
}

QCoro::Task<int> succeedAfter(QCoro::Task<void> gate, int* ran)
{
    co_await gate;
    *ran += 1;
    co_return 1;
}

TEST_F(DetachedTest, FailuresReachTheHandlerWithTheirNameWhenEverTheyHappen)
{
    Completer<void> gate;
    int ran = 0;
    runDetached(failAtOnce(), QStringLiteral("sync job"));
    runDetached(failAfter(gate.future()), QStringLiteral("async job"));
    runDetached(succeedAfter(gate.future(), &ran), QStringLiteral("fine job"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].what, QStringLiteral("sync job"));
    EXPECT_EQ(failures[0].message, QStringLiteral("before any suspension"));

    gate.complete();
    drainEvents();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].what, QStringLiteral("async job"));
    EXPECT_EQ(failures[1].message, QStringLiteral("after resuming"));
    EXPECT_EQ(ran, 1);
}

TEST_F(DetachedTest, AThrowingHandlerAndTheDefaultHandlerOnlyLog)
{
    static std::vector<QString> warnings;
    warnings.clear();
    const auto previousLogger =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) {
                warnings.push_back(text);
            }
        });

    setDetachedFailureHandler(
        [](const QString&, std::exception_ptr) { throw std::logic_error("handler broke"); });
    runDetached(failAtOnce(), QStringLiteral("first"));
    setDetachedFailureHandler({});
    runDetached(failAtOnce(), QStringLiteral("second"));

    qInstallMessageHandler(previousLogger);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("first")));
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("handler broke")));
    EXPECT_TRUE(warnings[2].contains(QStringLiteral("second")) &&
                warnings[2].contains(QStringLiteral("before any suspension")));
}

} // namespace
} // namespace ondrel
