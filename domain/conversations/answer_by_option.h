#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"

#include <optional>

namespace ondrel {

class Clock;

// The fixed choices of an async meeting's answer-by time.
enum class AnswerByOption { urgent, later, inFewDays, custom };
inline constexpr EnumTable<AnswerByOption, 4> kAnswerByOptionNames{{
    {AnswerByOption::urgent, "urgent"},
    {AnswerByOption::later, "later"},
    {AnswerByOption::inFewDays, "inFewDays"},
    {AnswerByOption::custom, "custom"},
}};

// What "later" means for a given time.
enum class LaterOption { laterToday, tomorrowMorning, tomorrowNight, hide };
inline constexpr EnumTable<LaterOption, 4> kLaterOptionNames{{
    {LaterOption::laterToday, "laterToday"},
    {LaterOption::tomorrowMorning, "tomorrowMorning"},
    {LaterOption::tomorrowNight, "tomorrowNight"},
    {LaterOption::hide, "hide"},
}};

// The later option of `time`, with boundaries 4 hours before each proposed time (today 16:00,
// tomorrow 06:00, tomorrow 16:00); a time exactly on a boundary falls through to `hide`. "Today" is
// the clock's current local date.
LaterOption getLaterOption(const DateTime& time, const Clock& clock);

// The proposed answer-by time of an option, local: `urgent` and `custom` in an hour, `later` by
// the later option of `endDate` (or of now), `inFewDays` three days on (moved off a weekend to
// Monday) at 20:00.
DateTime getDateTime(AnswerByOption option, const std::optional<DateTime>& endDate,
                     const Clock& clock);

} // namespace ondrel
