#pragma once

#include "api_client/wire/builder_core.h"
#include "api_client/wire/number.h"
#include "api_client/wire/record_base.h"
#include "api_client/wire/record_schema.h"
#include "api_client/wire/type_descriptor.h"
#include "api_client/wire/value.h"

#include <QString>
#include <QStringList>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The typed face of the wire runtime: the C++ types a field table may name, their descriptors,
// and the conversions between them and the stored values. Everything here is small and inline;
// the work is done by the non-template runtime.
namespace ondrel::wire {

template <class T> class List;
template <class T> class Map;
template <class... Ts> class OneOf;

template <class T> inline constexpr bool isOptional = false;
template <class T> inline constexpr bool isOptional<std::optional<T>> = true;
template <class T> struct StripOptional
{
    using type = T;
};
template <class T> struct StripOptional<std::optional<T>>
{
    using type = T;
};

template <class T>
concept WireRecord = std::derived_from<T, RecordBase>;
template <class T>
concept WireEnum = std::is_enum_v<T>;

// ---- descriptors: `typeOf<T>` is a compile-time constant for every field type.

template <class T> struct TypeOfImpl;

template <class T> inline constexpr const TypeDescriptor& typeOf = TypeOfImpl<T>::value;

template <> struct TypeOfImpl<QString>
{
    static constexpr TypeDescriptor value{Kind::text};
};
template <> struct TypeOfImpl<bool>
{
    static constexpr TypeDescriptor value{Kind::boolean};
};
template <> struct TypeOfImpl<qint64>
{
    static constexpr TypeDescriptor value{Kind::integer};
};
template <> struct TypeOfImpl<Number>
{
    static constexpr TypeDescriptor value{Kind::number};
};
template <> struct TypeOfImpl<double>
{
    static constexpr TypeDescriptor value{Kind::real};
};
template <> struct TypeOfImpl<DateTime>
{
    static constexpr TypeDescriptor value{Kind::dateTime};
};
template <> struct TypeOfImpl<Date>
{
    static constexpr TypeDescriptor value{Kind::date};
};
template <> struct TypeOfImpl<JsonValue>
{
    static constexpr TypeDescriptor value{Kind::json};
};
template <class T> struct TypeOfImpl<List<T>>
{
    static constexpr TypeDescriptor value{
        Kind::list, &TypeOfImpl<typename StripOptional<T>::type>::value, isOptional<T>};
};
template <class T> struct TypeOfImpl<Map<T>>
{
    static constexpr TypeDescriptor value{
        Kind::map, &TypeOfImpl<typename StripOptional<T>::type>::value, isOptional<T>};
};
template <class... Ts> struct TypeOfImpl<OneOf<Ts...>>
{
    static constexpr const TypeDescriptor* alternatives[] = {&TypeOfImpl<Ts>::value...};
    static constexpr TypeDescriptor value{Kind::oneOf,  nullptr,           false, nullptr, nullptr,
                                          alternatives, int(sizeof...(Ts))};
};
// Generated enums and records declare `ondrelWire...SchemaFn` beside themselves (found by ADL).
template <WireEnum E> struct TypeOfImpl<E>
{
    static constexpr TypeDescriptor value{Kind::enumeration, nullptr, false, nullptr,
                                          ondrelWireEnumSchemaFn(static_cast<const E*>(nullptr))};
};
template <WireRecord R> struct TypeOfImpl<R>
{
    static constexpr TypeDescriptor value{Kind::record, nullptr, false,
                                          ondrelWireRecordSchemaFn(static_cast<const R*>(nullptr))};
};

// ---- conversions between typed values and stored values

template <class T> struct ValueTraits;

template <class T>
requires std::same_as<T, bool> || std::same_as<T, qint64> || std::same_as<T, double> ||
    std::same_as<T, QString> || std::same_as<T, DateTime> || std::same_as<T, Date> ||
    std::same_as<T, JsonValue>
struct ValueTraits<T>
{
    static T get(const Value& value) { return std::get<T>(value); }
    static Value put(T value) { return Value(std::move(value)); }
};
template <> struct ValueTraits<Number>
{
    static Number get(const Value& value)
    {
        if (const auto* integer = std::get_if<qint64>(&value)) {
            return Number(*integer);
        }
        return Number(std::get<double>(value));
    }
    static Value put(const Number& number)
    {
        return number.isInteger() ? Value(number.toInteger()) : Value(number.toDouble());
    }
};
template <WireEnum E> struct ValueTraits<E>
{
    static E get(const Value& value)
    {
        return static_cast<E>(std::get<EnumOrdinal>(value).ordinal);
    }
    static Value put(E value) { return EnumOrdinal{static_cast<std::uint16_t>(value)}; }
};
template <WireRecord R> struct ValueTraits<R>
{
    static R get(const Value& value) { return RecordAccess::wrap<R>(std::get<RecordRef>(value)); }
    static Value put(const R& record) { return record.wireRef(); }
};
template <class T> struct ValueTraits<std::optional<T>>
{
    static std::optional<T> get(const Value& value)
    {
        if (!isSet(value)) {
            return std::nullopt;
        }
        return ValueTraits<T>::get(value);
    }
    static Value put(const std::optional<T>& value)
    {
        return value ? ValueTraits<T>::put(*value) : Value{};
    }
};

// ---- lists

// An immutable list field value (shared, cheap to copy). Items are converted on access.
template <class T> class List
{
public:
    List() : m_data(emptyListRef()) {}
    explicit List(ListRef data) : m_data(data ? std::move(data) : emptyListRef()) {}
    List(std::initializer_list<T> items) : List(std::vector<T>(items)) {}
    explicit List(const std::vector<T>& items)
    {
        std::vector<Value> values;
        values.reserve(items.size());
        for (const T& item : items) {
            values.push_back(ValueTraits<T>::put(item));
        }
        m_data = std::make_shared<const ListData>(std::move(values));
    }

    qsizetype size() const { return static_cast<qsizetype>(m_data->items.size()); }
    bool isEmpty() const { return m_data->items.empty(); }
    T at(qsizetype index) const
    {
        return ValueTraits<T>::get(m_data->items[static_cast<size_t>(index)]);
    }
    T operator[](qsizetype index) const { return at(index); }
    std::vector<T> toVector() const
    {
        std::vector<T> out;
        out.reserve(m_data->items.size());
        for (const Value& value : m_data->items) {
            out.push_back(ValueTraits<T>::get(value));
        }
        return out;
    }
    const ListRef& wireRef() const { return m_data; }

    class const_iterator
    {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        explicit const_iterator(std::vector<Value>::const_iterator it) : m_it(it) {}
        T operator*() const { return ValueTraits<T>::get(*m_it); }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_it;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        std::vector<Value>::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_data->items.cbegin()); }
    const_iterator end() const { return const_iterator(m_data->items.cend()); }

