#pragma once

#include "api/http/http_failure.h"
#include "api_client/frame/ondrel_dio_client.h"
#include "api_client/src/model/notification_settings.h"
#include "api_client/src/model/role.h"
#include "domain/core/date_time.h"
#include "second_api_client/models/create_workspace_type.h"
#include "second_api_client/models/update_global_voice_settings_translation_mode.h"
#include "second_api_client/models/update_global_voice_settings_tts_mode.h"
#include "second_api_client/models/update_user_role_parameters_role.h"
#include "second_api_client/models/upsert_workspace_dto_domain_referral_mode.h"
#include "second_api_client/models/upsert_workspace_dto_invitation_mode.h"
#include "second_api_client/models/users_lifecycle_type_post_type.h"
#include "second_api_client/swagger.h"

#include <QString>
#include <QStringList>
#include <expected>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

namespace api_client {
class Language;
class ListSsoProvidersResponse;
class ListSsoRequiredRolesResponse;
class SsoRequiredRolesResponse;
class UserDto;
class UserLastSeen;
class UserPreferenceServiceModel;
class WhoAmIResponse;
class Workspace;
class WorkspaceV2;
} // namespace api_client

namespace second_api_client {
class AccessTokenExchangeResponse;
class AddProfile;
class AddUsersResponse;
class AuthenticationRequirement;
class CombinedAccessTokenResponse;
class Contact;
class ContactInfoResponse;
class CreateAnonymousUserResponse;
class GetUserIdsByReverseLookup;
class GetUserIdsByReverseLookupResponse;
class InviteDetailResponse;
class LinkResponseDto;
class MagicTokenResponse;
class PublicContactInfo;
class PublicWorkspaceResponse;
class RecentWorkspacesResponse;
class SendMagicLinkResponse;
class SuggestedWorkspacesResponse;
class Token;
class TokenAccessCheckResponse;
class TokenResponse;
class UpdateProfile;
class UserEntryUpdateResponse;
class UserIndex;
class UserMessageStatisticModel;
class UserProfile;
class UserProfileV3;
class UserSearchParameters;
class VanityNameCheckResponse;
class Workspace;
class WorkspaceAuthInfo;
class WorkspaceV2;
} // namespace second_api_client

class OndrelApi;

// The facade's calls for sign-in, users, identities, contacts, workspaces, single sign-on and
// public links. A base of `OndrelApi`, kept in its own file so each family of calls grows apart;
// callers use them as members of `OndrelApi`.
//
// Each call hands on the answer of the client it goes through (the second client's
// `SwaggerResult`, the first client's `ApiResult`, or the HTTP client's `HttpResult` for the
// hand-written one); the facade makes no error values. Calls through the second client fail with
// a failure of kind unknown, before anything is sent, when the facade has no second client. Every
// id, token, key or code that lands in a path fills exactly one segment; "", "." and ".." are
// refused. Tokens, magic keys and codes are never logged by these calls.
//
// The second client's truth-value answers come as they were given: a 2xx status whose body is
// `false` is the service refusing, so callers judging success look at `body` as well as the
// status. The folding calls below (`acceptWorkspaceInvite`, `updatePushNotificationToken`) do so
// themselves.
class OndrelApiAccountCalls
{
public:
    template <class T> using SecondAnswer = second_api_client::SwaggerResult<T>;
    template <class T> using FirstAnswer = api_client::ApiResult<T>;
    // A folded answer: the value the call makes of the answer, or the failure of the transfer.
    template <class T> using Folded = std::expected<T, api_client::RequestFailure>;

    // The one preference `setUserPreference` writes: the time of the daily e-mail.
    static constexpr const char* kEmailTimePreference = "pref-email-time";
    // The only voice service cloned voices are trained with.
    static constexpr const char* kVoiceType = "elevenlabs";

    // ---- sign-in, tokens and magic links

