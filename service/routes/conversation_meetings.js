'use strict';
// Async meetings, AI summaries, AI chats, engagement figures, the public view of a conversation,
// the members not to notify and the reply conversation of a share link, all on the scope's
// conversations (the list of routes/conversations.js). New conversations are made from the
// template of routes/conversation_operations.js. Every request is recorded by routes/control.js;
// tests read them back through GET /__control/requests.
//
//   POST /channels/meeting                   a new async meeting ("meeting-<n>") over a message,
//                                            with one span ending at "end"
//   PUT  /channels/meeting                   a meeting's visibility, its span's end and new members
//   GET  /channels/:id/summary?span_id=      the summary kept for that meeting (404 without one)
//   POST /v3/channels/derived                a new AI chat ("ai-<n>", kind derived) over sources
//   GET  /channels/recent/derived/:id        the AI chats made from the conversation, by
//                                            "direction" from "date", at most "limit", deleted
//                                            ones only with "includeDeleted"
//   GET  /message-metadata/engagement-summary/:id?start&end
//                                            the conversation's engagement figures
//   GET  /public/channel/:id                 the public view; a private conversation is refused
//   GET  /public/channel/:id/users/not-allowed-to-receive-notifications
//   POST /channels/sharelink/:id             the link's reply conversation ("reply-<id>"), made
//                                            the first time (201), the same one afterwards
//
//   POST /__control/summary {channel_id, span_id, items}       keep a meeting's summary
//   POST /__control/engagement {channel, summaries}            a conversation's figures
//   POST /__control/not-notified {channel, users}              its members not to notify
//                                                              ({user_id, phone})

const { reply } = require('../lib/reply');
const {
  badRequest, collaboratorsOf, conversationsOf, created, find, touch,
} = require('./conversation_operations');

const MAX_RECENT_AI_CHATS = 50;

function summariesOf(context, request) {
  return context.state.scope(request.scope).store('conversations.summaries');
}

function engagementOf(context, request) {
  return context.state.scope(request.scope).store('conversations.engagement');
}

function notNotifiedOf(context, request) {
  return context.state.scope(request.scope).store('conversations.notNotified');
}

function summaryKey(channelId, spanId) {
  return `${channelId}\u0000${spanId}`;
}

function requireText(value, name) {
  if (typeof value !== 'string' || value === '') {
    throw badRequest(`"${name}" must be a non-empty text`);
  }
  return value;
}

function requireDate(value, name) {
  if (typeof value !== 'string' || Number.isNaN(Date.parse(value))) {
    throw badRequest(`"${name}" must be a date`);
  }
  return value;
}

// The members with those of `users` ({unique_value, role}) that are not among them yet.
function withMembers(collaborators, users) {
  const known = new Set((collaborators || []).map((c) => c.user_guid));
  return (collaborators || [])
    .concat(collaboratorsOf((users || []).filter((u) => !known.has(u.unique_value))));
}

function notFound() {
  return reply.error(404, 'conversation not found');
}

// The derived conversations made from the conversation, as GET /channels/recent/derived lists
// them: "older" from the newest before "date", "newer" from the oldest after it.
function recentAiChats(request, context) {
  const query = request.query;
  const direction = query.get('direction');
  if (direction !== 'older' && direction !== 'newer') {
    throw badRequest('direction must be older or newer');
  }
  const limit = Number(query.get('limit'));
  if (!Number.isInteger(limit) || limit < 1 || limit > MAX_RECENT_AI_CHATS) {
    throw badRequest(`limit must be a whole number from 1 to ${MAX_RECENT_AI_CHATS}`);
  }
  const date = Date.parse(requireDate(query.get('date'), 'date'));
  const includeDeleted = query.get('includeDeleted') === 'true';
  const id = request.params.id;
  const chats = conversationsOf(context, request).filter((c) => c.channel_kind === 'derived'
    && (c.sources || []).some((s) => s.value === id)
    && (includeDeleted || !c.deleted_at)
    && (direction === 'older' ? c.last_updated_ts < date : c.last_updated_ts > date));
  chats.sort((a, b) => (direction === 'older' ? b.last_updated_ts - a.last_updated_ts
    : a.last_updated_ts - b.last_updated_ts));
  return reply.json(chats.slice(0, limit));
}

function publicView(channel) {
  return {
    channel,
    name: channel.channel_name ?? null,
    workspace_name: channel.workspace_name || '',
    visibility: channel.visibility,
    users: channel.json_collaborators || [],
    attachments: [],
    workspace_image_url: '',
    workspace_role: 'member',
    channel_type: channel.type,
    spans: channel.channel_spans || [],
    description: channel.channel_description ?? null,
    created_at: new Date(channel.created_ts || 0).toISOString(),
    channel_image_url: channel.image_url ?? null,
  };
}

