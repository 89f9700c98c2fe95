#include "domain/conversations/derived_conversation_source.h"

#include <nlohmann/json.hpp>

namespace ondrel {

json::Json DerivedConversationSource::toJson() const
{
    json::Json out = json::object();
    json::putEnum(out, "type", kDerviedConversationSourceTypeNames, type);
    json::put(out, "value", value);
    return out;
}

Result<DerivedConversationSource> DerivedConversationSource::fromJson(const json::Json& json)
{
    json::JsonReader r(json, QStringLiteral("DerivedConversationSource"));
    DerivedConversationSource source;
    source.type = r.enumValue("type", kDerviedConversationSourceTypeNames);
    source.value = r.string("value");
    return r.finish(std::move(source));
}

} // namespace ondrel
