#include "api/facade/ondrel_api_account_calls.h"

#include "api/facade/ondrel_api.h"
#include "api/facade/ondrel_api_call_support.h"
#include "api/http/http_client.h"
#include "api_client/src/api/auth_api.h"
#include "api_client/src/api/language_api.h"
#include "api_client/src/api/ondrel_link_api.h"
#include "api_client/src/api/user_api.h"
#include "api_client/src/api/workspace_sso_api.h"
#include "api_client/src/api/workspaces_api.h"
#include "api_client/src/model/add_sso_required_role.h"
#include "api_client/src/model/create_business_ondrellink.h"
#include "api_client/src/model/language.h"
#include "api_client/src/model/list_sso_providers_response.h"
#include "api_client/src/model/list_sso_required_roles_response.h"
#include "api_client/src/model/notification_settings.h"
#include "api_client/src/model/sso_required_roles_response.h"
#include "api_client/src/model/token_request.h"
#include "api_client/src/model/update_language_parameters.h"
#include "api_client/src/model/update_user.h"
#include "api_client/src/model/user_dto.h"
#include "api_client/src/model/user_last_seen.h"
#include "api_client/src/model/user_preference_service_model.h"
#include "api_client/src/model/who_am_i_response.h"
#include "api_client/src/model/workspace.h"
#include "api_client/src/model/workspace_v2.h"
#include "domain/core/ondrel_logger.h"
#include "second_api_client/models/access_token_exchange_response.h"
#include "second_api_client/models/add_profile.h"
#include "second_api_client/models/add_user_payload.h"
#include "second_api_client/models/add_users_response.h"
#include "second_api_client/models/authentication_requirement.h"
#include "second_api_client/models/combined_access_token_response.h"
#include "second_api_client/models/contact.h"
#include "second_api_client/models/contact_info_response.h"
#include "second_api_client/models/create_anonymous_user_response.h"
#include "second_api_client/models/create_contact_info.h"
#include "second_api_client/models/create_workspace.h"
#include "second_api_client/models/create_workspace_invite_request.h"
#include "second_api_client/models/get_user_ids_by_reverse_lookup.h"
#include "second_api_client/models/get_user_ids_by_reverse_lookup_response.h"
#include "second_api_client/models/invite_detail_response.h"
#include "second_api_client/models/link_response_dto.h"
#include "second_api_client/models/magic_token_response.h"
#include "second_api_client/models/new_identity.h"
#include "second_api_client/models/public_contact_info.h"
#include "second_api_client/models/public_workspace_response.h"
#include "second_api_client/models/recent_workspaces_response.h"
#include "second_api_client/models/remove_workspace_user_dto.h"
#include "second_api_client/models/send_magic_link_dto.h"
#include "second_api_client/models/send_magic_link_response.h"
#include "second_api_client/models/session_merge.h"
#include "second_api_client/models/success.h"
#include "second_api_client/models/suggested_workspaces_response.h"
#include "second_api_client/models/token.h"
#include "second_api_client/models/token_access_check_response.h"
#include "second_api_client/models/token_request.h"
#include "second_api_client/models/token_response.h"
#include "second_api_client/models/update_global_voice_settings.h"
#include "second_api_client/models/update_profile.h"
#include "second_api_client/models/update_token.h"
#include "second_api_client/models/update_user_role_parameters.h"
#include "second_api_client/models/update_user_setting.h"
#include "second_api_client/models/upsert_workspace_dto.h"
#include "second_api_client/models/user_entry_update_response.h"
#include "second_api_client/models/user_index.h"
#include "second_api_client/models/user_info.h"
#include "second_api_client/models/user_message_statistic_model.h"
#include "second_api_client/models/user_profile.h"
#include "second_api_client/models/user_profile_v3.h"
#include "second_api_client/models/user_search_parameters.h"
#include "second_api_client/models/vanity_name_check_response.h"
#include "second_api_client/models/workspace.h"
#include "second_api_client/models/workspace_auth_info.h"
#include "second_api_client/models/workspace_search_parameters.h"
#include "second_api_client/models/workspace_v2.h"
#include "second_api_client/operations/contact_operations.h"
#include "second_api_client/operations/inbox_notification_operations.h"
#include "second_api_client/operations/link_operations.h"
#include "second_api_client/operations/message_operations.h"
#include "second_api_client/operations/sign_in_operations.h"
#include "second_api_client/operations/user_operations.h"
#include "second_api_client/operations/workspace_operations.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace ondrel {

