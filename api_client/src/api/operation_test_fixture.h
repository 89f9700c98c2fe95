#pragma once

// What the operation tests share: a transport that records each request and answers with a
// canned answer or failure, and a compact text form of a recorded request for tables.
#include "api_client/frame/http_transport.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "domain/core/date_time.h"
#include "platform/testkit/test_support.h"

#include <QFuture>
#include <QPromise>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ondrel::api_client::testing {

// A UTC time the operation tests send as a cursor or filter.
inline const DateTime kMay1 = DateTime::fromMicrosecondsSinceEpoch(1'714'552'200'000'000, true);

// Stands in for the HTTP client instance. While `hold` is set, each request waits for
// `release()` before it is answered, so a test can act while an operation is in flight.
class RecordingTransport final : public HttpTransport
{
public:
    QCoro::Task<std::expected<RawResponse, RequestFailure>> send(RequestOptions options) override;
    void release();
    static RawResponse okAnswer();

    std::vector<RequestOptions> sent;
    RawResponse answer = okAnswer();
    std::optional<RequestFailure> failure;
    bool hold = false;

private:
    std::optional<QPromise<void>> m_gate;
};

// A recorded request as a table compares it.
struct SentRequest
{
    // "GET /v6/messages/m%201?presigned_url=false&fresh=true"
    std::string line;
    std::string contentType;
    // The JSON body as compact text, or the form as "name=text" and
    // "name<file(file name, content type, byte count)" parts joined by " | "; empty without one.
    std::string body;
    bool secured = false;
    std::optional<qint64> receiveTimeoutMs;
};
SentRequest describe(const RequestOptions& options);

// A JSON text written the way the writer writes it (member order kept), for comparisons.
std::string compactJson(const char* text);

// One row of a request table: an operation run to completion (its answer ignored) and the
// request it must have sent.
struct RequestRow
{
    const char* operation;
    std::function<void(const ApiFrame&)> call;
    const char* line;
    const char* contentType;
    // JSON text (compared member for member, in order) or a form description; "" for none.
    const char* body;
    bool secured = true;
    std::optional<qint64> receiveTimeoutMs = std::nullopt;
};

template <class T> void finish(QCoro::Task<T> task)
{
    (void)testkit::runTask(std::move(task));
}

class OperationTest : public ::testing::Test
{
protected:
    // Runs each row and checks it sent exactly one request, the row's.
    void expectRequests(std::span<const RequestRow> rows);
    template <class T> T run(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }
    void answerJson(const char* text, int status = 200);
    void answerText(const QString& text, int status = 200);
    const RequestOptions& lastSent() const { return transport->sent.back(); }

    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    OndrelDioClient client{transport};
    const ApiFrame& frame = client.frame();
};

// Unwraps a model built in a test; a build failure fails the test with its text.
template <class M> M built(wire::WireResult<M> result)
{
    if (!result) {
        ADD_FAILURE() << result.error().toString().toStdString();
    }
    return result.value();
}

} // namespace ondrel::api_client::testing
