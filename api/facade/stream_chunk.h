#pragma once

#include <QByteArray>
#include <nlohmann/json_fwd.hpp>

namespace ondrel {

// One recorded packet of an HTTP chunk upload: its sequence number and its bytes.
struct StreamChunk
{
    qint64 sequenceNumber = 0;
    QByteArray data = {};

    // {"sequenceNumber": n, "data": standard base64 of the bytes}
    nlohmann::ordered_json toJson() const;

    bool operator==(const StreamChunk&) const = default;
};

} // namespace ondrel
