#pragma once

#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/create_message_share_link_access_type_enum.h"
#include "api_client/src/model/create_message_share_link_reply_type_enum.h"
#include "api_client/src/model/create_message_share_link_share_type_enum.h"
#include "api_client/src/model/membership_type_filter.h"
#include "api_client/src/model/subscribe_user_payload_subscriptions_enum.h"
#include "api_client/src/model/update_access_payload_reply_type_enum.h"
#include "domain/core/date_time.h"
#include "second_api_client/models/action_items_container_type_container_id_get_status.h"
#include "second_api_client/models/action_items_container_type_container_id_ids_get_direction.h"
#include "second_api_client/models/action_items_mine_get_direction.h"
#include "second_api_client/models/action_items_mine_get_status.h"
#include "second_api_client/models/create_folder_payload_type.h"
#include "second_api_client/models/create_forward_message_visibility.h"
#include "second_api_client/models/folders_count_by_workspace_get_type.h"
#include "second_api_client/models/folders_get_type.h"
#include "second_api_client/models/inbox_notifications_get_direction.h"
#include "second_api_client/models/inbox_notifications_get_type.h"
#include "second_api_client/models/v4_messages_voicememo_get_direction.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <QStringList>
#include <expected>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace api_client {
class Agent;
class ChannelUpdatesResponse;
class CreatedAgentToken;
class CreatedPatResponse;
class GetMessageShareLinksBySharedMessageResponse;
class ListAgentAccountsResponse;
class ListMembershipsResponse;
class ListPatResponse;
class ListSubscriptionsResponse;
class ListTriggerActionResponse;
class MessageShareLink;
class MessageShareLinkWithMessage;
class MessageShareLinkWithSharedMessage;
class MessageV6;
class RevokePatResponse;
class SignedUrlResponseV5;
class SpecifiedAccess;
class SubscribedUser;
class Subscription;
class SubscriptionFilter;
class TriggerAction;
class UpdatesResponseV4;
} // namespace api_client

namespace second_api_client {
class AIPrompt;
class AIResponse;
class ActionItem;
class CreateActionItemPayload;
class CreateLabel;
class Folder;
class FolderWithMessages;
class InboxNotification;
class InboxNotificationMarkAllAsReadUnreadResponse;
class InboxNotificationMarkAsReadDto;
class InboxNotificationResponse;
class Label;
class ListActionItemsIdsResponse;
class ListActionItemsResponse;
class ListCountFoldersGroupedByWorkspace;
class ListFoldersResponse;
class MessageForward;
class MessageV2;
class OpenGraphInfoResponseDto;
class Playlist;
class Success;
class UpdateActionItemPayload;
class UpdateActionItemStatusPayload;
} // namespace second_api_client

class OndrelApi;

// The facade's calls for folders, labels, playlists, voice memos, AI, agents, integrations,
// action items, the inbox, sharing, attachments, asks, live settings and the sync feeds. A base of
// `OndrelApi`, kept in its own file so each family of calls grows apart; callers use them as
// members of `OndrelApi`.
//
// Each call hands on the answer of the client it goes through (the second client's
// `SwaggerResult`, the first client's `ApiResult`, or the HTTP client's `HttpResult` for the
// hand-written ones); the facade makes no error values and catches nothing. Calls through the
// second client fail with a failure of kind unknown, before anything is sent, when the facade
// has no second client. Every id that lands in a path fills exactly one segment; "", "." and
// ".." are refused before sending.
class OndrelApiLibraryCalls
{
public:
    template <class T> using SecondAnswer = second_api_client::SwaggerResult<T>;
    template <class T> using FirstAnswer = api_client::ApiResult<T>;

    // The AI response history reads at most this many entries per page.
    static constexpr qint64 kAiResponsesLimit = 50;
    // The inbox is read in pages of this many notifications.
    static constexpr qint64 kInboxPageLimit = 50;
    // A conversation's action items are read in one page of this many.
    static constexpr double kActionItemsByContainerLimit = 100.0;

