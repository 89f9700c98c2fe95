#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <utility>
#include <vector>

// Shared text helpers. Positions and lengths count UTF-16 code units, as QString does. All
// patterns are fixed in code and written so no input can make them run away.
namespace ondrel {

// The translation of `key` in the current table; the key itself when no table is installed or
// it has no entry.
QString tr(const QString& key);
// `tr`, then for each parameter in order every "@<name>" replaced by its value.
QString trParams(const QString& key, const std::vector<std::pair<QString, QString>>& params);

// Empty text unchanged; else the first character upper-cased and the rest lower-cased.
QString capitalizeFirst(const QString& text);
// Each word between single spaces through `capitalizeFirst` (two spaces keep an empty word).
QString capitalize(const QString& text);
// Every line feed becomes one space.
QString removeNewLines(const QString& text);
// Compares the lower-cased forms, ordinal order: <0, 0, >0.
int compareIgnoreCase(const QString& a, const QString& b);

bool isEmail(const QString& text);
// "^\S+@\S+\.\S+$"
bool isEmailAddress(const QString& text);
// The part after "@" of an address `isEmailAddress` accepts, when there is exactly one "@".
std::optional<QString> emailDomain(const QString& text);
bool isValidPhoneFormat(const QString& text);
// 9 to 16 characters of digits, spaces, "(", ")", "+", "-", ".", "/".
bool isPhoneNumber(const QString& text);
bool isUrl(const QString& text);
// A phone number as "tel:", an e-mail as "mailto:", anything else as a web address ("http://"
// added when the text does not start with "http").
QUrl toUri(const QString& text);
// The whole-match texts of all matches of `pattern` (a pattern written in code), in order.
QStringList findAllMatchesForRegex(const QString& text, const QString& pattern);

// One emoji: a flag, a subdivision flag, a keycap, or a pictograph with optional variation
// selector and skin tone, possibly joined by zero-width joiners; at most 32 code units.
bool isSingleEmoji(const QString& text);

// Patterns the people pickers collect invitees with.
extern const QString kPhoneRegex;
// Not anchored, and ends with a space: an address is found only when a space follows it.
extern const QString kEmailRegex;

class UrlUtils
{
public:
    // Absent text is not a URL.
    static bool isUrl(const std::optional<QString>& text);
};

} // namespace ondrel
