// The facade's message calls against the stand-in service: messages started through both clients
// come back in the version-6 pages and the update feed, over real loopback HTTP.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/http/http_interceptor.h"
#include "api/integration/stand_in_scope.h"
#include "api/resilience/network_circuit_breaker.h"
#include "api/testing/http_stack_fixture.h"
#include "api_client/src/model/message_v2.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/messages_response_v6.h"
#include "api_client/src/model/start_channel_message.h"
#include "platform/async/clock.h"
#include "platform/testkit/stand_in_service.h"
#include "platform/testkit/test_support.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/start_channel_message.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ondrel;
using testkit::StandInService;

namespace {

using testkit::ScopeHeader;

namespace sac = second_api_client;
namespace fac = api_client;
using Direction = sac::MessageQueryParametersDirection;

sac::StartChannelMessage textStart(const char* clientId, const char* conversationId,
                                   const char* text)
{
    auto body = sac::StartChannelMessage::make([&](sac::StartChannelMessageBuilder& b) {
        b.transcript(QString::fromUtf8(text))
            .isTextMessage(true)
            .uniqueClientId(QString::fromLatin1(clientId))
            .kind(sac::StartChannelMessageKind::text)
            .channelId(QString::fromLatin1(conversationId))
            .workspaceGuid(u"w-1"_qs);
    });
    EXPECT_TRUE(body) << body.error().toString().toStdString();
    return *body;
}

QStringList idsOf(const fac::MessagesResponseV6& page)
{
    QStringList ids;
    for (const fac::MessageV6& message : page.data()) {
        ids << message.id();
    }
    return ids;
}

class MessageCallsOnTheStandIn : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<ScopeHeader>(StandInService::newScope()));
    }

    // Starts a message in a conversation through the gated second-client start.
    sac::MessageV2 started(const sac::StartChannelMessage& body)
    {
        auto answer = testkit::runTask(api.startMessage(body));
        EXPECT_TRUE(answer.has_value());
        EXPECT_TRUE(answer->has_value()) << answer->error().toString().toStdString();
        EXPECT_EQ((*answer)->statusCode(), 201)
            << (*answer)->error.value_or(QString()).toStdString();
        return *(*answer)->body;
    }

    fac::MessagesResponseV6 pageOf(fac::ApiResult<fac::MessagesResponseV6> answer)
    {
        EXPECT_TRUE(answer.has_value()) << answer.error().toString().toStdString();
        EXPECT_TRUE(answer->data.has_value());
        return *answer->data;
    }

    static inline std::unique_ptr<StandInService> service;
    SystemClock clock;
    VirtualClock breakerClock;
    NetworkCircuitBreaker breaker{breakerClock, {}, {}};
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock);
    ondrel::testing::FacadeOverClient facade{*client, service->baseUrl().toString(), nullptr,
                                             &breaker};
    OndrelApi& api = facade.api;
};

} // namespace

TEST_F(MessageCallsOnTheStandIn, StartedMessagesComeBackInTheVersionSixPages)
{
    const sac::MessageV2 first = started(textStart("cl-1", "c 1", "Morning"));
    const sac::MessageV2 second = started(textStart("cl-2", "c 1", "On my way"));
    const sac::MessageV2 elsewhere = started(textStart("cl-3", "c-2", "Elsewhere"));
    ASSERT_EQ(first.channelIds().size(), 1);
    EXPECT_EQ(first.channelIds().at(0), u"c 1"_qs);
    ASSERT_EQ(first.workspaceIds().size(), 1);
    EXPECT_EQ(first.workspaceIds().at(0), u"w-1"_qs);
    EXPECT_EQ(first.status(), sac::MessageV2Status::active);
    EXPECT_EQ(first.channelSequence(), 1.0);
    EXPECT_EQ(second.channelSequence(), 2.0);
    EXPECT_EQ(elsewhere.channelSequence(), 1.0);
    ASSERT_EQ(second.textModels().size(), 1);
    EXPECT_EQ(second.textModels().at(0).value(), u"On my way");

    // From a date after both, older: nearest first, only the conversation asked for.
    const DateTime later = *DateTime::utc(2100, 1, 1);
    const fac::MessagesResponseV6 older =
        pageOf(testkit::runTask(api.getMessages(u"c 1"_qs, later, Direction::older)));
    EXPECT_EQ(idsOf(older), (QStringList{second.messageId(), first.messageId()}));
    EXPECT_FALSE(older.hasMore());
    EXPECT_FALSE(older.nextCursor());
    const fac::MessageV6& newest = older.data().at(0);
    EXPECT_EQ(newest.conversationId(), u"c 1"_qs);
    EXPECT_EQ(newest.idempotencyKey(), u"cl-2"_qs);
    ASSERT_TRUE(newest.content());
    EXPECT_EQ(newest.content()->transcript(), u"On my way"_qs);
    EXPECT_EQ(newest.conversationSequence(), wire::Number(2));

    // From the first message's own time, newer: only what came after it.
    const fac::MessagesResponseV6 newer =
        pageOf(testkit::runTask(api.getMessages(u"c 1"_qs, first.createdAt(), Direction::newer)));
    EXPECT_EQ(idsOf(newer), (QStringList{second.messageId()}));
}

