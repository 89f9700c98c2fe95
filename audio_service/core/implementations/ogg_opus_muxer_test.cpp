// The Ogg pages written by our own code: exact bytes where they are fixed (the identification
// page, the end page, the checksum), and the paging rules read back by libogg.
#include "audio_service/core/implementations/ogg_opus_muxer.h"
#include "audio_service/tests/ogg_reader_fixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ondrel::audio;
using namespace ondrel::audio::testing;

namespace {

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

std::vector<QByteArray> packetsOfSizes(const std::vector<int>& sizes)
{
    std::vector<QByteArray> packets;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        packets.emplace_back(sizes[i], char('a' + i % 26));
    }
    return packets;
}

// Every page the paginator makes for `packets`, header pages included.
std::vector<QByteArray> paginate(OggOpusMuxer& muxer, const std::vector<QByteArray>& packets)
{
    std::vector<QByteArray> pages;
    auto collect = [&pages](QByteArray page) { pages.push_back(std::move(page)); };
    OggOpusPaginator paginator(muxer);
    paginator.begin(collect);
    for (const QByteArray& packet : packets) {
        paginator.add(packet, collect);
    }
    paginator.end(collect);
    return pages;
}

TEST(OggCrc, TableAndCheckValue)
{
    EXPECT_EQ(OggCrc::table()[1], 0x04C11DB7u);
    EXPECT_EQ(OggCrc::table()[128], 0x690CE0EEu);
    EXPECT_EQ(OggCrc::table()[255], 0xB1F740B4u);
    EXPECT_EQ(OggCrc::of("123456789"), 0x89A1897Fu);
    EXPECT_EQ(OggCrc::of(""), 0u);
}

TEST(OggOpusMuxer, IdentificationPageOfSerialOneIsTheGoldenBytes)
{
    OggOpusMuxer muxer(1);
    EXPECT_EQ(muxer.headPage(),
              fromHex("4f 67 67 53 00 02 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 84 6c "
                      "d9 24 01 13 4f 70 75 73 48 65 61 64 01 01 00 00 80 bb 00 00 00 00 00"));
}

TEST(OggOpusMuxer, EndPageAfterTenPacketsIsTheGoldenBytes)
{
    // 9 frames and the silent tail: one full audio page, then the empty end page.
    OggOpusMuxer muxer(1);
    const std::vector<QByteArray> pages = paginate(muxer, packetsOfSizes(std::vector<int>(10, 3)));
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[3], fromHex("4f 67 67 53 00 04 80 25 00 00 00 00 00 00 01 00 00 00 03 00 00 "
                                "00 1d b5 92 a0 00"));
}

TEST(OggOpusMuxer, CommentPageNamesTheVendorAndNoComments)
{
    OggOpusMuxer muxer(7);
    QByteArray stream = muxer.headPage();
    stream += muxer.tagsPage();
    const std::vector<QByteArray> packets = readOggPackets(stream);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], QByteArray("OpusTags") + QByteArray::fromHex("14000000") +
                              QByteArray("ondrel_audio_service") + QByteArray::fromHex("00000000"));
}

TEST(OggOpusMuxer, PagesReadBackWithTheirFlagsGranulesAndPackets)
{
    struct Case
    {
        const char* name;
        std::vector<int> packetSizes;
        // Per audio page: packets and granule position; the last one carries the end flag.
        std::vector<std::pair<int, std::int64_t>> audioPages;
        // Segment count of the first audio page.
        int firstAudioSegments;
    };
    const std::vector<Case> cases = {
        {"one packet", {100}, {{1, 960}}, 1},
        {"ten packets and the empty end page",
         std::vector<int>(10, 60),
         {{10, 9600}, {0, 9600}},
         10},
        {"eleven packets", std::vector<int>(11, 60), {{10, 9600}, {1, 10560}}, 10},
        {"255-byte packets lace as 255, 0", std::vector<int>(10, 255), {{10, 9600}, {0, 9600}}, 20},
        {"a 300-byte packet laces as 255, 45", {300}, {{1, 960}}, 2},
        {"an empty packet takes one lacing value", {0, 5}, {{2, 1920}}, 2},
        // 8000 bytes take 32 lacing values: the eighth would pass 255 segments.
        {"the segment limit closes a page early",
         std::vector<int>(9, 8000),
         {{7, 6720}, {2, 8640}},
         224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OggOpusMuxer muxer(0xABCD);
        const std::vector<QByteArray> packets = packetsOfSizes(c.packetSizes);
        const std::vector<QByteArray> pages = paginate(muxer, packets);
        const QByteArray stream = joined(pages);
        const std::vector<ReadPage> read = readOggPages(stream);

        ASSERT_EQ(read.size(), pages.size()) << "a page with a bad checksum was skipped";
        ASSERT_EQ(read.size(), 2 + c.audioPages.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].bytes, pages[i]);
            EXPECT_EQ(read[i].sequenceNumber, long(i));
            EXPECT_EQ(read[i].serialNumber, 0xABCDu);
            EXPECT_EQ(read[i].beginsStream, i == 0);
            EXPECT_EQ(read[i].endsStream, i + 1 == read.size());
            EXPECT_FALSE(read[i].continuesPacket);
            EXPECT_LE(read[i].segments, 255);
        }
        EXPECT_EQ(read[0].granulePosition, 0);
        EXPECT_EQ(read[1].granulePosition, 0);
        for (std::size_t i = 0; i < c.audioPages.size(); ++i) {
            EXPECT_EQ(read[2 + i].packets, c.audioPages[i].first) << "audio page " << i;
            EXPECT_EQ(read[2 + i].granulePosition, c.audioPages[i].second) << "audio page " << i;
        }
        EXPECT_EQ(read[2].segments, c.firstAudioSegments);

        const std::vector<QByteArray> rebuilt = readOggPackets(stream);
        ASSERT_EQ(rebuilt.size(), packets.size() + 2);
        EXPECT_TRUE(rebuilt[0].startsWith("OpusHead"));
        EXPECT_TRUE(rebuilt[1].startsWith("OpusTags"));
        EXPECT_EQ(std::vector<QByteArray>(rebuilt.begin() + 2, rebuilt.end()), packets);
    }
}

} // namespace
