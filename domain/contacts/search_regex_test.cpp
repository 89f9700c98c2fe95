#include "domain/contacts/search_regex.h"
#include "domain/contacts/search_string_sorter.h"

#include <gtest/gtest.h>

using namespace ondrel;

namespace {

enum class Kind { fullName, allWords, multiWord, exactPhrase };

struct MatchCase
{
    Kind kind;
    QString query;
    QString text;
    bool matches;
};

QRegularExpression expressionFor(Kind kind, const QString& query)
{
    switch (kind) {
    case Kind::fullName:
        return SearchRegex::searchFullNameRegExp(query);
    case Kind::allWords:
        return SearchRegex::searchAllWordsRegExp(query);
    case Kind::multiWord:
        return SearchRegex::searchMultiWordKeyRegExp(query);
    case Kind::exactPhrase:
        return SearchRegex::searchExactPhraseRegExp(query);
    }
    return {};
}

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::fullName:
        return "fullName";
    case Kind::allWords:
        return "allWords";
    case Kind::multiWord:
        return "multiWord";
    case Kind::exactPhrase:
        return "exactPhrase";
    }
    return "";
}

TEST(SearchRegex, MatchesAsTheSearchesNeed)
{
    const std::vector<MatchCase> cases{
        // Empty queries: names match everything, phrases nothing.
        {Kind::fullName, "", "Anyone", true},
        {Kind::fullName, "   ", "Anyone", true},
        {Kind::exactPhrase, "", "anything", false},
        {Kind::exactPhrase, "  ", "", false},
        {Kind::allWords, "", "anything", true},
        // All words, in any order, across line ends.
        {Kind::allWords, "red blue", "Blue and red", true},
        {Kind::allWords, "red blue", "red", false},
        {Kind::allWords, "red blue", "red\nblue", true},
        {Kind::allWords, "rouge", "Le ROUGE", true},
        // The phrase or any one word.
        {Kind::multiWord, "red blue", "redwood", true},
        {Kind::multiWord, "red blue", "green", false},
        {Kind::multiWord, "red blue", "RED  BLUE sky", true},
        // Word boundaries of the exact phrase.
        {Kind::exactPhrase, "an", "banana", false},
        {Kind::exactPhrase, "an", "An apple", true},
        {Kind::exactPhrase, "#tag", "my#tag", true},
        {Kind::exactPhrase, "new york", "in New   York today", true},
        {Kind::exactPhrase, "new york", "york new", false},
        {Kind::exactPhrase, "cafe", "café", false},
        {Kind::exactPhrase, "cafe", "Café au lait", false},
        {Kind::exactPhrase, "cafe", "the cafe is open", true},
        // Accents both ways, any case.
        {Kind::fullName, "creme", "Crème", true},
        {Kind::fullName, "crème", "creme", true},
        {Kind::fullName, "ZOË", "zoe smith", true},
        {Kind::fullName, "lukasz", "Łukasz", true},
        {Kind::fullName, "ann  lee", "Ann Lee", true},
        {Kind::fullName, "ann lee", "Ann\tLee", true},
        {Kind::fullName, "ann lee", "AnnLee", false},
        // The user's text is text, never a pattern.
        {Kind::fullName, "a.b", "a.b", true},
        {Kind::fullName, "a.b", "axb", false},
        {Kind::fullName, ".*", "abc", false},
        {Kind::fullName, ".*", "x.*y", true},
        {Kind::fullName, "(", "call (me)", true},
        {Kind::fullName, "[a-z]+", "z", false},
        {Kind::fullName, "[a-z]+", "regex [a-z]+ here", true},
        {Kind::fullName, "\\d", "\\d", true},
        {Kind::fullName, "\\d", "7", false},
        {Kind::allWords, "(a) |b|", "|b| then (a)", true},
        {Kind::multiWord, "? +", "what?", true},
        {Kind::exactPhrase, "$5 ^up", "pay $5 ^up now", true},
        {Kind::exactPhrase, "(?i)", "(?i)", true},
        {Kind::exactPhrase, "(?i)", "x", false},
    };
    for (const MatchCase& c : cases) {
        const QRegularExpression expression = expressionFor(c.kind, c.query);
        EXPECT_TRUE(expression.isValid()) << nameOf(c.kind) << " '" << c.query.toStdString() << "'";
        EXPECT_EQ(expression.match(c.text).hasMatch(), c.matches)
            << nameOf(c.kind) << " '" << c.query.toStdString() << "' against '"
            << c.text.toStdString() << "'";
    }
}

TEST(SearchRegex, FoldAccentsLowersAndMapsToBaseLetters)
{
    EXPECT_EQ(SearchRegex::foldAccents(QStringLiteral("Crème Brûlée")),
              QStringLiteral("creme brulee"));
    EXPECT_EQ(SearchRegex::foldAccents(QStringLiteral("æøœ")), QStringLiteral("aoo"));
    EXPECT_EQ(SearchRegex::foldAccents(QStringLiteral("Ağrı Dağı")), QStringLiteral("agri dagi"));
    EXPECT_EQ(SearchRegex::foldAccents(QStringLiteral("ß 👍 #1")), QStringLiteral("ß 👍 #1"));
}

TEST(SearchStringSorter, ScoresNamesAgainstMultiWordQueries)
{
    struct Case
    {
        QString name;
        QString query;
        int score;
    };
    const std::vector<Case> cases{
        // Contained (1000), in order with two words (1000), two exact words not first (100 + 100).
        {"blue green red", "green red", 2200},
        // Prefix (1500), in order with one word (800), first word at first position (150).
        {"red fox", "red", 2450},
        {"fox", "red", 0},
        // Starts-with at the first name word (75); order bonus 800.
        {"anna lee", "ann", 1500 + 800 + 75},
        // A later starts-with (50), a contained-only word (10); order broken by "nn".
        {"lee anna", "ann nn", 0 + 0 + 50 + 10},
        // Words in the wrong order earn no order bonus.
        {"ann lee", "lee ann", 0 + 0 + 100 + 100},
    };
    for (const Case& c : cases) {
        const QStringList words = c.query.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(SearchStringSorter::calculateContactsMultiWordScore(c.name, words, c.query),
                  c.score)
            << c.name.toStdString() << " / " << c.query.toStdString();
    }
    // No words at all still earns the order bonus.
    EXPECT_EQ(SearchStringSorter::calculateContactsMultiWordScore("x", {}, "zzz"), 800);
}

TEST(SearchStringSorter, CombinesTrimmedNonBlankTerms)
{
    EXPECT_EQ(SearchStringSorter::combineSearchTerms({" ann ", "", "  ", "lee"}), "ann lee");
    EXPECT_EQ(SearchStringSorter::combineSearchTerms({}), "");
    EXPECT_EQ(SearchStringSorter::combineSearchTerms({" ", "\t"}), "");
}

} // namespace
