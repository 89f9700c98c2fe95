#pragma once

#include "second_api_client/transfer/transfer_object.h"

#include <QString>

namespace ondrel::second_api_client {

// What an operation answers, as its item type: one transfer object, a list of them, a boolean,
// a text, untyped JSON, or (for decoding only) a map.
struct AnswerType
{
    enum class Kind { transferObject, transferObjectList, boolean, text, untyped, map };
    Kind kind = Kind::untyped;
    // The transfer object of the first two kinds.
    const wire::RecordSchema* item = nullptr;

    // "Folder", "bool", "String", "dynamic", "Map<String, dynamic>": the item type's name, as
    // the decoder's errors show it.
    QString itemName() const;
    // The decoder looks transfer objects up in `generatedMapping`.
    bool hasTransferItem() const { return item != nullptr; }

    // A transfer object, wire::List of one, bool, QString or wire::JsonValue (untyped).
    template <class T> static AnswerType of();
    static AnswerType map() { return {Kind::map, nullptr}; }
};

namespace detail {
template <class T> struct TransferList
{
    static constexpr bool value = false;
};
template <transfer::TransferRecord R> struct TransferList<wire::List<R>>
{
    static constexpr bool value = true;
    using Item = R;
};
template <class T> inline constexpr bool isTransferList = TransferList<T>::value;
} // namespace detail

template <class T> AnswerType AnswerType::of()
{
    if constexpr (transfer::TransferRecord<T>) {
        return {Kind::transferObject, &T::schema()};
    } else if constexpr (detail::isTransferList<T>) {
        return {Kind::transferObjectList, &wire::typeOf<T>.item->recordSchema()};
    } else if constexpr (std::is_same_v<T, bool>) {
        return {Kind::boolean, nullptr};
    } else if constexpr (std::is_same_v<T, QString>) {
        return {Kind::text, nullptr};
    } else {
        static_assert(std::is_same_v<T, wire::JsonValue>,
                      "an answer is a transfer object, a list of them, bool, QString or JsonValue");
        return {Kind::untyped, nullptr};
    }
}

} // namespace ondrel::second_api_client
