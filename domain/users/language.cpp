#include "domain/users/language.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json Voice::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "name", name);
    json::putEnum(out, "type", kVoiceTypeNames, type);
    json::putEnum(out, "gender", kVoiceGenderNames, gender);
    json::putEnum(out, "quality", kVoiceQualityNames, quality);
    return out;
}

Result<Voice> Voice::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("Voice"));
    Voice voice{
        .id = r.string("id"),
        .name = r.string("name"),
        .type = r.enumValue("type", kVoiceTypeNames),
        .gender = r.enumValue("gender", kVoiceGenderNames),
        .quality = r.enumValue("quality", kVoiceQualityNames),
    };
    return r.finish(std::move(voice));
}

json::Json Language::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "name", name);
    json::put(out, "code", code);
    json::put(out, "isSupported", isSupported);
    json::put(out, "voices", json::recordListToJson(voices));
    return out;
}

Result<Language> Language::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("Language"));
    Language language{
        .id = r.string("id"),
        .name = r.string("name"),
        .code = r.string("code"),
        .isSupported = r.optBoolean("isSupported").value_or(true),
        .voices = r.recordList<Voice>("voices", &Voice::fromJson),
    };
    return r.finish(std::move(language));
}

Result<QList<Language>> LanguageListExtensions::fromJson(const QByteArray& text)
{
    Result<json::Json> parsed = json::parse(text);
    if (!parsed) {
        return failure(parsed.error());
    }
    // The list is read as the member of a wrapper object so the element rules are the usual ones.
    json::Json holder = json::object();
    holder["languages"] = std::move(*parsed);
    json::JsonReader r(holder, QStringLiteral("language list"));
    if (!holder["languages"].is_array()) {
        r.fail(QStringLiteral("not a list"));
    }
    QList<Language> languages = r.recordList<Language>("languages", &Language::fromJson);
    return r.finish(std::move(languages));
}

QStringList LanguageListExtensions::ids(const QList<Language>& languages)
{
    QStringList ids;
    for (const Language& language : languages) {
        ids.append(language.id);
    }
    return ids;
}

} // namespace ondrel
