#include "data/preferences/document_store/sembast_date_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

bool SembastDateUtils::isBeforeOrNull(const std::optional<DateTime>& first,
                                      const std::optional<DateTime>& second)
{
    if (first && second) {
        return first->isBefore(*second);
    }
    return !first && second;
}

std::optional<DateTime> SembastDateUtils::tryParseDate(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    return DateTime::tryParse(*text);
}

std::optional<DateTime> SembastDateUtils::tryParseDate(const nlohmann::ordered_json* value)
{
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return DateTime::tryParse(QString::fromStdString(value->get_ref<const std::string&>()));
}

} // namespace ondrel
