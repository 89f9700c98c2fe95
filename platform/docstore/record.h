#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

namespace ondrel::docstore {

using Json = nlohmann::ordered_json;
// Stored values are never changed in place: a write replaces the pointer. Readers, snapshots and
// change lists share them without copying.
using JsonPtr = std::shared_ptr<const Json>;

JsonPtr makeValue(Json value);

// One record of a store as read: its key and its value.
struct Record
{
    QString key;
    JsonPtr value;

    const Json& json() const { return *value; }

    // Same key and equal values (the pointer is only a shortcut).
    friend bool operator==(const Record& a, const Record& b);
};

// One committed change of one record. `oldValue` is null for an added record, `newValue` for a
// deleted one.
struct RecordChange
{
    QString store;
    QString key;
    JsonPtr oldValue;
    JsonPtr newValue;

    bool isAdded() const { return !oldValue && newValue; }
    bool isDeleted() const { return oldValue && !newValue; }
};

// Which records of a store a query selects, and in which order. Without a sort the records come
// in key order (UTF-16 code-unit order).
struct Finder
{
    std::function<bool(const Record&)> filter;
    std::function<bool(const Record&, const Record&)> sortLess;
    std::size_t offset = 0;
    std::optional<std::size_t> limit;

    // Records whose key is one of `keys`.
    static Finder keysIn(const QStringList& keys);
    // Records whose value satisfies `predicate`.
    static Finder where(std::function<bool(const Json&)> predicate);

    // Applies the finder to records given in key order.
    std::vector<Record> apply(std::vector<Record> records) const;
};

// The records of one store, by key.
using StoreRecords = std::map<QString, JsonPtr>;
// All stores of one database, by store name.
using StoreMap = std::map<QString, StoreRecords>;

// The length in bytes of the UTF-8 JSON text of the list of `values` ({"a":1} alone measures 9:
// `[{"a":1}]`).
std::size_t encodedRecordValuesSize(const std::vector<Json>& values);
std::size_t encodedRecordValuesSize(const std::vector<Record>& records);

} // namespace ondrel::docstore
