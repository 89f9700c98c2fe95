// The remote message source against the stand-in service: fetches by id in slices, the error
// forms of each family of calls, the audio redirect, and the interactions with their store.
#include "data/messages/remote/local_message_interaction_data_source_impl.h"
#include "data/messages/remote/message_stand_in_fixture.h"

#include <QUrlQuery>

using namespace ondrel;
using namespace ondrel::message_remote_testing;
using ondrel::message_store_testing::run;

namespace {

template <typename T> QCoro::Task<VoidResult> failureOf(QCoro::Task<Result<T>> task)
{
    Result<T> answer = co_await std::move(task);
    co_return answer ? VoidResult() : VoidResult(answer.error());
}

class RemoteMessagesOnTheStandIn : public MessageStandInTest
{
protected:
    template <typename T> T call(QCoro::Task<T> task) { return testkit::runTask(std::move(task)); }
    using MessageStandInTest::call;

    std::size_t failedLines(const QString& text) { return logs.containing(text).size(); }
};

TEST_F(RemoteMessagesOnTheStandIn, IdsGoInSlicesOfFiveHundredAndAnyRefusedSliceFailsTheWhole)
{
    Json messages = Json::array();
    QStringList ids;
    for (int i = 0; i < 1001; ++i) {
        const QString id = QStringLiteral("m%1").arg(i, 4, 10, QLatin1Char('0'));
        ids << id;
        messages.push_back(messageAt(id, QStringLiteral("c1"), i + 1));
    }
    seed(messages);

    auto all = call(remote->fetchMessageByIds(ids));
    ASSERT_TRUE(all.has_value()) << all.error().message.toStdString();
    ASSERT_EQ(all->size(), 1001);
    for (int i = 0; i < 1001; ++i) {
        EXPECT_EQ((*all)[i].messageId, ids[i]);
    }
    std::vector<std::size_t> sizes;
    for (const Json& request : received("/v6/messages/by-ids")) {
        const Json body = request["body"].is_string()
                              ? Json::parse(request["body"].get<std::string>())
                              : request["body"];
        sizes.push_back(body["message_ids"].size());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 500, 500}));

    // One slice refused with 500: the whole answer is that refusal, without messages.
    script("POST", "/v6/messages/by-ids", {{"status", 500}, {"body", {{"error", "boom"}}}});
    auto refused = call(remote->fetchMessageByIds(ids));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().type, OndrelErrorType::apiError);
    EXPECT_EQ(refused.error().code, 500);
    EXPECT_EQ(refused.error().message, QStringLiteral("Api error."));

    auto none = call(remote->fetchMessageByIds({}));
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(registry.allStats().isEmpty());
}

TEST_F(RemoteMessagesOnTheStandIn, ASingleMessageReadMapsEachRefusalToItsError)
{
    seed(Json::array({messageAt(QStringLiteral("m1"), QStringLiteral("c1"), 1)}));
    auto found = call(remote->fetchMessage(QStringLiteral("m1")));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->conversationId, QStringLiteral("c1"));
    EXPECT_EQ(found->channelSequence, 1);

    struct Case
    {
        const char* name;
        int status;
        OndrelErrorType type;
        int code;
    };
    const Case cases[] = {
        {"missing", 404, OndrelErrorType::notFound, 404},
        {"forbidden", 403, OndrelErrorType::forbidden, 403},
        {"server", 503, OndrelErrorType::apiError, 503},
    };
    for (const Case& c : cases) {
        logs.clear();
        script("GET", "/v6/messages/m1", {{"status", c.status}, {"body", {{"error", "no"}}}});
        auto refused = call(remote->fetchMessage(QStringLiteral("m1")));
        ASSERT_FALSE(refused.has_value()) << c.name;
        EXPECT_EQ(refused.error().type, c.type) << c.name;
        EXPECT_EQ(refused.error().code, c.code) << c.name;
        EXPECT_EQ(failedLines(QStringLiteral("Failed to fetchMessage")), 0u) << c.name;
    }

    // No answer at all: code 0, and that one is logged.
    logs.clear();
    // Qt sends an idempotent request once more on a connection closed under it.
    script("GET", "/v6/messages/m1", {{"drop", true}}, 2);
    auto dropped = call(remote->fetchMessage(QStringLiteral("m1")));
    ASSERT_FALSE(dropped.has_value());
    EXPECT_EQ(dropped.error().code, 0);
    EXPECT_EQ(failedLines(QStringLiteral("Failed to fetchMessage")), 1u);
}

