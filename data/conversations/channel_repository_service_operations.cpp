// The conversation repository's operations that change a conversation on the service: the store
// is written only after the service answered (or removes a conversation it refused).
#include "api/chain/first_client_transport.h"
#include "api/facade/ondrel_api.h"
#include "api/http/http_body.h"
#include "api/resilience/network_failure_mapping.h"
#include "api_client/src/model/personalized_channel.h"
#include "data/conversations/channel_mapper.h"
#include "data/conversations/channel_repository_impl.h"
#include "data/conversations/channel_repository_wire.h"
#include "data/conversations/conversation_answer_mappers.h"
#include "domain/contacts/contact_repository.h"
#include "domain/core/logger_factory.h"
#include "second_api_client/models/add_notes.h"
#include "second_api_client/models/channel_users_not_allowed_receive_notifications.h"
#include "second_api_client/models/create_named_conversation.h"
#include "second_api_client/models/personalized_channel.h"

#include <QSet>

namespace ondrel {

using channel_repository_wire::bodyAsksForceLogout;
using channel_repository_wire::wireVisibility;

namespace {

const QString kServiceOperationsClass = QStringLiteral("ChannelRepositoryImpl");

OndrelError requestError(const api_client::RequestFailure& failure)
{
    return ondrelErrorFromException(causeOf(failure));
}

// A refusal that is not a forced logout: the forced logout is the REST layer's business alone.
bool isAccessRefusal(const OndrelError& error)
{
    return error.type == OndrelErrorType::forbidden && !ondrelErrorRequestsForceLogout(error);
}

// A second-client answer of 403 whose body does not ask for a forced logout.
bool isRawAccessRefusal(const api_client::RawResponse& raw)
{
    return raw.statusCode == 403 && !bodyAsksForceLogout(raw);
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

template <class T> bool carries(const api_client::ApiResponse<T>& answer)
{
    return isSuccess(answer.raw.statusCode) && answer.data.has_value();
}

// The multipart file name of a conversation image: spaces dropped, a default without a name.
QString imageFileName(const std::optional<QString>& name)
{
    if (!name) {
        return QStringLiteral("channel_image");
    }
    QString out = *name;
    out.remove(QLatin1Char(' '));
    return out;
}

} // namespace

// --- Create.

QCoro::Task<Result<std::optional<Channel>>>
ChannelRepositoryImpl::createChannel(NewConversationParams params)
{
    if (params.type != ConversationType::namedConversation) {
        auto answer = co_await m_deps.api.createDirectMessage(
            toDioRoleAssignmentList(params.invites), params.workspaceId);
        if (!answer) {
            if (answer.error().response) {
                co_return std::optional<Channel>();
            }
            co_return failure(requestError(answer.error()));
        }
        if (!carries(*answer)) {
            co_return std::optional<Channel>();
        }
        // Not stored here: the new direct message arrives through the updates.
        co_return std::optional<Channel>(
            ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data));
    }

