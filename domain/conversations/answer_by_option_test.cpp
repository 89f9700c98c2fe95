#include "domain/conversations/answer_by_option.h"
#include "platform/async/clock.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

DateTime local(int y, int mo, int d, int h, int mi = 0, int s = 0, int ms = 0)
{
    return *DateTime::local(y, mo, d, h, mi, s, ms);
}

// A clock whose current time is the given local time.
VirtualClock clockAt(const DateTime& now)
{
    return VirtualClock(now.toSysTime());
}

TEST(AnswerByOption, LaterProposalsFollowTheBoundaries)
{
    struct Case
    {
        DateTime now;
        LaterOption option;
        DateTime proposed;
    };
    // 2024-05-15 is a Wednesday.
    const std::vector<Case> cases{
        {local(2024, 5, 15, 15, 59), LaterOption::laterToday, local(2024, 5, 15, 20)},
        {local(2024, 5, 15, 16, 0), LaterOption::hide, local(2024, 5, 16, 20)},
        {local(2024, 5, 15, 16, 0, 0, 1), LaterOption::tomorrowMorning, local(2024, 5, 16, 10)},
        {local(2024, 5, 15, 17, 0), LaterOption::tomorrowMorning, local(2024, 5, 16, 10)},
        {local(2024, 12, 31, 17, 0), LaterOption::tomorrowMorning, local(2025, 1, 1, 10)},
    };
    for (const Case& c : cases) {
        VirtualClock clock = clockAt(c.now);
        EXPECT_EQ(getLaterOption(c.now, clock), c.option) << c.now.toIso8601String().toStdString();
        EXPECT_EQ(getDateTime(AnswerByOption::later, std::nullopt, clock), c.proposed)
            << c.now.toIso8601String().toStdString();
    }
}

TEST(AnswerByOption, LaterOfAGivenEndDateIsJudgedAgainstToday)
{
    VirtualClock clock = clockAt(local(2024, 5, 15, 9));
    EXPECT_EQ(getLaterOption(local(2024, 5, 16, 8), clock), LaterOption::tomorrowNight);
    EXPECT_EQ(getDateTime(AnswerByOption::later, local(2024, 5, 16, 8), clock),
              local(2024, 5, 16, 20));
    EXPECT_EQ(getLaterOption(local(2024, 5, 16, 6), clock), LaterOption::hide);
    EXPECT_EQ(getLaterOption(local(2024, 5, 17, 9), clock), LaterOption::hide);
}

TEST(AnswerByOption, InFewDaysSkipsTheWeekend)
{
    struct Case
    {
        DateTime now;
        DateTime proposed;
    };
    const std::vector<Case> cases{
        {local(2024, 5, 15, 11), local(2024, 5, 20, 20)}, // Wednesday: Saturday moves to Monday
        {local(2024, 5, 16, 11), local(2024, 5, 20, 20)}, // Thursday: Sunday moves to Monday
        {local(2024, 5, 13, 11), local(2024, 5, 16, 20)}, // Monday: Thursday
        {local(2024, 2, 28, 11), local(2024, 3, 4, 20)},  // across the leap day
    };
    for (const Case& c : cases) {
        VirtualClock clock = clockAt(c.now);
        EXPECT_EQ(getDateTime(AnswerByOption::inFewDays, std::nullopt, clock), c.proposed)
            << c.now.toIso8601String().toStdString();
    }
}

TEST(AnswerByOption, UrgentAndCustomAreAnHourAway)
{
    const DateTime now = local(2024, 5, 15, 23, 30);
    VirtualClock clock = clockAt(now);
    EXPECT_EQ(getDateTime(AnswerByOption::urgent, std::nullopt, clock),
              now.add(std::chrono::hours(1)));
    EXPECT_EQ(getDateTime(AnswerByOption::custom, local(2030, 1, 1, 1), clock),
              now.add(std::chrono::hours(1)));
}

} // namespace
