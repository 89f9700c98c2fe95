#pragma once

#include "api_client/frame/http_transport.h"
#include "second_api_client/chopper_interceptor.h"
#include "second_api_client/json_serializable_converter.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace ondrel::second_api_client {

// What one call runs through, fixed when the call starts.
class ChopperPipeline
{
public:
    std::vector<std::shared_ptr<ChopperInterceptor>> interceptors;
    std::shared_ptr<RequestAuthenticator> authenticator;
    std::shared_ptr<api_client::HttpTransport> transport;
    JsonSerializableConverter converter;

    // The members from `index` on, then the authenticator step.
    static QCoro::Task<ChopperResult> run(std::shared_ptr<const ChopperPipeline> pipeline,
                                          std::size_t index, ChopperRequest request);

private:
    static QCoro::Task<ChopperResult>
    transferAndConvert(std::shared_ptr<const ChopperPipeline> pipeline, ChopperRequest request);
};

// The second client's request-builder HTTP client. A call runs: the converter's request side,
// the interceptors in the order they were added, the authenticator, the converter's answer side,
// and the transfer through the HTTP transport. A status outside 200 to 299 is an answer, not a
// failure; failures of the transfer and of any member reach the caller unchanged.
//
// Members added while a call runs apply from the next call on. A call keeps everything it runs
// through alive until it ends, also when a member above has stopped waiting for it.
class ChopperClient
{
public:
    // `baseUrl` loses one trailing "/".
    ChopperClient(QString baseUrl, std::shared_ptr<api_client::HttpTransport> transport,
                  JsonSerializableConverter converter = JsonSerializableConverter());

    const QString& baseUrl() const { return m_baseUrl; }
    const JsonSerializableConverter& converter() const { return m_pipeline->converter; }

    void addInterceptor(std::shared_ptr<ChopperInterceptor> interceptor);
    void setAuthenticator(std::shared_ptr<RequestAuthenticator> authenticator);

    QCoro::Task<ChopperResult> send(ChopperRequest request,
                                    std::optional<TransferBody> body = std::nullopt) const;

private:
    static QCoro::Task<ChopperResult> sendVia(std::shared_ptr<const ChopperPipeline> pipeline,
                                              ChopperRequest request,
                                              std::optional<TransferBody> body);

    QString m_baseUrl;
    std::shared_ptr<const ChopperPipeline> m_pipeline;
};

} // namespace ondrel::second_api_client
