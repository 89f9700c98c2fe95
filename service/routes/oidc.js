'use strict';
// A fake OpenID Connect identity provider: the realm "ondrel" with one public client and one user.
//
//   GET  /realms/ondrel/.well-known/openid-configuration    the discovery document (issuer and
//                                                           endpoints on the host that was asked)
//   GET  /realms/ondrel/protocol/openid-connect/auth        the browser's sign-in: redirects (302)
//        to the loopback redirect_uri with code and state, or as the scope's next login says
//   POST /realms/ondrel/protocol/openid-connect/token       form: authorization_code (checks
//        client_id, redirect_uri and the PKCE S256 verifier) or refresh_token (rotates it);
//        400 {error: "invalid_grant"} otherwise
//   GET  /realms/ondrel/protocol/openid-connect/userinfo    with "Authorization: Bearer"
//   POST /realms/ondrel/protocol/openid-connect/logout      form: client_id, refresh_token; the
//        refresh token stops working; 204
//   POST /__control/oidc/next-login  {outcome?, error?, state?, nonce?, audience?, expiresIn?}
//        how the next sign-in goes: outcome "code" (default), "error" (redirect with
//        error=<error>), "none" (a page without redirect, as when the user closes the window);
//        state, nonce and audience replace the right ones (to test refusals); expiresIn sets the
//        access token's lifetime (300 s by default) for this login and its refreshes
//
// Tokens are opaque random texts, the id token an unsigned JWT (alg "none"). Requests are kept in
// the scope's request log like any other (GET /__control/requests).

const crypto = require('crypto');
const { reply } = require('../lib/reply');

const REALM = '/realms/ondrel';
const PROTOCOL = `${REALM}/protocol/openid-connect`;
const USER = { sub: 'user-ada', email: 'ada@example.com', name: 'Ada Lovelace' };

function randomText(bytes) {
  return crypto.randomBytes(bytes).toString('base64url');
}

function base64url(value) {
  return Buffer.from(JSON.stringify(value)).toString('base64url');
}

function issuerOf(request) {
  return `http://${request.headers.host}${REALM}`;
}

function isLoopbackRedirect(text) {
  try {
    const url = new URL(text);
    return url.protocol === 'http:' &&
      ['localhost', '127.0.0.1', '[::1]'].includes(url.hostname);
  } catch {
    return false;
  }
}

function form(request) {
  return new URLSearchParams(request.body.toString('utf8'));
}

