#include "second_api_client/chopper_timeout_interceptor.h"

#include "platform/async/clock.h"

namespace ondrel::second_api_client {

ChopperTimeoutInterceptor::ChopperTimeoutInterceptor(Clock& clock, std::chrono::seconds limit)
    : m_clock(clock), m_limit(limit)
{}

QString ChopperTimeoutInterceptor::timeoutMessage(std::chrono::seconds limit)
{
    return QStringLiteral("Request timed out after %1s").arg(limit.count());
}

QCoro::Task<ChopperResult> ChopperTimeoutInterceptor::intercept(ChopperChain chain)
{
    const ChopperRequest request = chain.request();
    auto rest = chain.proceed(request);
    auto limited = withTimeout(m_clock, std::move(rest), m_limit);
    std::optional<ChopperResult> result = co_await std::move(limited);
    if (result) {
        co_return std::move(*result);
    }
    api_client::RequestFailure failure;
    failure.kind = api_client::RequestFailure::Kind::receiveTimeout;
    failure.requestOptions = request.options;
    failure.cause =
        std::make_shared<const ChopperClientException>(timeoutMessage(m_limit), request.url());
    co_return std::unexpected(std::move(failure));
}

} // namespace ondrel::second_api_client