namespace {

namespace sac = second_api_client;
namespace fac = api_client;
using namespace api_calls;

} // namespace

// ---- sign-in, tokens and magic links

QCoro::Task<fac::ApiResult<fac::WhoAmIResponse>> OndrelApiAccountCalls::whoAmI()
{
    return fac::AuthApi(m_api.ondrelDioClient()).authControllerWhoami();
}

QCoro::Task<fac::ApiResult<fac::WhoAmIResponse>>
OndrelApiAccountCalls::apiLogin(QString idToken, bool forMerge, std::optional<QString> refreshToken)
{
    auto body = fac::TokenRequest::make([&](fac::TokenRequestBuilder& b) {
        b.idToken(idToken).refreshToken(refreshToken).forMerge(forMerge);
    });
    if (!body) {
        return firstRefused<fac::WhoAmIResponse>(body.error());
    }
    return fac::AuthApi(m_api.ondrelDioClient()).authControllerLogin(*body);
}

QCoro::Task<sac::SwaggerResult<sac::AccessTokenExchangeResponse>>
OndrelApiAccountCalls::exchangeTokens(QString accessToken)
{
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.tokenAccessExchangeAccesstokenGet(accessToken); });
}

QCoro::Task<sac::SwaggerResult<sac::CombinedAccessTokenResponse>>
OndrelApiAccountCalls::getMergeAccessToken(QString accessToken)
{
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.tokenAccessCombineAccesstokenGet(accessToken); });
}

QCoro::Task<sac::SwaggerResult<sac::TokenAccessCheckResponse>>
OndrelApiAccountCalls::checkAccessToken(QString accessToken)
{
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.tokenAccessCheckAccesstokenGet(accessToken); });
}

QCoro::Task<sac::SwaggerResult<sac::CreateAnonymousUserResponse>>
OndrelApiAccountCalls::createAnonymousUser()
{
    return viaSecond<sac::SignInOperations>(
        m_api, [](const auto& ops) { return ops.userAnonymousPost(); });
}

QCoro::Task<HttpResult> OndrelApiAccountCalls::discoverIdpForEmail(QString email)
{
    HttpRequest request =
        m_api.dio().newRequest(QStringLiteral("POST"), QStringLiteral("/auth/idp-discovery"));
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["email"] = email.toStdString();
    request->body = HttpBody::fromJson(std::move(body));
    return m_api.dio().fetch(std::move(request));
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::AuthenticationRequirement>>>
OndrelApiAccountCalls::checkAuthRequirements()
{
    return viaSecond<sac::SignInOperations>(
        m_api, [](const auto& ops) { return ops.authRequirementsGet(); });
}

QCoro::Task<sac::SwaggerResult<QString>>
OndrelApiAccountCalls::postMagicLink(bool forMerge, QString method, QString value,
                                     std::optional<QString> name)
{
    auto body = sac::SendMagicLinkDto::make([&](sac::SendMagicLinkDtoBuilder& b) {
        b.method(method).value(value).name(name).formerge(forMerge);
    });
    if (!body) {
        return secondRefused<QString>(body.error());
    }
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.magiclinkPost(*body); });
}

QCoro::Task<sac::SwaggerResult<sac::SendMagicLinkResponse>>
OndrelApiAccountCalls::postMagicLinkForUserId(bool forMerge, QString userId)
{
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.magiclinkSendUserIdPost(userId, forMerge); });
}

