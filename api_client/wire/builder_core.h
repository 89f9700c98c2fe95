#pragma once

#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"

#include <memory>
#include <vector>

namespace ondrel::wire {

class RecordSchema;

// The builder of a list field: holds a built list until the first change, then its own items
// (copy-on-write), and hands the same list back from `build` while nothing changed.
class ListBuilderCore
{
public:
    ListBuilderCore() = default;
    explicit ListBuilderCore(ListRef held) : m_held(std::move(held)) {}

    qsizetype size() const;
    const Value& at(qsizetype index) const;
    void add(Value value);
    void set(qsizetype index, Value value);
    void removeAt(qsizetype index);
    void clear();
    void replace(ListRef list);
    ListRef build();

private:
    std::vector<Value>& items();

    ListRef m_held;
    std::vector<Value> m_items;
    bool m_open = false;
};

// The builder of a map field, as ListBuilderCore. A put of an existing key keeps its position.
class MapBuilderCore
{
public:
    MapBuilderCore() = default;
    explicit MapBuilderCore(MapRef held) : m_held(std::move(held)) {}

    qsizetype size() const;
    const Value* find(const QString& key) const;
    const std::vector<std::pair<QString, Value>>& entries() const;
    void put(const QString& key, Value value);
    void remove(const QString& key);
    void clear();
    void replace(MapRef map);
    MapRef build();

private:
    std::vector<std::pair<QString, Value>>& open();

    MapRef m_held;
    std::vector<std::pair<QString, Value>> m_entries;
    bool m_open = false;
};

// The generic half of every record builder: one slot per field plus a slot that may hold a built
// record. A builder that holds a record copies it into its values at the first field access, so
// `toBuilder()` followed by `build()` copies nothing and returns the very same record.
// Generated builder classes derive from it and add the typed accessors.
class BuilderCore
{
public:
    explicit BuilderCore(const RecordSchema& schema);
    BuilderCore(const RecordSchema& schema, RecordRef held);
    BuilderCore(BuilderCore&&) noexcept;
    BuilderCore& operator=(BuilderCore&&) noexcept;
    BuilderCore(const BuilderCore&) = delete;
    BuilderCore& operator=(const BuilderCore&) = delete;
    virtual ~BuilderCore();

    const RecordSchema& schema() const { return *m_schema; }
    // True while the builder holds a built record and no field has been touched since.
    bool holdsRecord() const { return m_held != nullptr; }

    // The builder holds this record from now on.
    void replaceRecord(RecordRef record);
    // The record, or the missing-field or nested-field error. On success the builder holds the
    // new record; a failure leaves the values as they were.
    WireResult<RecordRef> buildRecord();

    // Slot access for the generated accessors; every call opens the builder (copy-on-write).
    const Value& plainSlot(int index);
    void setPlainSlot(int index, Value value);
    // The nested builder of a record field, created (defaults applied) on first use.
    BuilderCore& nestedSlot(int index);
    // Null drops the nested builder (the field becomes unset).
    void setNestedSlot(int index, RecordRef record);
    ListBuilderCore& listSlot(int index);
    void setListSlot(int index, ListRef list);
    MapBuilderCore& mapSlot(int index);
    void setMapSlot(int index, MapRef map);

protected:
    // Generated constructors call this once the typed part exists.
    void applyDefaults();

private:
    struct Slot;
    void open();
    Slot& slot(int index);

    const RecordSchema* m_schema;
    RecordRef m_held;
    std::vector<Slot> m_slots;
};

// Shared by the builder and the reader: checks the required fields, builds the required nested
// records that nobody set, fills the always-present collections, and makes the record. A failing
// nested record wins over a missing plain field, even an earlier one.
WireResult<RecordRef> finishRecord(const RecordSchema& schema, std::vector<Value> values);

} // namespace ondrel::wire
