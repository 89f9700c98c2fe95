'use strict';
// Messages: starting a message in a conversation (POST /v3/messages/start, answered in the
// version-2 form) and reading them back in the version-6 form: one message, a page from a date
// (GET /v6/messages) and the update feed (GET /v6/messages/updates). Messages live in the caller's
// test scope; nothing else of a conversation is checked.
//
//   POST /v6/messages/by-ids  {message_ids, conversation_id?}   the known ones, in the order asked
//   GET /v6/messages/by-sequence?conversation_id=&sequence_from=&sequence_to=
//                                               a conversation's messages in that range
//   GET /v3/message/:id/interactions            the message (version-2 form) and its interactions
//   POST /__control/messages  {messages: [{id, conversation_id, workspace_id?, sequence?,
//                              transcript?, status?, created_at?, updated_at?, notify?,
//                              label_ids?, notes?, type?, folder_id?, interactions?}]}
//                                               puts messages into the scope as they are given
//   PUT /message/heard/:workspace/:message/:ms/:pct?playback_completed=   records a heard position
//   GET /__control/heard                        the positions received, in order of arrival:
//                                               [{workspace_id, message_id, ms, pct, completed}]

const { reply, badRequest } = require('../lib/reply');

const MAX_PAGE = 200;
// The stand-in knows no accounts: every message is made by this user.
const CREATOR_ID = 'u-stand-in';

function messagesOf(context, request) {
  const scope = context.state.scope(request.scope);
  return {
    byId: scope.store('messages'),
    // The idempotency of a start: client id -> message id.
    byClientId: scope.store('messages.byClientId'),
    // Per conversation, the last sequence number given.
    sequences: scope.store('messages.sequences'),
    // Last time handed out, so that two messages made in the same millisecond still order.
    clock: scope.store('messages.clock', () => ({ last: 0 })),
  };
}

function nextTime(clock) {
  clock.last = Math.max(Date.now(), clock.last + 1);
  return new Date(clock.last).toISOString();
}

function requireText(body, key) {
  const value = body[key];
  if (typeof value !== 'string' || value.length === 0) {
    throw badRequest(`${key} is required`);
  }
  return value;
}

function startMessage(request, context) {
  const body = request.json;
  if (!body || typeof body !== 'object' || Array.isArray(body)) {
    throw badRequest('a JSON object body is required');
  }
  const conversationId = requireText(body, 'channel_id');
  const workspaceId = requireText(body, 'workspace_guid');
  const clientId = requireText(body, 'unique_client_id');
  if (typeof body.is_text_message !== 'boolean') {
    throw badRequest('is_text_message is required');
  }
  const store = messagesOf(context, request);
  const earlier = store.byClientId.get(clientId);
  if (earlier !== undefined) {
    return reply.json(toV2(store.byId.get(earlier)), 200);
  }

  const now = nextTime(store.clock);
  const sequence = (store.sequences.get(conversationId) || 0) + 1;
  store.sequences.set(conversationId, sequence);
  const id = `m-${store.byId.size + 1}`;
  const isText = body.is_text_message;
  const message = {
    id,
    clientId,
    conversationId,
    workspaceId,
    replyTo: typeof body.reply_to_message_id === 'string' ? body.reply_to_message_id : null,
    isText,
    transcript: typeof body.transcript === 'string' ? body.transcript : '',
    streaming: body.is_streaming === true,
    // A text is there at once; a take waits for its audio.
    status: isText ? 'active' : 'initializing',
    streamKey: isText ? null : `sk-${id}`,
    taggedUserIds: Array.isArray(body.tagged_user_ids) ? body.tagged_user_ids : [],
    utmData: body.utm_data && typeof body.utm_data === 'object' ? body.utm_data : null,
    sequence,
    createdAt: now,
    updatedAt: now,
  };
  store.byId.set(id, message);
  store.byClientId.set(clientId, id);
  return reply.json(toV2(message), 201);
}

function textModels(message) {
  if (!message.transcript) {
    return [];
  }
  return [{ type: 'transcript', audio_id: null, language_id: 'en', value: message.transcript,
            timecodes: [] }];
}

// The version-2 form, keys in the service's order.
function toV2(message) {
  return {
    message_id: message.id,
    creator_id: CREATOR_ID,
    created_at: message.createdAt,
    deleted_at: null,
    last_updated_at: message.updatedAt,
    workspace_ids: message.workspaceId ? [message.workspaceId] : [],
    channel_ids: message.conversationId ? [message.conversationId] : [],
    parent_message_id: message.replyTo,
    heard_ms: null,
    utm_data: message.utmData,
    attachments: [],
    notes: message.notes || '',
    notify: message.notify !== false,
    last_heard_update: message.createdAt,
    reaction_summary: { reaction_counts: {}, top_user_reactions: [] },
    name: message.name ?? null,
    is_text_message: message.isText,
    status: message.status,
    label_ids: message.labelIds || [],
    audio_models: [],
    text_models: textModels(message),
    source_message_id: null,
    cache_key: `ck-${message.id}`,
    audio_delivery: message.streaming ? 'streaming' : 'recording',
    users_not_allowed_to_receive_notifications: [],
    users_not_allowed_to_receive_notifications_v2: [],
    duration_ms: message.durationMs || 0,
    total_heard_ms: 0,
    notified_users: 0,
    users_caught_up: 'none',
    forward_id: null,
    share_link_id: null,
    stream_key: message.streamKey,
    socket_disconnects_while_streaming: 0,
    type: message.type || 'channel',
    channel_sequence: message.sequence,
    last_heard_at: message.createdAt,
    folder_id: message.folderId ?? null,
    tagged_user_ids: message.taggedUserIds,
  };
}