QCoro::Task<sac::SwaggerResult<sac::MagicTokenResponse>>
OndrelApiAccountCalls::confirmMagicLinkCode(QString magicKey, QString code)
{
    return viaSecond<sac::SignInOperations>(m_api, [&](const auto& ops) {
        return ops.magiclinkCodeCheckMagickeyCodeGet(magicKey, code);
    });
}

QCoro::Task<sac::SwaggerResult<QString>>
OndrelApiAccountCalls::redeemMagicLinkToken(QString magicToken)
{
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.magiclinkRedeemnowMagictokenGet(magicToken); });
}

QCoro::Task<OndrelApiAccountCalls::Folded<std::optional<sac::TokenResponse>>>
OndrelApiAccountCalls::verifyUser(QString idToken)
{
    auto sending = viaSecond<sac::SignInOperations>(m_api, [&](const auto& ops) {
        auto body = sac::TokenRequest::make(
            [&](sac::TokenRequestBuilder& b) { b.idToken(idToken).forMerge(true); });
        if (!body) {
            return secondRefused<sac::TokenResponse>(body.error());
        }
        return ops.userVerifyPost(*body);
    });
    sac::SwaggerResult<sac::TokenResponse> answer = co_await std::move(sending);
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    if (!answer->isSuccessful()) {
        co_return std::optional<sac::TokenResponse>();
    }
    co_return answer->body;
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::mergeAccounts(QString firstToken,
                                                                           QString secondToken)
{
    auto body = sac::SessionMerge::make(
        [&](sac::SessionMergeBuilder& b) { b.hvtoken1(firstToken).hvtoken2(secondToken); });
    if (!body) {
        return secondRefused<bool>(body.error());
    }
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.sessionsMergePost(*body); });
}

// ---- identities

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::createIdentity(QString firstToken,
                                                                            QString secondToken)
{
    auto body = sac::NewIdentity::make(
        [&](sac::NewIdentityBuilder& b) { b.hvtoken1(firstToken).hvtoken2(secondToken); });
    if (!body) {
        return secondRefused<bool>(body.error());
    }
    return viaSecond<sac::SignInOperations>(
        m_api, [&](const auto& ops) { return ops.userNewidentityPost(*body); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deletePhoneIdentity(QString phone)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userIdentityPhonePhoneDelete(phone); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deleteEmailIdentity(QString email)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userIdentityEmailEmailDelete(email); });
}

// ---- profile, preferences and voice

QCoro::Task<sac::SwaggerResult<sac::UserProfileV3>>
OndrelApiAccountCalls::getUserProfile(QString userId)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.v3UserProfileUserIdGet(userId); });
}

QCoro::Task<sac::SwaggerResult<sac::UserProfile>>
OndrelApiAccountCalls::getUserProfileV1(QString userId)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userProfileIdGet(userId); });
}

QCoro::Task<fac::ApiResult<fac::UserDto>> OndrelApiAccountCalls::completeUserProfile(
    QString firstName, QString lastName,
    std::optional<fac::NotificationSettings> notificationSettings)
{
    auto body = fac::UpdateUser::make([&](fac::UpdateUserBuilder& b) {
        b.firstName(firstName).lastName(lastName);
        if (notificationSettings) {
            b.notificationSettings(*notificationSettings);
        }
    });
    if (!body) {
        return firstRefused<fac::UserDto>(body.error());
    }
    return fac::UserApi(m_api.ondrelDioClient()).userControllerUpdateUser(*body);
}

