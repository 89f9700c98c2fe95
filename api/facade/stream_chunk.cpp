#include "api/facade/stream_chunk.h"

#include <nlohmann/json.hpp>

namespace ondrel {

nlohmann::ordered_json StreamChunk::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["sequenceNumber"] = sequenceNumber;
    object["data"] = data.toBase64().toStdString();
    return object;
}

} // namespace ondrel
