#pragma once

// Reads Ogg streams back with libogg, an Ogg implementation this project did not write: it finds
// pages only where their checksums hold, and rebuilds packets from the lacing values.

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <ogg/ogg.h>
#include <vector>

namespace ondrel::audio::testing {

struct ReadPage
{
    QByteArray bytes;
    bool beginsStream = false;
    bool endsStream = false;
    bool continuesPacket = false;
    std::int64_t granulePosition = 0;
    std::uint32_t serialNumber = 0;
    long sequenceNumber = 0;
    // Packets that end on this page.
    int packets = 0;
    int segments = 0;
};

// Every page libogg finds in `stream`, in order. Bytes it cannot place in a page with a valid
// checksum are skipped, so the pages joined equal `stream` only when every page is sound.
inline std::vector<ReadPage> readOggPages(const QByteArray& stream)
{
    if (stream.isEmpty()) {
        return {};
    }
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(stream.size()));
    std::memcpy(buffer, stream.constData(), size_t(stream.size()));
    ogg_sync_wrote(&sync, long(stream.size()));
    std::vector<ReadPage> pages;
    ogg_page page;
    for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;) {
        if (result < 0) {
            continue; // bytes skipped: no page with a valid checksum there
        }
        pages.push_back(ReadPage{
            .bytes = QByteArray(reinterpret_cast<const char*>(page.header), page.header_len) +
                     QByteArray(reinterpret_cast<const char*>(page.body), page.body_len),
            .beginsStream = ogg_page_bos(&page) != 0,
            .endsStream = ogg_page_eos(&page) != 0,
            .continuesPacket = ogg_page_continued(&page) != 0,
            .granulePosition = ogg_page_granulepos(&page),
            .serialNumber = std::uint32_t(ogg_page_serialno(&page)),
            .sequenceNumber = ogg_page_pageno(&page),
            .packets = ogg_page_packets(&page),
            .segments = int(std::uint8_t(page.header[26])),
        });
    }
    ogg_sync_clear(&sync);
    return pages;
}

// The packets of the one logical stream in `stream`, rebuilt from the pages' lacing.
inline std::vector<QByteArray> readOggPackets(const QByteArray& stream)
{
    std::vector<QByteArray> packets;
    const std::vector<ReadPage> pages = readOggPages(stream);
    if (pages.empty()) {
        return packets;
    }
    ogg_stream_state logical;
    ogg_stream_init(&logical, int(pages.front().serialNumber));
    for (const ReadPage& read : pages) {
        QByteArray bytes = read.bytes;
        ogg_page page;
        page.header = reinterpret_cast<unsigned char*>(bytes.data());
        page.header_len = 27 + read.segments;
        page.body = page.header + page.header_len;
        page.body_len = long(bytes.size()) - page.header_len;
        ogg_stream_pagein(&logical, &page);
        ogg_packet packet;
        while (ogg_stream_packetout(&logical, &packet) > 0) {
            packets.emplace_back(reinterpret_cast<const char*>(packet.packet), packet.bytes);
        }
    }
    ogg_stream_clear(&logical);
    return packets;
}

inline QByteArray joined(const std::vector<QByteArray>& parts)
{
    QByteArray all;
    for (const QByteArray& part : parts) {
        all += part;
    }
    return all;
}

} // namespace ondrel::audio::testing
