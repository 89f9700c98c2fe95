#pragma once

#include "api_client/wire/builder_core.h"
#include "api_client/wire/value.h"
#include "api_client/wire/wire_error.h"

#include <QString>
#include <cstdint>

namespace ondrel::wire {

class RecordSchema;

// The base of every generated record: a shared handle to an immutable record. Copies share the
// same record; `isSameInstance` tells whether two handles hold the very same one.
class RecordBase
{
public:
    const RecordSchema& wireSchema() const { return *m_data->schema; }
    const RecordRef& wireRef() const { return m_data; }
    bool isSameInstance(const RecordBase& other) const { return m_data == other.m_data; }

    // 0 to 2^29 - 1, computed anew at every call; equal records hash alike.
    std::uint32_t hash() const;
    // The class name, then one line "name=value," per set field, indented by nesting depth.
    QString toString() const;

protected:
    explicit RecordBase(RecordRef data) : m_data(std::move(data)) {}
    const Value& slot(int index) const { return m_data->values[static_cast<size_t>(index)]; }
    // Field by field in schema order; the same instance is equal without looking.
    bool equals(const RecordBase& other) const;

private:
    RecordRef m_data;
};

// Generated records have private constructors; the runtime makes them through this.
struct RecordAccess
{
    template <class R> static R wrap(RecordRef data) { return R(std::move(data)); }
    template <class R> static WireResult<R> build(BuilderCore& builder)
    {
        WireResult<RecordRef> built = builder.buildRecord();
        if (!built) {
            return wireFailure(std::move(built.error()));
        }
        return R(std::move(*built));
    }
};

} // namespace ondrel::wire
