// Reading aloud: the sentences for attachments, action items and forwards; speaking, pausing and
// speaking again from the beginning on an engine the test drives; and a machine without voices.
#include "app/player/tts_service/fake_tts_engine_fixture.h"
#include "app/player/tts_service/qt_tts_engine.h"
#include "app/player/tts_service/text_to_speech_service.h"
#include "domain/contacts/contact_repository_stub_fixture.h"
#include "platform/async/virtual_clock_fixture.h"
#include "platform/testkit/test_support.h"

#include <gtest/gtest.h>

using namespace ondrel;
using namespace ondrel::tts_testing;

namespace {

// Known people by id.
class People final : public ondrel::testing::ContactRepositoryStub
{
public:
    QHash<QString, Contact> known;

    void add(const QString& id, const QString& first, const QString& last)
    {
        Contact fields;
        fields.userId = id;
        known.insert(id, Contact::make(fields, first, last, std::nullopt));
    }
    QCoro::Task<Result<QHash<QString, Contact>>> getContactsMapByIds(QStringList ids, bool) override
    {
        QHash<QString, Contact> out;
        for (const QString& id : ids) {
            if (known.contains(id)) {
                out.insert(id, known.value(id));
            }
        }
        co_return out;
    }
};

Attachment file(const QString& name)
{
    return Attachment{.guid = name, .filename = name, .type = AttachmentType::file};
}

Attachment actionItem(std::optional<QString> kind)
{
    return Attachment{
        .guid = QStringLiteral("ai"), .mimeType = kind, .type = AttachmentType::actionItem};
}

class ReadingAloud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        people->add(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("Lima"));
        people->add(QStringLiteral("bo"), QStringLiteral("Bo"), QStringLiteral("Stern"));
    }
    QString attachmentsText(const QString& creator, QList<Attachment> attachments)
    {
        return testkit::runTask(service.getTextFromAttachmentMessage(
            Message{.creatorId = creator, .attachments = std::move(attachments)}));
    }

    std::shared_ptr<FakeTtsEngine> engine = std::make_shared<FakeTtsEngine>();
    std::shared_ptr<People> people = std::make_shared<People>();
    QHash<QString, QString> forwards{{QStringLiteral("f1"), QStringLiteral("bo")},
                                     {QStringLiteral("f2"), QStringLiteral("nobody")}};
    TTSServiceImpl service{
        {.engine = engine,
         .contacts = people,
         .forwardCreator = [this](QString id) -> QCoro::Task<std::optional<QString>> {
             return lookForward(forwards, std::move(id));
         },
         .logger = nullptr}};

private:
    static QCoro::Task<std::optional<QString>> lookForward(QHash<QString, QString> known,
                                                           QString id)
    {
        if (known.contains(id)) {
            co_return known.value(id);
        }
        co_return std::nullopt;
    }
};

TEST_F(ReadingAloud, TheSentencesForAttachmentsAndActionItems)
{
    struct Case
    {
        QString creator;
        QList<Attachment> attachments;
        QString text;
    };
    const QList<Attachment> five{file(u"a.png"_qs), file(u"b.pdf"_qs), file(u"c.pdf"_qs),
                                 file(u"d.mp4"_qs), file(u"e.txt"_qs)};
    const Case cases[] = {
        {u"ana"_qs, {file(u"a.pdf"_qs), file(u"b.pdf"_qs)}, u"Ana shared two PDFs"_qs},
        {u"ana"_qs, {file(u"a.png"_qs), file(u"b.mp4"_qs)}, u"Ana shared Image and Video"_qs},
        {u"ana"_qs, five, u"Ana shared Image and other 5 attachments"_qs},
        {u"ana"_qs, {file(u"a.pdf"_qs)}, u"Ana shared PDF"_qs},
        // A creator nobody knows reads as an empty name.
        {u"ghost"_qs, {file(u"a.png"_qs)}, u" shared Image"_qs},
        // Action items first: their summary, whatever follows.
        {u"ana"_qs, {actionItem(std::nullopt), file(u"a.png"_qs)}, u"1 action items added."_qs},
        {u"ana"_qs,
         {actionItem(u"todo"_qs), actionItem(u"todo"_qs)},
         u"2 to-do action items added, and 0 suggested action items added."_qs},
        {u"ana"_qs,
         {actionItem(u"todo"_qs), actionItem(u"suggested"_qs), actionItem(std::nullopt)},
         u"1 action items added."_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attachmentsText(c.creator, c.attachments), c.text);
    }
    EXPECT_EQ(service.getTextForActionItemSummary(Message{}), u"No action items added."_qs);
}

