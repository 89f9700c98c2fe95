#pragma once

#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_trigger_action.h"
#include "api_client/src/model/list_trigger_action_response.h"
#include "api_client/src/model/trigger_action.h"
#include "api_client/src/model/update_trigger_action.h"

#include <optional>

namespace ondrel::api_client {

// The user's trigger actions, which carry the conversation reminders. Every operation is secured;
// made for one call.
class TriggerActionsApi
{
public:
    explicit TriggerActionsApi(const ApiFrame& frame) : m_frame(frame) {}
    explicit TriggerActionsApi(const OndrelDioClient& client) : m_frame(client.frame()) {}

    // The first page of 50, newest first; `conversation_id` follows when given.
    QCoro::Task<ApiResult<ListTriggerActionResponse>>
    listTriggers(const std::optional<QString>& conversationId) const;
    QCoro::Task<ApiResult<TriggerAction>> createTrigger(const CreateTriggerAction& body) const;
    QCoro::Task<ApiResult<TriggerAction>> updateTrigger(const QString& id,
                                                        const UpdateTriggerAction& body) const;
    // The answer is handed back as received.
    QCoro::Task<std::expected<RawResponse, RequestFailure>> deleteTrigger(const QString& id) const;

private:
    const ApiFrame& m_frame;
};

} // namespace ondrel::api_client
