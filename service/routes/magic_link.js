'use strict';
// Sign-in by magic link or code. The service "sends" the code and the link to the address or
// number; here they go to the scope's outbox, which a test reads instead of a mailbox.
//
//   POST /magiclink  {method, value, name, formerge}      the magic key, as text
//   POST /magiclink/send/:userId?forMerge=               {method, obfuscated_value, magic_key}
//   GET  /magiclink/code/check/:magickey/:code            {data: {code, magicToken, attempts_left},
//                                                         hvtoken}; 401 for a wrong code, 404 once
//                                                         the key is unknown or used up
//   GET  /magiclink/redeemnow/:magictoken                 the service token, as text; 404 when unknown
//   GET  /__control/magic-links                           the scope's outbox, oldest first
//
// A key allows three attempts; a right code or a redeemed token ends it.

const crypto = require('crypto');
const { reply } = require('../lib/reply');

const ATTEMPTS = 3;

function randomText(bytes) {
  return crypto.randomBytes(bytes).toString('hex');
}

function randomCode() {
  return String(crypto.randomInt(0, 1000000)).padStart(6, '0');
}

function obfuscate(value) {
  const at = value.indexOf('@');
  if (at > 0) {
    return `${value[0]}***${value.slice(at)}`;
  }
  return `***${value.slice(-2)}`;
}

function register(router, context) {
  const links = (request) => context.state.scope(request.scope).store('magicLinks');
  const outbox = (request) => context.state.scope(request.scope).store('magicLinkOutbox', () => []);

  function issue(request, method, value, userId, forMerge) {
    const link = {
      method,
      value,
      userId,
      forMerge: Boolean(forMerge),
      magicKey: randomText(16),
      code: randomCode(),
      magicToken: randomText(16),
      hvtoken: `hv-${randomText(12)}`,
      attemptsLeft: ATTEMPTS,
    };
    links(request).set(link.magicKey, link);
    outbox(request).push({
      method,
      value,
      magic_key: link.magicKey,
      code: link.code,
      magic_token: link.magicToken,
    });
    return link;
  }

  router.post('/magiclink', (request) => {
    const body = request.json;
    if (!body || typeof body.method !== 'string' || typeof body.value !== 'string' ||
        body.value === '' || !['email', 'phone'].includes(body.method)) {
      return reply.error(400, 'method ("email" or "phone") and value are needed');
    }
    return reply.text(issue(request, body.method, body.value, null, body.formerge).magicKey);
  });

  router.post('/magiclink/send/:userId', (request) => {
    const value = `${request.params.userId}@users.example`;
    const forMerge = request.query.get('forMerge') === 'true';
    const link = issue(request, 'email', value, request.params.userId, forMerge);
    return reply.json({ method: 'email', obfuscated_value: obfuscate(value), magic_key: link.magicKey });
  });

  router.get('/magiclink/code/check/:magickey/:code', (request) => {
    const link = links(request).get(request.params.magickey);
    if (!link || link.attemptsLeft <= 0) {
      return reply.error(404, 'magic key expired or used up');
    }
    if (request.params.code !== link.code) {
      link.attemptsLeft -= 1;
      return reply.error(401, 'wrong code');
    }
    links(request).delete(link.magicKey);
    return reply.json({
      data: { code: link.code, magicToken: link.magicToken, attempts_left: link.attemptsLeft },
      hvtoken: link.hvtoken,
    });
  });

  router.get('/magiclink/redeemnow/:magictoken', (request) => {
    for (const [key, link] of links(request)) {
      if (link.magicToken === request.params.magictoken) {
        links(request).delete(key);
        return reply.text(link.hvtoken);
      }
    }
    return reply.error(404, 'magic token unknown or used');
  });

  router.get('/__control/magic-links', (request) => reply.json(outbox(request)));
}

module.exports = { register };
