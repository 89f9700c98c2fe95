#pragma once

#include "domain/core/enum_table.h"
#include "domain/messages/message_audio.h"
#include "domain/messages/transcription_time_codes.h"

#include <QStringList>

// The service describes a message's content as audio renditions (per language, file or stream)
// and text entries (per language and kind); a `Message` carries one rendition of them.
namespace ondrel {

enum class TextEntryKind { transcript, transcriptWithTimecode, summary, topic, bulletList };
inline constexpr EnumTable<TextEntryKind, 5> kTextEntryKindNames{{
    {TextEntryKind::transcript, "transcript"},
    {TextEntryKind::transcriptWithTimecode, "transcriptWithTimecode"},
    {TextEntryKind::summary, "summary"},
    {TextEntryKind::topic, "topic"},
    {TextEntryKind::bulletList, "bulletList"},
}};

// One text of a message in one language.
struct TextEntry
{
    TextEntryKind kind = TextEntryKind::transcript;
    // As the service spells it.
    QString languageId = {};
    QString value = {};
    // Word timings; empty when there are none.
    QList<TranscriptionTimeCodes> timecodes = {};

    bool operator==(const TextEntry&) const = default;
};

// One audio rendition of a message.
struct AudioEntry
{
    QString url = {};
    // The file extension.
    std::optional<QString> format = {};
    // A stream rather than a downloadable file.
    bool streaming = false;
    QString languageId = {};
    qint64 durationMs = 0;
    // Levels 0.0 to 1.0.
    QList<double> waveformPercentages = {};
    // True for the recording as spoken, false for a rendition in another language.
    std::optional<bool> isOriginalAudio = {};

    bool operator==(const AudioEntry&) const = default;
};

// The one rendition; each field goes to the `Message` field of the same name.
struct CollapsedContent
{
    std::optional<MessageAudio> audio = {};
    std::optional<QString> transcript = {};
    QList<TranscriptionTimeCodes> timeCodes = {};
    std::optional<QString> aiSummary = {};
    std::optional<QString> language = {};
    QStringList availableLanguages = {};
    bool isOriginalLanguage = true;

    bool operator==(const CollapsedContent&) const = default;
};

class MessageContentCollapse
{
public:
    // Picks the primary audio (original file, else any file, else the first), its language, the
    // file and stream of that language, the transcript, time codes and summary of that language
    // and every language offered. List order matters: each choice takes the first match.
    static CollapsedContent collapse(const QList<AudioEntry>& audio, const QList<TextEntry>& texts);
    // The words of the time codes, each trimmed, joined by one space; codes without words are
    // skipped.
    static QString joinTimecodes(const QList<TranscriptionTimeCodes>& timecodes);
};

} // namespace ondrel