// The version-6 form.
function toV6(message, request) {
  const host = request.headers.host || 'stand-in';
  return {
    id: message.id,
    type: message.type || 'channel',
    kind: message.isText ? 'text' : 'audio',
    created_at: message.createdAt,
    updated_at: message.updatedAt,
    conversation_id: message.conversationId,
    workspace_id: message.workspaceId,
    creator_id: CREATOR_ID,
    status: message.status,
    audio_delivery: message.streaming ? 'streaming' : 'recording',
    thread_id: message.replyTo || message.id,
    idempotency_key: message.clientId,
    link: `http://${host}/m/${encodeURIComponent(message.id)}`,
    conversation_sequence: message.sequence,
    content: { transcript: message.transcript, language: 'en' },
    users_caught_up: 'none',
    tagged_user_ids: message.taggedUserIds,
    notify: message.notify !== false,
    notes: message.notes || '',
    label_ids: message.labelIds || [],
  };
}

function requireIdList(body) {
  const ids = body && body.message_ids;
  if (!Array.isArray(ids) || ids.some((id) => typeof id !== 'string')) {
    throw badRequest('message_ids is a list of texts');
  }
  return ids;
}

function byIds(request, context) {
  const body = request.json;
  const ids = requireIdList(body);
  const conversationId = typeof body.conversation_id === 'string' ? body.conversation_id : null;
  const store = messagesOf(context, request);
  const found = ids.map((id) => store.byId.get(id))
    .filter((m) => m !== undefined && (conversationId === null || m.conversationId === conversationId));
  return reply.json(found.map((m) => toV6(m, request)));
}

function parseSequence(query, key) {
  const value = Number(query.get(key));
  if (query.get(key) === null || !Number.isInteger(value)) {
    throw badRequest(`${key} is a whole number`);
  }
  return value;
}

function bySequence(request, context) {
  const query = request.query;
  const conversationId = query.get('conversation_id');
  if (!conversationId) {
    throw badRequest('conversation_id is required');
  }
  const from = parseSequence(query, 'sequence_from');
  const to = parseSequence(query, 'sequence_to');
  const found = [...messagesOf(context, request).byId.values()]
    .filter((m) => m.conversationId === conversationId && m.sequence >= from && m.sequence <= to)
    .sort((a, b) => a.sequence - b.sequence);
  return reply.json({ data: found.map((m) => toV6(m, request)) });
}

function interactions(request, context) {
  const message = messagesOf(context, request).byId.get(request.params.id);
  if (!message) {
    return reply.error(404, 'no such message');
  }
  return reply.json({ message: toV2(message), interactions: message.interactions || [] });
}

function seed(request, context) {
  const list = request.json && request.json.messages;
  if (!Array.isArray(list)) {
    throw badRequest('messages is a list');
  }
  const store = messagesOf(context, request);
  for (const given of list) {
    const id = requireText(given, 'id');
    const conversationId = requireText(given, 'conversation_id');
    const createdAt = typeof given.created_at === 'string' ? given.created_at : nextTime(store.clock);
    const updatedAt = typeof given.updated_at === 'string' ? given.updated_at : createdAt;
    const sequence = Number.isInteger(given.sequence)
      ? given.sequence : (store.sequences.get(conversationId) || 0) + 1;
    store.sequences.set(conversationId, Math.max(sequence, store.sequences.get(conversationId) || 0));
    store.byId.set(id, {
      id,
      clientId: `client-${id}`,
      conversationId,
      workspaceId: typeof given.workspace_id === 'string' ? given.workspace_id : 'w-1',
      replyTo: null,
      isText: true,
      transcript: typeof given.transcript === 'string' ? given.transcript : `text of ${id}`,
      streaming: false,
      status: typeof given.status === 'string' ? given.status : 'active',
      streamKey: null,
      taggedUserIds: [],
      utmData: null,
      sequence,
      createdAt,
      updatedAt,
      notify: given.notify !== false,
      labelIds: Array.isArray(given.label_ids) ? given.label_ids : [],
      type: typeof given.type === 'string' ? given.type : 'channel',
      folderId: typeof given.folder_id === 'string' ? given.folder_id : null,
      notes: typeof given.notes === 'string' ? given.notes : '',
      interactions: Array.isArray(given.interactions) ? given.interactions : [],
    });
  }
  return reply.json({ count: list.length });
}