TEST_F(ReadingAloud, TheSentencesForForwards)
{
    struct Case
    {
        std::optional<QString> forwardId;
        QList<Attachment> attachments;
        QString text;
    };
    const Case cases[] = {
        {u"f1"_qs, {}, u"Ana forwarded a message from Bo Stern"_qs},
        {u"f1"_qs,
         {file(u"a.png"_qs)},
         u"Ana forwarded a message from Bo Stern and an attachment"_qs},
        {u"f2"_qs,
         {file(u"a.png"_qs), file(u"b.png"_qs)},
         u"Ana forwarded a message and other 2 attachments"_qs},
        {u"unknown"_qs, {}, u"Ana forwarded a message"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            testkit::runTask(service.getTextFromMessageForward(Message{
                .creatorId = u"ana"_qs, .attachments = c.attachments, .forwardId = c.forwardId})),
            c.text);
    }
}

TEST_F(ReadingAloud, PausingAndPlayingAgainStartsTheTextAgain)
{
    EXPECT_FALSE(service.state());
    testkit::runTask(service.speak(u"hello there"_qs));
    EXPECT_EQ(service.state(), std::optional<TtsState>(TtsState::playing));
    EXPECT_TRUE(service.isUsingTts());
    EXPECT_EQ(engine->calls, (QStringList{u"volume 0.5"_qs, u"rate 0.5"_qs, u"pitch 1"_qs,
                                          u"speak hello there"_qs}));
    engine->handlers.onProgress(u"hello there"_qs, 6);
    EXPECT_NEAR(service.progress(), 6.0 / 11.0, 1e-9);

    testkit::runTask(service.pause());
    EXPECT_EQ(service.state(), std::optional<TtsState>(TtsState::paused));
    testkit::runTask(service.resume());
    EXPECT_EQ(engine->spoken(), (QStringList{u"speak hello there"_qs, u"speak hello there"_qs}));
    engine->complete();
    EXPECT_EQ(service.state(), std::optional<TtsState>(TtsState::completed));
    EXPECT_EQ(service.progress(), 1.0);
    EXPECT_FALSE(service.isUsingTts());
    const int calls = engine->calls.size();
    testkit::runTask(service.pause());
    EXPECT_EQ(engine->calls.size(), calls) << "nothing is spoken: nothing to pause";
}

TEST(ReadingAloudWithoutVoices, TheServiceSaysSoAndSpeakingFailsCleanly)
{
    // An engine name no plug-in answers to: the engine has no voice, as on a machine without one.
    auto engine = std::make_shared<QtTtsEngine>(u"no-such-engine"_qs);
    EXPECT_FALSE(engine->isAvailable());
    TTSServiceImpl service{
        {.engine = engine, .contacts = nullptr, .forwardCreator = {}, .logger = nullptr}};
    EXPECT_FALSE(service.isAvailable());
    testkit::runTask(service.speak(u"hello"_qs));
    testkit::drainEvents();
    EXPECT_EQ(service.state(), std::optional<TtsState>(TtsState::error));
    testkit::runTask(service.pause());
    testkit::runTask(service.stop());
    EXPECT_EQ(service.state(), std::optional<TtsState>(TtsState::stopped));
}

} // namespace