    // GET /whoami
    QCoro::Task<FirstAnswer<api_client::WhoAmIResponse>> whoAmI();
    // POST /login with the identity provider's id token.
    QCoro::Task<FirstAnswer<api_client::WhoAmIResponse>>
    apiLogin(QString idToken, bool forMerge, std::optional<QString> refreshToken = std::nullopt);
    // GET /token/access/exchange/{accesstoken}, /token/access/combine/{accesstoken} and
    // /token/access/check/{accesstoken}: the token with its kind ("discussion:...") in one
    // segment.
    QCoro::Task<SecondAnswer<second_api_client::AccessTokenExchangeResponse>>
    exchangeTokens(QString accessToken);
    QCoro::Task<SecondAnswer<second_api_client::CombinedAccessTokenResponse>>
    getMergeAccessToken(QString accessToken);
    QCoro::Task<SecondAnswer<second_api_client::TokenAccessCheckResponse>>
    checkAccessToken(QString accessToken);
    // POST /user/anonymous
    QCoro::Task<SecondAnswer<second_api_client::CreateAnonymousUserResponse>> createAnonymousUser();
    // POST /auth/idp-discovery with {"email": address}; the body is handed on undecoded.
    QCoro::Task<HttpResult> discoverIdpForEmail(QString email);
    // GET /auth-requirements
    QCoro::Task<SecondAnswer<wire::List<second_api_client::AuthenticationRequirement>>>
    checkAuthRequirements();
    // POST /magiclink: `method` is "email" or "phone"; answers the magic key.
    QCoro::Task<SecondAnswer<QString>> postMagicLink(bool forMerge, QString method, QString value,
                                                     std::optional<QString> name = std::nullopt);
    // POST /magiclink/send/{userId}?forMerge=...
    QCoro::Task<SecondAnswer<second_api_client::SendMagicLinkResponse>>
    postMagicLinkForUserId(bool forMerge, QString userId);
    // GET /magiclink/code/check/{magickey}/{code}: its "hvtoken" is the new credential; a 404
    // says the key expired or has no attempts left.
    QCoro::Task<SecondAnswer<second_api_client::MagicTokenResponse>>
    confirmMagicLinkCode(QString magicKey, QString code);
    // GET /magiclink/redeemnow/{magictoken}: answers the service token.
    QCoro::Task<SecondAnswer<QString>> redeemMagicLinkToken(QString magicToken);
    // POST /user/verify with the id token and "forMerge": true: the decoded answer for a 2xx
    // status, nothing for any other; failures of the transfer are handed on.
    QCoro::Task<Folded<std::optional<second_api_client::TokenResponse>>>
    verifyUser(QString idToken);
    // POST /sessions/merge {"hvtoken1", "hvtoken2"}
    QCoro::Task<SecondAnswer<bool>> mergeAccounts(QString firstToken, QString secondToken);

    // ---- identities

    // POST /user/newidentity {"hvtoken1", "hvtoken2"}: the same shape as a merge.
    QCoro::Task<SecondAnswer<bool>> createIdentity(QString firstToken, QString secondToken);
    // DELETE /user/identity/phone/{phone} and /user/identity/email/{email}
    QCoro::Task<SecondAnswer<bool>> deletePhoneIdentity(QString phone);
    QCoro::Task<SecondAnswer<bool>> deleteEmailIdentity(QString email);

    // ---- profile, preferences and voice

