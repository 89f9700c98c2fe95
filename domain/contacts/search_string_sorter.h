#pragma once

#include <QString>
#include <QStringList>

namespace ondrel {

// Orders people found by a multi-word query: the contact search sorts by this score, highest
// first, ties by the lower-cased full name.
class SearchStringSorter
{
public:
    // The terms trimmed, blank ones dropped, joined with single spaces.
    static QString combineSearchTerms(const QStringList& terms);

    // `name`: the lower-cased full name; `words`: the query's lower-cased non-empty words;
    // `query`: the whole lower-cased query.
    static int calculateContactsMultiWordScore(const QString& name, const QStringList& words,
                                               const QString& query);
};

} // namespace ondrel
