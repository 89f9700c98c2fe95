#include "data/attachments/previews/gif_encoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <gif_lib.h>
#include <vector>

namespace ondrel {

namespace {

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// Colours are counted on 5 bits per channel: 32768 cells, enough for a 256-colour palette.
constexpr int kCellBits = 5;
constexpr int kCells = 1 << (3 * kCellBits);

int cellOf(int r, int g, int b)
{
    return ((r >> (8 - kCellBits)) << (2 * kCellBits)) | ((g >> (8 - kCellBits)) << kCellBits) |
           (b >> (8 - kCellBits));
}

struct Box
{
    std::vector<int> cells;
    qint64 weight = 0;
};

// The channel (0 red, 1 green, 2 blue) with the widest range in the box, and that range.
std::pair<int, int> widestChannel(const Box& box)
{
    std::array<int, 3> low{255, 255, 255};
    std::array<int, 3> high{0, 0, 0};
    for (int cell : box.cells) {
        const std::array<int, 3> c{(cell >> (2 * kCellBits)) & 31, (cell >> kCellBits) & 31,
                                   cell & 31};
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], c[i]);
            high[i] = std::max(high[i], c[i]);
        }
    }
    int best = 0;
    for (int i = 1; i < 3; ++i) {
        if (high[i] - low[i] > high[best] - low[best]) {
            best = i;
        }
    }
    return {best, high[best] - low[best]};
}

int channelOfCell(int cell, int channel)
{
    return (cell >> (2 * kCellBits - channel * kCellBits)) & 31;
}

// Median cut over the weighted colour cells: the box with the most pixels that can still be cut
// is split at its weighted median along its widest channel, until `maxColours` boxes. Each colour
// is the weighted mean of the pixels in its box.
std::vector<Rgb> medianCutPalette(const std::vector<qint64>& counts,
                                  const std::vector<std::array<qint64, 3>>& sums, int maxColours)
{
    Box all;
    for (int cell = 0; cell < kCells; ++cell) {
        if (counts[cell] > 0) {
            all.cells.push_back(cell);
            all.weight += counts[cell];
        }
    }
    std::vector<Box> boxes;
    if (!all.cells.empty()) {
        boxes.push_back(std::move(all));
    }
    while (int(boxes.size()) < maxColours) {
        int pick = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].cells.size() > 1 && (pick < 0 || boxes[i].weight > boxes[pick].weight)) {
                pick = i;
            }
        }
        if (pick < 0) {
            break;
        }
        Box box = std::move(boxes[pick]);
        boxes.erase(boxes.begin() + pick);
        const int channel = widestChannel(box).first;
        std::sort(box.cells.begin(), box.cells.end(), [channel](int a, int b) {
            return channelOfCell(a, channel) < channelOfCell(b, channel);
        });
        qint64 running = 0;
        std::size_t cut = 1;
        for (std::size_t i = 0; i + 1 < box.cells.size(); ++i) {
            running += counts[box.cells[i]];
            cut = i + 1;
            if (running * 2 >= box.weight) {
                break;
            }
        }
        Box low;
        Box high;
        low.cells.assign(box.cells.begin(), box.cells.begin() + qsizetype(cut));
        high.cells.assign(box.cells.begin() + qsizetype(cut), box.cells.end());
        for (int cell : low.cells) {
            low.weight += counts[cell];
        }
        high.weight = box.weight - low.weight;
        boxes.push_back(std::move(low));
        boxes.push_back(std::move(high));
    }
    std::vector<Rgb> palette;
    for (const Box& box : boxes) {
        std::array<qint64, 3> total{0, 0, 0};
        for (int cell : box.cells) {
            for (int i = 0; i < 3; ++i) {
                total[i] += sums[cell][i];
            }
        }
        const qint64 weight = std::max<qint64>(box.weight, 1);
        palette.push_back({int(total[0] / weight), int(total[1] / weight), int(total[2] / weight)});
    }
    return palette;
}

// Nearest palette colour per cell, found on first use.
class NearestColour
{
public:
    explicit NearestColour(const std::vector<Rgb>& palette)
        : m_palette(palette), m_cache(kCells, -1)
    {}

