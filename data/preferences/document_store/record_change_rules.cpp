#include "data/preferences/document_store/record_change_rules.h"

#include "data/preferences/document_store/sembast_date_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

using Json = nlohmann::ordered_json;

const Json* field(const Json* value, const char* key)
{
    if (!value || !value->is_object()) {
        return nullptr;
    }
    const auto found = value->find(key);
    return found == value->end() ? nullptr : &*found;
}

std::optional<DateTime> dateOf(const Json* value)
{
    return SembastDateUtils::tryParseDate(field(value, "last_updated_at"));
}

qint64 countOf(const Json* value, const char* key)
{
    const Json* count = field(value, key);
    return count && count->is_number_integer() ? count->get<qint64>() : 0;
}

bool changed(const Json* oldValue, const Json* newValue, const char* firstCount,
             const char* secondCount)
{
    return SembastDateUtils::isBeforeOrNull(dateOf(oldValue), dateOf(newValue)) ||
           countOf(oldValue, firstCount) != countOf(newValue, firstCount) ||
           countOf(oldValue, secondCount) != countOf(newValue, secondCount);
}

bool hasDeletedAt(const Json* value)
{
    const Json* deletedAt = field(value, "deleted_at");
    return deletedAt && !deletedAt->is_null();
}

} // namespace

bool DidRootFileChangeCallback::call(const Json* oldValue, const Json* newValue) const
{
    return changed(oldValue, newValue, "total_folders", "total_messages");
}

bool DidFolderChangeCallback::call(const Json* oldValue, const Json* newValue) const
{
    return changed(oldValue, newValue, "total_nested_folders_count", "total_nested_messages_count");
}

bool WasDeleteRecordCallback::call(const Json* oldValue, const Json* newValue) const
{
    return hasDeletedAt(newValue) || hasDeletedAt(oldValue);
}

} // namespace ondrel
