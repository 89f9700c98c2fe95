#include "second_api_client/chopper_client.h"

namespace ondrel::second_api_client {

QCoro::Task<ChopperResult> ChopperChain::proceed(ChopperRequest request) const
{
    // Not a coroutine of this object: the chain value may be gone before the call ends.
    return ChopperPipeline::run(m_pipeline, m_next, std::move(request));
}

QCoro::Task<ChopperResult> ChopperPipeline::run(std::shared_ptr<const ChopperPipeline> pipeline,
                                                std::size_t index, ChopperRequest request)
{
    if (index < pipeline->interceptors.size()) {
        const std::shared_ptr<ChopperInterceptor> member = pipeline->interceptors[index];
        ChopperChain chain(pipeline, index + 1, std::move(request));
        // Tasks are named before they are awaited (see docs/idioms.md on g++ 12 temporaries).
        auto intercepted = member->intercept(std::move(chain));
        co_return co_await std::move(intercepted);
    }
    auto first = transferAndConvert(pipeline, request);
    ChopperResult result = co_await std::move(first);
    if (!result || !pipeline->authenticator) {
        co_return result;
    }
    auto authenticating = pipeline->authenticator->authenticate(request, *result);
    std::optional<ChopperRequest> again = co_await std::move(authenticating);
    if (!again) {
        co_return result;
    }
    auto second = transferAndConvert(pipeline, std::move(*again));
    co_return co_await std::move(second);
}

QCoro::Task<ChopperResult>
ChopperPipeline::transferAndConvert(std::shared_ptr<const ChopperPipeline> pipeline,
                                    ChopperRequest request)
{
    auto transfer = pipeline->transport->send(request.options);
    std::expected<api_client::RawResponse, api_client::RequestFailure> raw =
        co_await std::move(transfer);
    if (!raw) {
        co_return std::unexpected(std::move(raw.error()));
    }
    co_return pipeline->converter.convertResponse(std::move(*raw), request.answer);
}

ChopperClient::ChopperClient(QString baseUrl, std::shared_ptr<api_client::HttpTransport> transport,
                             JsonSerializableConverter converter)
    : m_baseUrl(std::move(baseUrl))
{
    if (m_baseUrl.endsWith(QLatin1Char('/'))) {
        m_baseUrl.chop(1);
    }
    auto pipeline = std::make_shared<ChopperPipeline>();
    pipeline->transport = std::move(transport);
    pipeline->converter = converter;
    m_pipeline = std::move(pipeline);
}

void ChopperClient::addInterceptor(std::shared_ptr<ChopperInterceptor> interceptor)
{
    auto next = std::make_shared<ChopperPipeline>(*m_pipeline);
    next->interceptors.push_back(std::move(interceptor));
    m_pipeline = std::move(next);
}

void ChopperClient::setAuthenticator(std::shared_ptr<RequestAuthenticator> authenticator)
{
    auto next = std::make_shared<ChopperPipeline>(*m_pipeline);
    next->authenticator = std::move(authenticator);
    m_pipeline = std::move(next);
}

QCoro::Task<ChopperResult> ChopperClient::send(ChopperRequest request,
                                               std::optional<TransferBody> body) const
{
    return sendVia(m_pipeline, std::move(request), std::move(body));
}

QCoro::Task<ChopperResult> ChopperClient::sendVia(std::shared_ptr<const ChopperPipeline> pipeline,
                                                  ChopperRequest request,
                                                  std::optional<TransferBody> body)
{
    std::expected<ChopperRequest, api_client::RequestFailure> converted =
        pipeline->converter.convertRequest(std::move(request), body);
    if (!converted) {
        co_return std::unexpected(std::move(converted.error()));
    }
    auto running = ChopperPipeline::run(pipeline, 0, std::move(*converted));
    co_return co_await std::move(running);
}

} // namespace ondrel::second_api_client
