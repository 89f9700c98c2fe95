#pragma once

#include "domain/core/date_time.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// Date helpers of the document-store rules.
class SembastDateUtils
{
public:
    // True when both are present and `first` is earlier, or when only `second` is present.
    static bool isBeforeOrNull(const std::optional<DateTime>& first,
                               const std::optional<DateTime>& second);
    // The date of an ISO-8601 text, or nothing when it is missing or unreadable.
    static std::optional<DateTime> tryParseDate(const std::optional<QString>& text);
    // The same for a stored value: only a JSON text is read.
    static std::optional<DateTime> tryParseDate(const nlohmann::ordered_json* value);
};

} // namespace ondrel
