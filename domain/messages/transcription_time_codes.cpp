#include "domain/messages/transcription_time_codes.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace ondrel {

json::Json TranscriptionTimeCodes::toJson() const
{
    json::Json out = json::object();
    json::put(out, "words", words);
    json::put(out, "startMs", startMs);
    json::put(out, "endMs", endMs);
    return out;
}

Result<TranscriptionTimeCodes> TranscriptionTimeCodes::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("TranscriptionTimeCodes"));
    TranscriptionTimeCodes codes{.words = r.optString("words"),
                                 .startMs = r.integer("startMs"),
                                 .endMs = r.integer("endMs")};
    return r.finish(std::move(codes));
}

QString timecodeText(const QList<std::optional<QString>>& words)
{
    QStringList pieces;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i]) {
            continue;
        }
        QString piece = *words[i];
        if (i == 0) {
            qsizetype start = 0;
            while (start < piece.size() && piece.at(start).isSpace()) {
                ++start;
            }
            piece = piece.mid(start);
            piece = piece.left(1).toUpper() + piece.mid(1);
        }
        pieces.append(piece.trimmed());
    }
    return pieces.join(QLatin1Char(' '));
}

} // namespace ondrel
