// The AI chat use cases on the real repositories against the stand-in: the chat language and
// the analytics of a creation, the context of a chat in words, and the watched list.
#include "app/conversations/ai_chat_use_cases.h"
#include "app/conversations/conversation_use_case_fixture.h"
#include "domain/users/get_default_language.h"

#include <stdexcept>

using namespace ondrel;
using namespace ondrel::conversation_use_case_testing;
using conversation_store_testing::collect;

namespace {

class DefaultLanguage final : public GetDefaultLanguage
{
public:
    Result<Language> answer =
        Language{.id = QStringLiteral("french"), .code = QStringLiteral("fr")};
    bool throws = false;
    int calls = 0;
    QCoro::Task<Result<Language>> call() override
    {
        ++calls;
        if (throws) {
            throw std::runtime_error("languages unreadable");
        }
        co_return answer;
    }
};

DerivedConversationSource sourceOf(DerviedConversationSourceType type, const char* value)
{
    return DerivedConversationSource{.type = type, .value = QString::fromLatin1(value)};
}

class AiChatUseCases : public ConversationUseCaseTest
{
protected:
    void signInWithLanguages(const QStringList& languages)
    {
        run(preferences.repository->saveUserProfile(
            MyProfile{.id = QStringLiteral("me"), .languageIds = languages}));
    }
    void answerCreation(const QString& id)
    {
        script("POST", "/v3/channels/derived",
               {{"status", 201}, {"body", channelAnswer(id, {{"channel_kind", "derived"}})}});
    }

    std::shared_ptr<DefaultLanguage> defaultLanguage = std::make_shared<DefaultLanguage>();
};

TEST_F(AiChatUseCases, TheChatLanguageIsTheProfilesElseTheDefaultElseEnglish)
{
    CreateAiChatUseCase create(repository, analytics, getMyProfile, defaultLanguage);
    const QList<DerivedConversationSource> onMessages{
        sourceOf(DerviedConversationSourceType::messageId, "m1")};
    struct Case
    {
        const char* name;
        QStringList profileLanguages;
        std::optional<OndrelError> defaultFails;
        const char* language;
    };
    const std::vector<Case> cases = {
        {"the profile's first language", {u"spanish"_qs, u"german"_qs}, std::nullopt, "spanish"},
        {"no profile language: the default one", {}, std::nullopt, "french"},
        {"no default language either", {}, OndrelError{.message = u"none"_qs}, "english"},
    };
    for (const Case& c : cases) {
        signInWithLanguages(c.profileLanguages);
        if (c.defaultFails) {
            defaultLanguage->answer = std::unexpected(*c.defaultFails);
        }
        answerCreation(u"ai1"_qs);
        auto created = run(create.call(u"w1"_qs, u"p1"_qs, onMessages));
        ASSERT_TRUE(created.has_value()) << c.name << created.error().message.toStdString();
        const auto sent = receivedBodies("/v3/channels/derived");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back()["ai_response"]["language"], c.language) << c.name;
        EXPECT_EQ(sent.back()["ai_response"]["prompt_id"], "p1") << c.name;
    }
    EXPECT_EQ(defaultLanguage->calls, 2);
    EXPECT_TRUE(stored(u"ai1"_qs).has_value());
}

