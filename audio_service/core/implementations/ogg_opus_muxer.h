#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ondrel::audio {

// The Ogg CRC-32: polynomial 0x04C11DB7, initial value 0, no reflection, no final XOR.
class OggCrc
{
public:
    static std::uint32_t of(QByteArrayView bytes);
    static const std::array<std::uint32_t, 256>& table();
};

// Writes the Ogg pages of one mono 48 kHz Opus stream: the identification page, the comment
// page, audio pages and the end page. Each page is whole and carries its own checksum, so any run
// of pages from the first is a valid Ogg byte sequence. Packets are never split across pages.
class OggOpusMuxer
{
public:
    static constexpr std::uint8_t kChannelCount = 1;
    static constexpr std::uint32_t kInputSampleRate = 48000;
    static constexpr std::uint16_t kPreSkip = 0;
    static constexpr std::int64_t kSamplesPerPacket = 960;
    static constexpr char kVendor[] = "ondrel_audio_service";

    explicit OggOpusMuxer(std::uint32_t serialNumber) : m_serialNumber(serialNumber) {}

    // Page 0: the 19-byte OpusHead packet, beginning-of-stream flag.
    QByteArray headPage();
    // Page 1: OpusTags with the vendor and no comments.
    QByteArray tagsPage();
    // The next audio page: the granule position first moves on by one frame per packet.
    QByteArray audioPageBatch(std::span<const QByteArray> packets, bool isLast);
    // The end-of-stream page without packets, at the granule position of the page before it.
    QByteArray emptyEndPage();

    std::uint32_t serialNumber() const { return m_serialNumber; }
    std::uint32_t nextSequenceNumber() const { return m_sequence; }
    std::int64_t granulePosition() const { return m_granulePosition; }

    // Lacing values a packet of `length` bytes takes: floor(length / 255) + 1.
    static int lacingCount(qsizetype length) { return int(length / 255) + 1; }

private:
    QByteArray buildPage(bool isFirst, bool isLast, std::int64_t granulePosition,
                         std::span<const QByteArray> packets);

    std::uint32_t m_serialNumber;
    std::uint32_t m_sequence = 0;
    std::int64_t m_granulePosition = 0;
};

// Groups Opus packets into pages of at most 10 packets (200 ms) and 255 lacing values: a page
// leaves as soon as it is full, so a page is never more than 200 ms behind its audio.
class OggOpusPaginator
{
public:
    static constexpr int kPacketsPerPage = 10;
    static constexpr int kMaxSegments = 255;

    explicit OggOpusPaginator(OggOpusMuxer& muxer) : m_muxer(muxer) {}

    // The identification and comment pages.
    template <typename OnPage> void begin(OnPage&& onPage)
    {
        onPage(m_muxer.headPage());
        onPage(m_muxer.tagsPage());
    }

    template <typename OnPage> void add(QByteArray packet, OnPage&& onPage)
    {
        const int lacing = OggOpusMuxer::lacingCount(packet.size());
        if (!m_batch.empty() && m_lacing + lacing > kMaxSegments) {
            onPage(flushBatch(false));
        }
        m_batch.push_back(std::move(packet));
        m_lacing += lacing;
        if (int(m_batch.size()) == kPacketsPerPage) {
            onPage(flushBatch(false));
        }
    }

    // The last page: the packets left over, or the empty end page when none are.
    template <typename OnPage> void end(OnPage&& onPage)
    {
        onPage(m_batch.empty() ? m_muxer.emptyEndPage() : flushBatch(true));
    }

private:
    QByteArray flushBatch(bool isLast);

    OggOpusMuxer& m_muxer;
    std::vector<QByteArray> m_batch;
    int m_lacing = 0;
};

} // namespace ondrel::audio