    // GET /v3/user/profile/{userId}: the short profile.
    QCoro::Task<SecondAnswer<second_api_client::UserProfileV3>> getUserProfile(QString userId);
    // GET /user/profile/{id}: the full account record.
    QCoro::Task<SecondAnswer<second_api_client::UserProfile>> getUserProfileV1(QString userId);
    // POST /user with the names; the notification settings only when given.
    QCoro::Task<FirstAnswer<api_client::UserDto>> completeUserProfile(
        QString firstName, QString lastName,
        std::optional<api_client::NotificationSettings> notificationSettings = std::nullopt);
    // PUT /user/image, the form part "user_image".
    QCoro::Task<FirstAnswer<QString>> setUserImage(api_client::FormPart image);
    // DELETE /user/account
    QCoro::Task<SecondAnswer<bool>> deleteUserAccount();
    // GET and PUT /user/preferences, DELETE /user/preferences/boolean/{category}/{name}.
    QCoro::Task<FirstAnswer<api_client::UserPreferenceServiceModel>> getUserPreferencesV2();
    QCoro::Task<FirstAnswer<api_client::UserDto>>
    setUserPreferencesV2(api_client::UserPreferenceServiceModel preferences);
    QCoro::Task<FirstAnswer<api_client::UserPreferenceServiceModel>>
    deleteBooleanUserPreferenceV2(QString category, QString name);
    // POST /user/setting {"name": "pref-email-time", "value": value}
    QCoro::Task<SecondAnswer<bool>> setUserPreference(QString value);
    // PUT /user/global-voice with the two modes; "preserve_senders_voice" stays unset.
    QCoro::Task<SecondAnswer<bool>> updateGlobalVoiceSettings(
        second_api_client::UpdateGlobalVoiceSettingsTranslationMode translationMode,
        second_api_client::UpdateGlobalVoiceSettingsTtsMode ttsMode);
    // PUT /user/voice/gender/m or /f.
    QCoro::Task<SecondAnswer<bool>> updateVoiceGenderSettings(bool male);
    // PUT /v3/user/{userId}/voice/elevenlabs/train?message_id=...: answers the new voice's id.
    QCoro::Task<SecondAnswer<QString>> cloneMyVoice(QString messageId, QString userId);
    // DELETE /user/voice/{voiceId}
    QCoro::Task<SecondAnswer<bool>> deleteClonedVoice(QString voiceId);
    // POST /users/lifecycle/{type}, the type by its wire text ("CreatedPersonalOndrelLink").
    QCoro::Task<SecondAnswer<bool>>
    completeLifeCycleEvent(second_api_client::UsersLifecycleTypePostType type);
    // PUT /user/languages
    QCoro::Task<FirstAnswer<api_client::UserDto>>
    updateUserUnderstoodLanguages(QStringList languageCodes);
    // GET /languages/all
    QCoro::Task<FirstAnswer<wire::List<api_client::Language>>> getAllLanguages();
    // POST /pushtoken {"token", "is_web": false}: true only for a 2xx status with a body;
    // failures of the transfer are handed on.
    QCoro::Task<Folded<bool>> updatePushNotificationToken(QString pushToken);

    // ---- other people, contacts and statistics

    // GET /v3/users/last-seen?user_ids=a&user_ids=b
    QCoro::Task<FirstAnswer<wire::List<api_client::UserLastSeen>>>
    getUsersLastSeen(QStringList userIds);
    // GET /v3/messages/statistics/user/{userId}
    QCoro::Task<SecondAnswer<wire::List<second_api_client::UserMessageStatisticModel>>>
    getUserMessageStatistics(QString userId);
    // POST and PUT /user/profile: a new entry of the profile page, or a changed one.
    QCoro::Task<SecondAnswer<second_api_client::UserEntryUpdateResponse>>
    postUserProfileEntry(second_api_client::AddProfile entry);
    QCoro::Task<SecondAnswer<second_api_client::UserEntryUpdateResponse>>
    updateUserProfileEntry(second_api_client::UpdateProfile entry);
    // DELETE /user/profileentry/{entryGuid}
    QCoro::Task<SecondAnswer<bool>> deleteUserProfileEntry(QString entryId);
    // POST /contacts
    QCoro::Task<SecondAnswer<wire::List<second_api_client::Contact>>>
    getContacts(second_api_client::UserSearchParameters parameters);
    // GET /v3/contact-ids?last_updated_at=...: no query without a time.
    QCoro::Task<SecondAnswer<wire::List<second_api_client::UserIndex>>>
    getContactIds(std::optional<QString> lastUpdatedAt = std::nullopt);
    // POST /contact-info {"hashed_values"}
    QCoro::Task<SecondAnswer<second_api_client::ContactInfoResponse>>
    postContactsInfo(QStringList hashedValues);
    // GET /public/contact/{userId}: the card of a 2xx answer; nothing for any other answer or
    // failure.
    QCoro::Task<std::optional<second_api_client::PublicContactInfo>>
    getPublicContact(QString userId);
    // POST /users/reverse-lookup
    QCoro::Task<SecondAnswer<second_api_client::GetUserIdsByReverseLookupResponse>>
    getUserIdsByReverseLookup(second_api_client::GetUserIdsByReverseLookup request);

