// Reading one message forward on the wire: the id in one segment, no query and no body, the
// answer read as a forward.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/message_forward.h"
#include "second_api_client/operations/message_forward_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kForwardAnswer =
    R"({"_id":"f 1","forwarded_by":"u1","visibility":"public","created_at":1714557600000,)"
    R"("last_updated_at":1714557600000,"forwarded_message":{"name":"Original",)"
    R"("is_text_message":true,"duration_ms":0,"creator_id":"u3",)"
    R"("created_at":1714550000000,"last_updated_at":1714550000000}})";

} // namespace

TEST(MessageForwardOperations, ReadsOneForwardByItsId)
{
    SecondClientHarness h;
    const MessageForwardOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, kForwardAnswer));
    auto forward = testkit::runTask(ops.messageForwardsForwardIdGet(u"f 1/2"_qs));
    ASSERT_TRUE(forward) << forward.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/message-forwards/f%201%2F2 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
    ASSERT_TRUE(forward->body);
    EXPECT_EQ(forward->body->id(), u"f 1"_qs);
    EXPECT_EQ(forward->body->createdAt(), 1714557600000.0);
    EXPECT_TRUE(h.mapping.contains(MessageForward::schema()));

    // A forward that lost its copy of the message does not read; an id that cannot name a
    // segment never leaves.
    h.server->enqueue(ScriptedResponse::json(200,
                                             R"({"_id":"f 1","forwarded_by":"u1","created_at":1,)"
                                             R"("last_updated_at":1})"));
    EXPECT_FALSE(testkit::runTask(ops.messageForwardsForwardIdGet(u"f 1"_qs)));
    const int sent = h.server->requestCount();
    EXPECT_FALSE(testkit::runTask(ops.messageForwardsForwardIdGet(u"."_qs)));
    EXPECT_EQ(h.server->requestCount(), sent);
}
