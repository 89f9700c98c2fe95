#pragma once

#include "domain/users/base_user.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// One mention inside a text. Positions count UTF-16 code units, as QString does; `end` is the
// position just after the mention.
struct MentionSpan
{
    QString userId = {};
    QString displayName = {};
    qsizetype start = 0;
    qsizetype end = 0;

    bool operator==(const MentionSpan&) const = default;
};

// A person who may be mentioned by name in plain text.
struct MentionCandidate
{
    QString displayName = {};
    QString userId = {};

    bool operator==(const MentionCandidate&) const = default;
};

// The rules of mentions in texts. Inside a text a mention is the markup "@[" display name "]("
// user id ")": what the reader sees and whom it points to. Pure text operations; none fails.
class MentionParser
{
public:
    // The markup for a person. A "]" in the name or a ")" in the id would end the markup early
    // and lose the mention, so those characters are left out.
    static QString formatMention(const QString& displayName, const QString& userId);
    // Every markup, in order; each span covers the markup from its "@" to its ")".
    static QList<MentionSpan> parseMentions(const QString& text);
    // The user ids of the markups, each once, in order of first appearance.
    static QStringList extractMentionedUserIds(const QString& text);
    // Every markup replaced by "@" and its display name; a text without "@[" unchanged.
    static QString stripToDisplay(const QString& text);
    // The position of the "@" that opens the mention being typed just before `cursor`: none
    // after white space, inside an e-mail address, or after a finished markup.
    static std::optional<qsizetype> findActiveTrigger(const QString& text, qsizetype cursor);
    // Each person's full name and, when it differs, first name (names trimmed).
    static QList<MentionCandidate> candidatesFromUsers(const QList<BaseUser>& people);
    // The spans of "@" followed by a candidate's name in plain text, sorted by position. Longer
    // names win over names they begin with; a letter, digit or "_" right before the "@" or right
    // after the name prevents a match. Case-sensitive and exact.
    static QList<MentionSpan> matchByName(const QString& text,
                                          const QList<MentionCandidate>& candidates);
};

} // namespace ondrel