    friend bool operator==(const List& a, const List& b)
    {
        return listValueEquals(a.m_data, b.m_data, typeOf<List<T>>);
    }
    std::uint32_t hash() const { return listValueHash(m_data, typeOf<List<T>>); }

private:
    ListRef m_data;
};

bool listValueEquals(const ListRef& a, const ListRef& b, const TypeDescriptor& type);
std::uint32_t listValueHash(const ListRef& list, const TypeDescriptor& type);
bool mapValueEquals(const MapRef& a, const MapRef& b, const TypeDescriptor& type);
std::uint32_t mapValueHash(const MapRef& map, const TypeDescriptor& type);

template <class T> struct ValueTraits<List<T>>
{
    static List<T> get(const Value& value) { return List<T>(std::get<ListRef>(value)); }
    static Value put(const List<T>& list) { return list.wireRef(); }
};

// The builder of a list field, as a builder's accessor hands it out. Refers into the record
// builder that made it.
template <class T> class ListBuilder
{
public:
    explicit ListBuilder(ListBuilderCore* core) : m_core(core) {}
    qsizetype size() const { return m_core->size(); }
    bool isEmpty() const { return m_core->size() == 0; }
    T at(qsizetype index) const { return ValueTraits<T>::get(m_core->at(index)); }
    ListBuilder& add(T item)
    {
        m_core->add(ValueTraits<T>::put(std::move(item)));
        return *this;
    }
    ListBuilder& set(qsizetype index, T item)
    {
        m_core->set(index, ValueTraits<T>::put(std::move(item)));
        return *this;
    }
    ListBuilder& removeAt(qsizetype index)
    {
        m_core->removeAt(index);
        return *this;
    }
    ListBuilder& clear()
    {
        m_core->clear();
        return *this;
    }
    ListBuilder& replace(const List<T>& list)
    {
        m_core->replace(list.wireRef());
        return *this;
    }
    List<T> build() { return List<T>(m_core->build()); }

private:
    ListBuilderCore* m_core;
};