TEST_F(MessageCallsOnTheStandIn, TheUpdateFeedPagesWithItsCursor)
{
    QStringList startedIds;
    for (const char* clientId : {"cl-1", "cl-2", "cl-3"}) {
        startedIds
            << started(textStart(clientId, clientId[3] == '3' ? "c-2" : "c-1", "x")).messageId();
    }
    const fac::MessagesResponseV6 head = pageOf(testkit::runTask(
        api.getMessageUpdates(std::nullopt, std::nullopt, std::nullopt, Direction::newer, 2)));
    EXPECT_EQ(idsOf(head), startedIds.mid(0, 2));
    ASSERT_TRUE(head.hasMore());
    ASSERT_TRUE(head.nextCursor());

    const fac::MessagesResponseV6 rest = pageOf(testkit::runTask(
        api.getMessageUpdates(std::nullopt, head.nextCursor(), std::nullopt, Direction::newer, 2)));
    EXPECT_EQ(idsOf(rest), startedIds.mid(2));
    EXPECT_FALSE(rest.hasMore());

    const fac::MessagesResponseV6 one = pageOf(testkit::runTask(
        api.getMessageUpdates(u"c-2"_qs, std::nullopt, std::nullopt, Direction::newer, 10)));
    EXPECT_EQ(idsOf(one), startedIds.mid(2));
}

TEST_F(MessageCallsOnTheStandIn, BothClientsStartAndARefusedStartIsAnAnswer)
{
    // The first client's start reads the same answer into its own record.
    auto body = fac::StartChannelMessage::make([](fac::StartChannelMessageBuilder& b) {
        b.channelId("c-1")
            .workspaceGuid("w-1")
            .transcript("")
            .isTextMessage(false)
            .uniqueClientId("cl-take")
            .isStreaming(true);
    });
    ASSERT_TRUE(body);
    auto take = testkit::runTask(api.startChannelMessageV2(*body));
    ASSERT_TRUE(take.has_value());
    ASSERT_TRUE(take->has_value()) << take->error().toString().toStdString();
    ASSERT_TRUE((*take)->data);
    EXPECT_EQ((*take)->raw.statusCode, 201);
    EXPECT_EQ((*take)->data->status(), fac::MessageStatus::initializing);
    EXPECT_EQ((*take)->data->streamKey(), u"sk-"_qs + (*take)->data->messageId());
    EXPECT_EQ((*take)->data->audioDelivery(), fac::AudioDelivery::streaming);

    // Starting the same client message again gives the same message.
    auto again = testkit::runTask(api.startChannelMessageV2(*body));
    ASSERT_TRUE(again.has_value() && again->has_value());
    EXPECT_EQ((*again)->raw.statusCode, 200);
    EXPECT_EQ((*again)->data->messageId(), (*take)->data->messageId());

    // The service refuses a start without a conversation; the second client hands that on as an
    // answer with the error text, and the facade makes nothing of it.
    auto refused = testkit::runTask(api.startMessage(textStart("cl-9", "", "x")));
    ASSERT_TRUE(refused.has_value());
    ASSERT_TRUE(refused->has_value()) << refused->error().toString().toStdString();
    EXPECT_EQ((*refused)->statusCode(), 400);
    EXPECT_FALSE((*refused)->body);
    EXPECT_TRUE((*refused)->error.value_or(QString()).contains(u"channel_id"_qs));
}
