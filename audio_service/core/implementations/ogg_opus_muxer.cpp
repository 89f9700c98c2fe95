#include "audio_service/core/implementations/ogg_opus_muxer.h"

#include <QtEndian>
#include <cstring>

namespace ondrel::audio {

namespace {

constexpr std::uint32_t kCrcPolynomial = 0x04C11DB7;

constexpr std::array<std::uint32_t, 256> buildCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 0x80000000u) ? (value << 1) ^ kCrcPolynomial : value << 1;
        }
        table[i] = value;
    }
    return table;
}

// Built by the compiler, shared by every muxer.
constexpr std::array<std::uint32_t, 256> kCrcTable = buildCrcTable();

constexpr char kCapturePattern[] = "OggS";
constexpr std::uint8_t kBeginningOfStream = 0x02;
constexpr std::uint8_t kEndOfStream = 0x04;
constexpr int kHeaderSize = 27;
constexpr int kCrcOffset = 22;

template <typename T> void putLittleEndian(char* at, T value)
{
    qToLittleEndian<T>(value, at);
}

} // namespace

const std::array<std::uint32_t, 256>& OggCrc::table()
{
    return kCrcTable;
}

std::uint32_t OggCrc::of(QByteArrayView bytes)
{
    std::uint32_t crc = 0;
    for (const char byte : bytes) {
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) & 0xFF) ^ std::uint8_t(byte)];
    }
    return crc;
}

QByteArray OggOpusMuxer::headPage()
{
    QByteArray head(19, '\0');
    char* at = head.data();
    std::memcpy(at, "OpusHead", 8);
    at[8] = 1; // version
    at[9] = char(kChannelCount);
    putLittleEndian<quint16>(at + 10, kPreSkip);
    putLittleEndian<quint32>(at + 12, kInputSampleRate);
    putLittleEndian<qint16>(at + 16, 0); // output gain
    at[18] = 0;                          // channel mapping family
    const QByteArray packets[] = {head};
    return buildPage(true, false, 0, packets);
}

QByteArray OggOpusMuxer::tagsPage()
{
    const QByteArray vendor = QByteArray(kVendor);
    QByteArray tags(8 + 4 + vendor.size() + 4, '\0');
    char* at = tags.data();
    std::memcpy(at, "OpusTags", 8);
    putLittleEndian<quint32>(at + 8, quint32(vendor.size()));
    std::memcpy(at + 12, vendor.constData(), size_t(vendor.size()));
    putLittleEndian<quint32>(at + 12 + vendor.size(), 0); // no user comments
    const QByteArray packets[] = {tags};
    return buildPage(false, false, 0, packets);
}

QByteArray OggOpusMuxer::audioPageBatch(std::span<const QByteArray> packets, bool isLast)
{
    m_granulePosition += kSamplesPerPacket * std::int64_t(packets.size());
    return buildPage(false, isLast, m_granulePosition, packets);
}

QByteArray OggOpusMuxer::emptyEndPage()
{
    return buildPage(false, true, m_granulePosition, {});
}

QByteArray OggOpusMuxer::buildPage(bool isFirst, bool isLast, std::int64_t granulePosition,
                                   std::span<const QByteArray> packets)
{
    qsizetype segments = 0;
    qsizetype dataSize = 0;
    for (const QByteArray& packet : packets) {
        segments += lacingCount(packet.size());
        dataSize += packet.size();
    }
    Q_ASSERT(segments <= OggOpusPaginator::kMaxSegments);

    QByteArray page(kHeaderSize + segments + dataSize, '\0');
    char* at = page.data();
    std::memcpy(at, kCapturePattern, 4);
    at[4] = 0; // stream structure version
    at[5] = char(isFirst ? kBeginningOfStream : isLast ? kEndOfStream : 0);
    putLittleEndian<quint64>(at + 6, quint64(granulePosition));
    putLittleEndian<quint32>(at + 14, m_serialNumber);
    putLittleEndian<quint32>(at + 18, m_sequence++);
    // Bytes 22..25 stay zero until the checksum over the whole page is known.
    at[26] = char(segments);

    char* lacing = at + kHeaderSize;
    for (const QByteArray& packet : packets) {
        qsizetype left = packet.size();
        while (left >= 255) {
            *lacing++ = char(255);
            left -= 255;
        }
        *lacing++ = char(left);
    }
    char* data = at + kHeaderSize + segments;
    for (const QByteArray& packet : packets) {
        std::memcpy(data, packet.constData(), size_t(packet.size()));
        data += packet.size();
    }
    putLittleEndian<quint32>(at + kCrcOffset, OggCrc::of(page));
    return page;
}

QByteArray OggOpusPaginator::flushBatch(bool isLast)
{
    QByteArray page = m_muxer.audioPageBatch(m_batch, isLast);
    m_batch.clear();
    m_lacing = 0;
    return page;
}

} // namespace ondrel::audio