// ---- maps (always keyed by text)

template <class T> class Map
{
public:
    Map() : m_data(emptyMapRef()) {}
    explicit Map(MapRef data) : m_data(data ? std::move(data) : emptyMapRef()) {}
    Map(std::initializer_list<std::pair<QString, T>> entries)
    {
        std::vector<std::pair<QString, Value>> values;
        for (const auto& [key, item] : entries) {
            values.emplace_back(key, ValueTraits<T>::put(item));
        }
        m_data = std::make_shared<const MapData>(std::move(values));
    }

    qsizetype size() const { return static_cast<qsizetype>(m_data->entries.size()); }
    bool isEmpty() const { return m_data->entries.empty(); }
    bool contains(const QString& key) const { return m_data->find(key) != nullptr; }
    std::optional<T> value(const QString& key) const
    {
        const Value* found = m_data->find(key);
        if (!found) {
            return std::nullopt;
        }
        return ValueTraits<T>::get(*found);
    }
    QStringList keys() const
    {
        QStringList out;
        for (const auto& entry : m_data->entries) {
            out.push_back(entry.first);
        }
        return out;
    }
    std::vector<std::pair<QString, T>> entries() const
    {
        std::vector<std::pair<QString, T>> out;
        for (const auto& [key, item] : m_data->entries) {
            out.emplace_back(key, ValueTraits<T>::get(item));
        }
        return out;
    }
    const MapRef& wireRef() const { return m_data; }

    friend bool operator==(const Map& a, const Map& b)
    {
        return mapValueEquals(a.m_data, b.m_data, typeOf<Map<T>>);
    }
    std::uint32_t hash() const { return mapValueHash(m_data, typeOf<Map<T>>); }

private:
    MapRef m_data;
};

template <class T> struct ValueTraits<Map<T>>
{
    static Map<T> get(const Value& value) { return Map<T>(std::get<MapRef>(value)); }
    static Value put(const Map<T>& map) { return map.wireRef(); }
};

template <class T> class MapBuilder
{
public:
    explicit MapBuilder(MapBuilderCore* core) : m_core(core) {}
    qsizetype size() const { return m_core->size(); }
    std::optional<T> value(const QString& key) const
    {
        const Value* found = m_core->find(key);
        if (!found) {
            return std::nullopt;
        }
        return ValueTraits<T>::get(*found);
    }
    MapBuilder& put(const QString& key, T item)
    {
        m_core->put(key, ValueTraits<T>::put(std::move(item)));
        return *this;
    }
    MapBuilder& remove(const QString& key)
    {
        m_core->remove(key);
        return *this;
    }
    MapBuilder& clear()
    {
        m_core->clear();
        return *this;
    }
    MapBuilder& replace(const Map<T>& map)
    {
        m_core->replace(map.wireRef());
        return *this;
    }
    Map<T> build() { return Map<T>(m_core->build()); }

private:
    MapBuilderCore* m_core;
};

// ---- one-of values: exactly one of the alternatives, without a tag on the wire

template <class... Ts> class OneOf
{
public:
    template <std::size_t I, class U> static OneOf make(U&& value)
    {
        using Alt = std::tuple_element_t<I, std::tuple<Ts...>>;
        auto data = std::make_shared<OneOfData>();
        data->alternative = static_cast<int>(I);
        data->value = ValueTraits<Alt>::put(Alt(std::forward<U>(value)));
        return OneOf(std::move(data));
    }
    explicit OneOf(OneOfRef data) : m_data(std::move(data)) {}

    // The position of the alternative held.
    int index() const { return m_data->alternative; }
    template <std::size_t I> std::tuple_element_t<I, std::tuple<Ts...>> get() const
    {
        return ValueTraits<std::tuple_element_t<I, std::tuple<Ts...>>>::get(m_data->value);
    }
    const OneOfRef& wireRef() const { return m_data; }

private:
    OneOfRef m_data;
};

