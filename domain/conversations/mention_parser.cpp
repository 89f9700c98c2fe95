#include "domain/conversations/mention_parser.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace ondrel {

namespace {

// Fixed and without nested repetition, so no text can make it run away.
const QRegularExpression& markupPattern()
{
    static const QRegularExpression pattern(QStringLiteral("@\\[([^\\]]+)\\]\\(([^)]+)\\)"));
    return pattern;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

} // namespace

QString MentionParser::formatMention(const QString& displayName, const QString& userId)
{
    QString name = displayName;
    name.remove(u']');
    QString id = userId;
    id.remove(u')');
    return QStringLiteral("@[") + name + QStringLiteral("](") + id + u')';
}

QList<MentionSpan> MentionParser::parseMentions(const QString& text)
{
    QList<MentionSpan> spans;
    auto matches = markupPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        spans.append(MentionSpan{.userId = match.captured(2),
                                 .displayName = match.captured(1),
                                 .start = match.capturedStart(0),
                                 .end = match.capturedEnd(0)});
    }
    return spans;
}

QStringList MentionParser::extractMentionedUserIds(const QString& text)
{
    QStringList ids;
    for (const MentionSpan& span : parseMentions(text)) {
        if (!ids.contains(span.userId)) {
            ids.append(span.userId);
        }
    }
    return ids;
}

QString MentionParser::stripToDisplay(const QString& text)
{
    if (!text.contains(QStringLiteral("@["))) {
        return text;
    }
    QString result = text;
    return result.replace(markupPattern(), QStringLiteral("@\\1"));
}

std::optional<qsizetype> MentionParser::findActiveTrigger(const QString& text, qsizetype cursor)
{
    if (cursor <= 0 || cursor > text.size()) {
        return std::nullopt;
    }
    for (qsizetype i = cursor - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (isBlank(c)) {
            return std::nullopt;
        }
        if (c != u'@') {
            continue;
        }
        // An "@" inside a word is part of an e-mail address.
        if (i > 0 && !isBlank(text.at(i - 1))) {
            return std::nullopt;
        }
        // An "@" that opens a finished markup.
        if (text.mid(i + 1, cursor - i - 1).contains(u')')) {
            return std::nullopt;
        }
        return i;
    }
    return std::nullopt;
}

QList<MentionCandidate> MentionParser::candidatesFromUsers(const QList<BaseUser>& people)
{
    QList<MentionCandidate> candidates;
    for (const BaseUser& person : people) {
        const QString first = person.firstName.trimmed();
        const QString last = person.lastName.value_or(QString()).trimmed();
        const QString full = last.isEmpty() ? first : first + u' ' + last;
        if (!full.isEmpty()) {
            candidates.append({full, person.id});
        }
        if (!first.isEmpty() && first != full) {
            candidates.append({first, person.id});
        }
    }
    return candidates;
}

QList<MentionSpan> MentionParser::matchByName(const QString& text,
                                              const QList<MentionCandidate>& candidates)
{
    QList<MentionSpan> spans;
    if (text.isEmpty() || candidates.isEmpty()) {
        return spans;
    }
    QList<MentionCandidate> ordered = candidates;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const MentionCandidate& a, const MentionCandidate& b) {
                         return a.displayName.size() > b.displayName.size();
                     });
    std::vector<bool> claimed(static_cast<std::size_t>(text.size()), false);
    for (const MentionCandidate& candidate : ordered) {
        if (candidate.displayName.isEmpty()) {
            continue;
        }
        const QString needle = u'@' + candidate.displayName;
        qsizetype from = 0;
        while (true) {
            const qsizetype j = text.indexOf(needle, from, Qt::CaseSensitive);
            if (j < 0) {
                break;
            }
            const qsizetype e = j + needle.size();
            const bool taken = std::any_of(claimed.begin() + j, claimed.begin() + e,
                                           [](bool flag) { return flag; });
            const bool boundedBefore = j == 0 || !isWordCharacter(text.at(j - 1));
            const bool boundedAfter = e == text.size() || !isWordCharacter(text.at(e));
            if (taken || !boundedBefore || !boundedAfter) {
                from = j + 1;
                continue;
            }
            spans.append(MentionSpan{.userId = candidate.userId,
                                     .displayName = candidate.displayName,
                                     .start = j,
                                     .end = e});
            std::fill(claimed.begin() + j, claimed.begin() + e, true);
            from = e;
        }
    }
    std::sort(spans.begin(), spans.end(),
              [](const MentionSpan& a, const MentionSpan& b) { return a.start < b.start; });
    return spans;
}

} // namespace ondrel
