#include "data/attachments/previews/gif_encoder.h"
#include "data/attachments/previews/preview_image_ops.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

namespace ondrel {
namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage picture(int width, int height, int seed = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv((seed * 29) % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 29 + 120) % 360, 180, 90));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(width / 4, height / 4, width / 8 + seed * 5, height / 8, Qt::white);
    return image;
}

QByteArray formatOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

struct ResizeCase
{
    int width;
    int height;
    const char* format;
    int expectedWidth;
    int expectedHeight;
};

TEST(PreviewImageOps, ScalesTheLongEdgeTo720AndAlwaysWritesJpeg)
{
    const ResizeCase cases[] = {
        {4000, 3000, "jpeg", 720, 540},
        {3000, 4000, "jpeg", 540, 720},
        {1000, 1000, "png", 720, 720},
        // Small pictures keep their size but still come back as JPEG.
        {600, 400, "png", 600, 400},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.format);
        std::optional<PreviewJobResult> result =
            encodeResizedJpeg(encoded(picture(c.width, c.height), c.format));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->width, c.expectedWidth);
        EXPECT_EQ(result->height, c.expectedHeight);
        EXPECT_FALSE(result->isGif);
        EXPECT_EQ(formatOf(result->bytes), "jpeg");
        QImage back = QImage::fromData(result->bytes);
        EXPECT_EQ(back.size(), QSize(c.expectedWidth, c.expectedHeight));
    }
}

TEST(PreviewImageOps, ScalingAveragesTheSourcePixels)
{
    // Alternating black and white columns average to grey when halved.
    QImage stripes(1440, 10, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y) {
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    const QImage scaled = resizeToLongEdge(stripes);
    ASSERT_EQ(scaled.size(), QSize(720, 5));
    EXPECT_NEAR(qGray(scaled.pixel(360, 2)), 128, 8);
}

TEST(PreviewImageOps, BytesThatAreNoPictureGiveNoResult)
{
    EXPECT_FALSE(encodeResizedJpeg(QByteArray("not a picture at all")));
    EXPECT_FALSE(encodeResizedOgImage(QByteArray()));
    auto missing = encodeResizedJpegFromFile(QStringLiteral("/nonexistent/photo.jpg"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().startsWith("Cannot read /nonexistent/photo.jpg"));
}

TEST(PreviewImageOps, AnAnimatedPictureBecomesAnAnimatedGifWithItsDelaysAndLoopCount)
{
    QList<GifFrame> frames;
    for (int i = 0; i < 12; ++i) {
        frames.append({picture(1000, 800, i), (i + 1) * 20});
    }
    std::optional<QByteArray> source = encodeAnimatedGif(frames, 3);
    ASSERT_TRUE(source);

    std::optional<PreviewJobResult> result = encodeResizedOgImage(*source);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isGif);
    EXPECT_EQ(result->width, 720);
    EXPECT_EQ(result->height, 576);
    EXPECT_EQ(formatOf(result->bytes), "gif");

    QBuffer buffer;
    buffer.setData(result->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.imageCount(), 12);
    EXPECT_EQ(reader.loopCount(), 3);
    QList<int> delays;
    QList<QImage> decoded;
    while (reader.canRead()) {
        decoded.append(reader.read());
        delays.append(reader.nextImageDelay());
    }
    ASSERT_EQ(decoded.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(delays[i], (i + 1) * 20) << "frame " << i;
        EXPECT_EQ(decoded[i].size(), QSize(720, 576));
    }
    // The palette and dithering keep the picture: each frame's mean colour stays close to that
    // of its scaled source.
    for (int i : {0, 6, 11}) {
        const QImage expected =
            resizeToLongEdge(frames[i].image)
                .scaled(36, 29, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage actual = decoded[i]
                                  .convertToFormat(QImage::Format_RGB32)
                                  .scaled(36, 29, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double total = 0;
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < 36; ++x) {
                total += std::abs(qGray(expected.pixel(x, y)) - qGray(actual.pixel(x, y)));
            }
        }
        EXPECT_LT(total / (36 * 29), 12.0) << "frame " << i;
    }
}

TEST(PreviewImageOps, LoopCountsSurviveTheRoundTrip)
{
    // -1 loops forever, 0 plays once, n repeats n times.
    for (int loops : {-1, 0, 5}) {
        QList<GifFrame> frames{{picture(40, 30, 1), 50}, {picture(40, 30, 2), 70}};
        std::optional<QByteArray> gif = encodeAnimatedGif(frames, loops);
        ASSERT_TRUE(gif);
        QBuffer buffer;
        buffer.setData(*gif);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.imageCount(), 2);
        EXPECT_EQ(reader.loopCount(), loops) << loops;
    }
}

