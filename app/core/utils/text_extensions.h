#pragma once

#include "domain/core/date_time.h"
#include "domain/users/phone_input_formatter.h"

#include <QString>
#include <optional>

// Small text, number and date helpers of the screens. Positions count UTF-16 code units.
namespace ondrel {

// A selection in a text field: `base` where it started, `extent` where it ends (either may be the
// larger); `start` and `end` are the smaller and the larger.
struct TextSelection
{
    qsizetype base = 0;
    qsizetype extent = 0;

    qsizetype start() const { return qMin(base, extent); }
    qsizetype end() const { return qMax(base, extent); }
    bool operator==(const TextSelection&) const = default;
};

// Keeps a field lower-case and without spaces (user names, link names) while it is typed.
class LowercaseNoSpaceInputFormatter
{
public:
    // The new text with every " " removed, then lower-cased; the cursor clamped into it.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
    // Both ends of `selection` clamped to 0..text's length.
    static TextSelection updateCursorPosition(const QString& text, TextSelection selection);
};

class TamselValidators
{
public:
    // Exactly 24 hexadecimal digits of either case; none and "" are not.
    static bool isValidMongoObjectId(const std::optional<QString>& text);
    // True when a text is there and not empty (the name field shows "name_required" otherwise).
    static bool isEmpty(const std::optional<QString>& text);
};

class IntExtensions
{
public:
    // "" for none; below 1000 the digits; up to 9999 thousands with one decimal and "K" (9999
    // gives "10.0K"); from 10000 whole thousands rounded half away from zero and "K".
    static QString toKFormat(std::optional<qint64> value);
};

class StringExtension
{
public:
    // The first character (a whole surrogate pair) upper-cased, the rest unchanged: the message
    // renditions' rule (message_text::capitalizeFirstLetter).
    static QString capitalizeFirstLetter(const QString& text);
    // Whether the text holds at least one ASCII letter.
    static bool isWord(const QString& text);
    // Every space preceded by a zero-width space, so an elided line breaks at whole words.
    static QString useCorrectEllipsis(const QString& text);
};

class DateOnlyCompare
{
public:
    // Year, month and day agree, each read in its own zone (no conversion between UTC and local).
    static bool isSameDate(const DateTime& date, const DateTime& other);
};

} // namespace ondrel