function register(router, context) {
  const realm = (request) => context.state.scope(request.scope).store('oidc', () => ({
    codes: new Map(),
    refreshTokens: new Map(),
    accessTokens: new Set(),
    nextLogins: [],
  }));

  function issueTokens(request, session) {
    const state = realm(request);
    const accessToken = `at-${randomText(24)}`;
    const refreshToken = `rt-${randomText(24)}`;
    state.accessTokens.add(accessToken);
    state.refreshTokens.set(refreshToken, session);
    const now = Math.floor(Date.now() / 1000);
    const claims = {
      iss: issuerOf(request),
      aud: session.audience || session.clientId,
      azp: session.clientId,
      sub: USER.sub,
      iat: now,
      exp: now + 3600,
      email: USER.email,
      name: USER.name,
    };
    if (session.nonce !== undefined) {
      claims.nonce = session.nonce;
    }
    const idToken = `${base64url({ alg: 'none', typ: 'JWT' })}.${base64url(claims)}.sig`;
    return reply.json({
      access_token: accessToken,
      refresh_token: refreshToken,
      id_token: idToken,
      token_type: 'Bearer',
      expires_in: session.expiresIn,
    });
  }

  router.post('/__control/oidc/next-login', (request) => {
    const script = request.json && typeof request.json === 'object' ? request.json : {};
    realm(request).nextLogins.push(script);
    return reply.empty();
  });

  router.get(`${REALM}/.well-known/openid-configuration`, (request) => {
    const issuer = issuerOf(request);
    return reply.json({
      issuer,
      authorization_endpoint: `${issuer}/protocol/openid-connect/auth`,
      token_endpoint: `${issuer}/protocol/openid-connect/token`,
      userinfo_endpoint: `${issuer}/protocol/openid-connect/userinfo`,
      end_session_endpoint: `${issuer}/protocol/openid-connect/logout`,
      response_types_supported: ['code'],
      code_challenge_methods_supported: ['S256'],
    });
  });

  router.get(`${PROTOCOL}/auth`, (request) => {
    const q = request.query;
    const redirectUri = q.get('redirect_uri') || '';
    if (!isLoopbackRedirect(redirectUri) || q.get('response_type') !== 'code' ||
        !q.get('client_id') || q.get('code_challenge_method') !== 'S256' || !q.get('code_challenge')) {
      return reply.error(400, 'invalid authorization request');
    }
    const script = realm(request).nextLogins.shift() || {};
    const target = new URL(redirectUri);
    const state = script.state !== undefined ? script.state : q.get('state');
    const outcome = script.outcome || 'code';
    if (outcome === 'none') {
      return reply.text('<html><body>Sign in</body></html>', 200, { 'content-type': 'text/html' });
    }
    if (outcome === 'error') {
      target.searchParams.set('error', script.error || 'access_denied');
    } else {
      const code = randomText(24);
      realm(request).codes.set(code, {
        clientId: q.get('client_id'),
        redirectUri,
        challenge: q.get('code_challenge'),
        nonce: script.nonce !== undefined ? script.nonce : q.get('nonce'),
        audience: script.audience,
        expiresIn: Number(script.expiresIn) || 300,
      });
      target.searchParams.set('code', code);
    }
    target.searchParams.set('state', state);
    return reply.empty(302, { location: target.toString() });
  });

  router.post(`${PROTOCOL}/token`, (request) => {
    const fields = form(request);
    const state = realm(request);
    const refuse = (description) =>
      reply.json({ error: 'invalid_grant', error_description: description }, 400);
    if (fields.get('grant_type') === 'authorization_code') {
      const code = fields.get('code') || '';
      const grant = state.codes.get(code);
      state.codes.delete(code);
      if (!grant || grant.clientId !== fields.get('client_id') ||
          grant.redirectUri !== fields.get('redirect_uri')) {
        return refuse('unknown code');
      }
      const verifier = fields.get('code_verifier') || '';
      const challenge = crypto.createHash('sha256').update(verifier).digest('base64url');
      if (challenge !== grant.challenge) {
        return refuse('PKCE verification failed');
      }
      return issueTokens(request, grant);
    }
    if (fields.get('grant_type') === 'refresh_token') {
      const token = fields.get('refresh_token') || '';
      const session = state.refreshTokens.get(token);
      if (!session || session.clientId !== fields.get('client_id')) {
        return refuse('refresh token not active');
      }
      state.refreshTokens.delete(token);
      return issueTokens(request, { ...session, nonce: undefined });
    }
    return reply.json({ error: 'unsupported_grant_type' }, 400);
  });

  router.get(`${PROTOCOL}/userinfo`, (request) => {
    const header = request.headers.authorization || '';
    const token = header.startsWith('Bearer ') ? header.slice(7) : '';
    if (!realm(request).accessTokens.has(token)) {
      return reply.json({ error: 'invalid_token' }, 401);
    }
    return reply.json(USER);
  });

  router.post(`${PROTOCOL}/logout`, (request) => {
    const fields = form(request);
    const state = realm(request);
    const session = state.refreshTokens.get(fields.get('refresh_token') || '');
    if (!session || session.clientId !== fields.get('client_id')) {
      return reply.json({ error: 'invalid_grant' }, 400);
    }
    state.refreshTokens.delete(fields.get('refresh_token'));
    return reply.empty(204);
  });
}

module.exports = { register };
