#include "platform/docstore/record.h"

#include <QSet>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace ondrel::docstore {

JsonPtr makeValue(Json value)
{
    return std::make_shared<const Json>(std::move(value));
}

bool operator==(const Record& a, const Record& b)
{
    if (a.key != b.key) {
        return false;
    }
    if (a.value == b.value) {
        return true;
    }
    return a.value && b.value && *a.value == *b.value;
}

Finder Finder::keysIn(const QStringList& keys)
{
    auto wanted = std::make_shared<const QSet<QString>>(keys.begin(), keys.end());
    Finder finder;
    finder.filter = [wanted](const Record& record) { return wanted->contains(record.key); };
    return finder;
}

Finder Finder::where(std::function<bool(const Json&)> predicate)
{
    Finder finder;
    finder.filter = [predicate = std::move(predicate)](const Record& record) {
        return predicate(record.json());
    };
    return finder;
}

std::vector<Record> Finder::apply(std::vector<Record> records) const
{
    if (filter) {
        std::erase_if(records, [this](const Record& record) { return !filter(record); });
    }
    if (sortLess) {
        std::stable_sort(records.begin(), records.end(), sortLess);
    }
    if (offset > 0) {
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(offset, records.size())));
    }
    if (limit && records.size() > *limit) {
        records.resize(*limit);
    }
    return records;
}

std::size_t encodedRecordValuesSize(const std::vector<Json>& values)
{
    Json list = Json::array();
    for (const Json& value : values) {
        list.push_back(value);
    }
    return list.dump(-1, ' ', false, Json::error_handler_t::replace).size();
}

std::size_t encodedRecordValuesSize(const std::vector<Record>& records)
{
    // Measured piecewise so a large store is not copied into one JSON list first: "[" + values
    // joined by "," + "]".
    if (records.empty()) {
        return 2;
    }
    std::size_t size = 1 + (records.size() - 1) + 1;
    for (const Record& record : records) {
        size += record.json().dump(-1, ' ', false, Json::error_handler_t::replace).size();
    }
    return size;
}

} // namespace ondrel::docstore
