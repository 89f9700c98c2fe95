#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

enum class ReverseLookupType { email, phone, name, ondrelLink };
inline constexpr EnumTable<ReverseLookupType, 4> kReverseLookupTypeNames{{
    {ReverseLookupType::email, "email"},
    {ReverseLookupType::phone, "phone"},
    {ReverseLookupType::name, "name"},
    {ReverseLookupType::ondrelLink, "ondrelLink"},
}};

// Which user accounts stand behind typed e-mail addresses, phone numbers, personal-link handles or
// names. Only the list of the lookup's type is used.
struct ReverseLookup
{
    ReverseLookupType type = ReverseLookupType::email;
    std::optional<QStringList> emails = {};
    std::optional<QStringList> phones = {};
    // Handles without the leading "@".
    std::optional<QStringList> ondrelLinks = {};
    std::optional<QStringList> names = {};
};

struct ReverseLookupResult
{
    // How many of the looked-up values the service found.
    qint64 foundCount = 0;
    QStringList userIds = {};
};

// Between the lookup records and the service's request and answer bodies.
class LookupMapper
{
public:
    // {"type", "emails", "phones", "names"}: the list of the lookup's type, the others null. A
    // handle lookup has the type "ondrel_link" and travels in "names".
    static json::Json toSwaggerReverseLookup(const ReverseLookup& lookup);
    // The text values of every "reverse_lookup" entry, in order, and "total_found_count". An
    // entry that is not an object, or a count that is not a number, fails the read.
    static Result<ReverseLookupResult> fromSwaggerLookupResponse(const json::Json& answer);
};

} // namespace ondrel
