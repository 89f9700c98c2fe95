'use strict';
// What the client reads to keep its message store in step besides the message pages: the heard
// states of a conversation's messages and the id search (ids with their last update times).
// Every request is recorded by the control routes like any other.
//
//   GET /heard-status?channel_id=&date=&direction=&sequence=&limit=
//        the conversation's heard states heard after the date, by sequence upwards from after
//        `sequence` (direction newer), or heard before it, downwards (older); 200 at most
//   GET /search/message-ids?conversation_ids=&creator_ids=&workspace_ids=&label_ids=
//                           &created_or_updated_at=&has_notes=&notified_status=&limit=
//                           &sort_direction=
//        the scope's messages that pass every filter given, updated after (newer) or before
//        (older) the date, nearest first: {ids: [{id, last_updated_at}], has_more, next_cursor}
//   GET /v4/messages/voicememo?date=&direction=&workspace_id=&folder_id=
//        the scope's voice memos (type "voicememo") of the workspace and folder when given,
//        updated after the date (version-2 form)
//   POST /__control/heard-status {conversation_id, states: [{message_id, channel_sequence,
//                                 last_heard_at, heard_ms?, notified?, caught_up?}]}
//        sets the heard states the service holds for a conversation

const { reply } = require('../lib/reply');
const { messagesOf, toV2, badRequest, parseLimit, CREATOR_ID } = require('./messages');

const MAX_HEARD_PAGE = 200;

function heardStatesOf(context, request) {
  return context.state.scope(request.scope).store('messages.heardStates');
}

function direction(query, key) {
  const value = query.get(key) || 'older';
  if (value !== 'older' && value !== 'newer') {
    throw badRequest(`${key} is "older" or "newer"`);
  }
  return value;
}

function dateOf(query, key) {
  const text = query.get(key);
  if (text === null) {
    return null;
  }
  const time = Date.parse(text);
  if (Number.isNaN(time)) {
    throw badRequest(`${key} is not a date`);
  }
  return time;
}

function heardStatus(request, context) {
  const query = request.query;
  const conversationId = query.get('channel_id');
  if (!conversationId) {
    throw badRequest('channel_id is required');
  }
  const time = dateOf(query, 'date');
  if (time === null) {
    throw badRequest('date is required');
  }
  const newer = direction(query, 'direction') === 'newer';
  const sequenceText = query.get('sequence');
  const sequence = sequenceText === null ? null : Number(sequenceText);
  if (sequence !== null && !Number.isInteger(sequence)) {
    throw badRequest('sequence is a whole number');
  }
  const limit = parseLimit(query, MAX_HEARD_PAGE, MAX_HEARD_PAGE);
  const states = heardStatesOf(context, request).get(conversationId) || [];
  const found = states
    .filter((s) => (newer ? Date.parse(s.last_heard_at) > time : Date.parse(s.last_heard_at) < time))
    .filter((s) => sequence === null ||
                   (newer ? s.channel_sequence > sequence : s.channel_sequence < sequence))
    .sort((a, b) => (newer ? 1 : -1) * (a.channel_sequence - b.channel_sequence));
  return reply.json(found.slice(0, limit));
}

function setHeardStates(request, context) {
  const body = request.json;
  if (!body || typeof body.conversation_id !== 'string' || !Array.isArray(body.states)) {
    throw badRequest('conversation_id (text) and states (list) are needed');
  }
  const states = body.states.map((s) => ({
    message_id: String(s.message_id),
    caught_up: typeof s.caught_up === 'string' ? s.caught_up : 'none',
    channel_sequence: Number(s.channel_sequence),
    last_heard_at: String(s.last_heard_at),
    notified: s.notified === true,
    heard_ms: Number.isFinite(s.heard_ms) ? s.heard_ms : 0,
  }));
  heardStatesOf(context, request).set(body.conversation_id, states);
  return reply.json({ count: states.length });
}

function searchMessageIds(request, context) {
  const query = request.query;
  const conversations = query.getAll('conversation_ids');
  const creators = query.getAll('creator_ids');
  const workspaces = query.getAll('workspace_ids');
  const labels = query.getAll('label_ids');
  const newer = direction(query, 'sort_direction') === 'newer';
  const time = dateOf(query, 'created_or_updated_at');
  const limit = parseLimit(query, 100, 5000);
  const notesOnly = query.get('has_notes') === 'yes';
  const notifiedOnly = query.get('notified_status') === 'notified';
  const found = [...messagesOf(context, request).byId.values()]
    .filter((m) => conversations.length === 0 || conversations.includes(m.conversationId))
    .filter((m) => creators.length === 0 || creators.includes(CREATOR_ID))
    .filter((m) => workspaces.length === 0 || workspaces.includes(m.workspaceId))
    .filter((m) => labels.length === 0 || (m.labelIds || []).some((l) => labels.includes(l)))
    .filter((m) => !notesOnly || Boolean(m.notes))
    .filter((m) => !notifiedOnly || m.notify !== false)
    .filter((m) => time === null ||
                   (newer ? Date.parse(m.updatedAt) > time : Date.parse(m.updatedAt) < time))
    .sort((a, b) => (newer ? 1 : -1) * (Date.parse(a.updatedAt) - Date.parse(b.updatedAt)));
  return reply.json({
    ids: found.slice(0, limit).map((m) => ({ id: m.id, last_updated_at: m.updatedAt })),
    has_more: found.length > limit,
    next_cursor: null,
  });
}

function voiceMemos(request, context) {
  const query = request.query;
  const time = dateOf(query, 'date');
  const workspaceId = query.get('workspace_id');
  const folderId = query.get('folder_id');
  const found = [...messagesOf(context, request).byId.values()]
    .filter((m) => m.type === 'voicememo')
    .filter((m) => !workspaceId || m.workspaceId === workspaceId)
    .filter((m) => !folderId || m.folderId === folderId)
    .filter((m) => time === null || Date.parse(m.updatedAt) > time);
  return reply.json(found.map(toV2));
}

function register(router, context) {
  router.get('/v4/messages/voicememo', (request) => voiceMemos(request, context));
  router.get('/heard-status', (request) => heardStatus(request, context));
  router.post('/__control/heard-status', (request) => setHeardStates(request, context));
  router.get('/search/message-ids', (request) => searchMessageIds(request, context));
}

module.exports = { register };