TEST_F(AiChatUseCases, CreationsAreReportedWithTheirSourcesJoined)
{
    CreateAiChatUseCase create(repository, analytics, getMyProfile, defaultLanguage);
    const QList<DerivedConversationSource> sources{
        sourceOf(DerviedConversationSourceType::messageId, "m1"),
        sourceOf(DerviedConversationSourceType::userId, "u2"),
        sourceOf(DerviedConversationSourceType::conversationId, "c1"),
        sourceOf(DerviedConversationSourceType::workspaceId, "w1"),
        sourceOf(DerviedConversationSourceType::conversationId, "c2"),
        sourceOf(DerviedConversationSourceType::messageId, "m2")};
    answerCreation(u"ai1"_qs);
    auto created = run(create.call(u"w1"_qs, std::nullopt, sources));
    ASSERT_TRUE(created.has_value());
    // Every source goes to the service as it was given.
    const auto sent = receivedBodies("/v3/channels/derived");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["sources"].size(), 6u);
    auto reported = tracked(u"AI Chat Created"_qs);
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0].property(u"workspace_id"_qs), u"w1"_qs);
    EXPECT_EQ(reported[0].property(u"source_user_id"_qs), u"u2"_qs);
    EXPECT_EQ(reported[0].property(u"source_conversation_ids"_qs), u"c1,c2"_qs);
    EXPECT_EQ(reported[0].property(u"source_message_ids"_qs), u"m1,m2"_qs);
    EXPECT_EQ(reported[0].property(u"ai_chat_id"_qs), u"ai1"_qs);

    // Without sources the texts are empty; a refusal is reported with its reason and answered.
    script("POST", "/v3/channels/derived", {{"status", 500}, {"body", {{"error", "down"}}}});
    auto refused = run(create.call(u"w1"_qs, std::nullopt));
    ASSERT_FALSE(refused.has_value());
    auto failed = tracked(u"AI Chat Creation Failed"_qs);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0].property(u"reason"_qs), refused.error().toString());
    EXPECT_EQ(failed[0].properties.size(), 5u);
    EXPECT_EQ(failed[0].property(u"source_user_id"_qs).value_or(u"absent"_qs), QString());
    EXPECT_EQ(failed[0].property(u"source_message_ids"_qs).value_or(u"absent"_qs), QString());
    EXPECT_EQ(received("/v3/channels/derived").size(), 2u);

    // What a collaborator throws is the unknown error, without an event.
    signInWithLanguages({});
    defaultLanguage->throws = true;
    auto broken = run(create.call(u"w1"_qs, std::nullopt, sources));
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().type, OndrelErrorType::unknown);
    EXPECT_EQ(broken.error().code, -1);
    EXPECT_EQ(broken.error().message, QString::fromLatin1(OndrelError::kUnknownMessage));
    EXPECT_EQ(tracked(u"AI Chat Created"_qs).size() + tracked(u"AI Chat Creation Failed"_qs).size(),
              2);
    EXPECT_EQ(received("/v3/channels/derived").size(), 2u);
}