TEST_F(RemoteMessagesOnTheStandIn, GapsAndPagesComeBackAsMessages)
{
    Json messages = Json::array();
    for (int s = 1; s <= 12; ++s) {
        messages.push_back(messageAt(QStringLiteral("g%1").arg(s), QStringLiteral("c9"), s));
    }
    seed(messages);
    auto gap = call(remote->fetchGap(QStringLiteral("c9"), 3, 7));
    ASSERT_TRUE(gap.has_value());
    QList<qint64> sequences;
    for (const Message& m : *gap) {
        sequences << m.channelSequence;
    }
    EXPECT_EQ(sequences, (QList<qint64>{3, 4, 5, 6, 7}));

    auto page = call(remote->fetchMessageUpdates(std::nullopt, Direction::newer, 5));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->messages.size(), 5);
    EXPECT_TRUE(page->hasMore);
    EXPECT_EQ(page->nextCursor, QStringLiteral("o5"));

    script("GET", "/v6/messages/by-sequence", {{"status", 404}, {"body", {{"error", "no"}}}});
    auto missing = call(remote->fetchGap(QStringLiteral("c9"), 1, 2));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().type, OndrelErrorType::notFound);
}

TEST_F(RemoteMessagesOnTheStandIn, CallsWithoutAnAnswerValueJudgeTheirStatus)
{
    struct Case
    {
        const char* name;
        const char* method;
        const char* path;
        Json answer;
        std::function<QCoro::Task<VoidResult>()> operation;
        std::optional<int> code; // none: success
        QString message;
    };
    const QString m = QStringLiteral("m1");
    const Case cases[] = {
        {"an emoji reaction takes a 204",
         "POST",
         "/reactions/message/m1",
         {{"status", 204}},
         [&] { return remote->setEmojiReaction(QStringLiteral("👍"), m); },
         std::nullopt,
         {}},
        {"a removed emoji reaction too",
         "DELETE",
         "/reactions/message/m1",
         {{"status", 204}},
         [&] { return remote->removeEmojiReaction(QStringLiteral("👍"), m); },
         std::nullopt,
         {}},
        {"a reaction needs a body",
         "POST",
         "/reactions/r1/m1",
         {{"status", 204}},
         [&] { return remote->setReaction(QStringLiteral("r1"), m); },
         204,
         QStringLiteral("Api error.")},
        {"a reaction with a body",
         "POST",
         "/reactions/r1/m1",
         {{"status", 200}, {"body", {{"success", true}}}},
         [&] { return remote->setReaction(QStringLiteral("r1"), m); },
         std::nullopt,
         {}},
        {"tagged users refused with the status text",
         "PUT",
         "/messages/m1/tagged-users",
         {{"status", 409}, {"body", {{"error", "conflict"}}}},
         [&] { return remote->setTaggedUsersOnMessage(m, {QStringLiteral("u1")}); },
         409,
         QStringLiteral("Conflict")},
        {"tagged users accepted",
         "PUT",
         "/messages/m1/tagged-users",
         {{"status", 200}, {"body", Json::array({"u1"})}},
         [&] { return remote->setTaggedUsersOnMessage(m, {QStringLiteral("u1")}); },
         std::nullopt,
         {}},
        {"a deleted message",
         "DELETE",
         "/messages/m1",
         {{"status", 200}, {"body", true}},
         [&] { return remote->deleteMessage(m); },
         std::nullopt,
         {}},
        {"a deletion refused",
         "DELETE",
         "/messages/m1",
         {{"status", 404}, {"body", {{"error", "no"}}}},
         [&] { return remote->deleteMessage(m); },
         404,
         QStringLiteral("Api error.")},
    };
    for (const Case& c : cases) {
        script(c.method, c.path, c.answer);
        VoidResult outcome = call(c.operation());
        if (!c.code) {
            EXPECT_FALSE(outcome.has_value())
                << c.name << ": " << (outcome ? outcome->message.toStdString() : "");
            continue;
        }
        ASSERT_TRUE(outcome.has_value()) << c.name;
        EXPECT_EQ(outcome->code, *c.code) << c.name;
        EXPECT_EQ(outcome->message, c.message) << c.name;
    }
}