    // ---- workspaces

    // GET /v3/workspaces/{workspaceguid} and GET /v3/workspaces (no query).
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>> getWorkspace(QString workspaceId);
    QCoro::Task<SecondAnswer<wire::List<second_api_client::WorkspaceV2>>> getWorkspaces();
    // GET /workspaces/recent?direction=newer&date=<ms since 1970>.0
    QCoro::Task<SecondAnswer<second_api_client::RecentWorkspacesResponse>>
    getWorkspaceUpdates(DateTime date);
    // POST /v3/workspace
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>>
    createWorkspace(std::optional<QString> description, QString name,
                    second_api_client::CreateWorkspaceType type, std::optional<QString> vanityName);
    // PUT /v3/workspace: the retention and preservation role lists go empty, the referral title
    // unset.
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>> updateWorkspace(
        std::optional<QString> description, std::optional<QString> name,
        std::optional<QString> vanityName, QString workspaceId,
        std::optional<second_api_client::UpsertWorkspaceDtoInvitationMode> invitationMode =
            std::nullopt,
        std::optional<second_api_client::UpsertWorkspaceDtoDomainReferralMode> domainReferralMode =
            std::nullopt,
        std::optional<QString> domainReferralMessage = std::nullopt);
    // DELETE /workspace/{guid}
    QCoro::Task<SecondAnswer<bool>> deleteWorkspace(QString workspaceId);
    // POST /v3/workspace/{workspace_guid}/image, the form part "workspace_image".
    QCoro::Task<FirstAnswer<api_client::WorkspaceV2>> setWorkspaceImage(api_client::FormPart image,
                                                                        QString workspaceId);
    // GET /v3/workspace/suggested
    QCoro::Task<SecondAnswer<second_api_client::SuggestedWorkspacesResponse>>
    getSuggestedWorkspaces();
    // POST /public/workspaces {"workspace_ids"}
    QCoro::Task<SecondAnswer<second_api_client::PublicWorkspaceResponse>>
    getPublicWorkspaces(QStringList workspaceIds);
    // GET /workspace/vanityname/check?name=...
    QCoro::Task<SecondAnswer<second_api_client::VanityNameCheckResponse>>
    checkVanityName(QString vanityName);
    // DELETE /workspace/{workspaceguid}/welcome-message
    QCoro::Task<SecondAnswer<bool>> deleteWelcomeMessage(QString workspaceId);
    // GET /workspace/{emailDomain}/auth_info
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceAuthInfo>>
    getWorkspaceAuthInfo(QString emailDomain);
    // PUT and DELETE /v3/workspace/{workspaceGuid}/domain/{domain}
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>>
    addWorkspaceDomain(QString domain, QString workspaceId);
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>>
    removeWorkspaceDomain(QString domain, QString workspaceId);

    // ---- members, joining and invitations

