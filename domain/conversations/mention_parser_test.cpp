#include "domain/conversations/mention_parser.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

MentionSpan span(const char* id, const QString& name, qsizetype start, qsizetype end)
{
    return MentionSpan{QString::fromUtf8(id), name, start, end};
}

TEST(MentionParser, ParsesMarkupAtUtf16Offsets)
{
    // "👋" is two UTF-16 code units; "é" one.
    const QString text = QStringLiteral("👋 Hé @[Ann Lee](u1) and @[Zoë](u-2)!");
    const QList<MentionSpan> spans = MentionParser::parseMentions(text);
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans[0], span("u1", QStringLiteral("Ann Lee"), 6, 20));
    EXPECT_EQ(text.mid(spans[0].start, spans[0].end - spans[0].start),
              QStringLiteral("@[Ann Lee](u1)"));
    EXPECT_EQ(spans[1], span("u-2", QStringLiteral("Zoë"), 25, 36));
    EXPECT_EQ(text.mid(spans[1].start, spans[1].end - spans[1].start),
              QStringLiteral("@[Zoë](u-2)"));

    EXPECT_EQ(MentionParser::stripToDisplay(text), QStringLiteral("👋 Hé @Ann Lee and @Zoë!"));
    EXPECT_EQ(MentionParser::extractMentionedUserIds(text + QStringLiteral(" @[Ann](u1)")),
              (QStringList{"u1", "u-2"}));
}

TEST(MentionParser, FormatsMarkupThatAlwaysParsesBack)
{
    EXPECT_EQ(MentionParser::formatMention(QStringLiteral("Ann Lee"), QStringLiteral("u1")),
              QStringLiteral("@[Ann Lee](u1)"));
    // A "]" in a name or ")" in an id would cut the markup short; they are left out.
    const QString odd =
        MentionParser::formatMention(QStringLiteral("[Bot] Ann"), QStringLiteral("id)1"));
    EXPECT_EQ(odd, QStringLiteral("@[[Bot Ann](id1)"));
    const QList<MentionSpan> spans = MentionParser::parseMentions(odd);
    ASSERT_EQ(spans.size(), 1);
    EXPECT_EQ(spans[0].userId, QStringLiteral("id1"));
}

TEST(MentionParser, StripsOnlyWhereThereIsMarkup)
{
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("no mentions, a@b.test"), QStringLiteral("no mentions, a@b.test")},
        {QStringLiteral("@[Ann Lee](u1)"), QStringLiteral("@Ann Lee")},
        {QStringLiteral("half @[Ann](u1 open"), QStringLiteral("half @[Ann](u1 open")},
        {QStringLiteral("@[](u1) empty name"), QStringLiteral("@[](u1) empty name")},
        {QStringLiteral("a\\1 @[B\\1](x)"), QStringLiteral("a\\1 @B\\1")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(MentionParser::stripToDisplay(text), expected) << text.toStdString();
    }
}

TEST(MentionParser, FindsTheTriggerBeingTyped)
{
    struct Case
    {
        QString text;
        qsizetype cursor;
        std::optional<qsizetype> trigger;
    };
    const std::vector<Case> cases{
        {QStringLiteral("@An"), 3, 0},
        {QStringLiteral("hi @"), 4, 3},
        {QStringLiteral("hi\n@Zo"), 6, 3},
        {QStringLiteral("👍 @Zo"), 6, 3},
        {QStringLiteral("mail ann@example"), 16, std::nullopt},
        {QStringLiteral("@[Ann](u1)"), 10, std::nullopt},
        {QStringLiteral("@An n"), 5, std::nullopt},
        {QStringLiteral("@An"), 0, std::nullopt},
        {QStringLiteral("@An"), 4, std::nullopt},
        {QStringLiteral("@An"), -1, std::nullopt},
        {QStringLiteral("plain"), 5, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MentionParser::findActiveTrigger(c.text, c.cursor), c.trigger)
            << c.text.toStdString() << " @" << c.cursor;
    }
}

TEST(MentionParser, CandidatesOfPeople)
{
    const QList<MentionCandidate> candidates = MentionParser::candidatesFromUsers({
        BaseUser{.id = "u1", .firstName = " Ann ", .lastName = QStringLiteral("Lee ")},
        BaseUser{.id = "u2", .firstName = "Bo"},
        BaseUser{.id = "u3", .firstName = "", .lastName = QStringLiteral("Solo")},
        BaseUser{.id = "u4", .firstName = "  ", .lastName = QStringLiteral(" ")},
    });
    EXPECT_EQ(candidates, (QList<MentionCandidate>{
                              {"Ann Lee", "u1"}, {"Ann", "u1"}, {"Bo", "u2"}, {" Solo", "u3"}}));
}

TEST(MentionParser, MatchesNamesInPlainText)
{
    const QList<MentionCandidate> people{{"Ann", "u1"}, {"Ann Lee", "u1"}, {"Zoë", "u2"}};
    struct Case
    {
        const char* name;
        QString text;
        QList<MentionSpan> spans;
    };
    const std::vector<Case> cases{
        {"fullNameWins", QStringLiteral("ask @Ann Lee now"), {span("u1", "Ann Lee", 4, 12)}},
        {"longerWordIsNoMatch", QStringLiteral("@Annabel hi"), {}},
        {"letterBeforeAt", QStringLiteral("x@Ann"), {}},
        {"digitAfterName", QStringLiteral("@Ann2"), {}},
        {"punctuationBounds",
         QStringLiteral("(@Ann), @Ann."),
         {span("u1", "Ann", 1, 5), span("u1", "Ann", 8, 12)}},
        {"accentsAndEmoji",
         QStringLiteral("😀@Zoë and @Ann Leeé"),
         {span("u2", "Zoë", 2, 6), span("u1", "Ann Lee", 11, 19)}},
        {"caseSensitive", QStringLiteral("@ann"), {}},
        {"empty", QString(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MentionParser::matchByName(c.text, people), c.spans) << c.name;
    }
    EXPECT_TRUE(MentionParser::matchByName(QStringLiteral("@Ann"), {}).isEmpty());
}

} // namespace
