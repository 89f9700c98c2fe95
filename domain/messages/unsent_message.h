#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The unsent text of the composer: one draft per id (the composer uses the conversation's id).
struct UnsentMessage
{
    QString id = {};
    std::optional<QString> text = {};

    bool operator==(const UnsentMessage&) const = default;
};

} // namespace ondrel