QCoro::Task<fac::ApiResult<QString>> OndrelApiAccountCalls::setUserImage(fac::FormPart image)
{
    return fac::UserApi(m_api.ondrelDioClient()).userControllerUpdateUserImage(std::move(image));
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deleteUserAccount()
{
    return viaSecond<sac::UserOperations>(m_api,
                                          [](const auto& ops) { return ops.userAccountDelete(); });
}

QCoro::Task<fac::ApiResult<fac::UserPreferenceServiceModel>>
OndrelApiAccountCalls::getUserPreferencesV2()
{
    return fac::UserApi(m_api.ondrelDioClient()).userControllerGetUserPreferences();
}

QCoro::Task<fac::ApiResult<fac::UserDto>>
OndrelApiAccountCalls::setUserPreferencesV2(fac::UserPreferenceServiceModel preferences)
{
    return fac::UserApi(m_api.ondrelDioClient()).userControllerSetUserPreferences(preferences);
}

QCoro::Task<fac::ApiResult<fac::UserPreferenceServiceModel>>
OndrelApiAccountCalls::deleteBooleanUserPreferenceV2(QString category, QString name)
{
    return fac::UserApi(m_api.ondrelDioClient())
        .userControllerDeleteBooleanUserPreference(category, name);
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::setUserPreference(QString value)
{
    auto body = sac::UpdateUserSetting::make([&](sac::UpdateUserSettingBuilder& b) {
        b.name(QString::fromLatin1(kEmailTimePreference)).value(value);
    });
    if (!body) {
        return secondRefused<bool>(body.error());
    }
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userSettingPost(*body); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::updateGlobalVoiceSettings(
    sac::UpdateGlobalVoiceSettingsTranslationMode translationMode,
    sac::UpdateGlobalVoiceSettingsTtsMode ttsMode)
{
    auto body = sac::UpdateGlobalVoiceSettings::make([&](sac::UpdateGlobalVoiceSettingsBuilder& b) {
        b.ttsMode(ttsMode).translationMode(translationMode);
    });
    if (!body) {
        return secondRefused<bool>(body.error());
    }
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userGlobalVoicePut(*body); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::updateVoiceGenderSettings(bool male)
{
    const QString gender = male ? QStringLiteral("m") : QStringLiteral("f");
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userVoiceGenderVoiceGenderPut(gender); });
}

QCoro::Task<sac::SwaggerResult<QString>> OndrelApiAccountCalls::cloneMyVoice(QString messageId,
                                                                             QString userId)
{
    return viaSecond<sac::UserOperations>(m_api, [&](const auto& ops) {
        return ops.v3UserUserIdVoiceVoiceTypeTrainPut(userId, QString::fromLatin1(kVoiceType),
                                                      messageId);
    });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deleteClonedVoice(QString voiceId)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userVoiceVoiceIdDelete(voiceId); });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::completeLifeCycleEvent(sac::UsersLifecycleTypePostType type)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.usersLifecycleTypePost(type); });
}

QCoro::Task<fac::ApiResult<fac::UserDto>>
OndrelApiAccountCalls::updateUserUnderstoodLanguages(QStringList languageCodes)
{
    auto body = fac::UpdateLanguageParameters::make(
        [&](fac::UpdateLanguageParametersBuilder& b) { b.languages(toList(languageCodes)); });
    if (!body) {
        return firstRefused<fac::UserDto>(body.error());
    }
    return fac::UserApi(m_api.ondrelDioClient()).userControllerUpdateUserLanguages(*body);
}

QCoro::Task<fac::ApiResult<wire::List<fac::Language>>> OndrelApiAccountCalls::getAllLanguages()
{
    return fac::LanguageApi(m_api.ondrelDioClient()).languageControllerGetAll();
}

QCoro::Task<OndrelApiAccountCalls::Folded<bool>>
OndrelApiAccountCalls::updatePushNotificationToken(QString pushToken)
{
    auto sending = viaSecond<sac::InboxNotificationOperations>(m_api, [&](const auto& ops) {
        auto body = sac::UpdateToken::make(
            [&](sac::UpdateTokenBuilder& b) { b.token(pushToken).isWeb(false); });
        if (!body) {
            return secondRefused<sac::Success>(body.error());
        }
        return ops.pushtokenPost(*body);
    });
    sac::SwaggerResult<sac::Success> answer = co_await std::move(sending);
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    co_return answer->isSuccessful() && answer->body.has_value();
}

// ---- other people, contacts and statistics

