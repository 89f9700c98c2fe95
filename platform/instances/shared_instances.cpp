#include "platform/instances/shared_instances.h"

// The definitions of what shared_instances.h declares (an explicit instantiation may follow the
// extern declaration); the JSON reader is in json_reader_instances.cpp.
template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::ordered_map<std::string, nlohmann::ordered_json>;
template class std::vector<nlohmann::ordered_json>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
template class QArrayDataPointer<char16_t>;
template class QArrayDataPointer<QString>;
template class QtPrivate::QGenericArrayOps<QString>;
template class QtPrivate::QMovableArrayOps<QString>;
template class QList<QString>;
template class std::vector<std::coroutine_handle<>>;