    // ---- folders

    // GET /folders?type=...: the root folders of one kind, nothing else in the query.
    QCoro::Task<SecondAnswer<second_api_client::ListFoldersResponse>>
    getRootFoldersByWorkspace(second_api_client::FoldersGetType type);
    QCoro::Task<SecondAnswer<wire::List<second_api_client::ListCountFoldersGroupedByWorkspace>>>
    countFoldersByWorkspaceGet(second_api_client::FoldersCountByWorkspaceGetType type,
                               QString workspaceId);
    // With `lastUpdated`: the changes since then ("newer", the time in UTC); without: "older".
    QCoro::Task<SecondAnswer<second_api_client::Folder>>
    fetchFolderById(QString folderId, bool includeFirstLevelTree = false,
                    std::optional<DateTime> lastUpdated = std::nullopt);
    QCoro::Task<SecondAnswer<second_api_client::FolderWithMessages>>
    getFolderWithMessages(QString folderId);
    QCoro::Task<SecondAnswer<second_api_client::Folder>>
    createFolder(QString name, second_api_client::CreateFolderPayloadType type, QString workspaceId,
                 std::optional<QString> parentFolderId);
    QCoro::Task<SecondAnswer<wire::JsonValue>> deleteFolder(QString folderId);
    // Into `destinationFolderId`, or, without one, to the top level of `workspaceId`; never both.
    QCoro::Task<SecondAnswer<second_api_client::Folder>>
    moveFolderToAnotherFolder(QString folderId, std::optional<QString> destinationFolderId,
                              std::optional<QString> workspaceId);
    // The same one-of-two rule for a voice memo.
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    moveVoiceMemoTo(std::optional<QString> destinationFolderId, QString messageId,
                    std::optional<QString> workspaceId);

    // ---- voice memos

    // With a date: the changes since then ("newer"); without: "older". The folder and the
    // workspace are always sent.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::MessageV2>>>
    getVoiceMemosV4(QString folderId, std::optional<DateTime> date, QString workspaceId);
    // Without a date a bare GET; with one, the date in UTC and the given direction.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::MessageV2>>>
    getVoiceMemos(std::optional<DateTime> date,
                  second_api_client::V4MessagesVoicememoGetDirection direction);
    QCoro::Task<FirstAnswer<api_client::MessageV6>>
    saveMessageToVoiceMemo(std::optional<QString> folderId, QString messageId,
                           std::optional<QString> workspaceId);

    // ---- labels and playlists

    QCoro::Task<SecondAnswer<wire::List<second_api_client::Label>>> getLabels();
    QCoro::Task<SecondAnswer<second_api_client::Label>>
    createLabel(second_api_client::CreateLabel body);
    // `labelId` is the label's "_id".
    QCoro::Task<SecondAnswer<second_api_client::Label>>
    updateLabel(second_api_client::CreateLabel body, QString labelId);
    QCoro::Task<SecondAnswer<second_api_client::Success>> deleteLabel(QString labelId);
    QCoro::Task<SecondAnswer<second_api_client::Success>>
    applyLabelToMessage(QString labelId, QString workspaceId, QString messageId);
    QCoro::Task<SecondAnswer<second_api_client::Success>>
    removeLabelFromMessage(QString labelId, QString workspaceId, QString messageId);
    QCoro::Task<SecondAnswer<wire::List<second_api_client::Playlist>>> getPlaylists();

    // ---- AI

