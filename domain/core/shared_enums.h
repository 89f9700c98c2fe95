#pragma once

#include "domain/core/enum_table.h"

#include <QString>

// Small enums shared across subsystems. Each has a value-name table: the names are what is
// stored, sent to analytics and logged.
namespace ondrel {

// Kind of a workspace.
enum class TypeCd { standard, webContact, personalLink, other };
inline constexpr EnumTable<TypeCd, 4> kTypeCdNames{{
    {TypeCd::standard, "standard"},
    {TypeCd::webContact, "webContact"},
    {TypeCd::personalLink, "personalLink"},
    {TypeCd::other, "other"},
}};
// The service's type code: "standard", "webcontact", "personallink"; any other text is `other`.
TypeCd typeCdFromServiceCode(const QString& code);

enum class AuthProviderType { google, apple, sso };
inline constexpr EnumTable<AuthProviderType, 3> kAuthProviderTypeNames{{
    {AuthProviderType::google, "google"},
    {AuthProviderType::apple, "apple"},
    {AuthProviderType::sso, "sso"},
}};

// How a chosen person is addressed in the people pickers.
enum class ContactMethodType { userId, phone, email };
inline constexpr EnumTable<ContactMethodType, 3> kContactMethodTypeNames{{
    {ContactMethodType::userId, "userId"},
    {ContactMethodType::phone, "phone"},
    {ContactMethodType::email, "email"},
}};

// Paging direction of fetches.
enum class Direction { older, newer };
inline constexpr EnumTable<Direction, 2> kDirectionNames{{
    {Direction::older, "older"},
    {Direction::newer, "newer"},
}};

// Which control started playback; reported with the start of play.
enum class PlayType { playNotifiedButton, playUnseenButton, messageCard, playbackPlayButton };
inline constexpr EnumTable<PlayType, 4> kPlayTypeNames{{
    {PlayType::playNotifiedButton, "playNotifiedButton"},
    {PlayType::playUnseenButton, "playUnseenButton"},
    {PlayType::messageCard, "messageCard"},
    {PlayType::playbackPlayButton, "playbackPlayButton"},
}};

// The goal chosen during onboarding.
enum class UserGoal { chats, voiceMemos, both };
inline constexpr EnumTable<UserGoal, 3> kUserGoalNames{{
    {UserGoal::chats, "chats"},
    {UserGoal::voiceMemos, "voiceMemos"},
    {UserGoal::both, "both"},
}};

} // namespace ondrel
