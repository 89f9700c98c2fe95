// The link-page lookups on the wire: the name from an opened link stays one path segment, and the
// page is read, or the call fails, as a whole.
#include "api/chain/second_client/second_client_fixture.h"
#include "api_client/frame/unsafe_path_segments_fixture.h"
#include "second_api_client/models/link_response_dto.h"
#include "second_api_client/operations/link_operations.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kPage =
    R"({"success":true,"link":{"title":"Say hi","workspace_guid":"w-1","workspace_name":"Acme",)"
    R"("workspace_image_url":"https://cdn.example.com/w.png","type":"personallink",)"
    R"("from":"u-1"}})";

} // namespace

TEST(LinkOperations, ANameOrGuidFillsOneSegmentAndThePageIsRead)
{
    SecondClientHarness h;
    const LinkOperations ops(h.swagger);
    h.server->setDefaultResponse(ScriptedResponse::json(200, kPage));

    auto byName = testkit::runTask(ops.linkNameGet(u"a/b?c"_qs));
    ASSERT_TRUE(byName) << byName.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/link/a%2Fb%3Fc HTTP/1.1");
    ASSERT_TRUE(byName->body);
    EXPECT_EQ(byName->body->link().type(), LinkDtoType::personallink);
    EXPECT_FALSE(byName->body->link().vanityName());
    EXPECT_TRUE(h.mapping.contains(LinkResponseDto::schema()));

    auto byWorkspace = testkit::runTask(ops.linkWorkspaceGuidGet(u"w 1#x"_qs));
    ASSERT_TRUE(byWorkspace) << byWorkspace.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "GET /api/link/workspace/w%201%23x HTTP/1.1");

    // A page without its sender does not read: the call fails, nothing half-made is handed over.
    h.server->enqueue(ScriptedResponse::json(
        200, R"({"success":true,"link":{"title":"t","workspace_guid":"w","workspace_name":"n",)"
             R"("workspace_image_url":"i"}})"));
    EXPECT_FALSE(testkit::runTask(ops.linkNameGet(u"acme"_qs)));

    // An unknown name is an answer with its status, not a failure.
    h.server->enqueue(ScriptedResponse::json(404, R"({"message":"no such link"})"));
    auto unknown = testkit::runTask(ops.linkNameGet(u"nobody"_qs));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->statusCode(), 404);
    EXPECT_FALSE(unknown->body);

    const int sent = h.server->requestCount();
    for (const auto& [name, unsafe] : api_client::testing::unsafePathSegments()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(testkit::runTask(ops.linkNameGet(unsafe)));
        EXPECT_FALSE(testkit::runTask(ops.linkWorkspaceGuidGet(unsafe)));
    }
    EXPECT_EQ(h.server->requestCount(), sent);
}
