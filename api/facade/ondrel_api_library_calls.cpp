#include "api/facade/ondrel_api_library_calls.h"

#include "api/facade/ondrel_api.h"
#include "api/facade/ondrel_api_call_support.h"
#include "api/http/http_client.h"
#include "api_client/src/api/agents_api.h"
#include "api_client/src/api/apps_api.h"
#include "api_client/src/api/attachments_api.h"
#include "api_client/src/api/memberships_api.h"
#include "api_client/src/api/message_share_links_api.h"
#include "api_client/src/api/messages_v6_api.h"
#include "api_client/src/api/personal_access_tokens_pats_api.h"
#include "api_client/src/api/trigger_actions_api.h"
#include "api_client/src/api/updates_api.h"
#include "api_client/src/model/agent.h"
#include "api_client/src/model/channel_updates_response.h"
#include "api_client/src/model/create_agent_account.h"
#include "api_client/src/model/create_agent_token.h"
#include "api_client/src/model/create_attachment_urls_v5.h"
#include "api_client/src/model/create_message_share_link.h"
#include "api_client/src/model/create_pat_request.h"
#include "api_client/src/model/create_trigger_action.h"
#include "api_client/src/model/created_agent_token.h"
#include "api_client/src/model/created_pat_response.h"
#include "api_client/src/model/get_message_share_links_by_shared_message_response.h"
#include "api_client/src/model/list_agent_accounts_response.h"
#include "api_client/src/model/list_memberships_response.h"
#include "api_client/src/model/list_pat_response.h"
#include "api_client/src/model/list_subscriptions_response.h"
#include "api_client/src/model/list_trigger_action_response.h"
#include "api_client/src/model/message_share_link.h"
#include "api_client/src/model/message_share_link_with_message.h"
#include "api_client/src/model/message_share_link_with_shared_message.h"
#include "api_client/src/model/message_v6.h"
#include "api_client/src/model/revoke_pat_response.h"
#include "api_client/src/model/save_message_to_voice_memo_payload.h"
#include "api_client/src/model/signed_url_response_v5.h"
#include "api_client/src/model/subscribe_user_payload.h"
#include "api_client/src/model/subscribed_user.h"
#include "api_client/src/model/subscription.h"
#include "api_client/src/model/trigger_action.h"
#include "api_client/src/model/update_access_payload.h"
#include "api_client/src/model/update_subscription_payload.h"
#include "api_client/src/model/update_trigger_action.h"
#include "api_client/src/model/updates_response_v4.h"
#include "domain/core/ondrel_logger.h"
#include "second_api_client/models/add_message_to_folder_payload.h"
#include "second_api_client/models/ai_prompt.h"
#include "second_api_client/models/ai_response.h"
#include "second_api_client/models/create_action_item_payload.h"
#include "second_api_client/models/create_ai_prompt.h"
#include "second_api_client/models/create_ai_response.h"
#include "second_api_client/models/create_folder_payload.h"
#include "second_api_client/models/create_forward_message.h"
#include "second_api_client/models/create_label.h"
#include "second_api_client/models/create_suggestions_from_messages_payload.h"
#include "second_api_client/models/folder.h"
#include "second_api_client/models/folder_with_messages.h"
#include "second_api_client/models/get_action_items_by_ids_payload.h"
#include "second_api_client/models/inbox_notification.h"
#include "second_api_client/models/inbox_notification_mark_all_as_read_unread_response.h"
#include "second_api_client/models/inbox_notification_mark_as_read_dto.h"
#include "second_api_client/models/inbox_notification_response.h"
#include "second_api_client/models/label.h"
#include "second_api_client/models/list_action_items_ids_response.h"
#include "second_api_client/models/list_action_items_response.h"
#include "second_api_client/models/list_count_folders_grouped_by_workspace.h"
#include "second_api_client/models/list_folders_response.h"
#include "second_api_client/models/message_forward.h"
#include "second_api_client/models/message_v2.h"
#include "second_api_client/models/move_folder_payload.h"
#include "second_api_client/models/open_graph_info_request_dto.h"
#include "second_api_client/models/open_graph_info_response_dto.h"
#include "second_api_client/models/playlist.h"
#include "second_api_client/models/responses_get_direction.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/translate_messages.h"
#include "second_api_client/models/update_action_item_payload.h"
#include "second_api_client/models/update_action_item_status_payload.h"
#include "second_api_client/operations/action_item_operations.h"
#include "second_api_client/operations/ai_operations.h"
#include "second_api_client/operations/folder_operations.h"
#include "second_api_client/operations/inbox_notification_operations.h"
#include "second_api_client/operations/label_operations.h"
#include "second_api_client/operations/message_forward_operations.h"
#include "second_api_client/operations/message_operations.h"

#include <nlohmann/json.hpp>
#include <type_traits>