QCoro::Task<fac::ApiResult<wire::List<fac::UserLastSeen>>>
OndrelApiAccountCalls::getUsersLastSeen(QStringList userIds)
{
    return fac::UserApi(m_api.ondrelDioClient()).getLastSeenV3(toList(userIds));
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::UserMessageStatisticModel>>>
OndrelApiAccountCalls::getUserMessageStatistics(QString userId)
{
    return viaSecond<sac::MessageOperations>(
        m_api, [&](const auto& ops) { return ops.v3MessagesStatisticsUserUserIdGet(userId); });
}

QCoro::Task<sac::SwaggerResult<sac::UserEntryUpdateResponse>>
OndrelApiAccountCalls::postUserProfileEntry(sac::AddProfile entry)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userProfilePost(entry); });
}

QCoro::Task<sac::SwaggerResult<sac::UserEntryUpdateResponse>>
OndrelApiAccountCalls::updateUserProfileEntry(sac::UpdateProfile entry)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userProfilePut(entry); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deleteUserProfileEntry(QString entryId)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.userProfileentryEntryGuidDelete(entryId); });
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::Contact>>>
OndrelApiAccountCalls::getContacts(sac::UserSearchParameters parameters)
{
    if (const auto& logger = m_api.logger()) {
        // The count only: the ids and the query stay out of the log.
        logger->d(
            QStringLiteral("Getting contacts called with: %1").arg(parameters.userGuids().size()));
    }
    return viaSecond<sac::ContactOperations>(
        m_api, [&](const auto& ops) { return ops.contactsPost(parameters); });
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::UserIndex>>>
OndrelApiAccountCalls::getContactIds(std::optional<QString> lastUpdatedAt)
{
    return viaSecond<sac::ContactOperations>(
        m_api, [&](const auto& ops) { return ops.v3ContactIdsGet(lastUpdatedAt); });
}

QCoro::Task<sac::SwaggerResult<sac::ContactInfoResponse>>
OndrelApiAccountCalls::postContactsInfo(QStringList hashedValues)
{
    auto body = sac::CreateContactInfo::make(
        [&](sac::CreateContactInfoBuilder& b) { b.hashedValues(toList(hashedValues)); });
    if (!body) {
        return secondRefused<sac::ContactInfoResponse>(body.error());
    }
    return viaSecond<sac::ContactOperations>(
        m_api, [&](const auto& ops) { return ops.contactInfoPost(*body); });
}

QCoro::Task<std::optional<sac::PublicContactInfo>>
OndrelApiAccountCalls::getPublicContact(QString userId)
{
    try {
        auto sending = viaSecond<sac::ContactOperations>(
            m_api, [&](const auto& ops) { return ops.publicContactUserIdGet(std::move(userId)); });
        sac::SwaggerResult<sac::PublicContactInfo> answer = co_await std::move(sending);
        if (!answer || !answer->isSuccessful()) {
            co_return std::nullopt;
        }
        co_return answer->body;
    } catch (...) {
        // Whatever went wrong, the card is simply not there.
        co_return std::nullopt;
    }
}

QCoro::Task<sac::SwaggerResult<sac::GetUserIdsByReverseLookupResponse>>
OndrelApiAccountCalls::getUserIdsByReverseLookup(sac::GetUserIdsByReverseLookup request)
{
    return viaSecond<sac::UserOperations>(
        m_api, [&](const auto& ops) { return ops.usersReverseLookupPost(request); });
}

// ---- workspaces

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::getWorkspace(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.v3WorkspacesWorkspaceguidGet(workspaceId); });
}

QCoro::Task<sac::SwaggerResult<wire::List<sac::WorkspaceV2>>> OndrelApiAccountCalls::getWorkspaces()
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [](const auto& ops) { return ops.v3WorkspacesGet(std::nullopt); });
}