function register(router, context) {
  router.post('/__control/summary', (request) => {
    const body = request.json || {};
    requireText(body.channel_id, 'channel_id');
    requireText(body.span_id, 'span_id');
    if (!Array.isArray(body.items)) {
      throw badRequest('"items" must be a list');
    }
    summariesOf(context, request).set(summaryKey(body.channel_id, body.span_id), body);
    return reply.empty();
  });

  router.post('/__control/engagement', (request) => {
    const body = request.json || {};
    requireText(body.channel, 'channel');
    if (!Array.isArray(body.summaries)) {
      throw badRequest('"summaries" must be a list');
    }
    engagementOf(context, request).set(body.channel, body.summaries);
    return reply.empty();
  });

  router.post('/__control/not-notified', (request) => {
    const body = request.json || {};
    requireText(body.channel, 'channel');
    if (!Array.isArray(body.users)) {
      throw badRequest('"users" must be a list');
    }
    notNotifiedOf(context, request).set(body.channel, body.users);
    return reply.empty();
  });

  router.post('/channels/meeting', (request) => {
    const body = request.json || {};
    requireText(body.workspace_guid, 'workspace_guid');
    requireText(body.name, 'name');
    requireText(body.message_id, 'message_id');
    const end = requireDate(body.end, 'end');
    if (body.type !== 'asyncMeeting') {
      throw badRequest('"type" must be asyncMeeting');
    }
    const users = Array.isArray(body.users) ? body.users : [];
    const count = conversationsOf(context, request).length + 1;
    const channel = created(context, request, {
      channel_guid: `meeting-${count}`,
      workspace_guid: body.workspace_guid,
      channel_name: body.name,
      visibility: body.visibility,
      is_async: true,
      type: 'namedConversation',
      channel_spans: [{
        id: `span-${count}`,
        begin: new Date().toISOString(),
        end,
        deleted_at: null,
        required_users: users.map((u) => u.unique_value),
        type: 'Meeting',
        topic: body.name,
      }],
    });
    if (!channel) {
      return reply.error(500, 'no conversation template');
    }
    channel.json_collaborators = withMembers(channel.json_collaborators, users);
    return reply.json(channel, 201);
  });

  router.put('/channels/meeting', (request) => {
    const body = request.json || {};
    const found = find(context, request, requireText(body.channel_guid, 'channel_guid'));
    if (!found) {
      return notFound();
    }
    const span = (found.channel_spans || []).find((s) => s.id === body.span_id);
    if (!span) {
      return reply.error(404, 'meeting not found');
    }
    if (body.span_end_date !== undefined) {
      span.end = requireDate(body.span_end_date, 'span_end_date');
    }
    touch(found, {
      visibility: body.visibility,
      json_collaborators: withMembers(found.json_collaborators, body.users),
    });
    return reply.json(found);
  });

  router.get('/channels/:id/summary', (request) => {
    if (!find(context, request, request.params.id)) {
      return notFound();
    }
    const kept = summariesOf(context, request)
      .get(summaryKey(request.params.id, request.query.get('span_id') || ''));
    return kept ? reply.json(kept) : reply.error(404, 'no summary for this meeting');
  });

  router.post('/v3/channels/derived', (request) => {
    const body = request.json || {};
    requireText(body.workspace_guid, 'workspace_guid');
    if (!Array.isArray(body.sources) || body.sources.length === 0
      || body.sources.some((s) => typeof s.type !== 'string' || typeof s.value !== 'string')) {
      throw badRequest('"sources" must be a list of {type, value}');
    }
    const count = conversationsOf(context, request).length + 1;
    const channel = created(context, request, {
      channel_guid: `ai-${count}`,
      workspace_guid: body.workspace_guid,
      channel_name: body.description || 'AI Chat',
      channel_kind: 'derived',
      sources: body.sources,
    });
    return channel ? reply.json(channel, 201) : reply.error(500, 'no conversation template');
  });

  router.get('/channels/recent/derived/:id', (request) => recentAiChats(request, context));

  router.get('/message-metadata/engagement-summary/:id', (request) => {
    requireText(request.query.get('start'), 'start');
    requireText(request.query.get('end'), 'end');
    if (!find(context, request, request.params.id)) {
      return notFound();
    }
    return reply.json(engagementOf(context, request).get(request.params.id) || []);
  });

  router.get('/public/channel/:id', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return notFound();
    }
    if (found.visibility === 'private') {
      return reply.error(403, 'this conversation is private');
    }
    return reply.json(publicView(found));
  });

  router.get('/public/channel/:id/users/not-allowed-to-receive-notifications', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return notFound();
    }
    const users = notNotifiedOf(context, request).get(found.channel_guid) || [];
    const creator = (found.json_collaborators || []).find((c) => c.permission === 'admin');
    return reply.json({
      creator_id: creator ? creator.user_guid : '',
      creator_name: found.owner_name || '',
      channel_id: found.channel_guid,
      channel_name: found.channel_name || '',
      workspace_id: found.workspace_guid,
      users,
      users_v2: users,
    });
  });

  router.post('/channels/sharelink/:id', (request) => {
    const id = `reply-${request.params.id}`;
    const found = find(context, request, id);
    if (found) {
      return reply.json(found);
    }
    const channel = created(context, request, { channel_guid: id });
    return channel ? reply.json(channel, 201) : reply.error(500, 'no conversation template');
  });
}

module.exports = { register };
