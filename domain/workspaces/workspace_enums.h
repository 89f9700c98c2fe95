#pragma once

#include "domain/core/enum_table.h"

#include <QString>
#include <QStringView>

namespace ondrel {

// Who may invite people into a workspace; each value carries its wire text.
enum class InvitationMode { anyoneWithLink, anyMemberCanInvite, onlyAdminsCanInvite };
inline constexpr EnumTable<InvitationMode, 3> kInvitationModeTexts{{
    {InvitationMode::anyoneWithLink, "anyone"},
    {InvitationMode::anyMemberCanInvite, "anyMember"},
    {InvitationMode::onlyAdminsCanInvite, "adminOnly"},
}};
// "anyone" and "anyMember"; every other text, an absent one included, is admins only.
InvitationMode invitationModeFromText(QStringView text);

// What to tell people of the workspace's e-mail domains; stored and sent by name.
enum class DomainReferralMode { unknown, doNotInform, automatic, request, shareInstructions };
inline constexpr EnumTable<DomainReferralMode, 5> kDomainReferralModeNames{{
    {DomainReferralMode::unknown, "unknown"},
    {DomainReferralMode::doNotInform, "doNotInform"},
    {DomainReferralMode::automatic, "automatic"},
    {DomainReferralMode::request, "request"},
    {DomainReferralMode::shareInstructions, "shareInstructions"},
}};

// The way the user last signed in; stored by name.
enum class LoginMethod { email, phone, google, sso, apple };
inline constexpr EnumTable<LoginMethod, 5> kLoginMethodNames{{
    {LoginMethod::email, "email"},
    {LoginMethod::phone, "phone"},
    {LoginMethod::google, "google"},
    {LoginMethod::sso, "sso"},
    {LoginMethod::apple, "apple"},
}};

// Where a magic sign-in link was sent.
enum class LoginType { phone, email, sso };
inline constexpr EnumTable<LoginType, 3> kLoginTypeNames{{
    {LoginType::phone, "phone"},
    {LoginType::email, "email"},
    {LoginType::sso, "sso"},
}};
// By name; `email` when the name matches none.
LoginType loginTypeFromName(QStringView name);

} // namespace ondrel
