// Fuzz entry: arbitrary bytes as one WebSocket text frame from the server, decoded the way the
// client decodes it: the Engine.IO packet, and for a message its Socket.IO packet. Whatever the
// input, decoding ends in a packet or a refusal. An Engine.IO packet writes back to the very
// frame; a Socket.IO packet that decodes must write text that decodes again and writes the same
// text (the first write settles what decoding forgave: leading zeros of ids, the default
// namespace named outright, numbers JSON cannot write).
#include "platform/socketio/engine_io_packet.h"
#include "platform/socketio/socket_io_packet.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    const auto engine = ondrel::EngineIoPacket::decode(frame);
    if (!engine) {
        return 0;
    }
    if (engine->encode() != frame) {
        std::abort();
    }
    if (engine->type != ondrel::EngineIoPacket::Type::message) {
        return 0;
    }
    const auto packet = ondrel::SocketIoPacket::decode(engine->payload);
    if (!packet) {
        (void)packet.error().message.size();
        return 0;
    }
    const std::string written = packet->encode();
    const auto again = ondrel::SocketIoPacket::decode(written);
    if (!again || again->encode() != written || again->type != packet->type ||
        again->id != packet->id || again->nsp != packet->nsp) {
        std::abort();
    }
    return 0;
}
