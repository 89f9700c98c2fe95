#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace ondrel {

// One row of an enum's fixed value-to-text table: the text under which the value is sent,
// stored and logged.
template <class E> struct EnumText
{
    E value;
    const char* text;
};

template <class E, std::size_t N> using EnumTable = std::array<EnumText<E>, N>;

template <class E, std::size_t N> QString enumToText(const EnumTable<E, N>& table, E value)
{
    for (const auto& row : table) {
        if (row.value == value) {
            return QString::fromUtf8(row.text);
        }
    }
    return {};
}

// Exact, case-sensitive; a text outside the table gives an empty optional.
template <class E, std::size_t N>
std::optional<E> enumFromText(const EnumTable<E, N>& table, QStringView text)
{
    for (const auto& row : table) {
        if (text == QString::fromUtf8(row.text)) {
            return row.value;
        }
    }
    return std::nullopt;
}

} // namespace ondrel
