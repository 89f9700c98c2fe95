#pragma once

#include "domain/core/enum_table.h"
#include "domain/library/record_identity.h"

#include <QString>
#include <optional>

namespace ondrel {

enum class ContactIdentityType { email, phone, userId };
inline constexpr EnumTable<ContactIdentityType, 3> kContactIdentityTypeNames{{
    {ContactIdentityType::email, "email"},
    {ContactIdentityType::phone, "phone"},
    {ContactIdentityType::userId, "userId"},
}};

// One way to reach a person: an e-mail address, a phone number or a user id. A plain record: it
// is equal only to itself and its copies, never to another identity with the same fields.
struct ContactIdentity
{
    ContactIdentityType type = ContactIdentityType::email;
    // The address, number or user id.
    QString value = {};
    // The phone book's label, such as home or work.
    std::optional<QString> label = {};
    RecordIdentity identity = {};

    bool operator==(const ContactIdentity&) const = default;
};

} // namespace ondrel
