#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>

namespace ondrel {

// The expressions every text search matches stored text with. They ignore case and treat accented
// letters as their base letters, in both directions (a query without accents finds the accented
// word, and the reverse). The user's text is always matched as text: every character outside the
// accent table is escaped, so a query can never act as a pattern.
class SearchRegex
{
public:
    // Contact names: the query with runs of white space taken as one; an empty or blank query
    // matches every text.
    static QRegularExpression searchFullNameRegExp(const QString& query);
    // Conversation names: every word of the query, anywhere and in any order (across line ends).
    static QRegularExpression searchAllWordsRegExp(const QString& query);
    // The whole phrase or any one of its words.
    static QRegularExpression searchMultiWordKeyRegExp(const QString& query);
    // Message text: the words in order, separated by white space; a word that begins or ends with a
    // basic Latin letter, digit or "_" must begin or end at a word boundary. An empty query matches
    // nothing.
    static QRegularExpression searchExactPhraseRegExp(const QString& query);

    // Lower-cases `text` and replaces every accented letter of the table by its base letter.
    static QString foldAccents(const QString& text);

    // The expression that matches nothing, used whenever an expression cannot be built.
    static QRegularExpression neverMatching();
};

} // namespace ondrel
