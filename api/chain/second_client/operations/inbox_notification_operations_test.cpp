// The inbox, push-token and link-preview operations on the wire.
#include "api/chain/second_client/second_client_fixture.h"
#include "second_api_client/models/inbox_notification.h"
#include "second_api_client/models/inbox_notification_mark_all_as_read_unread_response.h"
#include "second_api_client/models/inbox_notification_mark_as_read_dto.h"
#include "second_api_client/models/inbox_notification_response.h"
#include "second_api_client/models/open_graph_info_request_dto.h"
#include "second_api_client/models/open_graph_info_response_dto.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/update_token.h"
#include "second_api_client/operations/inbox_notification_operations.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace ondrel;
using namespace ondrel::second_api_client;
using namespace ondrel::second_api_client::testing;
using testkit::ScriptedResponse;

namespace {

const QByteArray kNotification =
    R"({"_id":"n 1","user_id":"u1","type":"general.user.tagged","message":"Ana tagged you",)"
    R"("created_at":"2024-05-01T10:00:00Z","last_updated_at":"2024-05-01T10:00:00Z",)"
    R"("category":"mentions","is_read":true})";

InboxNotificationMarkAsReadDto mark(bool read)
{
    return *InboxNotificationMarkAsReadDto::make(
        [read](InboxNotificationMarkAsReadDtoBuilder& b) { b.isRead(read); });
}

} // namespace

TEST(InboxNotificationOperations, ThePageQueryKeepsItsOrderAndMarksShareOneBody)
{
    SecondClientHarness h;
    const InboxNotificationOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(
        200,
        R"({"filters":{},"total_results":1,"total_unread":1,"results":[)" + kNotification + "]}"));
    auto page = testkit::runTask(ops.inboxNotificationsGet(
        20, 50, InboxNotificationsGetDirection::older, InboxNotificationsGetCategory::mentions,
        InboxNotificationsGetType::workspaceFindableChannelCreated, 1714557600000));
    ASSERT_TRUE(page) << page.error().toString().toStdString();
    EXPECT_EQ(page->body->results().at(0).type(), InboxNotificationType::generalUserTagged);
    EXPECT_EQ(h.lastRequest().target,
              "/api/inbox-notifications?skip=20&limit=50&direction=older&category=mentions"
              "&type=workspace.findable-channel.created&date=1714557600000");

    h.server->enqueue(ScriptedResponse::json(200, kNotification));
    auto one = testkit::runTask(ops.inboxNotificationsNotificationIdPatch(u"n 1"_qs, mark(false)));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->body->id(), u"n 1"_qs);
    EXPECT_EQ(h.lastRequest().requestLine, "PATCH /api/inbox-notifications/n%201 HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"is_read":false})");

    h.server->enqueue(ScriptedResponse::json(200, R"({"updated":12})"));
    auto all = testkit::runTask(ops.inboxNotificationsReadUnreadAllPatch(mark(true)));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->body->updated(), 12.0);
    EXPECT_EQ(h.lastRequest().requestLine,
              "PATCH /api/inbox-notifications/read-unread-all HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"is_read":true})");

    // An untyped answer registers no reading routine.
    const std::size_t mapped = h.mapping.size();
    h.server->enqueue(ScriptedResponse::json(200, R"({"acknowledged":true})"));
    auto deleted = testkit::runTask(ops.inboxNotificationsNotificationIdDelete(u"n1"_qs));
    ASSERT_TRUE(deleted);
    EXPECT_EQ(h.mapping.size(), mapped);
    EXPECT_EQ(deleted->body->get().dump(), R"({"acknowledged":true})");
    EXPECT_EQ(h.lastRequest().requestLine, "DELETE /api/inbox-notifications/n1 HTTP/1.1");
    EXPECT_TRUE(h.lastRequest().body.isEmpty());
}

TEST(InboxNotificationOperations, PushTokenAndLinkPreviews)
{
    SecondClientHarness h;
    const InboxNotificationOperations ops(h.swagger);

    h.server->enqueue(ScriptedResponse::json(200, R"({"success":true})"));
    const auto token =
        *UpdateToken::make([](UpdateTokenBuilder& b) { b.token(u"device-token"_qs); });
    auto registered = testkit::runTask(ops.pushtokenPost(token));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->body->success(), true);
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/pushtoken HTTP/1.1");

    const auto link = *OpenGraphInfoRequestDto::make(
        [](OpenGraphInfoRequestDtoBuilder& b) { b.url(u"https://example.test/a?b=1"_qs); });
    const std::size_t mapped = h.mapping.size();
    h.server->enqueue(ScriptedResponse::json(200, R"({"og:image":"https://img.test/1.png"})"));
    auto old = testkit::runTask(ops.opengraphInfoPost(link));
    ASSERT_TRUE(old);
    EXPECT_EQ(h.mapping.size(), mapped) << "the older preview is not decoded";
    EXPECT_EQ(old->body->get()["og:image"], "https://img.test/1.png");
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/opengraph/info HTTP/1.1");
    EXPECT_EQ(h.lastRequest().body, R"({"url":"https://example.test/a?b=1"})");

    h.server->enqueue(
        ScriptedResponse::json(200, R"({"og:title":"A page","og:image:width":"640"})"));
    auto preview = testkit::runTask(ops.v3OpengraphInfoPost(link));
    ASSERT_TRUE(preview) << preview.error().toString().toStdString();
    EXPECT_EQ(h.lastRequest().requestLine, "POST /api/v3/opengraph/info HTTP/1.1");
    EXPECT_EQ((*preview->body->toJson())["og:title"], "A page");
}
