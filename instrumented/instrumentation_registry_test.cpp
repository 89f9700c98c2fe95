// The registry runs each call as it is and records nothing.
#include "instrumented/instrumentation_registry.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

QCoro::Task<int> answer(int value)
{
    co_return value;
}

QCoro::Task<void> nothing(int* ran)
{
    ++*ran;
    co_return;
}

TEST(InstrumentationRegistryTest, ACallRunsUnchangedAndNothingIsRecorded)
{
    InstrumentationRegistry registry;
    EXPECT_EQ(testkit::runTask(registry.instrument(QStringLiteral("Source.answer"), answer(42))),
              42);
    int ran = 0;
    testkit::runTask(registry.instrument(QStringLiteral("Source.nothing"), nothing(&ran)));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(registry.allStats().isEmpty());
}

} // namespace