template <class... Ts> struct ValueTraits<OneOf<Ts...>>
{
    static OneOf<Ts...> get(const Value& value) { return OneOf<Ts...>(std::get<OneOfRef>(value)); }
    static Value put(const OneOf<Ts...>& oneOf) { return oneOf.wireRef(); }
};

// ---- what generated accessors use

// The accessor type of a record field: required fields and always-present collections give the
// value, every other field an optional.
template <class T, Presence P>
using FieldType =
    std::conditional_t<P == Presence::required || P == Presence::always, T, std::optional<T>>;

template <class T, Presence P> FieldType<T, P> getField(const Value& value)
{
    if constexpr (P == Presence::required || P == Presence::always) {
        return ValueTraits<T>::get(value);
    } else {
        return ValueTraits<std::optional<T>>::get(value);
    }
}

// The builder side of one field: what the accessor hands out, and how a setter stores.
template <class T> struct BuilderField
{
    using Ref = std::optional<T>;
    static Ref get(BuilderCore& b, int i)
    {
        return ValueTraits<std::optional<T>>::get(b.plainSlot(i));
    }
    static void set(BuilderCore& b, int i, const T& v)
    {
        b.setPlainSlot(i, ValueTraits<T>::put(v));
    }
    static void clear(BuilderCore& b, int i) { b.setPlainSlot(i, Value{}); }
};
template <WireRecord R> struct BuilderField<R>
{
    using Ref = typename R::Builder&;
    static Ref get(BuilderCore& b, int i) { return static_cast<Ref>(b.nestedSlot(i)); }
    static void set(BuilderCore& b, int i, const R& v) { b.setNestedSlot(i, v.wireRef()); }
    static void clear(BuilderCore& b, int i) { b.setNestedSlot(i, nullptr); }
};
template <class T> struct BuilderField<List<T>>
{
    using Ref = ListBuilder<T>;
    static Ref get(BuilderCore& b, int i) { return ListBuilder<T>(&b.listSlot(i)); }
    static void set(BuilderCore& b, int i, const List<T>& v) { b.setListSlot(i, v.wireRef()); }
    static void clear(BuilderCore& b, int i) { b.setListSlot(i, nullptr); }
};
template <class T> struct BuilderField<Map<T>>
{
    using Ref = MapBuilder<T>;
    static Ref get(BuilderCore& b, int i) { return MapBuilder<T>(&b.mapSlot(i)); }
    static void set(BuilderCore& b, int i, const Map<T>& v) { b.setMapSlot(i, v.wireRef()); }
    static void clear(BuilderCore& b, int i) { b.setMapSlot(i, nullptr); }
};

template <class T, class U>
concept AssignableField = std::constructible_from<T, U&&> && !isOptional<std::remove_cvref_t<U>> &&
                          !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>;

// ---- enumerations

template <WireEnum E> const EnumSchema& enumSchemaOf()
{
    return typeOf<E>.enumSchema();
}
// The value name (`removeWhenHeard`, `unknownDefaultOpenApi`): the constant's text form.
template <WireEnum E> QString nameOf(E value)
{
    return enumSchemaOf<E>().valueName(static_cast<int>(value));
}
// The text on the wire ("unknown_default_open_api" for the fallback).
template <WireEnum E> QString wireTextOf(E value)
{
    return enumSchemaOf<E>().wireText(static_cast<int>(value));
}
// The constant of this value name, `unknownDefaultOpenApi` for any other text.
template <WireEnum E> E valueOf(QStringView valueName)
{
    return static_cast<E>(enumSchemaOf<E>().valueOf(valueName));
}
// The reading rule: a wire text, else a value name, else `unknownDefaultOpenApi`.
template <WireEnum E> E fromWireText(const QString& text)
{
    return static_cast<E>(enumSchemaOf<E>().fromWire(text.toStdString()));
}

} // namespace ondrel::wire
