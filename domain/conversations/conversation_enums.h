#pragma once

#include "domain/core/enum_table.h"

#include <QString>

namespace ondrel {

// What kind of conversation a record is.
enum class ConversationType {
    customerConversation,
    directMessage,
    namedConversation,
    asyncMeeting,
    voiceMemo
};
inline constexpr EnumTable<ConversationType, 5> kConversationTypeNames{{
    {ConversationType::customerConversation, "customerConversation"},
    {ConversationType::directMessage, "directMessage"},
    {ConversationType::namedConversation, "namedConversation"},
    {ConversationType::asyncMeeting, "asyncMeeting"},
    {ConversationType::voiceMemo, "voiceMemo"},
}};
// The translation key of the type's display name ("business", "direct_message", ...).
QString conversationTypeTitleKey(ConversationType type);
inline bool isAsyncMeeting(ConversationType type)
{
    return type == ConversationType::asyncMeeting;
}

// A conversation of its own, or one derived from others (an AI chat).
enum class ConversationKind { standard, derived };
inline constexpr EnumTable<ConversationKind, 2> kConversationKindNames{{
    {ConversationKind::standard, "standard"},
    {ConversationKind::derived, "derived"},
}};
// `derived` when the lower-cased text is exactly "derived"; anything else is `standard`.
ConversationKind conversationKindFromString(const QString& text);

// Who can find a conversation.
enum class ConversationVisibility { public_, private_, workspace };
inline constexpr EnumTable<ConversationVisibility, 3> kConversationVisibilityNames{{
    {ConversationVisibility::public_, "public"},
    {ConversationVisibility::private_, "private"},
    {ConversationVisibility::workspace, "workspace"},
}};

// Small enums of the conversation screens.
enum class FilterDirection { older, newer };
inline constexpr EnumTable<FilterDirection, 2> kFilterDirectionNames{{
    {FilterDirection::older, "older"},
    {FilterDirection::newer, "newer"},
}};

enum class MembersRoleFilter { all, members, admins, guests, listenOnly };
inline constexpr EnumTable<MembersRoleFilter, 5> kMembersRoleFilterNames{{
    {MembersRoleFilter::all, "all"},
    {MembersRoleFilter::members, "members"},
    {MembersRoleFilter::admins, "admins"},
    {MembersRoleFilter::guests, "guests"},
    {MembersRoleFilter::listenOnly, "listenOnly"},
}};

enum class MembersSortFilter { alphabetical, dateAdded };
inline constexpr EnumTable<MembersSortFilter, 2> kMembersSortFilterNames{{
    {MembersSortFilter::alphabetical, "alphabetical"},
    {MembersSortFilter::dateAdded, "dateAdded"},
}};

} // namespace ondrel
