#pragma once

#include "domain/core/enum_table.h"

#include <QString>

namespace ondrel {

// Where a reply or a new message was started from.
enum class Source {
    dialogSendAsReply,
    dialogSendAsNewDiscussion,
    conversationFeed,
    discussionView,
    smallPlayer,
    distractedMode,
    newDirectMessage
};

// The names shown and reported for each place.
inline constexpr EnumTable<Source, 7> kSourceNames{{
    {Source::dialogSendAsReply, "Dialog - Send as Reply"},
    {Source::dialogSendAsNewDiscussion, "Dialog - Send as New Discussion"},
    {Source::conversationFeed, "Conversation Feed"},
    {Source::discussionView, "Discussion View"},
    {Source::smallPlayer, "Small Player"},
    {Source::distractedMode, "Distracted Mode"},
    {Source::newDirectMessage, "New Direct Message"},
}};

inline QString sourceName(Source source)
{
    return enumToText(kSourceNames, source);
}

} // namespace ondrel