TEST_F(RemoteMessagesOnTheStandIn, ALostConnectionFailsADeletionWithCodeZeroAndItsOwnLogLine)
{
    logs.clear();
    script("DELETE", "/messages/m1", {{"drop", true}}, 2);
    auto lost = call(remote->deleteMessage(QStringLiteral("m1")));
    ASSERT_TRUE(lost.has_value());
    EXPECT_EQ(lost->code, 0);
    EXPECT_EQ(lost->message, QStringLiteral("Api error."));
    EXPECT_EQ(failedLines(QStringLiteral("Delete message timed out")), 1u);
}

TEST_F(RemoteMessagesOnTheStandIn, TheAudioRedirectIsTakenOnlyToAWebAddress)
{
    struct Case
    {
        const char* name;
        Json answer;
        std::optional<QString> url;
    };
    const Case cases[] = {
        {"a signed address",
         {{"status", 302}, {"headers", {{"location", "https://cdn.example/a.mp3?sig=1"}}}},
         QStringLiteral("https://cdn.example/a.mp3?sig=1")},
        {"a local file",
         {{"status", 302}, {"headers", {{"location", "file:///etc/passwd"}}}},
         std::nullopt},
        {"no location", {{"status", 302}}, std::nullopt},
        {"not a redirect", {{"status", 200}, {"body", "x"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        script("GET", "/audio/m1/a1/mp3", c.answer);
        auto url = call(remote->fetchAudioFileUrl(QStringLiteral("a1"), QStringLiteral("mp3"),
                                                  QStringLiteral("m1")));
        ASSERT_TRUE(url.has_value()) << c.name;
        EXPECT_EQ(url->has_value(), c.url.has_value()) << c.name;
        if (c.url && *url) {
            EXPECT_EQ((*url)->toString(), *c.url) << c.name;
        }
    }
}

TEST_F(RemoteMessagesOnTheStandIn, AMessageFromAudioIsNotCompletedWhenItsStartIsRefused)
{
    script("POST", "/v3/messages/start", {{"status", 503}, {"body", {{"error", "busy"}}}});
    const Message message{.messageId = QStringLiteral("client-1"),
                          .workspaceGuid = QStringLiteral("w-1"),
                          .conversationId = QStringLiteral("c1"),
                          .isTextMessage = false};
    auto made = call(remote->createMessageFromAudio(QByteArray("OggS"), 1200, message));
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(made.error().code, 503);
    EXPECT_TRUE(received("/v3/messages/complete").empty());
}

TEST_F(RemoteMessagesOnTheStandIn, OpenGraphAndSearchForms)
{
    script("GET", "/opengraph/message/m1", {{"status", 403}});
    auto preview = call(remote->getOpenGraphMessageInfo(QStringLiteral("m1")));
    ASSERT_FALSE(preview.has_value());
    EXPECT_EQ(preview.error().code, 403);
    EXPECT_EQ(preview.error().message, QStringLiteral("Access denied"));

    script("GET", "/search/message-ids",
           {{"status", 200},
            {"body",
             {{"ids", {{{"id", "m1"}, {"last_updated_at", "2024-03-01T00:00:00.000Z"}}}},
              {"has_more", false}}}});
    auto ids = call(remote->searchMessageIds({QStringLiteral("c1")}, {}, 2000, Direction::newer,
                                             {.notifiedOnly = true}));
    ASSERT_TRUE(ids.has_value()) << ids.error().message.toStdString();
    ASSERT_EQ(ids->size(), 1);
    EXPECT_EQ(ids->first().messageId, QStringLiteral("m1"));
    const auto sent = received("/search/message-ids");
    ASSERT_EQ(sent.size(), 1u);
    const QUrlQuery query(QString::fromStdString(sent[0]["query"]));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("has_notes")), QStringLiteral("both"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("notified_status")), QStringLiteral("notified"));
}

TEST_F(RemoteMessagesOnTheStandIn, InteractionsAreMappedForTheAskedMessageAndStoredByExactId)
{
    Json message = messageAt(QStringLiteral("m1"), QStringLiteral("c1"), 1);
    message["interactions"] = Json::array(
        {{{"user_id", "u1"}, {"heard_ms", 1500.5}, {"is_notified", true}, {"reaction_ids", {"r1"}}},
         {{"user_id", "u2"}, {"heard_ms", 0}, {"is_notified", false}}});
    seed(Json::array({message}));

    auto data = call(remote->fetchMessageInteractions(QStringLiteral("m1")));
    ASSERT_TRUE(data.has_value()) << data.error().message.toStdString();
    EXPECT_EQ(data->message.messageId, QStringLiteral("m1"));
    ASSERT_EQ(data->interactions.size(), 2);
    EXPECT_EQ(data->interactions[0].userId, QStringLiteral("u1"));
    EXPECT_EQ(data->interactions[0].heardMs, 1500.5);
    EXPECT_EQ(data->interactions[0].reactionIds, QStringList{QStringLiteral("r1")});
    EXPECT_EQ(data->interactions[1].userId, QStringLiteral("u2"));
    EXPECT_TRUE(data->interactions[1].reactionIds.isEmpty());
    for (const MessageInteraction& i : data->interactions) {
        EXPECT_EQ(i.messageId, QStringLiteral("m1"));
        EXPECT_FALSE(i.name.has_value());
        EXPECT_FALSE(i.isListening);
    }

    LocalMessageInteractionDataSourceImpl interactions(document);
    QList<MessageInteraction> written = data->interactions;
    written.append({.messageId = QStringLiteral("m10"), .userId = QStringLiteral("u1")});
    ASSERT_FALSE(run(interactions.bulkUpsert(written)).has_value());
    // A record written by an older build without "isListening".
    ASSERT_FALSE(
        run(document.put(
                QStringLiteral("message_interaction"), QStringLiteral("m1-u3"),
                Json{{"messageId", "m1"}, {"userId", "u3"}, {"heardMs", 7}, {"isNotified", false}}))
            .has_value());

    auto read = run(interactions.readByMessageId(QStringLiteral("m1")));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 3) << "m10 is another message";
    QStringList users;
    for (const MessageInteraction& i : *read) {
        users << i.userId;
        EXPECT_FALSE(i.isListening);
        EXPECT_EQ(i.messageId, QStringLiteral("m1"));
    }
    EXPECT_EQ(users,
              (QStringList{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")}));
    EXPECT_EQ(read->first(), data->interactions[0]);

    // A record that cannot be read fails the read.
    ASSERT_FALSE(run(document.put(QStringLiteral("message_interaction"), QStringLiteral("m1-u4"),
                                  Json{{"messageId", "m1"}, {"userId", "u4"}}))
                     .has_value());
    EXPECT_FALSE(run(interactions.readByMessageId(QStringLiteral("m1"))).has_value());
}

TEST_F(RemoteMessagesOnTheStandIn, AttachmentsAreSentInTheServiceFormAndItsAnswerMapped)
{
    script("POST", "/messages/m1/attachments",
           {{"status", 201},
            {"body",
             {{{"_id", "a1"},
               {"client_id", "cl-1"},
               {"creator_id", "u1"},
               {"created_at", "2024-03-01T00:00:00.000Z"},
               {"type", "link"},
               {"link", "https://example.com/page"}},
              // A kind this client does not know is left out.
              {{"_id", "a2"},
               {"creator_id", "u1"},
               {"created_at", "2024-03-01T00:00:00.000Z"},
               {"type", "hologram"},
               {"link", "x"}},
              {{"_id", "a3"},
               {"creator_id", "u1"},
               {"created_at", "2024-03-01T00:00:00.000Z"},
               {"type", "file"},
               {"link", "https://files.example/report.pdf"},
               {"filename", "report.pdf"},
               {"status", "initializing"},
               {"length_in_bytes", 2048}}}}});
    const QList<Attachment> sent = {
        {.link = QStringLiteral("https://example.com/page"),
         .type = AttachmentType::link,
         .clientId = QStringLiteral("cl-1")},
        {.filename = QStringLiteral("report.pdf"),
         .mimeType = QStringLiteral("application/pdf"),
         .type = AttachmentType::file,
         .serverStatus = ServerAttachmentStatus::initializing,
         .clientId = QStringLiteral("cl-3"),
         .lengthInBytes = 2048},
    };
    auto added = call(remote->addMessageAttachment(QStringLiteral("m1"), sent));
    ASSERT_TRUE(added.has_value()) << added.error().message.toStdString();
    ASSERT_EQ(added->size(), 2);
    EXPECT_EQ((*added)[0].guid, QStringLiteral("a1"));
    EXPECT_EQ((*added)[0].type, AttachmentType::link);
    EXPECT_EQ((*added)[0].clientId, QStringLiteral("cl-1"));
    EXPECT_EQ((*added)[1].guid, QStringLiteral("a3"));
    EXPECT_EQ((*added)[1].filename, QStringLiteral("report.pdf"));
    EXPECT_EQ((*added)[1].serverStatus, ServerAttachmentStatus::initializing);
    EXPECT_EQ((*added)[1].lengthInBytes, 2048);

    const auto requests = received("/messages/m1/attachments");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Json::parse(requests[0]["body"].get<std::string>()), Json::parse(R"({"attachments": [
                  {"type": "link", "link": "https://example.com/page", "client_id": "cl-1"},
                  {"type": "file", "link": "", "client_id": "cl-3", "filename": "report.pdf",
                   "mime_type": "application/pdf", "length_in_bytes": 2048,
                   "status": "Initializing"}]})"));

    // The link of an uploaded file.
    script("PUT", "/messages/m1/attachment/a3", {{"status", 200}, {"body", "ok"}});
    Attachment uploaded = (*added)[1];
    uploaded.link = QStringLiteral("https://files.example/report-final.pdf");
    uploaded.serverStatus = ServerAttachmentStatus::uploaded;
    uploaded.percentComplete = 100;
    uploaded.createdAt.reset();
    EXPECT_FALSE(
        call(remote->updateFileAttachmentLink(uploaded, QStringLiteral("a3"), QStringLiteral("m1")))
            .has_value());
    const auto updates = received("/messages/m1/attachment/a3");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["method"], "PUT");
    EXPECT_EQ(Json::parse(updates[0]["body"].get<std::string>()),
              Json::parse(R"({"type": "file", "link": "https://files.example/report-final.pdf",
                  "filename": "report.pdf", "length_in_bytes": 2048,
                  "status": "Uploaded", "percent_complete": 100.0})"));
}