QCoro::Task<sac::SwaggerResult<sac::RecentWorkspacesResponse>>
OndrelApiAccountCalls::getWorkspaceUpdates(DateTime date)
{
    // Whole milliseconds, handed on as a real: the query text ends in ".0".
    const double since = static_cast<double>(date.toUtc().millisecondsSinceEpoch());
    return viaSecond<sac::WorkspaceOperations>(m_api, [&](const auto& ops) {
        return ops.workspacesRecentGet(std::nullopt, sac::WorkspacesRecentGetDirection::newer,
                                       since);
    });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::createWorkspace(std::optional<QString> description, QString name,
                                       sac::CreateWorkspaceType type,
                                       std::optional<QString> vanityName)
{
    auto body = sac::CreateWorkspace::make([&](sac::CreateWorkspaceBuilder& b) {
        b.name(name).description(description).type(type).vanityName(vanityName);
    });
    if (!body) {
        return secondRefused<sac::WorkspaceV2>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.v3WorkspacePost(*body); });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>> OndrelApiAccountCalls::updateWorkspace(
    std::optional<QString> description, std::optional<QString> name,
    std::optional<QString> vanityName, QString workspaceId,
    std::optional<sac::UpsertWorkspaceDtoInvitationMode> invitationMode,
    std::optional<sac::UpsertWorkspaceDtoDomainReferralMode> domainReferralMode,
    std::optional<QString> domainReferralMessage)
{
    auto body = sac::UpsertWorkspaceDto::make([&](sac::UpsertWorkspaceDtoBuilder& b) {
        b.workspaceGuid(workspaceId)
            .name(name)
            .description(description)
            .vanityName(vanityName)
            .domainReferralMessage(domainReferralMessage);
        if (invitationMode) {
            b.invitationMode(*invitationMode);
        }
        if (domainReferralMode) {
            b.domainReferralMode(*domainReferralMode);
        }
    });
    if (!body) {
        return secondRefused<sac::WorkspaceV2>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.v3WorkspacePut(*body); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::deleteWorkspace(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceGuidDelete(workspaceId); });
}

QCoro::Task<fac::ApiResult<fac::WorkspaceV2>>
OndrelApiAccountCalls::setWorkspaceImage(fac::FormPart image, QString workspaceId)
{
    return fac::WorkspacesApi(m_api.ondrelDioClient())
        .workspaceControllerV3AddWorkspaceLogoV3(workspaceId, std::move(image));
}

QCoro::Task<sac::SwaggerResult<sac::SuggestedWorkspacesResponse>>
OndrelApiAccountCalls::getSuggestedWorkspaces()
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [](const auto& ops) { return ops.v3WorkspaceSuggestedGet(); });
}

QCoro::Task<sac::SwaggerResult<sac::PublicWorkspaceResponse>>
OndrelApiAccountCalls::getPublicWorkspaces(QStringList workspaceIds)
{
    auto body = sac::WorkspaceSearchParameters::make(
        [&](sac::WorkspaceSearchParametersBuilder& b) { b.workspaceIds(toList(workspaceIds)); });
    if (!body) {
        return secondRefused<sac::PublicWorkspaceResponse>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.publicWorkspacesPost(*body); });
}

QCoro::Task<sac::SwaggerResult<sac::VanityNameCheckResponse>>
OndrelApiAccountCalls::checkVanityName(QString vanityName)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceVanitynameCheckGet(vanityName); });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::deleteWelcomeMessage(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(m_api, [&](const auto& ops) {
        return ops.workspaceWorkspaceguidWelcomeMessageDelete(workspaceId);
    });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceAuthInfo>>
OndrelApiAccountCalls::getWorkspaceAuthInfo(QString emailDomain)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceEmailDomainAuthInfoGet(emailDomain); });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::addWorkspaceDomain(QString domain, QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(m_api, [&](const auto& ops) {
        return ops.v3WorkspaceWorkspaceGuidDomainDomainPut(workspaceId, domain);
    });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::removeWorkspaceDomain(QString domain, QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(m_api, [&](const auto& ops) {
        return ops.v3WorkspaceWorkspaceGuidDomainDomainDelete(workspaceId, domain);
    });
}

// ---- members, joining and invitations

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::joinWorkspace(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.v3WorkspaceWorkspaceIdJoinPost(workspaceId); });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::requestToJoinWorkspace(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceJoinrequestIdGet(workspaceId); });
}