    // POST /v3/workspace/{workspaceId}/join
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>> joinWorkspace(QString workspaceId);
    // GET /workspace/joinrequest/{id}: files a request to join.
    QCoro::Task<SecondAnswer<bool>> requestToJoinWorkspace(QString workspaceId);
    // DELETE /workspaces/self/{workspaceGuid} as the signed-in user, or as the account whose
    // bearer or service token is given: the request carries exactly that credential.
    QCoro::Task<SecondAnswer<bool>> leaveWorkspace(QString workspaceId);
    QCoro::Task<SecondAnswer<bool>> leaveWorkspaceWithBearer(QString workspaceId,
                                                             QString bearerToken);
    QCoro::Task<SecondAnswer<bool>> leaveWorkspaceWithHvToken(QString workspaceId, QString hvToken);
    // POST /workspaces/addusers: one user per id, then per address, then per number, each in
    // the order given and carrying only its own key.
    QCoro::Task<SecondAnswer<second_api_client::AddUsersResponse>>
    addPeopleToWorkspace(QStringList emails, QStringList phones, QStringList userIds,
                         QString workspaceId);
    // POST /workspace/invite/create: both numbers go as reals; the answer's `tokenGuid` is the
    // invitation code.
    QCoro::Task<SecondAnswer<second_api_client::Token>>
    createInviteToWorkspace(qint64 expiresInSeconds, qint64 useCount, QString workspaceId);
    // POST /workspace/invite/accept/{code}: the service's boolean for a 2xx answer with a body,
    // false for any other answer; failures of the transfer are handed on.
    QCoro::Task<Folded<bool>> acceptWorkspaceInvite(QString code);
    // GET /token/invite/detail/{tokenguid}
    QCoro::Task<SecondAnswer<second_api_client::InviteDetailResponse>>
    getWorkspaceInvite(QString tokenId);
    // DELETE /workspaces/user with the JSON body {"workspace_guid", "user_guid"}.
    QCoro::Task<SecondAnswer<bool>> deleteWorkspaceCollaborator(QString userId,
                                                                QString workspaceId);
    // PUT /v3/workspace/role
    QCoro::Task<SecondAnswer<second_api_client::WorkspaceV2>>
    changeCollaboratorRole(QString workspaceId, QString userId,
                           second_api_client::UpdateUserRoleParametersRole role);

    // ---- single sign-on

    // GET /workspaces/{workspace_id}/sso-providers and /sso-required-roles; POST and DELETE of
    // one required role.
    QCoro::Task<FirstAnswer<api_client::ListSsoProvidersResponse>>
    listWorkspaceSsoProviders(QString workspaceId);
    QCoro::Task<FirstAnswer<api_client::ListSsoRequiredRolesResponse>>
    listWorkspaceSsoRequiredRoles(QString workspaceId);
    QCoro::Task<FirstAnswer<api_client::SsoRequiredRolesResponse>>
    addWorkspaceSsoRequiredRole(QString workspaceId, api_client::Role role);
    QCoro::Task<api_client::RawResult> removeWorkspaceSsoRequiredRole(QString workspaceId,
                                                                      api_client::Role role);

    // ---- public links

    // GET /link/{name} and /link/workspace/{guid}
    QCoro::Task<SecondAnswer<second_api_client::LinkResponseDto>>
    getOndrelLinkData(QString vanityName);
    QCoro::Task<SecondAnswer<second_api_client::LinkResponseDto>>
    getOndrelLinkDataForWorkspace(QString workspaceId);
    // POST /ondrellink/personal: the user's personal link page.
    QCoro::Task<SecondAnswer<second_api_client::Workspace>> createOndrelLink();
    // POST /ondrellink/create, the form fields "body" and "workspace_image".
    QCoro::Task<FirstAnswer<api_client::Workspace>>
    createBusinessOndrelLink(std::optional<api_client::FormPart> logo, QString name,
                             std::optional<QString> vanityName);

protected:
    explicit OndrelApiAccountCalls(OndrelApi& api) : m_api(api) {}
    ~OndrelApiAccountCalls() = default;
    OndrelApiAccountCalls(const OndrelApiAccountCalls&) = delete;
    OndrelApiAccountCalls& operator=(const OndrelApiAccountCalls&) = delete;

    // The facade itself: its clients (`dio()`, `ondrelDioClient()`, `swagger()`) and logger.
    OndrelApi& m_api;

private:
    // The leave request: DELETE /workspaces/self/{id} with one credential header of the caller's.
    QCoro::Task<SecondAnswer<bool>> leaveWorkspaceAs(QString workspaceId, QByteArray header,
                                                     QString value);
};

} // namespace ondrel