TEST_F(AiChatUseCases, TheContextNamesWhatTheChatCovers)
{
    workspaces->cached.insert(u"w1"_qs, workspaceOf(u"w1"_qs));
    workspaces->stored = {workspaceOf(u"w2"_qs)};
    upsertAll({channelOf(u"c1"_qs, u"Design"_qs)});
    Message memo = messageOf(u"vm1"_qs, u"c1"_qs);
    memo.type = MessageType::voicememo;
    memo.conversationId = QString();
    Message otherMemo = memo;
    otherMemo.messageId = u"vm2"_qs;
    storeMessages({memo, otherMemo, messageOf(u"in-c1"_qs, u"c1"_qs)});
    GetAiChatContext context(repository, workspaces, messages);

    using T = DerviedConversationSourceType;
    struct Case
    {
        const char* name;
        QString workspaceId;
        QList<DerivedConversationSource> sources;
        std::optional<Workspace> known;
        AiChatContext expected;
    };
    const QString space1 = u"Space w1"_qs;
    const std::vector<Case> cases = {
        {"one voice memo",
         u"w1"_qs,
         {sourceOf(T::messageId, "vm1")},
         std::nullopt,
         AiChatVoiceMemoContext{space1}},
        {"two voice memos",
         u"w1"_qs,
         {sourceOf(T::messageId, "vm1"), sourceOf(T::messageId, "vm2")},
         std::nullopt,
         AiChatMessagesContext{space1, 2, std::nullopt}},
        {"a conversation and messages it never reads",
         u"w1"_qs,
         {sourceOf(T::messageId, "x1"), sourceOf(T::conversationId, "c1"),
          sourceOf(T::messageId, "x2"), sourceOf(T::messageId, "x3")},
         std::nullopt,
         AiChatMessagesContext{space1, 3, u"Design"_qs}},
        {"a message of a conversation",
         u"w1"_qs,
         {sourceOf(T::messageId, "in-c1")},
         std::nullopt,
         AiChatMessagesContext{space1, 1, u"Design"_qs}},
        {"a conversation",
         u"w1"_qs,
         {sourceOf(T::conversationId, "c1")},
         std::nullopt,
         AiChatConversationContext{space1, u"Design"_qs}},
        {"the workspace",
         u"w1"_qs,
         {sourceOf(T::workspaceId, "w1")},
         std::nullopt,
         AiChatWorkspaceContext{space1}},
        {"a known workspace of another id",
         u"w2"_qs,
         {sourceOf(T::workspaceId, "w2")},
         Workspace{.workspaceId = u"w1"_qs, .workspaceName = u"Elsewhere"_qs},
         AiChatWorkspaceContext{u"Space w2"_qs}},
        {"the known workspace",
         u"w1"_qs,
         {},
         Workspace{.workspaceId = u"w1"_qs, .workspaceName = u"Known"_qs},
         AiChatWorkspaceContext{u"Known"_qs}},
        {"no workspace id",
         QString(),
         {sourceOf(T::workspaceId, "w1")},
         std::nullopt,
         AiChatUnknownContext{}},
        {"a workspace nobody has", u"w9"_qs, {}, std::nullopt, AiChatUnknownContext{}},
    };
    for (const Case& c : cases) {
        Channel chat = channelOf(u"ai"_qs);
        chat.workspaceGuid = c.workspaceId;
        chat.kind = ConversationKind::derived;
        chat.sources = c.sources;
        EXPECT_EQ(run(context.call(chat, c.known)), c.expected) << c.name;
    }
    // The cached workspace was not read again; the other one was read from the store.
    EXPECT_FALSE(workspaces->fetched.contains(u"w1"_qs));
    EXPECT_TRUE(workspaces->fetched.contains(u"w2"_qs));
}

TEST_F(AiChatUseCases, TheListIsNewestFirstAndRepeatsAreDropped)
{
    const auto derived = [](const char* id, qint64 updated, qint64 unread) {
        Channel chat = channelOf(QString::fromLatin1(id), u"Chat"_qs, updated);
        chat.kind = ConversationKind::derived;
        chat.unreadCnt = unread;
        return chat;
    };
    upsertAll({derived("ai1", 1'000, 1), derived("ai2", 3'000, 2), derived("ai3", 2'000, 0),
               channelOf(u"c1"_qs)});
    WatchAiChatsList list(std::make_shared<WatchConversationList>(repository));
    auto seen = collect(list.call());
    auto count = collect(WatchAiChatsNotifiedCount(repository).call());
    ASSERT_TRUE(until([&] { return !seen->events.empty() && !count->events.empty(); }));
    const auto ids = [](const Result<ConversationListEntries>& entries) {
        QStringList out;
        for (const auto& entry : *entries) {
            out.append(entry->id);
        }
        return out;
    };
    EXPECT_EQ(ids(seen->events.back()), (QStringList{u"ai2"_qs, u"ai3"_qs, u"ai1"_qs}));
    EXPECT_EQ(count->events.back(), Result<qint64>(3));

    // A change outside the AI chats' entries shows nothing new; an update reorders them.
    upsertAll({channelOf(u"c1"_qs, u"Renamed"_qs, 1'800'000'000'000)});
    upsertAll({derived("ai1", 4'000, 1)});
    ASSERT_TRUE(until([&] { return ids(seen->events.back()).first() == u"ai1"_qs; }));
    testkit::settle(clock);
    EXPECT_EQ(seen->events.size(), 2u);
    EXPECT_EQ(ids(seen->events.back()), (QStringList{u"ai1"_qs, u"ai2"_qs, u"ai3"_qs}));
}

} // namespace
