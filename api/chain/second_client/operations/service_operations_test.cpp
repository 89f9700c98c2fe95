// The health check and the upload of client log lines on the wire: both untyped, neither
// registers a reading routine.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/client_log_dto.h"
#include "second_api_client/operations/service_operations.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

ClientLogDto line(const char* text)
{
    return *ClientLogDto::make([&](ClientLogDtoBuilder& b) { b.msg(QString::fromUtf8(text)); });
}

} // namespace

TEST(ServiceOperations, TheHealthCheckHandsOverWhateverTheServiceAnswers)
{
    SecondClientHarness h;
    const ServiceOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, R"({"status":"ok","uptime":12.5})"));
    auto healthy = testkit::runTask(ops.healthGet());
    ASSERT_TRUE(healthy) << healthy.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/health HTTP/1.1");
    ASSERT_TRUE(healthy->body);
    EXPECT_EQ(healthy->body->get()["status"], "ok");

    h.server->enqueue(ScriptedResponse::json(503, R"({"status":"down"})"));
    auto down = testkit::runTask(ops.healthGet());
    ASSERT_TRUE(down);
    EXPECT_EQ(down->statusCode(), 503);
    EXPECT_FALSE(down->body);
    EXPECT_EQ(h.mapping.size(), 0u);
}

TEST(ServiceOperations, LogLinesGoAsOneArrayWithOnlyTheMessageSet)
{
    SecondClientHarness h;
    const ServiceOperations ops(h.swagger);
    h.server->setDefaultResponse(ScriptedResponse::json(201, "{}"));

    ASSERT_TRUE(testkit::runTask(
        ops.logDebugPost(wire::List<ClientLogDto>{line("started"), line("Grüße \"quoted\"")})));
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/log/debug HTTP/1.1");
    EXPECT_EQ(h.lastRequest().header("content-type"), "application/json");
    EXPECT_EQ(
        h.lastRequest().body,
        QByteArray(R"([{"msg":"started","url":null,"line":null},)") +
            QString::fromUtf8(R"({"msg":"Grüße \"quoted\"","url":null,"line":null}])").toUtf8());

    ASSERT_TRUE(testkit::runTask(ops.logDebugPost(wire::List<ClientLogDto>{})));
    EXPECT_EQ(h.lastRequest().body, "[]");
    EXPECT_EQ(h.mapping.size(), 0u);
}
