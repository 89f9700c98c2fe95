#include "platform/socketio/socket_io_packet.h"

#include "platform/json/json_tree.h"

#include <charconv>

namespace ondrel {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

using Kind = SocketIoDecodeError::Kind;

std::unexpected<SocketIoDecodeError> failure(Kind kind, const char* why)
{
    return std::unexpected(SocketIoDecodeError{.kind = kind, .message = QString::fromLatin1(why)});
}

std::optional<QString> shapeError(const SocketIoPacket& packet)
{
    const auto& data = packet.data;
    switch (packet.type) {
    case SocketIoPacket::Type::connect:
        if (data && !data->is_object()) {
            return QStringLiteral("connect data must be an object");
        }
        break;
    case SocketIoPacket::Type::disconnect:
        if (data) {
            return QStringLiteral("disconnect carries no data");
        }
        break;
    case SocketIoPacket::Type::event:
    case SocketIoPacket::Type::binaryEvent:
        if (!data || !data->is_array() || data->empty() || !(*data)[0].is_string()) {
            return QStringLiteral("event data must be an array led by the event name");
        }
        break;
    case SocketIoPacket::Type::ack:
    case SocketIoPacket::Type::binaryAck:
        if (!data || !data->is_array()) {
            return QStringLiteral("ack data must be an array");
        }
        if (!packet.id) {
            return QStringLiteral("ack without an id");
        }
        break;
    case SocketIoPacket::Type::connectError:
        if (!data || !(data->is_object() || data->is_string())) {
            return QStringLiteral("connect error data must be an object or a text");
        }
        break;
    }
    return std::nullopt;
}

} // namespace

std::string SocketIoPacket::encode() const
{
    std::string text(1, static_cast<char>('0' + static_cast<int>(type)));
    if (type == Type::binaryEvent || type == Type::binaryAck) {
        text += std::to_string(attachments);
        text += '-';
    }
    if (!nsp.empty() && nsp != "/") {
        text += nsp;
        text += ',';
    }
    if (id) {
        text += std::to_string(*id);
    }
    if (data) {
        // Invalid UTF-8 is replaced rather than thrown: encoding never fails.
        text += data->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return text;
}

std::expected<SocketIoPacket, SocketIoDecodeError> SocketIoPacket::decode(std::string_view text)
{
    if (text.empty() || text[0] < '0' || text[0] > '6') {
        return failure(Kind::unknownType, "unknown packet type");
    }
    SocketIoPacket packet;
    packet.type = static_cast<Type>(text[0] - '0');
    std::size_t i = 1;

    if (packet.type == Type::binaryEvent || packet.type == Type::binaryAck) {
        const std::size_t dash = text.find('-', i);
        if (dash == std::string_view::npos) {
            return failure(Kind::attachmentCount, "binary packet without an attachment count");
        }
        const auto* first = text.data() + i;
        const auto* last = text.data() + dash;
        const auto [end, ec] = std::from_chars(first, last, packet.attachments);
        if (ec != std::errc() || end != last || first == last || packet.attachments < 0) {
            return failure(Kind::attachmentCount, "malformed attachment count");
        }
        i = dash + 1;
    }

    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.nsp = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    if (i < text.size() && isDigit(text[i])) {
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end])) {
            ++end;
        }
        std::uint64_t id = 0;
        const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, id);
        if (ec != std::errc() || ptr != text.data() + end) {
            return failure(Kind::idOutOfRange, "ack id out of range");
        }
        packet.id = id;
        i = end;
    }

    if (i < text.size()) {
        // The data comes from outside: read in linear time (an object of many keys would cost
        // the ordered type's own parser seconds) and within the depth limit.
        auto parsed = json::parseTree(text.substr(i), maxJsonDepth);
        if (!parsed) {
            if (parsed.error().kind == json::TextFailure::Kind::tooDeep) {
                return failure(Kind::tooDeep, "data nested too deeply");
            }
            return failure(Kind::malformedJson, "malformed JSON data");
        }
        packet.data = std::move(*parsed);
    }

    if (auto error = shapeError(packet)) {
        return std::unexpected(SocketIoDecodeError{.kind = Kind::wrongShape, .message = *error});
    }
    return packet;
}

} // namespace ondrel
