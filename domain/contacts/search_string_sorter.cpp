#include "domain/contacts/search_string_sorter.h"

namespace ondrel {

QString SearchStringSorter::combineSearchTerms(const QStringList& terms)
{
    QStringList kept;
    for (const QString& term : terms) {
        const QString trimmed = term.trimmed();
        if (!trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    return kept.join(u' ');
}

int SearchStringSorter::calculateContactsMultiWordScore(const QString& name,
                                                        const QStringList& words,
                                                        const QString& query)
{
    // Empty parts are kept: two spaces leave an empty word between them.
    const QStringList nameWords = name.split(u' ');
    int score = 0;

    if (name.startsWith(query)) {
        score += 1500;
    } else if (name.contains(query)) {
        score += 1000;
    }

    // Each query word found at a later name word than the one before it.
    bool inOrder = true;
    qsizetype previous = -1;
    for (const QString& word : words) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < nameWords.size(); ++i) {
            if (nameWords[i].startsWith(word)) {
                found = i;
                break;
            }
        }
        if (found < 0 || found <= previous) {
            inOrder = false;
            break;
        }
        previous = found;
    }
    if (inOrder) {
        score += words.size() == 2 ? 1000 : 800;
    }

    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString& word = words[w];
        const bool first = w == 0;
        if (nameWords.contains(word)) {
            score += first && !nameWords.isEmpty() && nameWords.first() == word ? 150 : 100;
            continue;
        }
        for (qsizetype i = 0; i < nameWords.size(); ++i) {
            if (nameWords[i].startsWith(word)) {
                score += first && i == 0 ? 75 : 50;
                break;
            }
            if (nameWords[i].contains(word)) {
                score += 10;
                break;
            }
        }
    }
    return score;
}

} // namespace ondrel
