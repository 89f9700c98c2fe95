#pragma once

#include "data/messages/sender/stream_upload_channel.h"

#include <memory>

namespace ondrel {

class OndrelApi;
class OndrelLogger;
struct HttpFailure;

// The stream's HTTP road over the service's stream calls (POST /stream/{id}/chunks, /finish,
// /cancel with "X-Stream-Key"): base64 chunks in, one acknowledgement per sequence out, each
// read as a socket acknowledgement is (the server message id, a refusal text, or `retry`).
class HttpStreamUploadChannel final : public StreamUploadChannel
{
public:
    // `logger` null: "HttpStreamUploadChannel" from the logger factory.
    explicit HttpStreamUploadChannel(std::shared_ptr<OndrelApi> api,
                                     std::shared_ptr<OndrelLogger> logger = nullptr);

    QCoro::Task<std::optional<ChunkAnswers>>
    uploadChunks(QString streamKey, QString serverGuid, std::vector<StreamChunk> chunks,
                 CancelToken abort, std::chrono::milliseconds timeout) override;
    // The facade's own deadline (15 s) bounds these; `timeout` is what the sender asks for.
    QCoro::Task<EmitMessageResult> finishStream(QString streamKey, QString serverGuid,
                                                std::chrono::milliseconds timeout) override;
    QCoro::Task<EmitMessageResult> cancelStream(QString streamKey, QString serverGuid,
                                                std::chrono::milliseconds timeout) override;

private:
    QCoro::Task<EmitMessageResult> control(QString action, QString streamKey, QString serverGuid);
    void logFailure(const QString& call, const HttpFailure& failure) const;

    std::shared_ptr<OndrelApi> m_api;
    std::shared_ptr<OndrelLogger> m_log;
};

} // namespace ondrel
