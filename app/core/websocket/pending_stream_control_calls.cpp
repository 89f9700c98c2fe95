#include "app/core/websocket/pending_stream_control_calls.h"

#include <nlohmann/json.hpp>

namespace ondrel {

QString PendingStreamControlCalls::keyOf(const QString& event, const QString& streamKey)
{
    return event + QLatin1Char(':') + streamKey;
}

PendingStreamControlCalls::Call PendingStreamControlCalls::registerCall(const QString& event,
                                                                        const QString& streamKey)
{
    Call call{.key = keyOf(event, streamKey), .serial = m_nextSerial++, .completion = {}};
    m_calls.insert(call.key, call);
    return call;
}

void PendingStreamControlCalls::complete(const Call& call, EmitMessageResult result)
{
    const auto it = m_calls.constFind(call.key);
    if (it != m_calls.constEnd() && it->serial == call.serial) {
        m_calls.erase(it);
    }
    Completer<EmitMessageResult> completion = call.completion;
    completion.complete(result);
}

bool PendingStreamControlCalls::handleExceptionEvent(const nlohmann::ordered_json& data)
{
    if (!data.is_object()) {
        return false;
    }
    const auto cause = data.find("cause");
    if (cause == data.end() || !cause->is_object()) {
        return false;
    }
    const auto pattern = cause->find("pattern");
    const auto refused = cause->find("data");
    if (pattern == cause->end() || !pattern->is_string() || refused == cause->end() ||
        !refused->is_object()) {
        return false;
    }
    const auto streamKey = refused->find("streamKey");
    if (streamKey == refused->end() || !streamKey->is_string()) {
        return false;
    }
    const QString key = keyOf(QString::fromStdString(pattern->get<std::string>()),
                              QString::fromStdString(streamKey->get<std::string>()));
    const auto it = m_calls.constFind(key);
    if (it == m_calls.constEnd() || it->completion.isCompleted()) {
        return false;
    }
    const Call call = *it;
    complete(call, EmitMessageResult::retry);
    return true;
}

} // namespace ondrel
