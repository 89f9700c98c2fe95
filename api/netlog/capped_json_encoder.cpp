#include "api/netlog/capped_json_encoder.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

struct BodyTooLarge
{
};

// Collects the encoder's output in chunks of 256 bytes and gives up as soon as the total passes
// the cap.
class CappedByteSink final : public nlohmann::detail::output_adapter_protocol<char>
{
public:
    explicit CappedByteSink(std::size_t cap) : m_cap(cap) {}

    void write_character(char c) override
    {
        m_chunk[m_used++] = c;
        if (m_used == m_chunk.size()) {
            flush();
        }
    }

    void write_characters(const char* s, std::size_t length) override
    {
        for (std::size_t i = 0; i < length; ++i) {
            write_character(s[i]);
        }
    }

    void flush()
    {
        if (m_used == 0) {
            return;
        }
        if (static_cast<std::size_t>(m_bytes.size()) + m_used > m_cap) {
            throw BodyTooLarge{};
        }
        m_bytes.append(m_chunk.data(), static_cast<qsizetype>(m_used));
        m_used = 0;
    }

    QByteArray take()
    {
        flush();
        return std::move(m_bytes);
    }

private:
    std::size_t m_cap;
    std::array<char, 256> m_chunk{};
    std::size_t m_used = 0;
    QByteArray m_bytes;
};

} // namespace

CappedJson encodeJsonCapped(const nlohmann::ordered_json& value, std::size_t capBytes)
{
    auto sink = std::make_shared<CappedByteSink>(capBytes);
    try {
        nlohmann::detail::serializer<nlohmann::ordered_json> serializer(
            sink, ' ', nlohmann::ordered_json::error_handler_t::strict);
        serializer.dump(value, false, false, 0);
        return {sink->take(), false, {}};
    } catch (const BodyTooLarge&) {
        return {std::nullopt, true, {}};
    } catch (const std::exception& error) {
        return {std::nullopt, false, QString::fromUtf8(error.what())};
    }
}

} // namespace ondrel
