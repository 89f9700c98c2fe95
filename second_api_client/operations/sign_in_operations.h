#pragma once

#include "second_api_client/swagger.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel::second_api_client {

class AccessTokenExchangeResponse;
class AuthenticationRequirement;
class CombinedAccessTokenResponse;
class CreateAnonymousUserResponse;
class MagicTokenResponse;
class NewIdentity;
class SendMagicLinkDto;
class SendMagicLinkResponse;
class SessionMerge;
class TokenAccessCheckResponse;
class TokenRequest;
class TokenResponse;

// The second client's sign-in and account-linking operations (magic links and their codes, the
// identity-token check, further identities, anonymous accounts, workspaces with their own sign-in,
// merging accounts) and the access-token checks that open a shared conversation to a visitor.
//
// Magic keys, codes, magic tokens and access tokens travel in these paths, and service tokens in
// the bodies: each path value fills exactly one segment (an access token keeps its "kind:" prefix
// there, the colon encoded), an absent or empty one, "." or ".." is refused before anything is
// sent, and the logs of the stack mask them. The boolean answers are handed over as they came: a
// 2xx status whose body is `false` is the service saying no. A call keeps the service alive until
// it ends.
//
// The usual orders: send a magic link (its key comes back), check the code the user read with
// that key (the service token comes back); or redeem the magic token of an opened link (the
// service token comes back).
class SignInOperations
{
public:
    explicit SignInOperations(std::shared_ptr<const Swagger> swagger);

    // POST /magiclink: answers the magic key as text.
    QCoro::Task<SwaggerResult<QString>> magiclinkPost(SendMagicLinkDto body) const;
    // POST /magiclink/send/{userId}?forMerge=..., no body.
    QCoro::Task<SwaggerResult<SendMagicLinkResponse>>
    magiclinkSendUserIdPost(QString userId, std::optional<bool> forMerge) const;
    // GET /magiclink/code/check/{magickey}/{code}: the key first.
    QCoro::Task<SwaggerResult<MagicTokenResponse>>
    magiclinkCodeCheckMagickeyCodeGet(QString magickey, QString code) const;
    // GET /magiclink/redeemnow/{magictoken}: answers the service token as text.
    QCoro::Task<SwaggerResult<QString>> magiclinkRedeemnowMagictokenGet(QString magictoken) const;
    // POST /user/verify
    QCoro::Task<SwaggerResult<TokenResponse>> userVerifyPost(TokenRequest body) const;
    // POST /user/newidentity
    QCoro::Task<SwaggerResult<bool>> userNewidentityPost(NewIdentity body) const;
    // POST /user/anonymous, no body.
    QCoro::Task<SwaggerResult<CreateAnonymousUserResponse>> userAnonymousPost() const;
    // GET /auth-requirements
    QCoro::Task<SwaggerResult<wire::List<AuthenticationRequirement>>> authRequirementsGet() const;
    // POST /sessions/merge
    QCoro::Task<SwaggerResult<bool>> sessionsMergePost(SessionMerge body) const;
    // GET /token/access/check/{accesstoken}, /token/access/combine/{accesstoken} and
    // /token/access/exchange/{accesstoken}.
    QCoro::Task<SwaggerResult<TokenAccessCheckResponse>>
    tokenAccessCheckAccesstokenGet(QString accesstoken) const;
    QCoro::Task<SwaggerResult<CombinedAccessTokenResponse>>
    tokenAccessCombineAccesstokenGet(QString accesstoken) const;
    QCoro::Task<SwaggerResult<AccessTokenExchangeResponse>>
    tokenAccessExchangeAccesstokenGet(QString accesstoken) const;

private:
    std::shared_ptr<const Swagger> m_swagger;
};

} // namespace ondrel::second_api_client
