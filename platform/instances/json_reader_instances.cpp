#include "platform/instances/shared_instances.h"

// The reader behind ordered_json::parse of a std::string, apart from the rest so that a program
// that only writes JSON does not link it.
template class nlohmann::detail::lexer<nlohmann::ordered_json, ondrel::instances::JsonTextInput>;
template class nlohmann::detail::parser<nlohmann::ordered_json, ondrel::instances::JsonTextInput>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