    QCoro::Task<SecondAnswer<wire::List<second_api_client::AIPrompt>>> getPromptsList();
    // A text prompt owned by the user.
    QCoro::Task<SecondAnswer<second_api_client::AIPrompt>> createPrompt(QString prompt,
                                                                        QString name);
    // The service has no such operation yet: fails at once, nothing is sent.
    QCoro::Task<SecondAnswer<second_api_client::AIPrompt>>
    updatePrompt(QString promptId, QString prompt, QString name);
    QCoro::Task<SecondAnswer<wire::JsonValue>> deletePrompt(QString promptId);
    QCoro::Task<SecondAnswer<second_api_client::AIResponse>>
    createAiResponse(QStringList messageIds, QString promptId, QString conversationId,
                     std::optional<QString> language);
    // GET /responses for one message of a conversation, 50 at most. Null entries inside an
    // answer's "responses" are dropped (and counted in a warning) before the answer is read; any
    // other element that does not read fails the call.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::AIResponse>>>
    getAiResponses(QString conversationId, std::optional<DateTime> date, QString messageId,
                   bool newer);
    QCoro::Task<SecondAnswer<second_api_client::AIResponse>> aiResponsesIdGet(QString responseId);
    QCoro::Task<SecondAnswer<second_api_client::MessageV2>>
    getBulletListSummaryAI(QString messageId);
    QCoro::Task<SecondAnswer<wire::JsonValue>> requestMessageTranscription(QStringList messageIds,
                                                                           QString language);

    // ---- agents

    QCoro::Task<FirstAnswer<api_client::ListAgentAccountsResponse>> getAgents();
    QCoro::Task<FirstAnswer<api_client::Agent>> getAgent(QString agentId);
    QCoro::Task<FirstAnswer<api_client::Agent>> createAgent(QString name);
    QCoro::Task<api_client::RawResult> deleteAgent(QString agentId);
    // A token for the standard hour. The answer carries a secret: never log it.
    QCoro::Task<FirstAnswer<api_client::CreatedAgentToken>> createAgentToken(QString agentId);
    QCoro::Task<HttpResult> getAgentVoices();
    QCoro::Task<HttpResult> getAgentVoice(QString agentId);
    // PATCH /agents/{id}/voice with {"voice_id": ...}, null when no voice is given.
    QCoro::Task<HttpResult> setAgentVoice(QString agentId, std::optional<QString> voiceId);
    QCoro::Task<HttpResult> getAgentIntegrations();
    // A document by path under the service, or by full address. The service's credential goes
    // only to the service: a document on another host is fetched without it, and that host's
    // 401 or 403 can neither renew the session nor sign the user out.
    QCoro::Task<HttpResult> getMarkdown(QString address);

    // ---- integrations

    QCoro::Task<FirstAnswer<api_client::ListSubscriptionsResponse>> getWebhookSubscriptions();
    QCoro::Task<FirstAnswer<api_client::SubscribedUser>>
    registerWebhook(wire::List<api_client::SubscriptionFilter> subscriptionFilters,
                    wire::List<api_client::SubscribeUserPayloadSubscriptionsEnum> subscriptions,
                    QString webhookUrl);
    QCoro::Task<FirstAnswer<api_client::Subscription>>
    updateWebhookSubscription(QString clientId,
                              wire::List<api_client::SubscriptionFilter> subscriptionFilters,
                              QString subscriptionId, QString webhookUrl);
    QCoro::Task<api_client::RawResult> deleteWebhookSubscription(QString clientId,
                                                                 QString subscriptionId);
    QCoro::Task<api_client::RawResult> disconnectApp(QString clientId);
    // GET /apps: the answer's body is the list it carried, or an empty list for anything else.
    QCoro::Task<HttpResult> getMyAppsList();
    QCoro::Task<FirstAnswer<api_client::ListPatResponse>> getPATs();
    // The answer carries the new token: never log it.
    QCoro::Task<FirstAnswer<api_client::CreatedPatResponse>> createPAT(QString name);
    QCoro::Task<api_client::RawResult> deletePAT(QString tokenId);
    QCoro::Task<FirstAnswer<api_client::RevokePatResponse>> revokePAT(QString tokenId);
    QCoro::Task<FirstAnswer<api_client::ListTriggerActionResponse>>
    getTriggers(QString conversationId);
    // A scheduled reminder posted into the conversation; a new one leaves "send as bot" to the
    // service, an edited one sends it as false.
    QCoro::Task<FirstAnswer<api_client::TriggerAction>>
    createConversationReminder(QString conversationId, QString message, QString recurrenceRule);
    QCoro::Task<FirstAnswer<api_client::TriggerAction>>
    updateConversationReminder(QString conversationId, QString message, QString recurrenceRule,
                               QString triggerId);
    QCoro::Task<api_client::RawResult> deleteTrigger(QString triggerId);

