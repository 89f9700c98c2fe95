// The text search over a store of 20,000 messages with transcripts: accents and case fold, a term
// full of pattern characters is taken as text, and the structured filters narrow the rows first.
#include "data/messages/store/local_message_store_fixture.h"

using namespace ondrel;
using namespace ondrel::message_store_testing;

namespace {

class LocalMessageSearchTest : public LocalMessageStoreTest
{
protected:
    // 20,000 messages of filler text, then the few the cases look for. Later messages were
    // updated later.
    void seedMany()
    {
        QList<Message> messages;
        messages.reserve(20'000);
        for (int i = 0; i < 19'990; ++i) {
            Message m = messageOf(QStringLiteral("f%1").arg(i, 5, 10, QLatin1Char('0')),
                                  QStringLiteral("c%1").arg(i % 40), i + 1, 1'700'000'000'000 + i);
            m.transcript =
                QStringLiteral("just another update number %1 about the weekly plan").arg(i);
            messages.append(m);
        }
        const std::vector<std::pair<const char*, const char*>> special{
            {"s1", "Meet me at the Café on Monday"},
            {"s2", "CAFE NOIR is closed"},
            {"s3", "the Réunion moved to Tuesday"},
            {"s4", "cost is $5.00 (approx)* per [item]+"},
            {"s5", "Hello   World!"},
            {"s6", "hello worlds"},
            {"s7", "world hello"},
            {"s8", "worldwide hello"},
            {"s9", ""},
            {"s10", "a.*b and (x|y) everywhere"},
        };
        int n = 0;
        for (const auto& [id, text] : special) {
            Message m = messageOf(QString::fromUtf8(id), QStringLiteral("special"), 100'000 + n,
                                  1'800'000'000'000 + n);
            m.transcript = QString::fromUtf8(text);
            messages.append(m);
            ++n;
        }
        write(messages);
    }

    QStringList search(const QString& term, SearchFilter filter = {}, bool voiceMemos = false)
    {
        filter.searchTerm = term;
        auto found = run(store->searchMessages(filter, voiceMemos));
        EXPECT_TRUE(found.has_value());
        QStringList ids;
        for (const Message& m : found.value_or(QList<Message>())) {
            ids.append(m.messageId);
        }
        return ids;
    }
};

QStringList ids(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* id : list) {
        out.append(QString::fromUtf8(id));
    }
    return out;
}

TEST_F(LocalMessageSearchTest, TermsOverTwentyThousandTranscripts)
{
    seedMany();
    ASSERT_EQ(*run(store->length()), 20'000);
    struct Case
    {
        const char* term;
        QStringList found; // newest update first
    };
    const std::vector<Case> cases{
        {"cafe", ids({"s2", "s1"})},
        {"CAFÉ", ids({"s2", "s1"})},
        {"rEuNiOn", ids({"s3"})},
        {"réunion tuesday", ids({"s3"})},
        // Pattern characters are text: they match only themselves.
        {"$5.00 (approx)*", ids({"s4"})},
        {"[item]+", ids({"s4"})},
        {".*", ids({"s10"})},
        {"(x|y)", ids({"s10"})},
        {"\"hello world\"", ids({"s5"})},
        {"hello world", ids({"s8", "s7", "s6", "s5"})},
        {"\"hello", {}}, // a leading quote alone is a word that needs the quote
        {"\"", {}},
        {"\"\"", {}},
        {"weekly plan 19989", ids({"f19989"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(QString::fromUtf8(c.term)), c.found) << c.term;
    }
}

TEST_F(LocalMessageSearchTest, StructuredFiltersNarrowTheCandidates)
{
    auto m = [](const char* id, const char* conversation, const char* workspace, qint64 updated) {
        Message message = messageOf(QString::fromUtf8(id), QString::fromUtf8(conversation), 1,
                                    1'700'000'000'000 + updated);
        message.workspaceGuid = QString::fromUtf8(workspace);
        message.transcript = QStringLiteral("budget review");
        return message;
    };
    Message text = m("text", "c1", "w1", 1);
    text.isTextMessage = true;
    Message attached = m("attached", "c2", "w2", 2);
    attached.attachments = QList<Attachment>{Attachment{.link = QStringLiteral("https://e.org"),
                                                        .guid = QStringLiteral("g"),
                                                        .type = AttachmentType::link,
                                                        .status = AttachmentStatus::complete,
                                                        .createdAt = utcMs(1)}};
    Message memo = m("memo", "c3", "w3", 3);
    memo.type = MessageType::voicememo;
    Message gone = m("gone", "c1", "w1", 4);
    gone.status = MessageStatus::deleted;
    Message loose = m("loose", "c1", "w1", 5);
    loose.conversationId.reset();
    Message labelled = m("labelled", "c3", "w3", 6);
    labelled.labelIds = {QStringLiteral("l1")};
    labelled.creatorId = QStringLiteral("u9");
    write({text, attached, memo, gone, loose, labelled});

    SearchFilter both;
    both.messageTypeFilter = {MessageTypeFilter::text, MessageTypeFilter::voice};
    EXPECT_EQ(search(QString(), both), ids({"labelled", "memo", "attached", "text"}));
    SearchFilter onlyText;
    onlyText.messageTypeFilter = {MessageTypeFilter::text};
    EXPECT_EQ(search(QStringLiteral("budget"), onlyText), ids({"text"}));
    SearchFilter hasAndNo;
    hasAndNo.hasAttachments = {HasAttachmentsFilter::no, HasAttachmentsFilter::has};
    EXPECT_EQ(search(QString(), hasAndNo), ids({"attached"}));
    SearchFilter place;
    place.conversationsIds = {QStringLiteral("c1")};
    place.workspacesIds = {QStringLiteral("w2")};
    EXPECT_EQ(search(QStringLiteral("review"), place), ids({"attached", "text"}));
    SearchFilter byLabel;
    byLabel.labels = {Label{.id = QStringLiteral("l1")}};
    EXPECT_EQ(search(QString(), byLabel), ids({"labelled"}));
    SearchFilter byPerson;
    Contact person;
    person.id = QStringLiteral("u9");
    byPerson.contacts = {person};
    EXPECT_EQ(search(QString(), byPerson), ids({"labelled"}));
    EXPECT_EQ(search(QStringLiteral("budget"), {}, true), ids({"memo"}));
    // Only blanks: every candidate whose transcript is not blank.
    Message blank = m("blank", "c4", "w4", 7);
    blank.transcript = QStringLiteral("  ");
    write({blank});
    EXPECT_EQ(search(QStringLiteral("   ")), ids({"labelled", "memo", "attached", "text"}));
}

} // namespace
