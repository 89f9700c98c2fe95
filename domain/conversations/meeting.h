#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"
#include "domain/library/record_identity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The meeting spans of an async meeting and their AI summaries. Their JSON form is kept inside
// the conversations database, so every key stays as written.
namespace ondrel {

enum class MeetingType { meeting, recurringMeeting };
inline constexpr EnumTable<MeetingType, 2> kMeetingTypeNames{{
    {MeetingType::meeting, "meeting"},
    {MeetingType::recurringMeeting, "recurringMeeting"},
}};

enum class MeetingSummaryItemType {
    takeaway,
    question,
    answer,
    comment,
    note,
    task,
    actionItem,
    unknown
};
inline constexpr EnumTable<MeetingSummaryItemType, 8> kMeetingSummaryItemTypeNames{{
    {MeetingSummaryItemType::takeaway, "takeaway"},
    {MeetingSummaryItemType::question, "question"},
    {MeetingSummaryItemType::answer, "answer"},
    {MeetingSummaryItemType::comment, "comment"},
    {MeetingSummaryItemType::note, "note"},
    {MeetingSummaryItemType::task, "task"},
    {MeetingSummaryItemType::actionItem, "actionItem"},
    {MeetingSummaryItemType::unknown, "unknown"},
}};

// One line of a meeting summary. Equal only to itself and its copies.
struct MeetingSummaryItem
{
    QString userId = {};
    QString text = {};
    MeetingSummaryItemType type = MeetingSummaryItemType::unknown;
    RecordIdentity identity = {};

    bool operator==(const MeetingSummaryItem&) const = default;

    json::Json toJson() const;
    static Result<MeetingSummaryItem> fromJson(const json::Json& value);
};

// The AI summary of one meeting span.
struct MeetingSummary
{
    QString conversationId = {};
    QString spanId = {};
    QList<MeetingSummaryItem> items = {};

    bool operator==(const MeetingSummary&) const = default;

    json::Json toJson() const;
    static Result<MeetingSummary> fromJson(const json::Json& value);
};

// One span of an async meeting: a topic, a start and an answer-by time.
struct Meeting
{
    QString id = {};
    QString topic = {};
    DateTime startDate = {};
    // The answer-by time.
    DateTime endDate = {};
    // The users whose answer is required.
    std::optional<QStringList> requiredUsers = {};
    MeetingType type = MeetingType::meeting;
    std::optional<MeetingSummary> meetingSummary = {};

    struct Changes
    {
        std::optional<Wrapped<MeetingSummary>> meetingSummary = {};
    };
    Meeting copyWith(const Changes& changes) const;

    bool operator==(const Meeting&) const = default;

    // Every key always written: absent values as null, dates as ISO 8601 text.
    json::Json toJson() const;
    // A missing or mistyped key, a date that does not parse or an unknown type fails the read.
    static Result<Meeting> fromJson(const json::Json& value);
};

} // namespace ondrel
