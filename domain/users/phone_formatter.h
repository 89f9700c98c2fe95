#pragma once

#include <QString>

namespace ondrel {

// Gives a stored phone number its display grouping by length alone; it validates nothing.
class PhoneFormatter
{
public:
    // 10 characters: "(123) 456-7890"; 12: "+1 (234) 567-8901"; 13: "+44 (123) 456-7890";
    // any other length comes back unchanged.
    static QString format(const QString& text);
};

} // namespace ondrel
