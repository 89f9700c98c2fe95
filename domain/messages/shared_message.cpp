#include "domain/messages/shared_message.h"

#include <QStringList>
#include <nlohmann/json.hpp>

namespace ondrel {

json::Json OriginalMessageInfo::toMap() const
{
    json::Json out = json::object();
    json::put(out, "messageId", messageId);
    json::put(out, "channelId", channelId);
    json::put(out, "workspaceId", workspaceId);
    return out;
}

Result<OriginalMessageInfo> OriginalMessageInfo::fromMap(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("OriginalMessageInfo"));
    OriginalMessageInfo info{.messageId = r.string("messageId"),
                             .channelId = r.optString("channelId"),
                             .workspaceId = r.string("workspaceId")};
    return r.finish(std::move(info));
}

QByteArray OriginalMessageInfo::toJson() const
{
    return json::dump(toMap());
}

Result<OriginalMessageInfo> OriginalMessageInfo::fromJson(const QByteArray& text)
{
    Result<json::Json> map = json::parse(text);
    if (!map) {
        return failure(map.error());
    }
    return fromMap(*map);
}

Result<RawTimeCode> RawTimeCode::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("time code"));
    RawTimeCode code{.words = r.optString("words")};
    if (r.ok()) {
        code.json = json::dump(value);
    }
    return r.finish(std::move(code));
}

RawTimeCode RawTimeCode::of(const TranscriptionTimeCodes& codes)
{
    return RawTimeCode{.words = codes.words, .json = json::dump(codes.toJson())};
}

std::optional<QString> SharedMessage::defaultTranscription() const
{
    if (transcript && !transcript->isEmpty()) {
        return transcript;
    }
    if (!rawTimeCodes.isEmpty()) {
        return timecodeText();
    }
    return std::nullopt;
}

QString SharedMessage::timecodeText() const
{
    QList<std::optional<QString>> words;
    words.reserve(rawTimeCodes.size());
    for (const RawTimeCode& code : rawTimeCodes) {
        words.append(code.words);
    }
    return ondrel::timecodeText(words);
}

json::Json SharedMessage::toJson() const
{
    json::Json out = json::object();
    json::put(out, "attachments", json::recordListToJson(attachments));
    json::put(out, "name", name);
    json::put(out, "isTextMessage", isTextMessage);
    json::put(out, "audio", audio ? audio->toJson() : json::Json(nullptr));
    json::put(out, "transcript", transcript);
    json::Json codes = json::Json::array();
    for (const RawTimeCode& code : rawTimeCodes) {
        codes.push_back(json::parse(code.json).value_or(json::object()));
    }
    json::put(out, "rawTimeCodes", codes);
    json::put(out, "aiSummary", aiSummary);
    json::put(out, "language", language);
    json::put(out, "availableLanguages", availableLanguages);
    json::put(out, "isOriginalLanguage", isOriginalLanguage);
    json::put(out, "durationMs", durationMs);
    json::put(out, "creatorId", creatorId);
    json::put(out, "originalMessageInfo",
              originalMessageInfo
                  ? json::fromQString(QString::fromUtf8(originalMessageInfo->toJson()))
                  : json::Json(nullptr));
    json::put(out, "createdAt", createdAt);
    json::put(out, "lastUpdatedAt", lastUpdatedAt);
    return out;
}

Result<SharedMessage> SharedMessage::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("SharedMessage"));
    SharedMessage m{
        .attachments = r.recordList<Attachment>("attachments", &Attachment::fromJson),
        .name = r.optString("name"),
        .isTextMessage = r.optBoolean("isTextMessage").value_or(false),
        .audio = r.optRecord<MessageAudio>("audio", &MessageAudio::fromJson),
        .transcript = r.optString("transcript"),
        .rawTimeCodes = r.recordList<RawTimeCode>("rawTimeCodes", &RawTimeCode::fromJson),
        .aiSummary = r.optString("aiSummary"),
        .language = r.optString("language"),
        .availableLanguages = r.optStringList("availableLanguages").value_or(QStringList()),
        .isOriginalLanguage = r.optBoolean("isOriginalLanguage").value_or(true),
        .durationMs = r.optInteger("durationMs").value_or(0),
        .creatorId = r.string("creatorId"),
        .originalMessageInfo = std::nullopt,
        .createdAt = r.integer("createdAt"),
        .lastUpdatedAt = r.dateTime("lastUpdatedAt"),
    };
    // The origin is stored as a string holding its JSON; a nested object is not accepted.
    if (std::optional<QString> origin = r.optString("originalMessageInfo")) {
        Result<OriginalMessageInfo> info = OriginalMessageInfo::fromJson(origin->toUtf8());
        if (info) {
            m.originalMessageInfo = std::move(*info);
        } else {
            r.fail(QStringLiteral("in \"originalMessageInfo\": ") + info.error().message);
        }
    }
    return r.finish(std::move(m));
}

MessageForwardVisibility messageForwardVisibilityFromText(QStringView text)
{
    return enumFromText(kMessageForwardVisibilityTexts, text)
        .value_or(MessageForwardVisibility::unknown);
}

} // namespace ondrel
