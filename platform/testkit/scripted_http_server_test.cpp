#include "platform/testkit/scripted_http_server.h"
#include "platform/testkit/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>

namespace ondrel::testkit {
namespace {

using namespace std::chrono_literals;

class ScriptedHttpServerTest : public ::testing::Test
{
protected:
    std::unique_ptr<QNetworkReply> finished(QNetworkReply* reply)
    {
        std::unique_ptr<QNetworkReply> owned(reply);
        EXPECT_TRUE(waitUntil([&] { return owned->isFinished(); }));
        return owned;
    }

    std::unique_ptr<QNetworkReply> get(const QString& pathAndQuery)
    {
        return finished(network.get(QNetworkRequest(server.url(pathAndQuery))));
    }

    ScriptedHttpServer server;
    QNetworkAccessManager network;
};

TEST_F(ScriptedHttpServerTest, AnswersAsScriptedAndRecordsTheRequest)
{
    server.enqueue(ScriptedResponse::json(201, R"({"id":7})").withHeader("X-Trace", "abc"));

    QNetworkRequest request(server.url(QStringLiteral("/v1/items?limit=2&q=a%20b")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer t0k");
    const auto reply = finished(network.post(request, QByteArrayLiteral(R"({"name":"x"})")));

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(reply->rawHeader("X-Trace"), "abc");
    EXPECT_EQ(reply->rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(reply->readAll(), R"({"id":7})");

    ASSERT_EQ(server.requestCount(), 1);
    const RecordedRequest& recorded = server.requests().front();
    EXPECT_EQ(recorded.requestLine, "POST /v1/items?limit=2&q=a%20b HTTP/1.1");
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_EQ(recorded.target, "/v1/items?limit=2&q=a%20b");
    EXPECT_EQ(recorded.path, "/v1/items");
    EXPECT_EQ(recorded.query, "limit=2&q=a%20b");
    EXPECT_EQ(recorded.header("authorization"), "Bearer t0k");
    EXPECT_EQ(recorded.header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(recorded.hasHeader("X-Absent"));
    EXPECT_EQ(recorded.body, R"({"name":"x"})");
    EXPECT_TRUE(recorded.raw.startsWith("POST /v1/items?limit=2&q=a%20b HTTP/1.1\r\n"));
}

TEST_F(ScriptedHttpServerTest, RouteScriptsComeBeforeTheQueueWhichComesBeforeTheDefault)
{
    server.enqueue(ScriptedResponse::text(200, "first in queue"));
    server.enqueue(ScriptedResponse::text(200, "second in queue"));
    server.enqueue("GET", "/route", ScriptedResponse::text(200, "route"));
    server.enqueue("POST", "/route", ScriptedResponse::text(200, "wrong method"));
    server.enqueue("", "/q?x=1", ScriptedResponse::text(200, "with query"));

    struct Case
    {
        QString path;
        int status;
        QByteArray body;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("/other"), 200, "first in queue"},
        {QStringLiteral("/route"), 200, "route"},
        {QStringLiteral("/route"), 200, "second in queue"}, // the route script was used up
        {QStringLiteral("/q?x=2"), 404, "no scripted response"},
        {QStringLiteral("/q?x=1"), 200, "with query"},
    };
    for (const Case& c : cases) {
        const auto reply = get(c.path);
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status)
            << c.path.toStdString();
        EXPECT_EQ(reply->readAll(), c.body) << c.path.toStdString();
    }

    server.setDefaultResponse(ScriptedResponse::text(503, "down"));
    const auto reply = get(QStringLiteral("/anything"));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
}

TEST_F(ScriptedHttpServerTest, KeepsTheConnectionAliveBetweenRequests)
{
    server.setDefaultResponse(ScriptedResponse::text(200, "ok"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(get(QStringLiteral("/ping"))->readAll(), "ok");
    }
    ASSERT_EQ(server.requestCount(), 3);
    EXPECT_EQ(server.connectionCount(), 1);
    for (const RecordedRequest& request : server.requests()) {
        EXPECT_EQ(request.connection, 1);
    }
}

TEST_F(ScriptedHttpServerTest, SendsAChunkedBody)
{
    const QByteArray payload = QByteArray(10000, 'a') + QByteArray(5000, 'b');
    ScriptedResponse response = ScriptedResponse::text(200, payload);
    response.chunkSize = 4096;
    server.enqueue(std::move(response));

    const auto reply = get(QStringLiteral("/download"));

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->rawHeader("Transfer-Encoding"), "chunked");
    EXPECT_EQ(reply->readAll(), payload);
}

// Written by hand: a chunked body (with a chunk extension and a trailer) and a second request
// pipelined behind it in the same write.
TEST_F(ScriptedHttpServerTest, ReadsChunkedAndPipelinedRequests)
{
    server.enqueue(ScriptedResponse::text(200, "one"));
    server.enqueue(ScriptedResponse::text(200, "two"));

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.write("POST /up HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                 "5;ext=1\r\nhello\r\n"
                 "6\r\n world\r\n"
                 "0\r\nX-Trailer: t\r\n\r\n"
                 "GET /next HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray answers;
    ASSERT_TRUE(waitUntil([&] {
        answers += socket.readAll();
        return answers.endsWith("two");
    }));

    EXPECT_TRUE(answers.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(answers.count("HTTP/1.1 200 OK"), 2);
    EXPECT_LT(answers.indexOf("one"), answers.indexOf("two"));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests()[0].body, "hello world");
    EXPECT_EQ(server.requests()[1].requestLine, "GET /next HTTP/1.1");
    EXPECT_EQ(server.requests()[1].connection, server.requests()[0].connection);
}

TEST_F(ScriptedHttpServerTest, ClosingWithoutAnAnswerIsANetworkError)
{
    server.enqueue(ScriptedResponse::closeConnection());
    server.setDefaultResponse(ScriptedResponse::closeConnection());

    const auto reply = get(QStringLiteral("/gone"));

    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    EXPECT_GE(server.requestCount(), 1);
}

TEST_F(ScriptedHttpServerTest, DelayedAnswerArrivesAndHeadGetsNoBody)
{
    server.enqueue("GET", "/slow", ScriptedResponse::text(200, "late").withDelay(20ms));
    server.enqueue("HEAD", "/meta", ScriptedResponse::text(200, "not sent"));

    EXPECT_EQ(get(QStringLiteral("/slow"))->readAll(), "late");

    const auto head = finished(network.head(QNetworkRequest(server.url(QStringLiteral("/meta")))));
    EXPECT_EQ(head->error(), QNetworkReply::NoError);
    EXPECT_EQ(head->rawHeader("Content-Length"), "8");
    EXPECT_TRUE(head->readAll().isEmpty());

    // The connection is still usable after a HEAD answer without a body.
    EXPECT_EQ(
        get(QStringLiteral("/after"))->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
        404);
}

} // namespace
} // namespace ondrel::testkit
