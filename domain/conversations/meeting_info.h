#pragma once

#include <QString>

namespace ondrel {

// How near an async meeting's deadline is, in the order the meeting bar's colours follow.
enum class MeetingInfoTone { ended, urgent, scheduled };

// The deadline display of an async meeting's last meeting, relative to the time it was made
// (the conversation feed's widgets build it).
struct MeetingInfo
{
    // The time left, or that the meeting ended with its date.
    QString time = {};
    MeetingInfoTone tone = MeetingInfoTone::scheduled;
    QString icon = {};
    QString timeLeft = {};
    QString formattedEnd = {};

    bool operator==(const MeetingInfo&) const = default;
};

} // namespace ondrel
