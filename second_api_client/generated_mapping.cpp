#include "second_api_client/generated_mapping.h"

namespace ondrel::second_api_client {

bool GeneratedMapping::putIfAbsent(const wire::RecordSchema& type, TransferReader reader)
{
    const std::lock_guard lock(m_mutex);
    return m_readers.try_emplace(&type, reader).second;
}

TransferReader GeneratedMapping::find(const wire::RecordSchema& type) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_readers.find(&type);
    return it == m_readers.end() ? nullptr : it->second;
}

std::size_t GeneratedMapping::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_readers.size();
}

GeneratedMapping& generatedMapping()
{
    static GeneratedMapping mapping;
    return mapping;
}

} // namespace ondrel::second_api_client
