#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

struct CappedJson
{
    // The encoded text; absent when it passed the cap or could not be encoded.
    std::optional<QByteArray> bytes;
    bool tooLarge = false;
    // Why encoding failed otherwise (text that is not valid UTF-8).
    QString error;
};

// Compact UTF-8 JSON of `value`, given up once the text passes `capBytes`: the encoder stops
// there, so a huge answer is never encoded whole just to be logged.
CappedJson encodeJsonCapped(const nlohmann::ordered_json& value, std::size_t capBytes);

} // namespace ondrel