QCoro::Task<sac::SwaggerResult<bool>> OndrelApiAccountCalls::leaveWorkspace(QString workspaceId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspacesSelfWorkspaceGuidDelete(workspaceId); });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::leaveWorkspaceWithBearer(QString workspaceId, QString bearerToken)
{
    return leaveWorkspaceAs(std::move(workspaceId), QByteArrayLiteral("Authorization"),
                            QStringLiteral("Bearer ") + bearerToken);
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::leaveWorkspaceWithHvToken(QString workspaceId, QString hvToken)
{
    return leaveWorkspaceAs(std::move(workspaceId), QByteArrayLiteral("hvtoken"),
                            std::move(hvToken));
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::leaveWorkspaceAs(QString workspaceId, QByteArray header, QString value)
{
    const std::shared_ptr<sac::Swagger> swagger = m_api.swagger();
    if (!swagger) {
        return secondFailed<bool>(noSecondClient());
    }
    // The id fills one segment, so a "/" or "?" in it cannot reach another route; the credential
    // hook keeps the header set here, so the request goes as that account and no other.
    return sac::callOn<bool>(swagger,
                             {.method = "DELETE",
                              .path = QStringLiteral("/workspaces/self/{workspaceGuid}"),
                              .pathArguments = {sac::pathArgument("workspaceGuid", workspaceId)},
                              .headers = {{header, value}}});
}

QCoro::Task<sac::SwaggerResult<sac::AddUsersResponse>>
OndrelApiAccountCalls::addPeopleToWorkspace(QStringList emails, QStringList phones,
                                            QStringList userIds, QString workspaceId)
{
    auto body = sac::AddUserPayload::make([&](sac::AddUserPayloadBuilder& b) {
        b.workspaceGuid(workspaceId);
        // Ids first, then addresses, then numbers; each entry names its person one way only.
        for (const QString& userId : userIds) {
            b.users().add(
                *sac::UserInfo::make([&](sac::UserInfoBuilder& u) { u.userGuid(userId); }));
        }
        for (const QString& email : emails) {
            b.users().add(*sac::UserInfo::make([&](sac::UserInfoBuilder& u) { u.email(email); }));
        }
        for (const QString& phone : phones) {
            b.users().add(*sac::UserInfo::make([&](sac::UserInfoBuilder& u) { u.phone(phone); }));
        }
    });
    if (!body) {
        return secondRefused<sac::AddUsersResponse>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspacesAddusersPost(*body); });
}

QCoro::Task<sac::SwaggerResult<sac::Token>>
OndrelApiAccountCalls::createInviteToWorkspace(qint64 expiresInSeconds, qint64 useCount,
                                               QString workspaceId)
{
    auto body =
        sac::CreateWorkspaceInviteRequest::make([&](sac::CreateWorkspaceInviteRequestBuilder& b) {
            b.workspaceGuid(workspaceId)
                .useCount(static_cast<double>(useCount))
                .expiresInSeconds(static_cast<double>(expiresInSeconds));
        });
    if (!body) {
        return secondRefused<sac::Token>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceInviteCreatePost(*body); });
}

QCoro::Task<OndrelApiAccountCalls::Folded<bool>>
OndrelApiAccountCalls::acceptWorkspaceInvite(QString code)
{
    auto sending = viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspaceInviteAcceptCodePost(std::move(code)); });
    sac::SwaggerResult<bool> answer = co_await std::move(sending);
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    // Only the service's own "true" accepts: a bare 2xx, a `false` or a gone invitation do not.
    co_return answer->isSuccessful() && answer->body.value_or(false);
}

QCoro::Task<sac::SwaggerResult<sac::InviteDetailResponse>>
OndrelApiAccountCalls::getWorkspaceInvite(QString tokenId)
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.tokenInviteDetailTokenguidGet(tokenId); });
}

QCoro::Task<sac::SwaggerResult<bool>>
OndrelApiAccountCalls::deleteWorkspaceCollaborator(QString userId, QString workspaceId)
{
    auto body = sac::RemoveWorkspaceUserDto::make([&](sac::RemoveWorkspaceUserDtoBuilder& b) {
        b.workspaceGuid(workspaceId).userGuid(userId);
    });
    if (!body) {
        return secondRefused<bool>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.workspacesUserDelete(*body); });
}