namespace ondrel {

namespace {

using namespace second_api_client;
namespace first = api_client;
using namespace api_calls;

// The one-of-two rule of the move bodies: a target folder wins, and the workspace goes as null.
std::optional<QString> workspaceUnlessFolder(const std::optional<QString>& folderId,
                                             std::optional<QString> workspaceId)
{
    return folderId ? std::nullopt : std::move(workspaceId);
}

first::SubscriptionAction reminderAction(const QString& conversationId, const QString& message,
                                         std::optional<bool> sendAsBot)
{
    return *first::SubscriptionAction::make([&](first::SubscriptionActionBuilder& b) {
        b.actionId(first::SubscriptionActionActionIdEnum::sendChannelMessageReminder)
            .entityType(first::SubscriptionActionEntityTypeEnum::channelReminder);
        b.metadata().conversationId(conversationId).message(message).sendAsBot(sendAsBot);
    });
}

} // namespace

// ---- folders

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ListFoldersResponse>>
OndrelApiLibraryCalls::getRootFoldersByWorkspace(FoldersGetType type)
{
    return viaSecond<FolderOperations>(m_api,
                                       [&](const auto& ops) { return ops.foldersGet(type); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<ListCountFoldersGroupedByWorkspace>>>
OndrelApiLibraryCalls::countFoldersByWorkspaceGet(FoldersCountByWorkspaceGetType type,
                                                  QString workspaceId)
{
    return viaSecond<FolderOperations>(
        m_api, [&](const auto& ops) { return ops.foldersCountByWorkspaceGet(type, workspaceId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Folder>>
OndrelApiLibraryCalls::fetchFolderById(QString folderId, bool includeFirstLevelTree,
                                       std::optional<DateTime> lastUpdated)
{
    const auto direction =
        lastUpdated ? FoldersIdGetDirection::newer : FoldersIdGetDirection::older;
    std::optional<QString> date;
    if (lastUpdated) {
        date = lastUpdated->toUtc().toIso8601String();
    }
    return viaSecond<FolderOperations>(m_api, [&](const auto& ops) {
        return ops.foldersIdGet(folderId, includeFirstLevelTree, direction, date);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<FolderWithMessages>>
OndrelApiLibraryCalls::getFolderWithMessages(QString folderId)
{
    return viaSecond<FolderOperations>(
        m_api, [&](const auto& ops) { return ops.foldersIdMessagesGet(folderId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Folder>>
OndrelApiLibraryCalls::createFolder(QString name, CreateFolderPayloadType type, QString workspaceId,
                                    std::optional<QString> parentFolderId)
{
    auto body = CreateFolderPayload::make([&](CreateFolderPayloadBuilder& b) {
        b.name(name).type(type).workspaceId(workspaceId).parentFolderId(parentFolderId);
    });
    if (!body) {
        return secondRefused<Folder>(body.error());
    }
    return viaSecond<FolderOperations>(m_api,
                                       [&](const auto& ops) { return ops.foldersPost(*body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::deleteFolder(QString folderId)
{
    return viaSecond<FolderOperations>(
        m_api, [&](const auto& ops) { return ops.foldersIdDelete(folderId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Folder>>
OndrelApiLibraryCalls::moveFolderToAnotherFolder(QString folderId,
                                                 std::optional<QString> destinationFolderId,
                                                 std::optional<QString> workspaceId)
{
    auto body = MoveFolderPayload::make([&](MoveFolderPayloadBuilder& b) {
        b.folderId(destinationFolderId)
            .workspaceId(workspaceUnlessFolder(destinationFolderId, workspaceId));
    });
    if (!body) {
        return secondRefused<Folder>(body.error());
    }
    return viaSecond<FolderOperations>(
        m_api, [&](const auto& ops) { return ops.foldersIdMovePatch(folderId, *body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<MessageV2>>
OndrelApiLibraryCalls::moveVoiceMemoTo(std::optional<QString> destinationFolderId,
                                       QString messageId, std::optional<QString> workspaceId)
{
    auto body = AddMessageToFolderPayload::make([&](AddMessageToFolderPayloadBuilder& b) {
        b.messageId(messageId)
            .folderId(destinationFolderId)
            .workspaceId(workspaceUnlessFolder(destinationFolderId, workspaceId));
    });
    if (!body) {
        return secondRefused<MessageV2>(body.error());
    }
    return viaSecond<FolderOperations>(
        m_api, [&](const auto& ops) { return ops.foldersMessagePatch(*body); });
}

// ---- voice memos

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<MessageV2>>>
OndrelApiLibraryCalls::getVoiceMemosV4(QString folderId, std::optional<DateTime> date,
                                       QString workspaceId)
{
    const auto direction =
        date ? V4MessagesVoicememoGetDirection::newer : V4MessagesVoicememoGetDirection::older;
    std::optional<QString> since;
    if (date) {
        since = date->toUtc().toIso8601String();
    }
    return viaSecond<MessageOperations>(m_api, [&](const auto& ops) {
        return ops.v4MessagesVoicememoGet(since, direction, workspaceId, folderId);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<MessageV2>>>
OndrelApiLibraryCalls::getVoiceMemos(std::optional<DateTime> date,
                                     V4MessagesVoicememoGetDirection direction)
{
    return viaSecond<MessageOperations>(m_api, [&](const auto& ops) {
        return date ? ops.v4MessagesVoicememoGet(date->toUtc().toIso8601String(), direction)
                    : ops.v4MessagesVoicememoGet();
    });
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::MessageV6>>
OndrelApiLibraryCalls::saveMessageToVoiceMemo(std::optional<QString> folderId, QString messageId,
                                              std::optional<QString> workspaceId)
{
    auto body = first::SaveMessageToVoiceMemoPayload::make(
        [&](first::SaveMessageToVoiceMemoPayloadBuilder& b) {
            b.workspaceId(workspaceId).folderId(folderId);
        });
    if (!body) {
        return firstRefused<first::MessageV6>(body.error());
    }
    return first::MessagesV6Api(m_api.ondrelDioClient()).saveMessageToVoiceMemoV6(messageId, *body);
}

// ---- labels and playlists

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<Label>>>
OndrelApiLibraryCalls::getLabels()
{
    return viaSecond<LabelOperations>(m_api, [](const auto& ops) { return ops.labelsGet(); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Label>>
OndrelApiLibraryCalls::createLabel(CreateLabel body)
{
    return viaSecond<LabelOperations>(m_api, [&](const auto& ops) { return ops.labelsPost(body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Label>>
OndrelApiLibraryCalls::updateLabel(CreateLabel body, QString labelId)
{
    return viaSecond<LabelOperations>(
        m_api, [&](const auto& ops) { return ops.labelsGuidPut(labelId, body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Success>>
OndrelApiLibraryCalls::deleteLabel(QString labelId)
{
    return viaSecond<LabelOperations>(
        m_api, [&](const auto& ops) { return ops.labelsGuidDelete(labelId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Success>>
OndrelApiLibraryCalls::applyLabelToMessage(QString labelId, QString workspaceId, QString messageId)
{
    return viaSecond<LabelOperations>(m_api, [&](const auto& ops) {
        return ops.labelsLabelguidMessageWorkspaceGuidMessageguidPost(labelId, workspaceId,
                                                                      messageId);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<Success>>
OndrelApiLibraryCalls::removeLabelFromMessage(QString labelId, QString workspaceId,
                                              QString messageId)
{
    return viaSecond<LabelOperations>(m_api, [&](const auto& ops) {
        return ops.labelsLabelguidMessageWorkspaceGuidMessageguidDelete(labelId, workspaceId,
                                                                        messageId);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<Playlist>>>
OndrelApiLibraryCalls::getPlaylists()
{
    return viaSecond<LabelOperations>(m_api, [](const auto& ops) { return ops.playlistsGet(); });
}

// ---- AI

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<AIPrompt>>>
OndrelApiLibraryCalls::getPromptsList()
{
    return viaSecond<AIOperations>(m_api, [](const auto& ops) { return ops.promptsGet(); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<AIPrompt>>
OndrelApiLibraryCalls::createPrompt(QString prompt, QString name)
{
    auto body = CreateAIPrompt::make([&](CreateAIPromptBuilder& b) {
        b.prompt(prompt)
            .name(name)
            .responseFormat(CreateAIPromptResponseFormat::text)
            .ownerType(CreateAIPromptOwnerType::user);
    });
    if (!body) {
        return secondRefused<AIPrompt>(body.error());
    }
    return viaSecond<AIOperations>(m_api, [&](const auto& ops) { return ops.promptsPost(*body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<AIPrompt>>
OndrelApiLibraryCalls::updatePrompt(QString, QString, QString)
{
    return secondFailed<AIPrompt>(
        api_client::RequestFailure::unknown(std::make_shared<const TextCause>(
            QStringLiteral("Update prompt endpoint not yet available from backend"),
            QStringLiteral("UnimplementedError"))));
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::deletePrompt(QString promptId)
{
    return viaSecond<AIOperations>(m_api,
                                   [&](const auto& ops) { return ops.promptsIdDelete(promptId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<AIResponse>>
OndrelApiLibraryCalls::createAiResponse(QStringList messageIds, QString promptId,
                                        QString conversationId, std::optional<QString> language)
{
    auto body = CreateAIResponse::make([&](CreateAIResponseBuilder& b) {
        b.promptId(promptId).channelId(conversationId).language(language);
        b.messageIds(toList(messageIds));
    });
    if (!body) {
        return secondRefused<AIResponse>(body.error());
    }
    return viaSecond<AIOperations>(m_api,
                                   [&](const auto& ops) { return ops.responsesPost(*body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<AIResponse>>>
OndrelApiLibraryCalls::getAiResponses(QString conversationId, std::optional<DateTime> date,
                                      QString messageId, bool newer)
{
    const std::shared_ptr<Swagger> swagger = m_api.swagger();
    const std::shared_ptr<OndrelLogger> logger = m_api.logger();
    if (!swagger) {
        co_return std::unexpected(noSecondClient());
    }
    SwaggerQuery query;
    query.addText(QStringLiteral("message_id"), messageId)
        .addText(QStringLiteral("prompt_id"), std::nullopt)
        .addText(QStringLiteral("channel_id"), conversationId)
        .addInteger(QStringLiteral("limit"), kAiResponsesLimit)
        .addEnum(QStringLiteral("direction"),
                 std::optional(newer ? ResponsesGetDirection::newer : ResponsesGetDirection::older))
        // As the caller holds it: a local time goes without a zone.
        .addText(QStringLiteral("date"),
                 date ? std::optional(date->toIso8601String()) : std::nullopt);
    SwaggerOperation operation{"GET", QStringLiteral("/responses"), {}, std::move(query)};
    QCoro::Task<SwaggerResult<wire::JsonValue>> sending =
        swagger->call<wire::JsonValue>(std::move(operation));
    SwaggerResult<wire::JsonValue> raw = co_await std::move(sending);
    if (!raw) {
        co_return std::unexpected(std::move(raw.error()));
    }
    SwaggerResponse<wire::List<AIResponse>> answer{raw->base, std::nullopt, raw->error};
    if (!raw->body) {
        co_return answer;
    }
    const auto fail = [&raw](const wire::WireError& error) {
        return api_client::RequestFailure::unknown(error, raw->base.requestOptions, raw->base);
    };
    const nlohmann::ordered_json& elements = raw->body->get();
    if (!elements.is_array()) {
        co_return std::unexpected(
            fail(wire::WireError::typeError(QStringLiteral("the answer is not a list"))));
    }
    int dropped = 0;
    std::vector<AIResponse> responses;
    for (const nlohmann::ordered_json& element : elements) {
        nlohmann::ordered_json mended = element;
        if (element.is_object() && element.contains("responses") &&
            element["responses"].is_array()) {
            nlohmann::ordered_json kept = nlohmann::ordered_json::array();
            for (const nlohmann::ordered_json& entry : element["responses"]) {
                if (entry.is_null()) {
                    ++dropped;
                } else {
                    kept.push_back(entry);
                }
            }
            mended["responses"] = std::move(kept);
        }
        wire::WireResult<AIResponse> read = AIResponse::fromJson(mended);
        if (!read) {
            co_return std::unexpected(fail(read.error()));
        }
        responses.push_back(std::move(*read));
    }
    if (dropped > 0 && logger) {
        logger->w(QStringLiteral("GET /responses: dropped %1 null entries inside `responses`")
                      .arg(dropped));
    }
    answer.body = wire::List<AIResponse>(responses);
    co_return answer;
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<AIResponse>>
OndrelApiLibraryCalls::aiResponsesIdGet(QString responseId)
{
    return viaSecond<AIOperations>(m_api,
                                   [&](const auto& ops) { return ops.responsesIdGet(responseId); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<MessageV2>>
OndrelApiLibraryCalls::getBulletListSummaryAI(QString messageId)
{
    return viaSecond<MessageOperations>(m_api, [&](const auto& ops) {
        return ops.v3MessagesMessageIdGenerateTextModelTypePost(messageId);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::requestMessageTranscription(QStringList messageIds, QString language)
{
    auto body = TranslateMessages::make(
        [&](TranslateMessagesBuilder& b) { b.messageIds(toList(messageIds)).language(language); });
    if (!body) {
        return secondRefused<wire::JsonValue>(body.error());
    }
    return viaSecond<MessageOperations>(
        m_api, [&](const auto& ops) { return ops.v3MessagesTranslatePost(*body); });
}

// ---- agents

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ListAgentAccountsResponse>>
OndrelApiLibraryCalls::getAgents()
{
    return first::AgentsApi(m_api.ondrelDioClient()).agentAccountControllerList();
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::Agent>>
OndrelApiLibraryCalls::getAgent(QString agentId)
{
    return first::AgentsApi(m_api.ondrelDioClient()).agentAccountControllerGet(agentId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::Agent>>
OndrelApiLibraryCalls::createAgent(QString name)
{
    auto body = first::CreateAgentAccount::make(
        [&](first::CreateAgentAccountBuilder& b) { b.nameValue(name); });
    if (!body) {
        return firstRefused<first::Agent>(body.error());
    }
    return first::AgentsApi(m_api.ondrelDioClient()).agentAccountControllerCreate(*body);
}

QCoro::Task<first::RawResult> OndrelApiLibraryCalls::deleteAgent(QString agentId)
{
    return first::AgentsApi(m_api.ondrelDioClient()).agentAccountControllerDelete(agentId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::CreatedAgentToken>>
OndrelApiLibraryCalls::createAgentToken(QString agentId)
{
    // Nothing of our own: the request carries the model's standard lifetime of one hour.
    auto body = first::CreateAgentToken::make([](first::CreateAgentTokenBuilder&) {});
    if (!body) {
        return firstRefused<first::CreatedAgentToken>(body.error());
    }
    return first::AgentsApi(m_api.ondrelDioClient())
        .agentAccountControllerCreateToken(agentId, *body);
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getAgentVoices()
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/agents/voices")});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getAgentVoice(QString agentId)
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/agents/{id}/voice"), agentId});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::setAgentVoice(QString agentId,
                                                             std::optional<QString> voiceId)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["voice_id"] = voiceId ? nlohmann::ordered_json(voiceId->toStdString()) : nullptr;
    return sendRaw({QStringLiteral("PATCH"), QStringLiteral("/agents/{id}/voice"), agentId,
                    HttpBody::fromJson(std::move(body))});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getAgentIntegrations()
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/config/agent-integrations.json")});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getMarkdown(QString address)
{
    // The address comes from data: a "%" in it is not a segment marker.
    return sendRaw(
        {QStringLiteral("GET"), address, std::nullopt, std::nullopt, ResponseType::plain});
}

// ---- integrations

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ListSubscriptionsResponse>>
OndrelApiLibraryCalls::getWebhookSubscriptions()
{
    return first::AppsApi(m_api.ondrelDioClient()).listOwnedSubscriptions();
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::SubscribedUser>>
OndrelApiLibraryCalls::registerWebhook(
    wire::List<first::SubscriptionFilter> subscriptionFilters,
    wire::List<first::SubscribeUserPayloadSubscriptionsEnum> subscriptions, QString webhookUrl)
{
    auto body = first::SubscribeUserPayload::make([&](first::SubscribeUserPayloadBuilder& b) {
        b.subscriptions(subscriptions)
            .webhookURL(webhookUrl)
            .subscriptionFilters(subscriptionFilters)
            .subscriptionActions(wire::List<first::SubscriptionAction>());
    });
    if (!body) {
        return firstRefused<first::SubscribedUser>(body.error());
    }
    return first::AppsApi(m_api.ondrelDioClient()).subscribeUserImplicitClient(*body);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::Subscription>>
OndrelApiLibraryCalls::updateWebhookSubscription(
    QString clientId, wire::List<first::SubscriptionFilter> subscriptionFilters,
    QString subscriptionId, QString webhookUrl)
{
    auto body =
        first::UpdateSubscriptionPayload::make([&](first::UpdateSubscriptionPayloadBuilder& b) {
            b.webhookURL(webhookUrl)
                .subscriptionFilters(subscriptionFilters)
                .subscriptionActions(wire::List<first::SubscriptionAction>());
        });
    if (!body) {
        return firstRefused<first::Subscription>(body.error());
    }
    return first::AppsApi(m_api.ondrelDioClient())
        .updateSubscription(clientId, subscriptionId, *body);
}

QCoro::Task<first::RawResult>
OndrelApiLibraryCalls::deleteWebhookSubscription(QString clientId, QString subscriptionId)
{
    return first::AppsApi(m_api.ondrelDioClient())
        .unsubscribeSpecificSubscriptionFromApp(clientId, subscriptionId);
}

QCoro::Task<first::RawResult> OndrelApiLibraryCalls::disconnectApp(QString clientId)
{
    return first::AppsApi(m_api.ondrelDioClient()).unsubscribeUserFromApp(clientId);
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getMyAppsList()
{
    QCoro::Task<HttpResult> sending = sendRaw({QStringLiteral("GET"), QStringLiteral("/apps")});
    HttpResult answer = co_await std::move(sending);
    if (answer &&
        (answer->body.kind() != HttpBody::Kind::json || !answer->body.json().is_array())) {
        answer->body = HttpBody::fromJson(nlohmann::ordered_json::array());
    }
    co_return answer;
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ListPatResponse>>
OndrelApiLibraryCalls::getPATs()
{
    return first::PersonalAccessTokensPATsApi(m_api.ondrelDioClient()).patControllerListPats();
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::CreatedPatResponse>>
OndrelApiLibraryCalls::createPAT(QString name)
{
    auto body = first::CreatePatRequest::make(
        [&](first::CreatePatRequestBuilder& b) { b.nameValue(name); });
    if (!body) {
        return firstRefused<first::CreatedPatResponse>(body.error());
    }
    return first::PersonalAccessTokensPATsApi(m_api.ondrelDioClient())
        .patControllerCreatePat(*body);
}

QCoro::Task<first::RawResult> OndrelApiLibraryCalls::deletePAT(QString tokenId)
{
    return first::PersonalAccessTokensPATsApi(m_api.ondrelDioClient())
        .patControllerDeletePat(tokenId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::RevokePatResponse>>
OndrelApiLibraryCalls::revokePAT(QString tokenId)
{
    return first::PersonalAccessTokensPATsApi(m_api.ondrelDioClient())
        .patControllerRevokePat(tokenId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ListTriggerActionResponse>>
OndrelApiLibraryCalls::getTriggers(QString conversationId)
{
    return first::TriggerActionsApi(m_api.ondrelDioClient()).listTriggers(conversationId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::TriggerAction>>
OndrelApiLibraryCalls::createConversationReminder(QString conversationId, QString message,
                                                  QString recurrenceRule)
{
    auto body = first::CreateTriggerAction::make([&](first::CreateTriggerActionBuilder& b) {
        b.trigger(first::Trigger::schedule)
            .actions(wire::List<first::SubscriptionAction>{
                reminderAction(conversationId, message, std::nullopt)})
            .runOnShortMessage(std::optional<bool>())
            .rrule(recurrenceRule);
    });
    if (!body) {
        return firstRefused<first::TriggerAction>(body.error());
    }
    return first::TriggerActionsApi(m_api.ondrelDioClient()).createTrigger(*body);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::TriggerAction>>
OndrelApiLibraryCalls::updateConversationReminder(QString conversationId, QString message,
                                                  QString recurrenceRule, QString triggerId)
{
    auto body = first::UpdateTriggerAction::make([&](first::UpdateTriggerActionBuilder& b) {
        b.trigger(first::Trigger::schedule)
            .actions(wire::List<first::SubscriptionAction>{
                reminderAction(conversationId, message, false)})
            .runOnShortMessage(std::optional<bool>())
            .rrule(recurrenceRule);
    });
    if (!body) {
        return firstRefused<first::TriggerAction>(body.error());
    }
    return first::TriggerActionsApi(m_api.ondrelDioClient()).updateTrigger(triggerId, *body);
}

QCoro::Task<first::RawResult> OndrelApiLibraryCalls::deleteTrigger(QString triggerId)
{
    return first::TriggerActionsApi(m_api.ondrelDioClient()).deleteTrigger(triggerId);
}

// ---- action items

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ActionItem>>
OndrelApiLibraryCalls::actionItemsPost(CreateActionItemPayload body)
{
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsPost(body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ActionItem>>
OndrelApiLibraryCalls::actionItemsIdGet(QString id)
{
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsIdGet(id); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ActionItem>>
OndrelApiLibraryCalls::actionItemsIdPut(UpdateActionItemPayload body, QString id)
{
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsIdPut(id, body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ActionItem>>
OndrelApiLibraryCalls::actionItemsIdPatch(UpdateActionItemStatusPayload body, QString id)
{
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsIdStatusPatch(id, body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ActionItem>>
OndrelApiLibraryCalls::actionItemsIdDelete(QString id)
{
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsIdDelete(id); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ListActionItemsResponse>>
OndrelApiLibraryCalls::actionItemsMineGet(std::optional<QString> date,
                                          ActionItemsMineGetDirection direction,
                                          std::optional<double> limit,
                                          std::optional<ActionItemsMineGetStatus> status)
{
    return viaSecond<ActionItemOperations>(m_api, [&](const auto& ops) {
        return ops.actionItemsMineGet(direction, limit, date, status);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ListActionItemsResponse>>
OndrelApiLibraryCalls::actionItemsByContianerGet(
    QString conversationId, std::optional<ActionItemsContainerTypeContainerIdGetStatus> status)
{
    return viaSecond<ActionItemOperations>(m_api, [&](const auto& ops) {
        return ops.actionItemsContainerTypeContainerIdGet(conversationId,
                                                          kActionItemsByContainerLimit, status);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<ListActionItemsIdsResponse>>
OndrelApiLibraryCalls::actionItemsIdsByContainer(
    QString conversationId, std::optional<QString> date,
    ActionItemsContainerTypeContainerIdIdsGetDirection direction,
    std::optional<QString> startingAfter, std::optional<double> limit)
{
    return viaSecond<ActionItemOperations>(m_api, [&](const auto& ops) {
        return ops.actionItemsContainerTypeContainerIdIdsGet(conversationId, direction, limit, date,
                                                             startingAfter);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::List<ActionItem>>>
OndrelApiLibraryCalls::actionItemsByIds(QString conversationId, QStringList actionItemIds)
{
    auto body = GetActionItemsByIdsPayload::make(
        [&](GetActionItemsByIdsPayloadBuilder& b) { b.ids(toList(actionItemIds)); });
    if (!body) {
        return secondRefused<wire::List<ActionItem>>(body.error());
    }
    return viaSecond<ActionItemOperations>(m_api, [&](const auto& ops) {
        return ops.actionItemsContainerTypeContainerIdByIdPost(conversationId, *body);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::createActionItemsSuggestions(QStringList messageIds)
{
    auto body = CreateSuggestionsFromMessagesPayload::make(
        [&](CreateSuggestionsFromMessagesPayloadBuilder& b) { b.messageIds(toList(messageIds)); });
    if (!body) {
        return secondRefused<wire::JsonValue>(body.error());
    }
    return viaSecond<ActionItemOperations>(
        m_api, [&](const auto& ops) { return ops.actionItemsSuggestionsPost(*body); });
}

// ---- inbox notifications

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<InboxNotificationResponse>>
OndrelApiLibraryCalls::getInboxNotifications(qint64 date, InboxNotificationsGetDirection direction,
                                             qint64 skip,
                                             std::optional<InboxNotificationsGetType> type)
{
    return viaSecond<InboxNotificationOperations>(m_api, [&](const auto& ops) {
        return ops.inboxNotificationsGet(skip, kInboxPageLimit, direction, std::nullopt, type,
                                         date);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<InboxNotification>>
OndrelApiLibraryCalls::changeInboxNotificationReadStatus(InboxNotificationMarkAsReadDto body,
                                                         QString notificationId)
{
    return viaSecond<InboxNotificationOperations>(m_api, [&](const auto& ops) {
        return ops.inboxNotificationsNotificationIdPatch(notificationId, body);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<InboxNotificationMarkAllAsReadUnreadResponse>>
OndrelApiLibraryCalls::clearAllInboxNotifications()
{
    auto body = InboxNotificationMarkAsReadDto::make(
        [](InboxNotificationMarkAsReadDtoBuilder& b) { b.isRead(true); });
    if (!body) {
        return secondRefused<InboxNotificationMarkAllAsReadUnreadResponse>(body.error());
    }
    return viaSecond<InboxNotificationOperations>(
        m_api, [&](const auto& ops) { return ops.inboxNotificationsReadUnreadAllPatch(*body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::deleteInboxNotification(QString notificationId)
{
    return viaSecond<InboxNotificationOperations>(m_api, [&](const auto& ops) {
        return ops.inboxNotificationsNotificationIdDelete(notificationId);
    });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<wire::JsonValue>>
OndrelApiLibraryCalls::fetchInboxNotificationImages(QString url)
{
    auto body =
        OpenGraphInfoRequestDto::make([&](OpenGraphInfoRequestDtoBuilder& b) { b.url(url); });
    if (!body) {
        return secondRefused<wire::JsonValue>(body.error());
    }
    return viaSecond<InboxNotificationOperations>(
        m_api, [&](const auto& ops) { return ops.opengraphInfoPost(*body); });
}

// ---- share links and forwards

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::MessageShareLinkWithSharedMessage>>
OndrelApiLibraryCalls::createMessageShareLink(
    first::CreateMessageShareLinkAccessTypeEnum accessType,
    first::CreateMessageShareLinkReplyTypeEnum replyType,
    first::CreateMessageShareLinkShareTypeEnum shareType, QString sharedMessageId,
    std::optional<wire::List<first::SpecifiedAccess>> specifiedAccess)
{
    auto body = first::CreateMessageShareLink::make([&](first::CreateMessageShareLinkBuilder& b) {
        b.sharedMessageId(sharedMessageId)
            .shareType(shareType)
            .accessType(accessType)
            .replyType(replyType)
            .specifiedAccess(specifiedAccess);
    });
    if (!body) {
        return firstRefused<first::MessageShareLinkWithSharedMessage>(body.error());
    }
    return first::MessageShareLinksApi(m_api.ondrelDioClient())
        .messageShareLinkControllerCreate(*body);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::GetMessageShareLinksBySharedMessageResponse>>
OndrelApiLibraryCalls::getMessageShareLinksFromMessageId(QString messageId)
{
    return first::MessageShareLinksApi(m_api.ondrelDioClient())
        .messageShareLinkControllerGetShareLinksBySharedMessage(messageId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::MessageShareLinkWithMessage>>
OndrelApiLibraryCalls::getMessageShareLinkFromId(QString shareLinkId)
{
    return first::MessageShareLinksApi(m_api.ondrelDioClient())
        .messageShareLinkControllerGetMessageShareLinkV3V3(shareLinkId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::MessageShareLink>>
OndrelApiLibraryCalls::updateAccessToShareLink(
    bool isPublic, first::UpdateAccessPayloadReplyTypeEnum replyType, QString shareLinkId,
    std::optional<wire::List<first::SpecifiedAccess>> specifiedAccess)
{
    auto body = first::UpdateAccessPayload::make([&](first::UpdateAccessPayloadBuilder& b) {
        b.accessType(isPublic ? first::UpdateAccessPayloadAccessTypeEnum::public_
                              : first::UpdateAccessPayloadAccessTypeEnum::specified)
            .replyType(replyType)
            .specifiedAccess(specifiedAccess);
    });
    if (!body) {
        return firstRefused<first::MessageShareLink>(body.error());
    }
    return first::MessageShareLinksApi(m_api.ondrelDioClient())
        .messageShareLinkControllerUpdateAccess(shareLinkId, *body);
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<MessageForward>>
OndrelApiLibraryCalls::forwardMessage(QString forwardedMessageId, QString messageId,
                                      CreateForwardMessageVisibility visibility)
{
    auto body = CreateForwardMessage::make([&](CreateForwardMessageBuilder& b) {
        b.forwardedMessageId(forwardedMessageId).messageId(messageId).visibility(visibility);
    });
    if (!body) {
        return secondRefused<MessageForward>(body.error());
    }
    return viaSecond<MessageOperations>(
        m_api, [&](const auto& ops) { return ops.messageForwardsPost(*body); });
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<MessageForward>>
OndrelApiLibraryCalls::getMessageForwardById(QString forwardId)
{
    return viaSecond<MessageForwardOperations>(
        m_api, [&](const auto& ops) { return ops.messageForwardsForwardIdGet(forwardId); });
}

// ---- attachments and link previews

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getAttachmentsSignedurl(QString attachmentId)
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/attachments/signedurl/{id}"),
                    attachmentId, std::nullopt, ResponseType::plain});
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<wire::List<first::SignedUrlResponseV5>>>
OndrelApiLibraryCalls::postAttachmentsSignedurlV5(QString attachmentId, QString idempotencyKey,
                                                  QString mimeType)
{
    auto file = first::SignedUrlParametersV5::make([&](first::SignedUrlParametersV5Builder& b) {
        b.filename(attachmentId).mimetype(mimeType).idempotencyKey(idempotencyKey);
    });
    if (!file) {
        return firstRefused<wire::List<first::SignedUrlResponseV5>>(file.error());
    }
    auto body = first::CreateAttachmentUrlsV5::make([&](first::CreateAttachmentUrlsV5Builder& b) {
        b.files(wire::List<first::SignedUrlParametersV5>{*file});
    });
    if (!body) {
        return firstRefused<wire::List<first::SignedUrlResponseV5>>(body.error());
    }
    return first::AttachmentsApi(m_api.ondrelDioClient())
        .attachmentsControllerGetSignedUrlV5UploadV5(*body);
}

QCoro::Task<OndrelApiLibraryCalls::SecondAnswer<OpenGraphInfoResponseDto>>
OndrelApiLibraryCalls::getOpenGraphInfo(QString url)
{
    auto body =
        OpenGraphInfoRequestDto::make([&](OpenGraphInfoRequestDtoBuilder& b) { b.url(url); });
    if (!body) {
        return secondRefused<OpenGraphInfoResponseDto>(body.error());
    }
    return viaSecond<InboxNotificationOperations>(
        m_api, [&](const auto& ops) { return ops.v3OpengraphInfoPost(*body); });
}

// ---- asks and live settings

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getAsk(QString askId)
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/v5/asks/{id}"), askId});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::answerAsk(QString askId,
                                                         std::optional<QString> actionId,
                                                         std::optional<QStringList> optionIds)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (actionId) {
        body["action_id"] = actionId->toStdString();
    }
    if (optionIds) {
        nlohmann::ordered_json ids = nlohmann::ordered_json::array();
        for (const QString& id : *optionIds) {
            ids.push_back(id.toStdString());
        }
        body["values"] = nlohmann::ordered_json::object({{"option_ids", std::move(ids)}});
    }
    return sendRaw({QStringLiteral("POST"), QStringLiteral("/v5/asks/{id}/answer"), askId,
                    HttpBody::fromJson(std::move(body))});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::getLiveSettings()
{
    return sendRaw({QStringLiteral("GET"), QStringLiteral("/v5/live/settings")});
}

QCoro::Task<HttpResult> OndrelApiLibraryCalls::updateLiveSettings(nlohmann::ordered_json settings,
                                                                  QString deviceId)
{
    return sendRaw({QStringLiteral("PATCH"), QStringLiteral("/v5/live/settings"), std::nullopt,
                    HttpBody::fromJson(std::move(settings)), ResponseType::json,
                    std::pair(QStringLiteral("X-Device-Id"), deviceId)});
}

// ---- sync feeds

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::UpdatesResponseV4>>
OndrelApiLibraryCalls::getUpdatesV4(std::optional<QString> id, DateTime since)
{
    return first::UpdatesApi(m_api.ondrelDioClient()).getUpdatesV4(since, id);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ChannelUpdatesResponse>>
OndrelApiLibraryCalls::getChannelUpdatesV4(std::optional<QString> conversationId, DateTime since)
{
    return first::UpdatesApi(m_api.ondrelDioClient()).getChannelUpdatesV4(since, conversationId);
}

QCoro::Task<OndrelApiLibraryCalls::FirstAnswer<first::ListMembershipsResponse>>
OndrelApiLibraryCalls::getMemberships(std::optional<QString> conversationId,
                                      std::optional<QString> membershipId,
                                      first::MembershipTypeFilter type, DateTime updatedSince,
                                      std::optional<QString> workspaceId)
{
    return first::MembershipsApi(m_api.ondrelDioClient())
        .listMemberships(updatedSince, membershipId, workspaceId, conversationId, type);
}

// ---- hand-written requests

QCoro::Task<HttpResult> OndrelApiLibraryCalls::sendRaw(RawCall call)
{
    HttpClient& dio = m_api.dio();
    std::expected<HttpRequest, HttpFailure> made =
        call.segment
            ? newRequestOnSegments(
                  dio, call.method, call.path, {{QStringLiteral("id"), *call.segment}},
                  {QStringLiteral(
                      "An id that is empty, \".\" or \"..\" cannot name a path segment.")})
            : std::expected<HttpRequest, HttpFailure>(dio.newRequest(call.method, call.path));
    if (!made) {
        co_return std::unexpected(std::move(made.error()));
    }
    HttpRequest request = std::move(*made);
    request->responseType = call.responseType;
    if (call.body) {
        request->body = std::move(*call.body);
    }
    if (call.header) {
        request->headers.set(call.header->first, call.header->second);
    }
    if (isSameOrigin(request->uri(), QUrl(dio.options().baseUrl))) {
        co_return co_await dio.fetch(std::move(request));
    }
    // Another host (an address taken from data). The chain sends it no credential, and its
    // statuses are judged here, after the chain: a 401 there must not make the session-refresh
    // member replay the request with the user's bearer, nor a 403 sign the user out.
    request->validateStatus = [](int) { return true; };
    HttpResult answer = co_await dio.fetch(std::move(request));
    if (answer && (answer->statusCode < 200 || answer->statusCode > 299)) {
        co_return std::unexpected(HttpFailure::badResponse(std::move(*answer)));
    }
    co_return answer;
}

} // namespace ondrel
