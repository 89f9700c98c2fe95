#pragma once

#include "api_client/wire/record_schema.h"
#include "api_client/wire/wire_error.h"
#include "second_api_client/transfer/transfer_object.h"

#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <unordered_map>

namespace ondrel::second_api_client {

// The reading routine of one transfer object type, as the decoder calls it.
using TransferReader = wire::WireResult<wire::RecordRef> (*)(const nlohmann::ordered_json& json);

template <transfer::TransferRecord T> TransferReader readerOf()
{
    return +[](const nlohmann::ordered_json& json) {
        return transfer::readObject(json, T::schema());
    };
}

// `generatedMapping`: from a transfer object type to its reading routine. Operations put their
// answer type in before they send (put-if-absent: the first entry stays); nothing is ever removed,
// so an answer whose type no operation has named cannot be decoded.
class GeneratedMapping
{
public:
    // True when the entry was added.
    bool putIfAbsent(const wire::RecordSchema& type, TransferReader reader);
    // Null when the type has no entry.
    TransferReader find(const wire::RecordSchema& type) const;
    bool contains(const wire::RecordSchema& type) const { return find(type) != nullptr; }
    std::size_t size() const;

    template <transfer::TransferRecord T> bool putIfAbsent()
    {
        return putIfAbsent(T::schema(), readerOf<T>());
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const wire::RecordSchema*, TransferReader> m_readers;
};

// The process-wide table.
GeneratedMapping& generatedMapping();

} // namespace ondrel::second_api_client
