#pragma once

#include "platform/docstore/record.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace ondrel::docstore {

// The writes of one transaction, staged until the body returns: the database applies all of them
// or, when the body fails, none. Reads inside the body see the body's own earlier writes.
// A transaction lives only for the synchronous body that receives it.
class Transaction
{
public:
    std::optional<Record> get(const QString& store, const QString& key) const;
    bool exists(const QString& store, const QString& key) const
    {
        return get(store, key).has_value();
    }
    // In key order.
    std::vector<Record> getAll(const QString& store) const;
    std::vector<Record> find(const QString& store, const Finder& finder) const;
    QStringList keys(const QString& store) const;

    void put(const QString& store, const QString& key, Json value);
    void put(const QString& store, const QString& key, JsonPtr value);
    // Writes only when the key is free; answers whether it wrote.
    bool add(const QString& store, const QString& key, Json value);
    // Answers whether a record was there.
    bool remove(const QString& store, const QString& key);
    // Deletes every record of the store (or those `finder` selects); answers how many.
    int clear(const QString& store);
    int removeWhere(const QString& store, const Finder& finder);

    // The changes the body made, in the order their keys were first touched; a delete of a key
    // that never existed is left out.
    std::vector<RecordChange> changes() const;

private:
    friend class DatabaseCore;
    explicit Transaction(const StoreMap& base) : m_base(base) {}

    JsonPtr baseValue(const QString& store, const QString& key) const;
    void stage(const QString& store, const QString& key, JsonPtr value);

    const StoreMap& m_base;
    StoreMap m_staged; // a null value marks a delete
    std::vector<std::pair<QString, QString>> m_order;
    QSet<std::pair<QString, QString>> m_touched;
};

} // namespace ondrel::docstore