    int operator()(int r, int g, int b)
    {
        const int cell = cellOf(r, g, b);
        if (m_cache[cell] < 0) {
            m_cache[cell] = search(r, g, b);
        }
        return m_cache[cell];
    }

private:
    int search(int r, int g, int b) const
    {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < int(m_palette.size()); ++i) {
            const int dr = m_palette[i].r - r;
            const int dg = m_palette[i].g - g;
            const int db = m_palette[i].b - b;
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

    const std::vector<Rgb>& m_palette;
    std::vector<int> m_cache;
};

bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

// Floyd–Steinberg: each pixel's quantisation error goes 7/16 right, 3/16 down-left, 5/16 down and
// 1/16 down-right. Transparent pixels take `transparentIndex` and pass no error on.
std::vector<GifPixelType> ditherFrame(const QImage& image, NearestColour& nearest,
                                      const std::vector<Rgb>& palette, int transparentIndex)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<GifPixelType> out(std::size_t(width) * std::size_t(height));
    // Errors of the current and the next row, with a spare column at each end, in 1/16 units.
    std::vector<std::array<int, 3>> current(std::size_t(width) + 2, {0, 0, 0});
    std::vector<std::array<int, 3>> next(std::size_t(width) + 2, {0, 0, 0});
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            if (transparentIndex >= 0 && isTransparent(pixel)) {
                out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                    GifPixelType(transparentIndex);
                continue;
            }
            const auto& error = current[std::size_t(x) + 1];
            const int r = std::clamp(qRed(pixel) + error[0] / 16, 0, 255);
            const int g = std::clamp(qGreen(pixel) + error[1] / 16, 0, 255);
            const int b = std::clamp(qBlue(pixel) + error[2] / 16, 0, 255);
            const int index = nearest(r, g, b);
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] = GifPixelType(index);
            const std::array<int, 3> diff{r - palette[std::size_t(index)].r,
                                          g - palette[std::size_t(index)].g,
                                          b - palette[std::size_t(index)].b};
            for (int i = 0; i < 3; ++i) {
                current[std::size_t(x) + 2][i] += diff[i] * 7;
                next[std::size_t(x)][i] += diff[i] * 3;
                next[std::size_t(x) + 1][i] += diff[i] * 5;
                next[std::size_t(x) + 2][i] += diff[i];
            }
        }
        std::swap(current, next);
    }
    return out;
}

int writeToByteArray(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Closes the file on every path; giflib frees the file object itself.
struct GifCloser
{
    GifFileType* gif = nullptr;
    ~GifCloser()
    {
        if (gif) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
    bool close()
    {
        int error = 0;
        const bool ok = EGifCloseFile(std::exchange(gif, nullptr), &error) == GIF_OK;
        return ok;
    }
};

bool putLoopExtension(GifFileType* gif, int loopCount)
{
    // The application extension "NETSCAPE2.0" with sub-block 1 and the repeat count (0: forever).
    const int repeats = loopCount < 0 ? 0 : std::min(loopCount, 0xffff);
    const GifByteType block[3] = {1, GifByteType(repeats & 0xff), GifByteType(repeats >> 8)};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, block) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

} // namespace

std::optional<QByteArray> encodeAnimatedGif(const QList<GifFrame>& frames, int loopCount)
{
    if (frames.isEmpty() || frames.first().image.isNull()) {
        return std::nullopt;
    }
    const int width = frames.first().image.width();
    const int height = frames.first().image.height();
    QList<QImage> images;
    bool anyTransparent = false;
    std::vector<qint64> counts(kCells, 0);
    std::vector<std::array<qint64, 3>> sums(kCells, {0, 0, 0});
    for (const GifFrame& frame : frames) {
        if (frame.image.size() != QSize(width, height)) {
            return std::nullopt;
        }
        QImage image = frame.image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = line[x];
                if (isTransparent(pixel)) {
                    anyTransparent = true;
                    continue;
                }
                const int cell = cellOf(qRed(pixel), qGreen(pixel), qBlue(pixel));
                ++counts[std::size_t(cell)];
                sums[std::size_t(cell)][0] += qRed(pixel);
                sums[std::size_t(cell)][1] += qGreen(pixel);
                sums[std::size_t(cell)][2] += qBlue(pixel);
            }
        }
        images.append(std::move(image));
    }
    std::vector<Rgb> palette = medianCutPalette(counts, sums, anyTransparent ? 255 : 256);
    if (palette.empty()) {
        palette.push_back({0, 0, 0});
    }
    const int transparentIndex = anyTransparent ? int(palette.size()) : -1;
    std::array<GifColorType, 256> colours{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i] = {GifByteType(palette[i].r), GifByteType(palette[i].g),
                      GifByteType(palette[i].b)};
    }
    ColorMapObject* colourMap = GifMakeMapObject(256, colours.data());
    if (!colourMap) {
        return std::nullopt;
    }

    QByteArray out;
    int error = 0;
    GifCloser file{EGifOpen(&out, &writeToByteArray, &error)};
    if (!file.gif) {
        GifFreeMapObject(colourMap);
        return std::nullopt;
    }
    EGifSetGifVersion(file.gif, true);
    const bool described = EGifPutScreenDesc(file.gif, width, height, 8, 0, colourMap) == GIF_OK;
    GifFreeMapObject(colourMap);
    if (!described || (loopCount != 0 && !putLoopExtension(file.gif, loopCount))) {
        return std::nullopt;
    }
    NearestColour nearest(palette);
    for (qsizetype i = 0; i < images.size(); ++i) {
        GraphicsControlBlock control{};
        // Frames are whole pictures: with transparency the last one must be cleared away first.
        control.DisposalMode = anyTransparent ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = std::clamp((frames[i].delayMs + 5) / 10, 0, 0xffff);
        control.TransparentColor = transparentIndex >= 0 ? transparentIndex : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(file.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
            EGifPutImageDesc(file.gif, 0, 0, width, height, false, nullptr) != GIF_OK) {
            return std::nullopt;
        }
        std::vector<GifPixelType> pixels =
            ditherFrame(images[i], nearest, palette, transparentIndex);
        for (int y = 0; y < height; ++y) {
            if (EGifPutLine(file.gif, pixels.data() + std::size_t(y) * std::size_t(width), width) !=
                GIF_OK) {
                return std::nullopt;
            }
        }
    }
    if (!file.close()) {
        return std::nullopt;
    }
    return out;
}

} // namespace ondrel