QCoro::Task<sac::SwaggerResult<sac::WorkspaceV2>>
OndrelApiAccountCalls::changeCollaboratorRole(QString workspaceId, QString userId,
                                              sac::UpdateUserRoleParametersRole role)
{
    auto body = sac::UpdateUserRoleParameters::make([&](sac::UpdateUserRoleParametersBuilder& b) {
        b.workspaceId(workspaceId).userId(userId).role(role);
    });
    if (!body) {
        return secondRefused<sac::WorkspaceV2>(body.error());
    }
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [&](const auto& ops) { return ops.v3WorkspaceRolePut(*body); });
}

// ---- single sign-on

QCoro::Task<fac::ApiResult<fac::ListSsoProvidersResponse>>
OndrelApiAccountCalls::listWorkspaceSsoProviders(QString workspaceId)
{
    return fac::WorkspaceSSOApi(m_api.ondrelDioClient()).listWorkspaceSsoProviders(workspaceId);
}

QCoro::Task<fac::ApiResult<fac::ListSsoRequiredRolesResponse>>
OndrelApiAccountCalls::listWorkspaceSsoRequiredRoles(QString workspaceId)
{
    return fac::WorkspaceSSOApi(m_api.ondrelDioClient()).listWorkspaceSsoRequiredRoles(workspaceId);
}

QCoro::Task<fac::ApiResult<fac::SsoRequiredRolesResponse>>
OndrelApiAccountCalls::addWorkspaceSsoRequiredRole(QString workspaceId, fac::Role role)
{
    auto body =
        fac::AddSsoRequiredRole::make([&](fac::AddSsoRequiredRoleBuilder& b) { b.role(role); });
    if (!body) {
        return firstRefused<fac::SsoRequiredRolesResponse>(body.error());
    }
    return fac::WorkspaceSSOApi(m_api.ondrelDioClient())
        .addWorkspaceSsoRequiredRole(workspaceId, *body);
}

QCoro::Task<fac::RawResult>
OndrelApiAccountCalls::removeWorkspaceSsoRequiredRole(QString workspaceId, fac::Role role)
{
    return fac::WorkspaceSSOApi(m_api.ondrelDioClient())
        .removeWorkspaceSsoRequiredRole(workspaceId, role);
}

// ---- public links

QCoro::Task<sac::SwaggerResult<sac::LinkResponseDto>>
OndrelApiAccountCalls::getOndrelLinkData(QString vanityName)
{
    return viaSecond<sac::LinkOperations>(
        m_api, [&](const auto& ops) { return ops.linkNameGet(vanityName); });
}

QCoro::Task<sac::SwaggerResult<sac::LinkResponseDto>>
OndrelApiAccountCalls::getOndrelLinkDataForWorkspace(QString workspaceId)
{
    return viaSecond<sac::LinkOperations>(
        m_api, [&](const auto& ops) { return ops.linkWorkspaceGuidGet(workspaceId); });
}

QCoro::Task<sac::SwaggerResult<sac::Workspace>> OndrelApiAccountCalls::createOndrelLink()
{
    return viaSecond<sac::WorkspaceOperations>(
        m_api, [](const auto& ops) { return ops.ondrellinkPersonalPost(); });
}

QCoro::Task<fac::ApiResult<fac::Workspace>>
OndrelApiAccountCalls::createBusinessOndrelLink(std::optional<fac::FormPart> logo, QString name,
                                                std::optional<QString> vanityName)
{
    auto body = fac::CreateBusinessOndrellink::make(
        [&](fac::CreateBusinessOndrellinkBuilder& b) { b.nameValue(name).vanityName(vanityName); });
    if (!body) {
        return firstRefused<fac::Workspace>(body.error());
    }
    return fac::OndrelLinkApi(m_api.ondrelDioClient())
        .ondrelLinkControllerCreateOndrelLink(*body, std::move(logo));
}

} // namespace ondrel
