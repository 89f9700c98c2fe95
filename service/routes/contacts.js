'use strict';
// Contacts: the people a test put into its scope, read back as the service's contact records.
// The index of contact ids with their update times (GET /v3/contact-ids, only those updated
// after "last_updated_at" when it carries a value), the contacts of given ids (POST /contacts,
// body {query, user_guids, last_updated}: the known ones among "user_guids", in that order), one
// user's profile (GET /v3/user/profile/:id) and public card (GET /public/contact/:id), and the
// last-seen times (GET /v3/users/last-seen, the ids as repeated "user_ids"; every known id
// answered, "last_seen_at" null when none was set).
//
//   POST /__control/contacts {contacts: [...]}   put wire contacts (user_guid, first_name,
//                                                last_name, created_at, last_updated_at, ...)
//                                                into the scope; a known id is replaced
//   POST /__control/last-seen {users: [{id, last_seen_at, timezone_offset_minutes}]}
//                                                set the last-seen answers of these ids

const { reply, badRequest } = require('../lib/reply');

function contactsOf(context, request) {
  return context.state.scope(request.scope).store('contacts.byId');
}

function lastSeenOf(context, request) {
  return context.state.scope(request.scope).store('contacts.lastSeen');
}

function listBody(request, key) {
  const body = request.json;
  if (body === null || typeof body !== 'object' || !Array.isArray(body[key])) {
    throw badRequest(`"${key}" (a list) is needed`);
  }
  return body[key];
}

function contactIndex(request, context) {
  const since = request.query.get('last_updated_at');
  let sinceMs = null;
  if (since !== null && since !== '') {
    sinceMs = Date.parse(since);
    if (Number.isNaN(sinceMs)) {
      throw badRequest('last_updated_at must be a date');
    }
  }
  const index = [];
  for (const contact of contactsOf(context, request).values()) {
    const updated = contact.last_updated_at ?? contact.created_at;
    if (sinceMs === null || Date.parse(updated) > sinceMs) {
      index.push({ id: contact.user_guid, last_updated_at: updated });
    }
  }
  return reply.json(index);
}

function contactsByIds(request, context) {
  const ids = listBody(request, 'user_guids');
  const known = contactsOf(context, request);
  return reply.json(ids.filter((id) => known.has(id)).map((id) => known.get(id)));
}

function knownContact(request, context) {
  return contactsOf(context, request).get(request.params.id);
}

function register(router, context) {
  router.post('/__control/contacts', (request) => {
    const known = contactsOf(context, request);
    for (const contact of listBody(request, 'contacts')) {
      if (typeof contact.user_guid !== 'string' || contact.user_guid === '') {
        throw badRequest('every contact needs a "user_guid"');
      }
      known.set(contact.user_guid, contact);
    }
    return reply.empty();
  });

  router.post('/__control/last-seen', (request) => {
    const lastSeen = lastSeenOf(context, request);
    for (const user of listBody(request, 'users')) {
      lastSeen.set(String(user.id), user);
    }
    return reply.empty();
  });

  router.get('/v3/contact-ids', (request) => contactIndex(request, context));
  router.post('/contacts', (request) => contactsByIds(request, context));

  router.get('/v3/user/profile/:id', (request) => {
    const contact = knownContact(request, context);
    if (!contact) {
      return reply.error(404, 'no such user');
    }
    return reply.json({ user_id: contact.user_guid, entries: [], ondrel_links: [] });
  });

  router.get('/public/contact/:id', (request) => {
    const contact = knownContact(request, context);
    if (!contact) {
      return reply.error(404, 'no such user');
    }
    return reply.json({
      first_name: contact.first_name,
      last_name: contact.last_name,
      image_url: contact.image_url ?? null,
    });
  });

  router.get('/v3/users/last-seen', (request) => {
    const known = contactsOf(context, request);
    const lastSeen = lastSeenOf(context, request);
    const answer = request.query.getAll('user_ids')
      .filter((id) => known.has(id))
      .map((id) => {
        const seen = lastSeen.get(id) ?? {};
        return {
          id,
          last_seen_at: seen.last_seen_at ?? null,
          timezone_offset_minutes: seen.timezone_offset_minutes ?? null,
        };
      });
    return reply.json(answer);
  });
}

module.exports = { register };
