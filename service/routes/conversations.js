'use strict';
// Conversations: the conversations a test put into its scope, read back as the service's
// personalised channels: the recent listing in pages (GET /v4/channels/recent, a cursor per
// page), one conversation (GET /v2/channel/:id) and the seen-sequence write
// (PUT /v4/channel/:id/seen-seq/:seq, answering the conversation's unread count by id).
//
//   POST /__control/conversations {channels: [...]}   put personalised channels into the scope,
//                                                     listed in the given order

const { reply } = require('../lib/reply');

const MAX_PAGE = 200;

function conversationsOf(context, request) {
  return context.state.scope(request.scope).store('conversations.list', () => []);
}

function badRequest(message) {
  return Object.assign(new Error(message), { status: 400 });
}

function recentPage(request, context) {
  const query = request.query;
  const direction = query.get('direction');
  if (direction !== 'older' && direction !== 'newer') {
    throw badRequest('direction must be older or newer');
  }
  const limit = Number(query.get('limit'));
  if (!Number.isInteger(limit) || limit < 1 || limit > MAX_PAGE) {
    throw badRequest(`limit must be a whole number from 1 to ${MAX_PAGE}`);
  }
  const cursor = query.get('cursor');
  let start = 0;
  if (cursor !== null) {
    const match = /^p(\d+)$/.exec(cursor);
    if (!match) {
      throw badRequest('unknown cursor');
    }
    start = Number(match[1]);
  }
  const all = conversationsOf(context, request);
  const channels = all.slice(start, start + limit);
  const end = start + channels.length;
  const hasMore = end < all.length;
  return reply.json({ channels, has_more: hasMore, next_cursor: hasMore ? `p${end}` : null });
}

function register(router, context) {
  router.post('/__control/conversations', (request) => {
    const body = request.json;
    if (!body || !Array.isArray(body.channels)) {
      throw badRequest('"channels" must be a list');
    }
    conversationsOf(context, request).push(...body.channels);
    return reply.empty();
  });

  router.get('/v4/channels/recent', (request) => recentPage(request, context));

  router.get('/v2/channel/:id', (request) => {
    const found = conversationsOf(context, request).find((c) => c.channel_guid === request.params.id);
    return found ? reply.json(found) : reply.error(404, 'conversation not found');
  });

  router.put('/v4/channel/:id/seen-seq/:seq', (request) => {
    const found = conversationsOf(context, request).find((c) => c.channel_guid === request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    found.seen_seq = Number(request.params.seq);
    return reply.json({ [found.channel_guid]: found.unread_cnt || 0 });
  });
}

module.exports = { register };
