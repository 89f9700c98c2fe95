#include "second_api_client/operations/sign_in_operations.h"

#include "second_api_client/models/access_token_exchange_response.h"
#include "second_api_client/models/authentication_requirement.h"
#include "second_api_client/models/combined_access_token_response.h"
#include "second_api_client/models/create_anonymous_user_response.h"
#include "second_api_client/models/magic_token_response.h"
#include "second_api_client/models/new_identity.h"
#include "second_api_client/models/send_magic_link_dto.h"
#include "second_api_client/models/send_magic_link_response.h"
#include "second_api_client/models/session_merge.h"
#include "second_api_client/models/token_access_check_response.h"
#include "second_api_client/models/token_request.h"
#include "second_api_client/models/token_response.h"

namespace ondrel::second_api_client {

SignInOperations::SignInOperations(std::shared_ptr<const Swagger> swagger)
    : m_swagger(std::move(swagger))
{}

QCoro::Task<SwaggerResult<QString>> SignInOperations::magiclinkPost(SendMagicLinkDto body) const
{
    return callOn<QString>(m_swagger,
                           {"POST", QStringLiteral("/magiclink"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<SendMagicLinkResponse>>
SignInOperations::magiclinkSendUserIdPost(QString userId, std::optional<bool> forMerge) const
{
    SwaggerQuery query;
    query.addBool(QStringLiteral("forMerge"), forMerge);
    return callOn<SendMagicLinkResponse>(m_swagger, {"POST",
                                                     QStringLiteral("/magiclink/send/{userId}"),
                                                     {pathArgument("userId", userId)},
                                                     std::move(query)});
}

QCoro::Task<SwaggerResult<MagicTokenResponse>>
SignInOperations::magiclinkCodeCheckMagickeyCodeGet(QString magickey, QString code) const
{
    return callOn<MagicTokenResponse>(
        m_swagger, {"GET",
                    QStringLiteral("/magiclink/code/check/{magickey}/{code}"),
                    {pathArgument("magickey", magickey), pathArgument("code", code)}});
}

QCoro::Task<SwaggerResult<QString>>
SignInOperations::magiclinkRedeemnowMagictokenGet(QString magictoken) const
{
    return callOn<QString>(m_swagger, {"GET",
                                       QStringLiteral("/magiclink/redeemnow/{magictoken}"),
                                       {pathArgument("magictoken", magictoken)}});
}

QCoro::Task<SwaggerResult<TokenResponse>> SignInOperations::userVerifyPost(TokenRequest body) const
{
    return callOn<TokenResponse>(
        m_swagger, {"POST", QStringLiteral("/user/verify"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<bool>> SignInOperations::userNewidentityPost(NewIdentity body) const
{
    return callOn<bool>(
        m_swagger, {"POST", QStringLiteral("/user/newidentity"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<CreateAnonymousUserResponse>> SignInOperations::userAnonymousPost() const
{
    return callOn<CreateAnonymousUserResponse>(m_swagger,
                                               {"POST", QStringLiteral("/user/anonymous")});
}

QCoro::Task<SwaggerResult<wire::List<AuthenticationRequirement>>>
SignInOperations::authRequirementsGet() const
{
    return callOn<wire::List<AuthenticationRequirement>>(
        m_swagger, {"GET", QStringLiteral("/auth-requirements")});
}

QCoro::Task<SwaggerResult<bool>> SignInOperations::sessionsMergePost(SessionMerge body) const
{
    return callOn<bool>(
        m_swagger, {"POST", QStringLiteral("/sessions/merge"), {}, {}, TransferBody::of(body)});
}

QCoro::Task<SwaggerResult<TokenAccessCheckResponse>>
SignInOperations::tokenAccessCheckAccesstokenGet(QString accesstoken) const
{
    return callOn<TokenAccessCheckResponse>(m_swagger,
                                            {"GET",
                                             QStringLiteral("/token/access/check/{accesstoken}"),
                                             {pathArgument("accesstoken", accesstoken)}});
}

QCoro::Task<SwaggerResult<CombinedAccessTokenResponse>>
SignInOperations::tokenAccessCombineAccesstokenGet(QString accesstoken) const
{
    return callOn<CombinedAccessTokenResponse>(
        m_swagger, {"GET",
                    QStringLiteral("/token/access/combine/{accesstoken}"),
                    {pathArgument("accesstoken", accesstoken)}});
}

QCoro::Task<SwaggerResult<AccessTokenExchangeResponse>>
SignInOperations::tokenAccessExchangeAccesstokenGet(QString accesstoken) const
{
    return callOn<AccessTokenExchangeResponse>(
        m_swagger, {"GET",
                    QStringLiteral("/token/access/exchange/{accesstoken}"),
                    {pathArgument("accesstoken", accesstoken)}});
}

} // namespace ondrel::second_api_client
