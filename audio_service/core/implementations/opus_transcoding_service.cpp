#include "audio_service/core/implementations/opus_transcoding_service.h"

#include "audio_service/core/implementations/ogg_opus_muxer.h"
#include "audio_service/core/implementations/opus_frame_encoder.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRandomGenerator>
#include <optional>

namespace ondrel::audio {

namespace {

using PageSink = detail::Sink<Result<QByteArray>>;

// The work of one listened stream. The listener's sink owns it, so a cancel releases the encoder
// and the upstream subscription at once; it reaches the sink only weakly.
class TranscodeRun final : public std::enable_shared_from_this<TranscodeRun>
{
public:
    TranscodeRun(std::shared_ptr<OpusLibrary> library, std::uint32_t serial,
                 const std::shared_ptr<PageSink>& sink)
        : m_library(std::move(library)), m_muxer(serial), m_paginator(m_muxer), m_sink(sink)
    {}

    void listenTo(const Stream<QByteArray>& pcm)
    {
        std::weak_ptr<TranscodeRun> weak = weak_from_this();
        m_input = pcm.listen(
            [weak](const QByteArray& chunk) {
                if (auto run = weak.lock()) {
                    run->onChunk(chunk);
                }
            },
            [weak] {
                if (auto run = weak.lock()) {
                    run->onEnd();
                }
            });
    }

    // Loads the codec, makes the encoder and sends the two header pages. Runs from the loop after
    // the listen; the first chunk or the end runs it too, whichever comes first.
    void begin()
    {
        if (m_begun) {
            return;
        }
        m_begun = true;
        Result<OpusApi> api = m_library->ensureInitialized();
        if (!api) {
            fail(api.error());
            return;
        }
        auto encoder = OpusFrameEncoder::create(*api);
        if (!encoder) {
            fail(encoder.error());
            return;
        }
        m_encoder = std::move(*encoder);
        m_paginator.begin([this](QByteArray page) { emitPage(std::move(page)); });
    }

private:
    void onChunk(const QByteArray& chunk)
    {
        begin();
        if (!m_encoder) {
            return;
        }
        VoidResult fed = m_encoder->feed(chunk, [this](QByteArray packet) {
            m_paginator.add(std::move(packet),
                            [this](QByteArray page) { emitPage(std::move(page)); });
        });
        if (fed) {
            fail(*fed);
        }
    }

    void onEnd()
    {
        begin();
        if (!m_encoder) {
            return;
        }
        Result<QByteArray> last = m_encoder->finish();
        if (!last) {
            fail(last.error());
            return;
        }
        auto toListener = [this](QByteArray page) { emitPage(std::move(page)); };
        m_paginator.add(std::move(*last), toListener);
        m_paginator.end(toListener);
        finish();
    }

    void emitPage(QByteArray page)
    {
        if (auto sink = m_sink.lock()) {
            sink->deliver(Result<QByteArray>(std::move(page)));
        }
    }

    void fail(const OndrelError& error)
    {
        if (auto sink = m_sink.lock()) {
            sink->deliver(Result<QByteArray>(failure(error)));
        }
        finish();
    }

    // Releases the encoder and the input before the listener hears of the end.
    void finish()
    {
        m_encoder.reset();
        m_input.cancel();
        if (auto sink = m_sink.lock()) {
            sink->complete();
        }
    }

    std::shared_ptr<OpusLibrary> m_library;
    OggOpusMuxer m_muxer;
    OggOpusPaginator m_paginator;
    std::weak_ptr<PageSink> m_sink;
    std::unique_ptr<OpusFrameEncoder> m_encoder;
    Subscription m_input;
    bool m_begun = false;
};

} // namespace

OpusTranscodingService::OpusTranscodingService(std::shared_ptr<OpusLibrary> library,
                                               SerialSource nextSerial)
    : m_library(std::move(library)), m_nextSerial(std::move(nextSerial))
{}

std::uint32_t OpusTranscodingService::randomSerialNumber()
{
    return QRandomGenerator::global()->bounded(0xFFFFFFFFu);
}

Stream<Result<QByteArray>> OpusTranscodingService::transcode(Stream<QByteArray> pcm)
{
    return detail::makeStream<Result<QByteArray>>(
        [library = m_library, nextSerial = m_nextSerial,
         pcm = std::move(pcm)](const std::shared_ptr<PageSink>& sink) {
            auto run = std::make_shared<TranscodeRun>(library, nextSerial(), sink);
            sink->hold(run);
            // The header pages must not reach the listener inside its own listen call.
            std::weak_ptr<TranscodeRun> weak = run;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (auto alive = weak.lock()) {
                        alive->begin();
                    }
                },
                Qt::QueuedConnection);
            run->listenTo(pcm);
        });
}

} // namespace ondrel::audio