    auto users = transfer::fromJson<transfer::List<second_api_client::RoleAssignment>>(
        ConversationInvite::toSwaggerRoleAssignmentList(params.invites));
    if (!users) {
        m_log->e(QStringLiteral("createChannel: the invites make no role assignments"),
                 {.context = {{QStringLiteral("reason"), users.error().toString()}}});
        co_return failure(OndrelError::fromException(nullptr));
    }
    const auto body = second_api_client::CreateNamedConversation::make(
        [&](second_api_client::CreateNamedConversationBuilder& b) {
            b.workspaceGuid(params.workspaceId).users(*users);
            b.description(params.description);
            b.type(second_api_client::CreateNamedConversationType::namedconversation);
            b.name(params.name.value_or(QString()));
            b.visibility(wireVisibility<second_api_client::CreateNamedConversationVisibility>(
                params.visibility));
            if (params.isListenOnly) {
                b.defaultRole(second_api_client::CreateNamedConversationDefaultRole::guest);
            }
        });
    if (!body) {
        m_log->e(QStringLiteral("createChannel: the request cannot be built"),
                 {.context = {{QStringLiteral("reason"), body.error().toString()}}});
        co_return failure(OndrelError::fromException(nullptr));
    }
    auto answer = co_await m_deps.api.createNamedConversation(*body);
    if (!answer) {
        co_return failure(requestError(answer.error()));
    }
    if (!answer->isSuccessful() || !answer->body) {
        co_return std::optional<Channel>();
    }
    const QString id = answer->body->channelGuid();
    std::optional<Channel> created = co_await getChannel(id, true);
    if (!created) {
        co_return std::optional<Channel>();
    }
    if (params.image) {
        auto url = co_await uploadChannelImage(id, *params.image, created->channelName);
        if (!url) {
            m_log->e(QStringLiteral("Failed to update channel image"), {.ex = url.error()});
        } else if (*url) {
            Fields fields{.imageUrl = **url};
            if (auto written = co_await update(id, std::move(fields)); !written) {
                m_log->w(QStringLiteral("Writing the new conversation image failed"),
                         {.ex = written.error()});
            }
        }
    }
    co_return created;
}

// --- Join, request, access.

QCoro::Task<bool> ChannelRepositoryImpl::joinConversation(QString conversationId)
{
    auto answer = co_await m_deps.api.joinConversation(conversationId);
    if (!answer || !answer->isSuccessful()) {
        co_return false;
    }
    // Every workspace's joinable list may have lost this conversation.
    m_availableCache.clear();
    co_await getChannel(conversationId, true);
    co_return true;
}

QCoro::Task<Result<bool>> ChannelRepositoryImpl::requestJoinConversation(QString conversationId)
{
    auto answer = co_await m_deps.api.requestJoinConversation(conversationId);
    if (!answer) {
        co_return failure(requestError(answer.error()));
    }
    co_return *answer;
}

QCoro::Task<bool> ChannelRepositoryImpl::accessAsyncConversation(QString conversationId)
{
    auto answer = co_await m_deps.api.accessAsyncConversation(conversationId);
    if (!answer || !answer->isSuccessful()) {
        co_return false;
    }
    co_await getChannel(conversationId, true);
    co_return true;
}

// --- Leave and delete.

QCoro::Task<void> ChannelRepositoryImpl::removeLocally(QString conversationId)
{
    if (auto failed = co_await m_deps.local->remove(conversationId)) {
        m_log->w(QStringLiteral("Removing conversation %1 locally failed").arg(conversationId),
                 {.ex = *failed});
    }
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::leaveChannel(QString workspaceId,
                                                            QString conversationId)
{
    VoidResult left = co_await m_deps.remote->leaveConversation(workspaceId, conversationId);
    if (!left || isAccessRefusal(*left)) {
        co_await removeLocally(conversationId);
        m_availableCache.remove(workspaceId);
    }
    co_return left;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::deleteChannel(QString workspaceId,
                                                             QString conversationId)
{
    VoidResult deleted = co_await m_deps.remote->deleteConversation(workspaceId, conversationId);
    if (deleted && isAccessRefusal(*deleted)) {
        co_await removeLocally(conversationId);
    }
    co_return deleted;
}

// --- Members and roles.

QCoro::Task<void> ChannelRepositoryImpl::removeMemberLocally(QString conversationId, QString userId)
{
    auto stored = co_await m_deps.local->read(conversationId);
    if (!stored || !*stored) {
        co_return;
    }
    QList<Collaborator> kept;
    for (const Collaborator& member : (*stored)->collaborators) {
        if (member.userGuid != userId) {
            kept.append(member);
        }
    }
    if (kept.size() == (*stored)->collaborators.size()) {
        co_return;
    }
    Fields fields{.collaborators = kept};
    if (auto written = co_await update(conversationId, std::move(fields)); !written) {
        m_log->w(QStringLiteral("Writing the shorter member list failed"), {.ex = written.error()});
    }
}

QCoro::Task<bool> ChannelRepositoryImpl::deleteChannelUser(QString conversationId, QString userId)
{
    auto answer = co_await m_deps.api.deleteConversationUser(conversationId, userId);
    if (!answer) {
        m_log->e(QStringLiteral("Failed to delete channel user"),
                 {.ex = LoggedError(causeOf(answer.error())),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return false;
    }
    if (!answer->isSuccessful()) {
        co_return false;
    }
    co_await removeMemberLocally(conversationId, userId);
    co_return true;
}

QCoro::Task<VoidResult>
ChannelRepositoryImpl::updateConversationCollaboratorRole(QString conversationId, QString userId,
                                                          QString role)
{
    VoidResult changed =
        co_await m_deps.remote->updateConversationCollaboratorRole(conversationId, userId, role);
    if (changed) {
        if (isAccessRefusal(*changed)) {
            co_await removeLocally(conversationId);
        }
        co_return changed;
    }
    auto stored = co_await m_deps.local->read(conversationId);
    if (stored && *stored) {
        QList<Collaborator> members = (*stored)->collaborators;
        for (Collaborator& member : members) {
            if (member.userGuid == userId) {
                member.roleCd = collaboratorRoleFromString(role);
            }
        }
        LocalConversationDataSourceImpl::Update fields{.collaborators = members};
        if (auto written = co_await m_deps.local->update(conversationId, fields); !written) {
            m_log->w(QStringLiteral("Writing the changed role failed"), {.ex = written.error()});
        }
    }
    co_return std::nullopt;
}

QCoro::Task<void> ChannelRepositoryImpl::updateDetaultRole(QString conversationId, Role role)
{
    auto answer = co_await m_deps.api.updateConversationDefaultRole(conversationId,
                                                                    enumToText(kRoleNames, role));
    if (!answer) {
        m_log->e(QStringLiteral("Failed to set conversation default role"),
                 {.ex = LoggedError(causeOf(answer.error()))});
        co_return;
    }
    if (carries(*answer)) {
        Channel changed = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
        co_await storeFromRemoteResponse(std::move(changed));
    }
}

QCoro::Task<void>
ChannelRepositoryImpl::fetchCollaboratorContacts(QList<Collaborator> collaborators)
{
    if (!m_deps.contacts) {
        co_return;
    }
    QStringList ids;
    QSet<QString> seen;
    for (const Collaborator& member : collaborators) {
        if (!seen.contains(member.userGuid)) {
            seen.insert(member.userGuid);
            ids.append(member.userGuid);
        }
    }
    if (ids.isEmpty()) {
        co_return;
    }
    auto contacts = co_await m_deps.contacts->getContactsMapByIds(ids, true);
    if (!contacts) {
        m_log->w(QStringLiteral("Fetching the members' contacts failed"), {.ex = contacts.error()});
    }
}

QCoro::Task<std::optional<Channel>>
ChannelRepositoryImpl::addContacts(QString workspaceId, QString conversationId,
                                   QList<ConversationInvite> invites)
{
    auto stored = co_await m_deps.local->read(conversationId);
    const bool guests = stored && *stored && (*stored)->defaultRole == Role::guest;
    for (ConversationInvite& invite : invites) {
        invite = invite.copyWith({.role = guests ? Role::guest : Role::member});
    }
    if (invites.isEmpty()) {
        co_return std::nullopt;
    }
    auto answer = co_await m_deps.api.addCollaborators(workspaceId, conversationId,
                                                       toDioRoleAssignmentList(invites));
    if (!answer) {
        m_log->e(QStringLiteral("Failed to add contacts to channel"),
                 {.ex = LoggedError(causeOf(answer.error())),
                  .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return std::nullopt;
    }
    if (!carries(*answer)) {
        co_return std::nullopt;
    }
    Channel mapped = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
    co_await fetchCollaboratorContacts(mapped.collaborators);
    Fields fields{.collaborators = mapped.collaborators};
    if (auto written = co_await update(conversationId, std::move(fields)); !written) {
        m_log->w(QStringLiteral("Writing the new member list failed"), {.ex = written.error()});
    }
    std::optional<Channel> out = std::move(mapped);
    co_return out;
}

QCoro::Task<std::optional<NotNotifiedUsersConversation>>
ChannelRepositoryImpl::getNotNotifiedUsersForConversation(QString conversationId)
{
    const QString text =
        QStringLiteral("Failed to get Not Notified Users for Conversation info from api");
    auto answer = co_await m_deps.api.getNotNotifiedUsersForConversation(conversationId);
    if (!answer) {
        m_log->e(text, {.ex = LoggedError(causeOf(answer.error())),
                        .stackTrace = answer.error().stackTrace.value_or(QString())});
        co_return std::nullopt;
    }
    if (answer->isSuccessful()) {
        if (!answer->body) {
            m_log->e(text, {.context = {{QStringLiteral("reason"),
                                         QStringLiteral("answer without a body")}}});
            co_return std::nullopt;
        }
        co_return ChannelMapper::fromSwaggerChannelUsersNotAllowedReceiveNotifications(
            *answer->body);
    }
    if (isRawAccessRefusal(answer->base)) {
        co_await handleForbiddenError(conversationId,
                                      QStringLiteral("getNotNotifiedUsersForConversation"),
                                      kServiceOperationsClass);
    }
    co_return std::nullopt;
}

// --- Settings.

QCoro::Task<bool> ChannelRepositoryImpl::setChannelInfo(QString workspaceId, QString conversationId,
                                                        std::optional<QString> name,
                                                        std::optional<QString> description,
                                                        ConversationVisibility visibility)
{
    auto answer = co_await m_deps.api.updateConversation(
        description, conversationId, name.value_or(QString()),
        wireVisibility<api_client::ChannelVisibility>(visibility));
    if (!answer) {
        m_log->e(QStringLiteral("Failed to update conversation info"),
                 {.ex = LoggedError(causeOf(answer.error()))});
        co_return false;
    }
    if (!carries(*answer)) {
        if (isSuccess(answer->raw.statusCode)) {
            // A good status without a body is no answer to store.
            m_log->e(
                QStringLiteral("Failed to update conversation info"),
                {.context = {{QStringLiteral("reason"), QStringLiteral("answer without a body")}}});
        }
        co_return false;
    }
    Channel changed = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
    co_await storeFromRemoteResponse(std::move(changed));
    m_availableCache.remove(workspaceId);
    co_return true;
}

QCoro::Task<void> ChannelRepositoryImpl::setConversationFavorite(QString conversationId,
                                                                 bool favorite)
{
    auto answer = co_await m_deps.api.setConversationFavorite(conversationId, favorite);
    if (!answer) {
        m_log->e(QStringLiteral("Failed to set conversation favorite"),
                 {.ex = LoggedError(causeOf(answer.error()))});
        co_return;
    }
    if (carries(*answer)) {
        Channel changed = ChannelMapperV2::fromSwaggerPersonalizedChannel(*answer->data);
        co_await storeFromRemoteResponse(std::move(changed));
    }
}

QCoro::Task<bool> ChannelRepositoryImpl::moveConversation(QString conversationId,
                                                          QString workspaceId)
{
    auto answer = co_await m_deps.api.moveConversation(conversationId, workspaceId);
    if (!answer) {
        m_log->e(QStringLiteral("Failed to move conversation"),
                 {.ex = LoggedError(causeOf(answer.error()))});
        co_return false;
    }
    const bool hasBody = !std::holds_alternative<std::monostate>(answer->body);
    if (answer->statusCode != 204 && !(isSuccess(answer->statusCode) && hasBody)) {
        co_return false;
    }
    co_await getConversation(conversationId, true);
    co_return true;
}

QCoro::Task<VoidResult> ChannelRepositoryImpl::changeDMToNamedConversation(QString conversationId,
                                                                           QString name)
{
    auto changed = co_await m_deps.remote->changeDMToNamedConversation(conversationId, name);
    if (!changed) {
        if (isAccessRefusal(changed.error())) {
            co_await removeLocally(conversationId);
        }
        co_return changed.error();
    }
    if (auto failed = co_await m_deps.local->upsert(*changed)) {
        m_log->w(QStringLiteral("Storing the converted conversation failed"), {.ex = *failed});
    }
    co_return std::nullopt;
}

// --- Image.

QCoro::Task<Result<std::optional<QString>>>
ChannelRepositoryImpl::uploadChannelImage(QString conversationId, QByteArray image,
                                          std::optional<QString> name)
{
    api_client::FormPart part;
    part.name = QStringLiteral("channel_image");
    part.isFile = true;
    part.fileName = imageFileName(name);
    part.contentType = QStringLiteral("image/jpeg");
    part.bytes = std::move(image);
    auto answer = co_await m_deps.api.setChannelImage(conversationId, std::move(part));
    if (!answer) {
        co_return failure(requestError(answer.error()));
    }
    co_return answer->data;
}

QCoro::Task<Result<std::optional<Channel>>>
ChannelRepositoryImpl::updateChannelImage(QByteArray image, QString conversationId,
                                          std::optional<QString> fileName)
{
    auto stored = co_await m_deps.local->read(conversationId);
    if (!stored) {
        co_return failure(stored.error());
    }
    if (!*stored) {
        co_return std::optional<Channel>();
    }
    auto url = co_await uploadChannelImage(conversationId, std::move(image), std::move(fileName));
    if (!url) {
        co_return failure(url.error());
    }
    if (!*url) {
        co_return *stored;
    }
    Fields fields{.imageUrl = **url};
    co_return co_await update(conversationId, std::move(fields));
}

// --- Notes and attachments.

QCoro::Task<bool> ChannelRepositoryImpl::updateMessageNotes(QString messageId, QString notes)
{
    const auto body = second_api_client::AddNotes::make(
        [&](second_api_client::AddNotesBuilder& b) { b.text(notes).messageId(messageId); });
    if (!body) {
        co_return false;
    }
    auto answer = co_await m_deps.api.updateMessageNotes(*body);
    if (!answer) {
        co_return false;
    }
    if (answer->statusCode() == 403) {
        co_await handleForbiddenError(std::nullopt, QStringLiteral("updateMessageNotes"),
                                      kServiceOperationsClass);
    }
    co_return answer->isSuccessful();
}

QCoro::Task<bool> ChannelRepositoryImpl::deleteAttachment(QString conversationId,
                                                          QString attachmentId)
{
    if (VoidResult failed =
            co_await m_deps.remote->deleteAttachment(conversationId, attachmentId)) {
        if (isAccessRefusal(*failed)) {
            co_await removeLocally(conversationId);
        }
        co_return false;
    }
    auto stored = co_await m_deps.local->read(conversationId);
    if (stored && *stored) {
        QList<Attachment> kept;
        for (const Attachment& attachment : (*stored)->attachments.value_or(QList<Attachment>())) {
            if (attachment.guid != attachmentId) {
                kept.append(attachment);
            }
        }
        Fields fields{.attachments = kept};
        if (auto written = co_await update(conversationId, std::move(fields)); !written) {
            m_log->w(QStringLiteral("Writing the attachment list failed"), {.ex = written.error()});
        }
    }
    co_return true;
}

} // namespace ondrel
