#include "api_client/wire/record_base.h"

#include "api_client/wire/value_semantics.h"

namespace ondrel::wire {

std::uint32_t RecordBase::hash() const
{
    return recordHash(*m_data);
}

QString RecordBase::toString() const
{
    return recordText(*m_data);
}

bool RecordBase::equals(const RecordBase& other) const
{
    return m_data == other.m_data || recordEquals(*m_data, *other.m_data);
}

} // namespace ondrel::wire
