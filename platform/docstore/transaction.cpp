#include "platform/docstore/transaction.h"

#include <nlohmann/json.hpp>

namespace ondrel::docstore {

JsonPtr Transaction::baseValue(const QString& store, const QString& key) const
{
    const auto records = m_base.find(store);
    if (records == m_base.end()) {
        return nullptr;
    }
    const auto found = records->second.find(key);
    return found == records->second.end() ? nullptr : found->second;
}

void Transaction::stage(const QString& store, const QString& key, JsonPtr value)
{
    m_staged[store][key] = std::move(value);
    std::pair<QString, QString> id{store, key};
    if (!m_touched.contains(id)) {
        m_touched.insert(id);
        m_order.push_back(std::move(id));
    }
}

std::optional<Record> Transaction::get(const QString& store, const QString& key) const
{
    if (const auto staged = m_staged.find(store); staged != m_staged.end()) {
        if (const auto found = staged->second.find(key); found != staged->second.end()) {
            return found->second ? std::optional<Record>(Record{key, found->second}) : std::nullopt;
        }
    }
    JsonPtr value = baseValue(store, key);
    return value ? std::optional<Record>(Record{key, std::move(value)}) : std::nullopt;
}

std::vector<Record> Transaction::getAll(const QString& store) const
{
    StoreRecords merged;
    if (const auto base = m_base.find(store); base != m_base.end()) {
        merged = base->second;
    }
    if (const auto staged = m_staged.find(store); staged != m_staged.end()) {
        for (const auto& [key, value] : staged->second) {
            if (value) {
                merged[key] = value;
            } else {
                merged.erase(key);
            }
        }
    }
    std::vector<Record> records;
    records.reserve(merged.size());
    for (auto& [key, value] : merged) {
        records.push_back(Record{key, value});
    }
    return records;
}

std::vector<Record> Transaction::find(const QString& store, const Finder& finder) const
{
    return finder.apply(getAll(store));
}

QStringList Transaction::keys(const QString& store) const
{
    QStringList keys;
    for (const Record& record : getAll(store)) {
        keys.push_back(record.key);
    }
    return keys;
}

void Transaction::put(const QString& store, const QString& key, Json value)
{
    stage(store, key, makeValue(std::move(value)));
}

void Transaction::put(const QString& store, const QString& key, JsonPtr value)
{
    if (!value) {
        remove(store, key);
        return;
    }
    stage(store, key, std::move(value));
}

bool Transaction::add(const QString& store, const QString& key, Json value)
{
    if (exists(store, key)) {
        return false;
    }
    put(store, key, std::move(value));
    return true;
}

bool Transaction::remove(const QString& store, const QString& key)
{
    const bool present = exists(store, key);
    if (present || baseValue(store, key)) {
        stage(store, key, nullptr);
    }
    return present;
}

int Transaction::clear(const QString& store)
{
    return removeWhere(store, Finder{});
}

int Transaction::removeWhere(const QString& store, const Finder& finder)
{
    int count = 0;
    for (const Record& record : find(store, finder)) {
        stage(store, record.key, nullptr);
        ++count;
    }
    return count;
}

std::vector<RecordChange> Transaction::changes() const
{
    std::vector<RecordChange> changes;
    changes.reserve(m_order.size());
    for (const auto& [store, key] : m_order) {
        JsonPtr oldValue = baseValue(store, key);
        JsonPtr newValue = m_staged.at(store).at(key);
        if (!oldValue && !newValue) {
            continue;
        }
        changes.push_back(RecordChange{store, key, std::move(oldValue), std::move(newValue)});
    }
    return changes;
}

} // namespace ondrel::docstore
