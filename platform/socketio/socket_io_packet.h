#pragma once

#include <QString>
#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ondrel {

// Why a received text is no Socket.IO packet: `kind` for code that reacts to it, `message` for the
// log line and the client's error signal.
struct SocketIoDecodeError
{
    enum class Kind {
        unknownType,     // the first character names no packet type
        attachmentCount, // a binary packet without a well-formed attachment count
        idOutOfRange,    // the ack id does not fit 64 bits
        tooDeep,         // the JSON data is nested past SocketIoPacket::maxJsonDepth
        malformedJson,   // the data is not JSON
        wrongShape,      // the data does not have the shape its type requires
    };

    Kind kind = Kind::unknownType;
    QString message = {};

    bool operator==(const SocketIoDecodeError&) const = default;
};

// One Socket.IO v5 packet, the payload of an Engine.IO "message":
//   <type>[<attachments>-][<namespace>,][<ack id>][<JSON data>]
struct SocketIoPacket
{
    enum class Type {
        connect = 0,
        disconnect = 1,
        event = 2,
        ack = 3,
        connectError = 4,
        binaryEvent = 5,
        binaryAck = 6,
    };

    // Nesting deeper than this in received JSON is refused: a hostile peer must not be able to
    // overflow the stack of whoever walks the data later.
    static constexpr int maxJsonDepth = 64;

    Type type = Type::event;
    std::string nsp = "/";
    std::optional<std::uint64_t> id;
    int attachments = 0; // binary types only
    std::optional<nlohmann::ordered_json> data;

    std::string encode() const;
    // Checks the shape each type must have (an event is a non-empty array led by its name, an ack
    // is an array with an id, ...); the error says what is wrong.
    static std::expected<SocketIoPacket, SocketIoDecodeError> decode(std::string_view text);

    bool operator==(const SocketIoPacket&) const = default;
};

} // namespace ondrel