    // ---- action items (always of a conversation: container type "channel")

    QCoro::Task<SecondAnswer<second_api_client::ActionItem>>
    actionItemsPost(second_api_client::CreateActionItemPayload body);
    QCoro::Task<SecondAnswer<second_api_client::ActionItem>> actionItemsIdGet(QString id);
    QCoro::Task<SecondAnswer<second_api_client::ActionItem>>
    actionItemsIdPut(second_api_client::UpdateActionItemPayload body, QString id);
    QCoro::Task<SecondAnswer<second_api_client::ActionItem>>
    actionItemsIdPatch(second_api_client::UpdateActionItemStatusPayload body, QString id);
    QCoro::Task<SecondAnswer<second_api_client::ActionItem>> actionItemsIdDelete(QString id);
    QCoro::Task<SecondAnswer<second_api_client::ListActionItemsResponse>>
    actionItemsMineGet(std::optional<QString> date,
                       second_api_client::ActionItemsMineGetDirection direction,
                       std::optional<double> limit,
                       std::optional<second_api_client::ActionItemsMineGetStatus> status);
    // Always the newer items, 100 at most.
    QCoro::Task<SecondAnswer<second_api_client::ListActionItemsResponse>> actionItemsByContianerGet(
        QString conversationId,
        std::optional<second_api_client::ActionItemsContainerTypeContainerIdGetStatus> status);
    QCoro::Task<SecondAnswer<second_api_client::ListActionItemsIdsResponse>>
    actionItemsIdsByContainer(
        QString conversationId, std::optional<QString> date,
        second_api_client::ActionItemsContainerTypeContainerIdIdsGetDirection direction,
        std::optional<QString> startingAfter, std::optional<double> limit);
    // At most 100 ids per request: callers split longer lists.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::ActionItem>>>
    actionItemsByIds(QString conversationId, QStringList actionItemIds);
    QCoro::Task<SecondAnswer<wire::JsonValue>> createActionItemsSuggestions(QStringList messageIds);

    // ---- inbox notifications

    // A page of 50, never filtered by category.
    QCoro::Task<SecondAnswer<second_api_client::InboxNotificationResponse>>
    getInboxNotifications(qint64 date, second_api_client::InboxNotificationsGetDirection direction,
                          qint64 skip,
                          std::optional<second_api_client::InboxNotificationsGetType> type);
    QCoro::Task<SecondAnswer<second_api_client::InboxNotification>>
    changeInboxNotificationReadStatus(second_api_client::InboxNotificationMarkAsReadDto body,
                                      QString notificationId);
    // Marks every notification read.
    QCoro::Task<SecondAnswer<second_api_client::InboxNotificationMarkAllAsReadUnreadResponse>>
    clearAllInboxNotifications();
    QCoro::Task<SecondAnswer<wire::JsonValue>> deleteInboxNotification(QString notificationId);
    QCoro::Task<SecondAnswer<wire::JsonValue>> fetchInboxNotificationImages(QString url);

    // ---- share links and forwards

