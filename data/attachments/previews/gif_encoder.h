#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

// An animated GIF writer: giflib writes the container and the compressed pixels; the palette (one
// of at most 256 colours for the whole animation, by median cut) and the Floyd–Steinberg dithering
// are ours, since giflib's own quantiser does not dither.
namespace ondrel {

struct GifFrame
{
    QImage image;
    int delayMs = 0;
};

// Every frame must have the size of the first. `loopCount` as Qt's readers tell it: -1 loops
// forever, 0 plays once, n repeats n times. Pixels less than half opaque become transparent.
// None when there are no frames or giflib fails.
std::optional<QByteArray> encodeAnimatedGif(const QList<GifFrame>& frames, int loopCount);

} // namespace ondrel
