#pragma once

#include <QList>
#include <QString>
#include <coroutine>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Library templates that nearly every file instantiates with the same arguments are compiled once
// here (shared_instances.cpp, json_reader_instances.cpp) instead of in every translation unit: with
// the sanitizers on, the JSON writer and reader alone are among the largest functions of a unit,
// and code generation is most of the build. This header is part of both shared precompiled
// headers, so every target that reuses one of them links ondrel_shared_instances (ondrel_use_pch).
// The meaning is unchanged: an explicit instantiation declaration only says where the code is; the
// compiler may still inline a small member where it is used.
namespace ondrel::instances {

// What ordered_json::parse reads a std::string through.
using JsonTextInput = nlohmann::detail::iterator_input_adapter<std::string::const_iterator>;

} // namespace ondrel::instances

// The ordered JSON type, its containers and its writer.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::ordered_map<std::string, nlohmann::ordered_json>;
extern template class std::vector<nlohmann::ordered_json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
// Its reader.
extern template class nlohmann::detail::lexer<nlohmann::ordered_json,
                                              ondrel::instances::JsonTextInput>;
extern template class nlohmann::detail::parser<nlohmann::ordered_json,
                                               ondrel::instances::JsonTextInput>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
// Lists of text, and the coroutines waiting on a task.
extern template class QArrayDataPointer<char16_t>;
extern template class QArrayDataPointer<QString>;
extern template class QtPrivate::QGenericArrayOps<QString>;
extern template class QtPrivate::QMovableArrayOps<QString>;
extern template class QList<QString>;
extern template class std::vector<std::coroutine_handle<>>;
