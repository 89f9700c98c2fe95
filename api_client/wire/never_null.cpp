#include "api_client/wire/never_null.h"

#include "api_client/wire/record_schema.h"

#include <QString>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace ondrel::wire {

namespace {

// Per record, one flag per field. Filled by the records' static marks before main; read-only
// afterwards, so reads need no lock.
std::unordered_map<const RecordSchema*, std::vector<bool>>& neverNullFields()
{
    static std::unordered_map<const RecordSchema*, std::vector<bool>> fields;
    return fields;
}

} // namespace

bool markNeverNull(const RecordSchema& schema, std::initializer_list<std::string_view> fields)
{
    std::vector<bool>& flags = neverNullFields()[&schema];
    flags.resize(static_cast<size_t>(schema.fieldCount()), false);
    for (std::string_view name : fields) {
        bool found = false;
        for (int i = 0; i < schema.fieldCount(); ++i) {
            if (schema.fieldName(i) == QLatin1String(name.data(), qsizetype(name.size()))) {
                flags[static_cast<size_t>(i)] = true;
                found = true;
            }
        }
        if (!found) {
            // A misspelt field name in a record's own .cpp: stop at start-up, not on some read.
            std::abort();
        }
    }
    return true;
}

bool isNeverNull(const RecordSchema& schema, int index)
{
    const auto& fields = neverNullFields();
    const auto found = fields.find(&schema);
    return found != fields.end() && index >= 0 &&
           static_cast<size_t>(index) < found->second.size() &&
           found->second[static_cast<size_t>(index)];
}

} // namespace ondrel::wire
