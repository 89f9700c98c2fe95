#pragma once

#include "domain/core/enum_table.h"

#include <QStringView>
#include <optional>

// The text-to-speech, translation, voice and theme choices of a profile. Wire strings are the
// value names.
namespace ondrel {

enum class TtsMode { standard, premium, cloned };
inline constexpr EnumTable<TtsMode, 3> kTtsModeNames{{
    {TtsMode::standard, "standard"},
    {TtsMode::premium, "premium"},
    {TtsMode::cloned, "cloned"},
}};

enum class AutoTranslationMode { off, good, best };
inline constexpr EnumTable<AutoTranslationMode, 3> kAutoTranslationModeNames{{
    {AutoTranslationMode::off, "off"},
    {AutoTranslationMode::good, "good"},
    {AutoTranslationMode::best, "best"},
}};

enum class VoiceGender { female, male };
inline constexpr EnumTable<VoiceGender, 2> kVoiceGenderNames{{
    {VoiceGender::female, "female"},
    {VoiceGender::male, "male"},
}};

enum class VoiceType { polly, elevenlabs, openAi };
inline constexpr EnumTable<VoiceType, 3> kVoiceTypeNames{{
    {VoiceType::polly, "polly"},
    {VoiceType::elevenlabs, "elevenlabs"},
    {VoiceType::openAi, "openAi"},
}};

enum class VoiceQuality { high, medium, low };
inline constexpr EnumTable<VoiceQuality, 3> kVoiceQualityNames{{
    {VoiceQuality::high, "high"},
    {VoiceQuality::medium, "medium"},
    {VoiceQuality::low, "low"},
}};

// Stored by name; it has no JSON form.
enum class ThemeModePreference { system, light, dark };
inline constexpr EnumTable<ThemeModePreference, 3> kThemeModePreferenceNames{{
    {ThemeModePreference::system, "system"},
    {ThemeModePreference::light, "light"},
    {ThemeModePreference::dark, "dark"},
}};

// Exact name; absent for any other text (the preferences store then falls back).
inline std::optional<ThemeModePreference> themeModePreferenceFromName(QStringView name)
{
    return enumFromText(kThemeModePreferenceNames, name);
}

} // namespace ondrel
