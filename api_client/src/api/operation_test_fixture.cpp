#include "api_client/src/api/operation_test_fixture.h"

#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>

namespace ondrel::api_client::testing {

QCoro::Task<std::expected<RawResponse, RequestFailure>>
RecordingTransport::send(RequestOptions options)
{
    sent.push_back(options);
    if (hold) {
        m_gate.emplace();
        m_gate->start();
        QFuture<void> opened = m_gate->future();
        co_await opened;
    }
    if (failure) {
        RequestFailure copy = *failure;
        copy.requestOptions = std::move(options);
        co_return std::unexpected(std::move(copy));
    }
    RawResponse raw = answer;
    raw.requestOptions = std::move(options);
    co_return raw;
}

RawResponse RecordingTransport::okAnswer()
{
    RawResponse raw;
    raw.statusCode = 200;
    return raw;
}

void RecordingTransport::release()
{
    if (m_gate) {
        m_gate->finish();
    }
}

SentRequest describe(const RequestOptions& options)
{
    SentRequest out;
    QString line = QString::fromLatin1(options.method) + QLatin1Char(' ') + options.path;
    const QString query = options.queryString();
    if (!query.isEmpty()) {
        line += QLatin1Char('?') + query;
    }
    out.line = line.toStdString();
    out.contentType = options.contentType.toStdString();
    if (options.jsonBody) {
        out.body = options.jsonBody->get().dump();
    } else if (!options.form.isEmpty()) {
        QStringList parts;
        for (const FormPart& part : options.form) {
            parts << (part.isFile ? QStringLiteral("%1<file(%2, %3, %4)")
                                        .arg(part.name, part.fileName, part.contentType)
                                        .arg(part.bytes.size())
                                  : part.name + QLatin1Char('=') + part.text);
        }
        out.body = parts.join(QStringLiteral(" | ")).toStdString();
    }
    out.secured = !options.extra.value(QStringLiteral("secure")).toList().isEmpty();
    const auto timeout = options.extra.find(QStringLiteral("receive_timeout_override"));
    if (timeout != options.extra.end()) {
        out.receiveTimeoutMs = timeout->toLongLong();
    }
    return out;
}

std::string compactJson(const char* text)
{
    return nlohmann::ordered_json::parse(text).dump();
}

void OperationTest::expectRequests(std::span<const RequestRow> rows)
{
    for (const RequestRow& row : rows) {
        const size_t before = transport->sent.size();
        row.call(frame);
        ASSERT_EQ(transport->sent.size(), before + 1) << row.operation;
        const SentRequest sent = describe(lastSent());
        EXPECT_EQ(sent.line, row.line) << row.operation;
        EXPECT_EQ(sent.contentType, row.contentType) << row.operation;
        EXPECT_EQ(sent.body, row.body[0] == '{' ? compactJson(row.body) : std::string(row.body))
            << row.operation;
        EXPECT_EQ(sent.secured, row.secured) << row.operation;
        EXPECT_EQ(sent.receiveTimeoutMs, row.receiveTimeoutMs) << row.operation;
    }
}

void OperationTest::answerJson(const char* text, int status)
{
    transport->answer.statusCode = status;
    transport->answer.body = wire::JsonValue(nlohmann::ordered_json::parse(text));
}

void OperationTest::answerText(const QString& text, int status)
{
    transport->answer.statusCode = status;
    transport->answer.body = text;
}

} // namespace ondrel::api_client::testing
