#include "domain/contacts/reverse_lookup.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

json::Json listOrNull(const std::optional<QStringList>& list)
{
    json::Json value;
    if (list) {
        value = json::Json::array();
        for (const QString& text : *list) {
            value.push_back(json::fromQString(text));
        }
    }
    return value;
}

OndrelError badAnswer(const QString& reason)
{
    return OndrelError{.message = QStringLiteral("Invalid reverse lookup answer: ") + reason,
                       .type = OndrelErrorType::known};
}

} // namespace

json::Json LookupMapper::toSwaggerReverseLookup(const ReverseLookup& lookup)
{
    std::optional<QStringList> emails;
    std::optional<QStringList> phones;
    std::optional<QStringList> names;
    const char* type = "email";
    switch (lookup.type) {
    case ReverseLookupType::email:
        emails = lookup.emails;
        break;
    case ReverseLookupType::phone:
        type = "phone";
        phones = lookup.phones;
        break;
    case ReverseLookupType::name:
        type = "name";
        names = lookup.names;
        break;
    case ReverseLookupType::ondrelLink:
        type = "ondrel_link";
        names = lookup.ondrelLinks;
        break;
    }
    json::Json body = json::object();
    json::put(body, "type", type);
    json::put(body, "emails", listOrNull(emails));
    json::put(body, "phones", listOrNull(phones));
    json::put(body, "names", listOrNull(names));
    return body;
}

Result<ReverseLookupResult> LookupMapper::fromSwaggerLookupResponse(const json::Json& answer)
{
    if (!answer.is_object()) {
        return failure(badAnswer(QStringLiteral("not an object")));
    }
    ReverseLookupResult result;
    auto entries = answer.find("reverse_lookup");
    if (entries != answer.end() && !entries->is_null()) {
        if (!entries->is_array()) {
            return failure(badAnswer(QStringLiteral("\"reverse_lookup\" is not a list")));
        }
        for (const json::Json& entry : *entries) {
            if (!entry.is_object()) {
                return failure(badAnswer(QStringLiteral("an entry is not an object")));
            }
            for (const auto& [key, value] : entry.items()) {
                if (value.is_string()) {
                    result.userIds.append(json::toQString(value));
                }
            }
        }
    }
    // The lookup count is not kept, so only a present value of the wrong kind fails.
    if (auto lookups = answer.find("total_lookup_count");
        lookups != answer.end() && !lookups->is_null() && !lookups->is_number()) {
        return failure(badAnswer(QStringLiteral("\"total_lookup_count\" is not a number")));
    }
    auto found = answer.find("total_found_count");
    if (found == answer.end() || !found->is_number()) {
        return failure(badAnswer(QStringLiteral("\"total_found_count\" is not a number")));
    }
    const double count = std::trunc(found->get<double>());
    if (!std::isfinite(count) || std::abs(count) >= 9.2e18) {
        return failure(badAnswer(QStringLiteral("\"total_found_count\" is out of range")));
    }
    result.foundCount = static_cast<qint64>(count);
    return result;
}

} // namespace ondrel