TEST(PreviewImageOps, TransparentPixelsStayTransparent)
{
    QImage half(40, 20, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            half.setPixel(x, y, qRgba(200, 30, 30, 255));
        }
    }
    std::optional<QByteArray> gif = encodeAnimatedGif({{half, 100}, {half, 100}}, -1);
    ASSERT_TRUE(gif);
    const QImage back = QImage::fromData(*gif).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(30, 10)), 0);
    EXPECT_EQ(qAlpha(back.pixel(5, 10)), 255);
    EXPECT_NEAR(qRed(back.pixel(5, 10)), 200, 8);
}

TEST(PreviewImageOps, AStillGifBecomesAJpeg)
{
    std::optional<QByteArray> still = encodeAnimatedGif({{picture(900, 300), 0}}, 0);
    ASSERT_TRUE(still);
    std::optional<PreviewJobResult> result = encodeResizedOgImage(*still);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isGif);
    EXPECT_EQ(formatOf(result->bytes), "jpeg");
    EXPECT_EQ(QSize(result->width, result->height), QSize(720, 240));
}

TEST(PreviewImageOps, TestJobKindsRunOnlyWhenAllowed)
{
    for (PreviewJobKind kind : {PreviewJobKind::testHang, PreviewJobKind::testCrash}) {
        auto outcome = runPreviewJob({.id = 4, .kind = kind}, false);
        ASSERT_FALSE(outcome);
        EXPECT_TRUE(outcome.error().startsWith("Unsupported preview job kind"));
    }
}

TEST(PreviewJobCodec, RecordsSurviveTheirFrames)
{
    PreviewFrameReader reader;
    const QByteArray stream =
        encodePreviewHello() +
        encodePreviewJob({.id = 7, .kind = PreviewJobKind::ogImage, .source = "\x01\x02"}) +
        encodePreviewReply({.error = "boom", .id = 7, .stackTrace = ""}) +
        encodePreviewReply({.id = 8, .result = PreviewJobResult{"jpg", 3, 4, true}});
    // Delivered in pieces, as a pipe may.
    QList<PreviewMessage> messages;
    for (qsizetype at = 0; at < stream.size(); at += 5) {
        reader.append(stream.mid(at, 5));
        while (auto payload = reader.next()) {
            messages.append(decodePreviewPayload(*payload));
        }
    }
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].type, PreviewMessage::Type::hello);
    EXPECT_EQ(messages[1].type, PreviewMessage::Type::job);
    EXPECT_EQ(messages[1].job.kind, PreviewJobKind::ogImage);
    EXPECT_EQ(messages[1].job.source, QByteArray("\x01\x02"));
    EXPECT_EQ(messages[2].reply.error, QString("boom"));
    EXPECT_EQ(messages[2].reply.stackTrace, QString(""));
    EXPECT_FALSE(messages[2].reply.result);
    ASSERT_TRUE(messages[3].reply.result);
    EXPECT_EQ(messages[3].reply.result->height, 4);
    EXPECT_TRUE(messages[3].reply.result->isGif);
    EXPECT_EQ(decodePreviewPayload("junk").type, PreviewMessage::Type::malformed);

    PreviewFrameReader oversized;
    oversized.append(QByteArray("\x7f\xff\xff\xff", 4));
    EXPECT_FALSE(oversized.next());
    EXPECT_TRUE(oversized.failed());
}

} // namespace
} // namespace ondrel
