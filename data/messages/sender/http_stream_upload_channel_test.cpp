// The HTTP road of a stream against the stand-in: chunk batches with their per-sequence
// acknowledgements, finish and cancel, and the answers that count as none.
#include "api/facade/ondrel_api.h"
#include "api/http/http_client.h"
#include "api/integration/stand_in_scope.h"
#include "api/testing/http_stack_fixture.h"
#include "data/messages/sender/http_stream_upload_channel.h"
#include "data/messages/sender/stand_in_streams_fixture.h"
#include "platform/async/detached.h"
#include "platform/async/virtual_clock_fixture.h"

namespace ondrel {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using testkit::StandInService;

class HttpStreamUploadChannelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { service = std::make_unique<StandInService>(); }
    static void TearDownTestSuite() { service.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(service->isRunning()) << service->errorString().toStdString();
        client->addInterceptor(std::make_shared<testkit::ScopeHeader>(scope));
        started = streams.startMessage("c-1");
        ASSERT_FALSE(started.id.isEmpty());
    }

    std::vector<StreamChunk> chunks(std::initializer_list<qint64> sequences)
    {
        std::vector<StreamChunk> out;
        for (qint64 sequence : sequences) {
            out.push_back({sequence, QByteArray("OggS page ") + QByteArray::number(sequence)});
        }
        return out;
    }

    std::optional<ChunkAnswers> upload(std::vector<StreamChunk> batch, QString key = {})
    {
        return testkit::runTask(channel.uploadChunks(key.isEmpty() ? started.streamKey : key,
                                                     started.id, std::move(batch), CancelToken(),
                                                     10s));
    }

    static inline std::unique_ptr<StandInService> service;
    QByteArray scope = StandInService::newScope();
    testing::StandInStreams streams{*service, scope};
    SystemClock clock;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(
        HttpClientOptions{.baseUrl = service->baseUrl().toString()}, clock);
    std::shared_ptr<OndrelApi> api = std::make_shared<OndrelApi>(*client);
    std::shared_ptr<testing::RecordingLogger> log = std::make_shared<testing::RecordingLogger>();
    HttpStreamUploadChannel channel{api, log};
    testing::StartedStream started;
};

TEST_F(HttpStreamUploadChannelTest, ABatchIsAcknowledgedPerSequenceAndKeptInOrder)
{
    const auto answers = upload(chunks({2, 0, 1}));
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers, (ChunkAnswers{{0, EmitMessageResult::success},
                                      {1, EmitMessageResult::success},
                                      {2, EmitMessageResult::success}}));
    const Json received = streams.stream(started.id);
    EXPECT_EQ(received["sequences"], Json::parse("[0, 1, 2]"));
    EXPECT_EQ(received["packets"][1]["data"], QByteArray("OggS page 1").toBase64().toStdString());
    EXPECT_EQ(received["httpBatches"], Json::parse("[3]"));

    EXPECT_EQ(testkit::runTask(channel.finishStream(started.streamKey, started.id, 15s)),
              EmitMessageResult::success);
    // After the finish the service refuses more audio for good.
    const auto late = upload(chunks({3}));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->at(3), EmitMessageResult::failed);
}

TEST_F(HttpStreamUploadChannelTest, AnswersWithoutAUsableAckListAreNoAnswer)
{
    const std::string path = "/stream/" + started.id.toStdString() + "/chunks";
    const std::vector<Json> bodies = {Json{{"acks", "none"}}, Json::array({1, 2}), Json{{"x", 1}}};
    for (const Json& body : bodies) {
        streams.script(Json{{"method", "POST"}, {"path", path}, {"body", body}});
        EXPECT_FALSE(upload(chunks({0}))) << body.dump();
    }
    EXPECT_EQ(log->count('w', u"Stream chunk upload answered without acks"_qs), 3);

    // Elements that are not objects, lack a whole sequence or an "ack" are skipped; a later
    // element for a sequence wins.
    streams.script(Json{
        {"method", "POST"},
        {"path", path},
        {"body",
         Json{{"acks", Json::array({Json{{"sequenceNumber", 3}, {"ack", started.id.toStdString()}},
                                    Json{{"sequenceNumber", 4}, {"ack", "stream finished"}},
                                    Json{{"sequenceNumber", 5}, {"ack", "later"}},
                                    Json{{"sequenceNumber", 5}, {"ack", nullptr}},
                                    Json{{"sequenceNumber", "6"}, {"ack", "x"}},
                                    Json{{"sequenceNumber", 7}}, Json(8)})}}}});
    const auto answers = upload(chunks({3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(answers);
    EXPECT_EQ(*answers, (ChunkAnswers{{3, EmitMessageResult::success},
                                      {4, EmitMessageResult::failed},
                                      {5, EmitMessageResult::retry}}));

    // A refused stream key is no answer either, and the key never reaches the log.
    EXPECT_FALSE(upload(chunks({0}), u"sk-wrong"_qs));
    EXPECT_EQ(log->countContaining('w', u"Stream chunks call failed"_qs), 1);
    EXPECT_FALSE(log->allText().contains(started.streamKey));
}

TEST_F(HttpStreamUploadChannelTest, FinishAndCancelReadTheirAck)
{
    const std::string finish = "/stream/" + started.id.toStdString() + "/finish";
    const std::vector<std::pair<Json, EmitMessageResult>> answers = {
        {Json{{"ack", nullptr}}, EmitMessageResult::retry},
        {Json::object(), EmitMessageResult::retry},
        {Json("text"), EmitMessageResult::retry},
        {Json{{"ack", "stream ended, please start a new message"}}, EmitMessageResult::failed},
    };
    for (const auto& [body, expected] : answers) {
        streams.script(Json{{"method", "POST"}, {"path", finish}, {"body", body}});
        EXPECT_EQ(testkit::runTask(channel.finishStream(started.streamKey, started.id, 15s)),
                  expected)
            << body.dump();
    }
    EXPECT_EQ(testkit::runTask(channel.cancelStream(started.streamKey, started.id, 15s)),
              EmitMessageResult::success);
    EXPECT_EQ(streams.stream(started.id)["cancels"], Json::parse(R"(["http"])"));
    // A failed request is `retry`.
    streams.script(Json{
        {"method", "POST"}, {"path", finish}, {"status", 503}, {"body", Json{{"error", "busy"}}}});
    EXPECT_EQ(testkit::runTask(channel.finishStream(started.streamKey, started.id, 15s)),
              EmitMessageResult::retry);
}

TEST_F(HttpStreamUploadChannelTest, AnAbortedBatchIsNoAnswer)
{
    const std::string path = "/stream/" + started.id.toStdString() + "/chunks";
    streams.script(Json{{"method", "POST"},
                        {"path", path},
                        {"delayMs", 5000},
                        {"body", Json{{"acks", Json::array()}}}});
    CancelToken abort;
    std::optional<std::optional<ChunkAnswers>> result;
    runDetached(
        [](HttpStreamUploadChannel& c, testing::StartedStream s, CancelToken token,
           std::optional<std::optional<ChunkAnswers>>& out) -> QCoro::Task<void> {
            std::vector<StreamChunk> batch{{0, "x"}};
            out = co_await c.uploadChunks(s.streamKey, s.id, std::move(batch), token, 10s);
        }(channel, started, abort, result),
        u"upload"_qs);
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return !streams.call("GET", u"/__control/requests"_qs).empty(); }));
    abort.cancel(u"the socket is back"_qs);
    ASSERT_TRUE(testkit::waitUntil([&] { return result.has_value(); }, 3s));
    EXPECT_FALSE(*result);
}

} // namespace
} // namespace ondrel