    QCoro::Task<FirstAnswer<api_client::MessageShareLinkWithSharedMessage>>
    createMessageShareLink(api_client::CreateMessageShareLinkAccessTypeEnum accessType,
                           api_client::CreateMessageShareLinkReplyTypeEnum replyType,
                           api_client::CreateMessageShareLinkShareTypeEnum shareType,
                           QString sharedMessageId,
                           std::optional<wire::List<api_client::SpecifiedAccess>> specifiedAccess);
    QCoro::Task<FirstAnswer<api_client::GetMessageShareLinksBySharedMessageResponse>>
    getMessageShareLinksFromMessageId(QString messageId);
    QCoro::Task<FirstAnswer<api_client::MessageShareLinkWithMessage>>
    getMessageShareLinkFromId(QString shareLinkId);
    // Public for everyone with the link, or only for the people named.
    QCoro::Task<FirstAnswer<api_client::MessageShareLink>>
    updateAccessToShareLink(bool isPublic, api_client::UpdateAccessPayloadReplyTypeEnum replyType,
                            QString shareLinkId,
                            std::optional<wire::List<api_client::SpecifiedAccess>> specifiedAccess);
    QCoro::Task<SecondAnswer<second_api_client::MessageForward>>
    forwardMessage(QString forwardedMessageId, QString messageId,
                   second_api_client::CreateForwardMessageVisibility visibility);
    QCoro::Task<SecondAnswer<second_api_client::MessageForward>>
    getMessageForwardById(QString forwardId);

    // ---- attachments and link previews

    // The body is the signed download address as text: it carries a credential, never log it.
    QCoro::Task<HttpResult> getAttachmentsSignedurl(QString attachmentId);
    // One file, named by the attachment id.
    QCoro::Task<FirstAnswer<wire::List<api_client::SignedUrlResponseV5>>>
    postAttachmentsSignedurlV5(QString attachmentId, QString idempotencyKey, QString mimeType);
    QCoro::Task<SecondAnswer<second_api_client::OpenGraphInfoResponseDto>>
    getOpenGraphInfo(QString url);

    // ---- asks and live settings

    QCoro::Task<HttpResult> getAsk(QString askId);
    // {"action_id": ..., "values": {"option_ids": [...]}}, each part only when given; {} when
    // neither is.
    QCoro::Task<HttpResult> answerAsk(QString askId, std::optional<QString> actionId,
                                      std::optional<QStringList> optionIds);
    QCoro::Task<HttpResult> getLiveSettings();
    // The settings go as they are; the device id only as the "X-Device-Id" header.
    QCoro::Task<HttpResult> updateLiveSettings(nlohmann::ordered_json settings, QString deviceId);

    // ---- sync feeds

    QCoro::Task<FirstAnswer<api_client::UpdatesResponseV4>> getUpdatesV4(std::optional<QString> id,
                                                                         DateTime since);
    QCoro::Task<FirstAnswer<api_client::ChannelUpdatesResponse>>
    getChannelUpdatesV4(std::optional<QString> conversationId, DateTime since);
    QCoro::Task<FirstAnswer<api_client::ListMembershipsResponse>>
    getMemberships(std::optional<QString> conversationId, std::optional<QString> membershipId,
                   api_client::MembershipTypeFilter type, DateTime updatedSince,
                   std::optional<QString> workspaceId);

protected:
    explicit OndrelApiLibraryCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiLibraryCalls() = default;
    OndrelApiLibraryCalls(const OndrelApiLibraryCalls&) = delete;
    OndrelApiLibraryCalls& operator=(const OndrelApiLibraryCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;

private:
    // A hand-written request on the first client's HTTP client.
    struct RawCall
    {
        QString method;
        // "{id}" stands for `segment`, percent-encoded as one path segment.
        QString path;
        std::optional<QString> segment = std::nullopt;
        std::optional<HttpBody> body = std::nullopt;
        ResponseType responseType = ResponseType::json;
        std::optional<std::pair<QString, QString>> header = std::nullopt;
    };
    QCoro::Task<HttpResult> sendRaw(RawCall call);
};

} // namespace ondrel