function parseDate(text, key) {
  const time = Date.parse(text);
  if (Number.isNaN(time)) {
    throw badRequest(`${key} is not a date`);
  }
  return time;
}

function parseDirection(query) {
  const direction = query.get('direction') || 'older';
  if (direction !== 'older' && direction !== 'newer') {
    throw badRequest('direction is "older" or "newer"');
  }
  return direction;
}

// The "limit" query value: `fallback` when absent, at most `most`.
function parseLimit(query, fallback, most = MAX_PAGE) {
  const text = query.get('limit');
  if (text === null) {
    return fallback;
  }
  const limit = Number(text);
  if (!Number.isInteger(limit) || limit < 1) {
    throw badRequest('limit is a positive whole number');
  }
  return Math.min(limit, most);
}

// Newer: after the date, oldest first. Older: before it, nearest first.
function around(messages, time, direction, field) {
  const after = direction === 'newer';
  return messages
    .filter((m) => (after ? Date.parse(m[field]) > time : Date.parse(m[field]) < time))
    .sort((a, b) => (after ? 1 : -1) * (Date.parse(a[field]) - Date.parse(b[field])));
}

function page(request, context) {
  const query = request.query;
  const conversationId = query.get('conversation_id');
  if (!conversationId) {
    throw badRequest('conversation_id is required');
  }
  if (query.get('date') === null) {
    throw badRequest('date is required');
  }
  const time = parseDate(query.get('date'), 'date');
  const direction = parseDirection(query);
  const limit = parseLimit(query, MAX_PAGE);
  const all = [...messagesOf(context, request).byId.values()]
    .filter((m) => m.conversationId === conversationId);
  const found = around(all, time, direction, 'createdAt');
  return reply.json({
    data: found.slice(0, limit).map((m) => toV6(m, request)),
    has_more: found.length > limit,
    next_cursor: null,
  });
}

// The cursor is where the previous page of the same query stopped.
function updates(request, context) {
  const query = request.query;
  const direction = parseDirection(query);
  if (query.get('limit') === null) {
    throw badRequest('limit is required');
  }
  const limit = parseLimit(query, MAX_PAGE);
  const conversationId = query.get('conversation_id');
  let all = [...messagesOf(context, request).byId.values()];
  if (conversationId) {
    all = all.filter((m) => m.conversationId === conversationId);
  }
  const date = query.get('date');
  const found = date === null
    ? all.sort((a, b) => (direction === 'newer' ? 1 : -1) *
                         (Date.parse(a.updatedAt) - Date.parse(b.updatedAt)))
    : around(all, parseDate(date, 'date'), direction, 'updatedAt');
  let offset = 0;
  const cursor = query.get('cursor');
  if (cursor !== null) {
    const match = /^o(\d+)$/.exec(cursor);
    if (!match) {
      throw badRequest('cursor is not one this service gave');
    }
    offset = Number(match[1]);
  }
  const end = offset + limit;
  return reply.json({
    data: found.slice(offset, end).map((m) => toV6(m, request)),
    has_more: found.length > end,
    next_cursor: found.length > end ? `o${end}` : null,
  });
}

function recordHeard(request, context) {
  const ms = Number(request.params.ms);
  const pct = Number(request.params.pct);
  if (!Number.isFinite(ms) || !Number.isFinite(pct)) {
    throw badRequest('the heard position and percentage are numbers');
  }
  const completed = request.query.get('playback_completed');
  if (completed !== 'true' && completed !== 'false') {
    throw badRequest('playback_completed is true or false');
  }
  const heard = context.state.scope(request.scope).store('messages.heard', () => []);
  heard.push({
    workspace_id: request.params.workspace,
    message_id: request.params.message,
    ms,
    pct,
    completed: completed === 'true',
  });
  return reply.json(true);
}

function register(router, context) {
  router.put('/message/heard/:workspace/:message/:ms/:pct', (request) => recordHeard(request, context));
  router.get('/__control/heard', (request) =>
    reply.json(context.state.scope(request.scope).store('messages.heard', () => [])));
  router.post('/v3/messages/start', (request) => startMessage(request, context));
  router.get('/v6/messages', (request) => page(request, context));
  router.get('/v6/messages/updates', (request) => updates(request, context));
  router.post('/v6/messages/by-ids', (request) => byIds(request, context));
  router.get('/v6/messages/by-sequence', (request) => bySequence(request, context));
  router.get('/v3/message/:id/interactions', (request) => interactions(request, context));
  router.post('/__control/messages', (request) => seed(request, context));
  router.get('/v6/messages/:id', (request) => {
    const message = messagesOf(context, request).byId.get(request.params.id);
    return message ? reply.json({ message: toV6(message, request) })
                   : reply.error(404, 'no such message');
  });
}

module.exports = {
  register, messagesOf, nextTime, requireText, toV2, toV6, badRequest, parseLimit, CREATOR_ID,
};
