// Per-request overhead of the first client's hook chain against a bare QNetworkAccessManager
// request to the same loopback server. Each iteration sends one bare request and one through the
// chain, alternately, so both see the same machine state; the counters give the mean time of each
// and their ratio.

#include "api/auth/credential_store.h"
#include "api/chain/first_client_chain.h"
#include "api/http/http_client.h"
#include "api/netlog/network_log_store.h"
#include "platform/async/clock.h"
#include "platform/testkit/scripted_http_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace ondrel;

class BenchStore final : public CredentialStore
{
public:
    bool isKeycloakSession() const override { return false; }
    std::optional<QString> getHvToken() const override { return QStringLiteral("bench-token"); }
    QCoro::Task<void> removeAllTokens() override { co_return; }
    bool hasStoredProfile() const override { return true; }
    QCoro::Task<void> removeMyProfile() override { co_return; }
};

const QByteArray kAnswer = R"({"id":"65f1c2a9e4b0a1b2c3d4e5f6","name":"Weekly sync","count":12})";

void BM_InterceptorChainOverhead(benchmark::State& state)
{
    testkit::ScriptedHttpServer server;
    server.setDefaultResponse(testkit::ScriptedResponse::json(200, kAnswer));

    FirstClientChainDeps deps;
    deps.response.credentials = std::make_shared<BenchStore>();
    deps.networkLog = std::make_shared<NetworkLogStore>(); // capture off, as in use

    SystemClock clock;
    HttpClientOptions options;
    options.baseUrl = server.baseUrl().toString();
    HttpClient client(options, clock);
    installFirstClientChain(client, clock, std::move(deps), RequestEnvironment::system(clock));

    QNetworkAccessManager bare;
    const QUrl url = server.url(QStringLiteral("/v1/conversations/65f1c2a9e4b0a1b2c3d4e5f6"));

    using Clock = std::chrono::steady_clock;
    Clock::duration bareTotal{};
    Clock::duration chainTotal{};
    std::int64_t failures = 0;

    for (auto _ : state) {
        const auto bareStart = Clock::now();
        {
            QNetworkRequest request(url);
            request.setRawHeader("hvtoken", "bench-token");
            QNetworkReply* reply = bare.get(request);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            benchmark::DoNotOptimize(reply->readAll());
            failures += reply->error() != QNetworkReply::NoError ? 1 : 0;
            reply->deleteLater();
        }
        bareTotal += Clock::now() - bareStart;

        const auto chainStart = Clock::now();
        {
            const HttpResult result = QCoro::waitFor(client.fetch(
                client.newRequest(QStringLiteral("GET"),
                                  QStringLiteral("/v1/conversations/65f1c2a9e4b0a1b2c3d4e5f6"))));
            failures += result ? 0 : 1;
            benchmark::DoNotOptimize(result);
        }
        chainTotal += Clock::now() - chainStart;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const auto perRequestUs = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    const double bareUs = perRequestUs(bareTotal);
    const double chainUs = perRequestUs(chainTotal);
    state.counters["bare_us"] = bareUs;
    state.counters["chain_us"] = chainUs;
    state.counters["overhead_us"] = chainUs - bareUs;
    state.counters["ratio"] = chainUs / bareUs;
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_InterceptorChainOverhead)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
