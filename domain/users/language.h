#pragma once

#include "domain/core/json_utils.h"
#include "domain/users/profile_enums.h"

#include <QList>
#include <QStringList>

namespace ondrel {

// A synthetic voice of a language.
struct Voice
{
    QString id = {};
    QString name = {};
    VoiceType type = VoiceType::polly;
    VoiceGender gender = VoiceGender::male;
    VoiceQuality quality = VoiceQuality::medium;

    bool operator==(const Voice&) const = default;
    json::Json toJson() const;
    // Every key is required.
    static Result<Voice> fromJson(const json::Json& value);
};

// A language of the catalogue the preferences store keeps under "all_languages".
struct Language
{
    QString id = {};
    QString name = {};
    QString code = {};
    bool isSupported = true;
    QList<Voice> voices = {};

    bool operator==(const Language&) const = default;
    json::Json toJson() const;
    static Result<Language> fromJson(const json::Json& value);
};

struct LanguageListExtensions
{
    // Decodes JSON text holding a list of language objects.
    static Result<QList<Language>> fromJson(const QByteArray& text);
    static QStringList ids(const QList<Language>& languages);
};

} // namespace ondrel
