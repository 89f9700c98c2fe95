#pragma once

#include <QString>

namespace ondrel {

// The text of a field with its collapsed selection (the cursor), in UTF-16 positions.
struct TextEditingValue
{
    QString text = {};
    qsizetype cursor = 0;

    bool operator==(const TextEditingValue&) const = default;
};

// Re-formats an international number ("+...") while it is typed, keeping the cursor after the
// same digit; anything not starting with "+" is left exactly as typed.
class PhoneInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;
};

} // namespace ondrel
