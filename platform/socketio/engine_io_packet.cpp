#include "platform/socketio/engine_io_packet.h"

namespace ondrel {

std::string EngineIoPacket::encode() const
{
    std::string frame;
    frame.reserve(payload.size() + 1);
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    frame += payload;
    return frame;
}

std::optional<EngineIoPacket> EngineIoPacket::decode(std::string_view frame)
{
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') {
        return std::nullopt;
    }
    return EngineIoPacket{static_cast<Type>(frame[0] - '0'), std::string(frame.substr(1))};
}

} // namespace ondrel
