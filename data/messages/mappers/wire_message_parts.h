#pragma once

#include "api_client/wire/wire_types.h"
#include "data/messages/mappers/message_content_collapse.h"
#include "domain/messages/message_extras.h"
#include "domain/messages/transcription_time_codes.h"

#include <QStringList>
#include <optional>

namespace ondrel {

// The parts of a message answer that both clients' message models carry in the same shape. The
// generated classes differ per client and per version, so the record readers take the model's
// class as their template argument.

// Whole numbers the clients hold as numbers (the second client as reals), truncated toward zero
// (saturating; a not-a-number is 0).
inline qint64 wholeNumberOf(const wire::Number& number)
{
    return number.toInteger();
}

inline qint64 wholeNumberOf(const std::optional<wire::Number>& number, qint64 absent)
{
    return number ? number->toInteger() : absent;
}

inline QStringList wireTexts(const wire::List<QString>& list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (const QString& text : list) {
        texts.append(text);
    }
    return texts;
}

// An absent list reads as an empty one.
inline QStringList wireTexts(const std::optional<wire::List<QString>>& list)
{
    return list ? wireTexts(*list) : QStringList();
}

template <class Utm> std::optional<UtmData> wireUtmData(const std::optional<Utm>& utm)
{
    if (!utm) {
        return std::nullopt;
    }
    return UtmData{.source = utm->utmSource(),
                   .medium = utm->utmMedium(),
                   .campaign = utm->utmCampaign(),
                   .term = utm->utmTerm(),
                   .content = utm->utmContent()};
}

// The text models of a message, each with its timecodes; `kindOf` reads the client's own text
// type.
template <class TextModel, class KindOf>
QList<TextEntry> wireTextEntries(const wire::List<TextModel>& texts, KindOf kindOf)
{
    QList<TextEntry> entries;
    entries.reserve(texts.size());
    for (const TextModel& text : texts) {
        QList<TranscriptionTimeCodes> timecodes;
        for (const auto& timed : text.timecodes()) {
            timecodes.append(TranscriptionTimeCodes{.words = timed.t(),
                                                    .startMs = wholeNumberOf(timed.s()),
                                                    .endMs = wholeNumberOf(timed.e())});
        }
        entries.append(TextEntry{.kind = kindOf(text.type()),
                                 .languageId = text.languageId(),
                                 .value = text.value(),
                                 .timecodes = std::move(timecodes)});
    }
    return entries;
}

// A reaction summary's "top_user_reactions", in order.
template <class Reaction>
QList<UserReaction> wireUserReactions(const wire::List<Reaction>& reactions)
{
    QList<UserReaction> mapped;
    for (const Reaction& reaction : reactions) {
        mapped.append(
            UserReaction{.reactionId = reaction.reactionId(), .userId = reaction.userId()});
    }
    return mapped;
}

} // namespace ondrel
