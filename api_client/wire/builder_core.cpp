#include "api_client/wire/builder_core.h"

#include "api_client/wire/record_schema.h"

#include <algorithm>
#include <optional>

namespace ondrel::wire {

// ---- lists

qsizetype ListBuilderCore::size() const
{
    if (m_open) {
        return static_cast<qsizetype>(m_items.size());
    }
    return m_held ? static_cast<qsizetype>(m_held->items.size()) : 0;
}

const Value& ListBuilderCore::at(qsizetype index) const
{
    return m_open ? m_items[static_cast<size_t>(index)] : m_held->items[static_cast<size_t>(index)];
}

std::vector<Value>& ListBuilderCore::items()
{
    if (!m_open) {
        if (m_held) {
            m_items = m_held->items;
        }
        m_held.reset();
        m_open = true;
    }
    return m_items;
}

void ListBuilderCore::add(Value value)
{
    items().push_back(std::move(value));
}

void ListBuilderCore::set(qsizetype index, Value value)
{
    items()[static_cast<size_t>(index)] = std::move(value);
}

void ListBuilderCore::removeAt(qsizetype index)
{
    auto& list = items();
    list.erase(list.begin() + index);
}

void ListBuilderCore::clear()
{
    items().clear();
}

void ListBuilderCore::replace(ListRef list)
{
    m_held = list ? std::move(list) : emptyListRef();
    m_items.clear();
    m_open = false;
}

ListRef ListBuilderCore::build()
{
    if (!m_open) {
        return m_held ? m_held : emptyListRef();
    }
    m_held = std::make_shared<const ListData>(std::move(m_items));
    m_items.clear();
    m_open = false;
    return m_held;
}

// ---- maps

qsizetype MapBuilderCore::size() const
{
    return static_cast<qsizetype>(entries().size());
}

const std::vector<std::pair<QString, Value>>& MapBuilderCore::entries() const
{
    if (m_open) {
        return m_entries;
    }
    return m_held ? m_held->entries : emptyMapRef()->entries;
}

const Value* MapBuilderCore::find(const QString& key) const
{
    for (const auto& entry : entries()) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::vector<std::pair<QString, Value>>& MapBuilderCore::open()
{
    if (!m_open) {
        if (m_held) {
            m_entries = m_held->entries;
        }
        m_held.reset();
        m_open = true;
    }
    return m_entries;
}

void MapBuilderCore::put(const QString& key, Value value)
{
    auto& map = open();
    for (auto& entry : map) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    map.emplace_back(key, std::move(value));
}

void MapBuilderCore::remove(const QString& key)
{
    auto& map = open();
    map.erase(std::remove_if(map.begin(), map.end(),
                             [&](const auto& entry) { return entry.first == key; }),
              map.end());
}

void MapBuilderCore::clear()
{
    open().clear();
}

void MapBuilderCore::replace(MapRef map)
{
    m_held = map ? std::move(map) : emptyMapRef();
    m_entries.clear();
    m_open = false;
}

MapRef MapBuilderCore::build()
{
    if (!m_open) {
        return m_held ? m_held : emptyMapRef();
    }
    m_held = std::make_shared<const MapData>(std::move(m_entries));
    m_entries.clear();
    m_open = false;
    return m_held;
}

// ---- records

struct BuilderCore::Slot
{
    Value value;
    std::unique_ptr<BuilderCore> nested;
    std::unique_ptr<ListBuilderCore> list;
    std::unique_ptr<MapBuilderCore> map;
};

BuilderCore::BuilderCore(const RecordSchema& schema) : m_schema(&schema) {}

BuilderCore::BuilderCore(const RecordSchema& schema, RecordRef held)
    : m_schema(&schema), m_held(std::move(held))
{}

BuilderCore::BuilderCore(BuilderCore&&) noexcept = default;
BuilderCore& BuilderCore::operator=(BuilderCore&&) noexcept = default;
BuilderCore::~BuilderCore() = default;

void BuilderCore::applyDefaults()
{
    m_schema->applyDefaults(*this);
}

void BuilderCore::replaceRecord(RecordRef record)
{
    m_held = std::move(record);
    m_slots.clear();
}

void BuilderCore::open()
{
    if (m_slots.empty()) {
        m_slots.resize(static_cast<size_t>(m_schema->fieldCount()));
    }
    if (!m_held) {
        return;
    }
    const RecordRef held = std::move(m_held);
    m_held.reset();
    for (int i = 0; i < m_schema->fieldCount(); ++i) {
        Slot& target = m_slots[static_cast<size_t>(i)];
        target = Slot{};
        const Value& value = held->values[static_cast<size_t>(i)];
        if (!isSet(value)) {
            continue;
        }
        switch (m_schema->field(i).type->kind) {
        case Kind::record: {
            // The nested record is copied in its turn only when its own builder is touched.
            const RecordRef& nested = std::get<RecordRef>(value);
            target.nested.reset(nested->schema->newBuilder());
            target.nested->replaceRecord(nested);
            break;
        }
        case Kind::list:
            target.list = std::make_unique<ListBuilderCore>(std::get<ListRef>(value));
            break;
        case Kind::map:
            target.map = std::make_unique<MapBuilderCore>(std::get<MapRef>(value));
            break;
        default:
            target.value = value;
            break;
        }
    }
}

BuilderCore::Slot& BuilderCore::slot(int index)
{
    open();
    return m_slots[static_cast<size_t>(index)];
}

const Value& BuilderCore::plainSlot(int index)
{
    return slot(index).value;
}

void BuilderCore::setPlainSlot(int index, Value value)
{
    slot(index).value = std::move(value);
}

BuilderCore& BuilderCore::nestedSlot(int index)
{
    Slot& s = slot(index);
    if (!s.nested) {
        s.nested.reset(m_schema->field(index).type->recordSchema().newBuilder());
    }
    return *s.nested;
}

void BuilderCore::setNestedSlot(int index, RecordRef record)
{
    Slot& s = slot(index);
    if (!record) {
        s.nested.reset();
        return;
    }
    if (!s.nested) {
        s.nested.reset(record->schema->newBuilder());
    }
    s.nested->replaceRecord(std::move(record));
}

ListBuilderCore& BuilderCore::listSlot(int index)
{
    Slot& s = slot(index);
    if (!s.list) {
        s.list = std::make_unique<ListBuilderCore>(emptyListRef());
    }
    return *s.list;
}

void BuilderCore::setListSlot(int index, ListRef list)
{
    Slot& s = slot(index);
    if (!list) {
        s.list.reset();
        return;
    }
    s.list = std::make_unique<ListBuilderCore>(std::move(list));
}

MapBuilderCore& BuilderCore::mapSlot(int index)
{
    Slot& s = slot(index);
    if (!s.map) {
        s.map = std::make_unique<MapBuilderCore>(emptyMapRef());
    }
    return *s.map;
}

void BuilderCore::setMapSlot(int index, MapRef map)
{
    Slot& s = slot(index);
    if (!map) {
        s.map.reset();
        return;
    }
    s.map = std::make_unique<MapBuilderCore>(std::move(map));
}

WireResult<RecordRef> BuilderCore::buildRecord()
{
    if (m_held) {
        return m_held;
    }
    open();
    const int count = m_schema->fieldCount();
    std::vector<Value> values(static_cast<size_t>(count));
    std::optional<WireError> nestedFailure;
    for (int i = 0; i < count && !nestedFailure; ++i) {
        Slot& s = m_slots[static_cast<size_t>(i)];
        switch (m_schema->field(i).type->kind) {
        case Kind::record: {
            BuilderCore* nested = s.nested.get();
            if (!nested && m_schema->presence(i) == Presence::required) {
                nested = &nestedSlot(i);
            }
            if (nested) {
                WireResult<RecordRef> built = nested->buildRecord();
                if (!built) {
                    nestedFailure = WireError::nestedField(m_schema->className(),
                                                           m_schema->fieldName(i), built.error());
                } else {
                    values[static_cast<size_t>(i)] = std::move(*built);
                }
            }
            break;
        }
        case Kind::list:
            if (s.list) {
                values[static_cast<size_t>(i)] = s.list->build();
            }
            break;
        case Kind::map:
            if (s.map) {
                values[static_cast<size_t>(i)] = s.map->build();
            }
            break;
        default:
            values[static_cast<size_t>(i)] = s.value;
            break;
        }
    }
    if (nestedFailure) {
        return wireFailure(std::move(*nestedFailure));
    }
    WireResult<RecordRef> record = finishRecord(*m_schema, std::move(values));
    if (record) {
        m_held = *record;
        m_slots.clear();
    }
    return record;
}

WireResult<RecordRef> finishRecord(const RecordSchema& schema, std::vector<Value> values)
{
    std::optional<WireError> missing;
    for (int i = 0; i < schema.fieldCount(); ++i) {
        Value& value = values[static_cast<size_t>(i)];
        if (isSet(value)) {
            continue;
        }
        const Presence presence = schema.presence(i);
        switch (schema.field(i).type->kind) {
        case Kind::record:
            if (presence == Presence::required) {
                // Nobody set it: it comes from an empty builder of that record, which decides.
                std::unique_ptr<BuilderCore> empty(
                    schema.field(i).type->recordSchema().newBuilder());
                WireResult<RecordRef> built = empty->buildRecord();
                if (!built) {
                    return wireFailure(WireError::nestedField(schema.className(),
                                                              schema.fieldName(i), built.error()));
                }
                value = std::move(*built);
            }
            break;
        case Kind::list:
            if (presence == Presence::always) {
                value = emptyListRef();
            }
            break;
        case Kind::map:
            if (presence == Presence::always) {
                value = emptyMapRef();
            }
            break;
        default:
            if (presence == Presence::required && !missing) {
                missing = WireError::missingField(schema.className(), schema.fieldName(i));
            }
            break;
        }
    }
    if (missing) {
        return wireFailure(std::move(*missing));
    }
    auto record = std::make_shared<RecordData>();
    record->schema = &schema;
    record->values = std::move(values);
    return RecordRef(std::move(record));
}

} // namespace ondrel::wire
