#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondrel {

// One Engine.IO v4 packet as carried by a WebSocket text frame: the type digit, then the payload.
struct EngineIoPacket
{
    enum class Type { open = 0, close = 1, ping = 2, pong = 3, message = 4, upgrade = 5, noop = 6 };

    Type type = Type::noop;
    std::string payload; // UTF-8

    std::string encode() const;
    // Empty for a frame that is no Engine.IO packet (empty, or an unknown type digit).
    static std::optional<EngineIoPacket> decode(std::string_view frame);

    bool operator==(const EngineIoPacket&) const = default;
};

} // namespace ondrel