TEST_F(RemoteMessagesOnTheStandIn, RefusedAttachmentCallsAnswerTheirOwnErrors)
{
    const Attachment link{.link = QStringLiteral("https://example.com/page"),
                          .type = AttachmentType::link};
    struct Case
    {
        const char* name;
        const char* method;
        const char* path;
        Json answer;
        int times;
        std::function<QCoro::Task<VoidResult>()> operation;
        int code;
        OndrelErrorType type;
        QString message;
        QString logged; // empty: nothing logged
    };
    auto add = [&] {
        return failureOf(remote->addMessageAttachment(QStringLiteral("m1"), {link}));
    };
    auto update = [&] {
        return remote->updateFileAttachmentLink(link, QStringLiteral("a1"), QStringLiteral("m1"));
    };
    const Case cases[] = {
        {"an unknown message, with the status text",
         "POST",
         "/messages/m1/attachments",
         {{"status", 404}, {"body", {{"error", "no"}}}},
         1,
         add,
         404,
         OndrelErrorType::notFound,
         QStringLiteral("Not Found"),
         {}},
        {"a server failure",
         "POST",
         "/messages/m1/attachments",
         {{"status", 500}, {"body", {{"error", "boom"}}}},
         1,
         add,
         500,
         OndrelErrorType::apiError,
         QStringLiteral("Internal Server Error"),
         {}},
        {"no answer at all",
         "POST",
         "/messages/m1/attachments",
         {{"drop", true}},
         2, // the request is sent once more after a dropped connection
         add,
         0,
         OndrelErrorType::apiError,
         QStringLiteral("Api error."),
         QStringLiteral("Failed to addMessageAttachment")},
        {"a link change refused",
         "PUT",
         "/messages/m1/attachment/a1",
         {{"status", 409}, {"body", {{"error", "conflict"}}}},
         1,
         update,
         409,
         OndrelErrorType::apiError,
         QStringLiteral("Conflict"),
         {}},
        {"a link change without an answer",
         "PUT",
         "/messages/m1/attachment/a1",
         {{"drop", true}},
         2,
         update,
         0,
         OndrelErrorType::apiError,
         QStringLiteral("Api error."),
         QStringLiteral("Failed to updateFileAttachmentLink")},
    };
    for (const Case& c : cases) {
        logs.clear();
        script(c.method, c.path, c.answer, c.times);
        VoidResult outcome = call(c.operation());
        ASSERT_TRUE(outcome.has_value()) << c.name;
        EXPECT_EQ(outcome->code, c.code) << c.name;
        EXPECT_EQ(outcome->type, c.type) << c.name;
        EXPECT_EQ(outcome->message, c.message) << c.name;
        if (c.logged.isEmpty()) {
            EXPECT_TRUE(logs.containing(QStringLiteral("Failed to")).empty()) << c.name;
        } else {
            EXPECT_EQ(failedLines(c.logged), 1u) << c.name;
        }
    }
}

} // namespace
