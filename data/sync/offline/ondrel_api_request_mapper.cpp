#include "data/sync/offline/ondrel_api_request_mapper.h"

#include "domain/core/json_utils.h"

#include <nlohmann/json.hpp>

namespace ondrel {

nlohmann::ordered_json OndrelApiRequestMapper::toSembast(const OndrelApiRequest& request)
{
    json::Json headers = json::object();
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
        headers[it.key().toStdString()] = it.value().toStdString();
    }
    json::Json value = json::object();
    json::put(value, "id", request.id);
    json::putEnum(value, "method", kHttpMethodTexts, request.method);
    json::put(value, "path", request.path);
    value["headers"] = std::move(headers);
    value["body"] = request.body ? *request.body : json::Json();
    json::put(value, "userId", request.userId);
    json::put(value, "queuedAt", request.queuedAt);
    return value;
}

Result<OndrelApiRequest> OndrelApiRequestMapper::fromSembast(const nlohmann::ordered_json& value)
{
    if (!value.is_object()) {
        return failure(OndrelError{.message = QStringLiteral("A queued request is not an object"),
                                   .type = OndrelErrorType::known});
    }
    json::JsonReader r(value, QStringLiteral("OndrelApiRequest"));
    OndrelApiRequest request;
    request.id = r.string("id");
    request.method = r.enumValue("method", kHttpMethodTexts);
    request.path = r.string("path");
    if (const json::Json* headers = r.find("headers")) {
        if (!headers->is_object()) {
            r.fail(QStringLiteral("key \"headers\" is not an object"));
        } else {
            for (auto it = headers->begin(); it != headers->end(); ++it) {
                if (!it.value().is_string()) {
                    r.fail(QStringLiteral("header \"%1\" is not text")
                               .arg(QString::fromStdString(it.key())));
                    break;
                }
                request.headers.insert(QString::fromStdString(it.key()),
                                       json::toQString(it.value()));
            }
        }
    }
    if (const json::Json* body = r.find("body")) {
        request.body = docstore::makeValue(*body);
    }
    request.userId = r.optString("userId");
    request.queuedAt = r.optInteger("queuedAt").value_or(0);
    return r.finish(std::move(request));
}

} // namespace ondrel
