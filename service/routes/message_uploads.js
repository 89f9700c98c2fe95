'use strict';
// The other ways a message reaches the service besides the conversation start of messages.js:
// the starts of welcome, prerecorded, labeled and voice-memo messages (second-client bodies), the
// completion of a started message by its audio file, and messages made in one request from a
// whole file. Uploads are multipart; the one-request routes honour the idempotency key (the
// client's message id): a second upload of the same key answers the message made by the first.
//
//   POST /v3/messages/welcome/start      {unique_client_id, is_text_message, is_streaming,
//                                         workspace_id, is_voicemail}
//   POST /v3/messages/prerecorded/start  {unique_client_id, ..., name}
//   POST /v3/messages/labeled/start      {unique_client_id, ..., label_id}
//   POST /v3/messages/voicememo/start    {unique_client_id, ..., folder_id?, workspace_id}
//   POST /v3/messages/complete           parts "completeMessage" (JSON {message_id, duration})
//                                        and "audio_file"; the started message becomes active
//   POST /v6/messages/audio              parts "payload" (JSON {conversation_id,
//                                        idempotency_key, reply_to_message_id?, duration}) and
//                                        "audio_file"
//   POST /v6/voicememos/audio            parts "payload" (JSON {idempotency_key, workspace_id,
//                                        folder_id?, duration}) and "audio_file"
//   GET  /__control/uploads              what the upload routes received, in order:
//                                        [{route, key, parts, fileName, bytes}]

const { reply } = require('../lib/reply');
const { messagesOf, nextTime, requireText, toV2, toV6, badRequest } = require('./messages');

function uploadsOf(context, request) {
  return context.state.scope(request.scope).store('messages.uploads', () => []);
}

// The parts of a multipart/form-data body: [{name, fileName, data (Buffer)}], in order.
function multipartParts(request) {
  const type = request.headers['content-type'] || '';
  const match = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(type);
  if (!type.toLowerCase().startsWith('multipart/form-data') || !match) {
    throw badRequest('a multipart/form-data body is required');
  }
  const delimiter = Buffer.from(`--${match[1] || match[2]}`);
  const body = request.body;
  const parts = [];
  let start = body.indexOf(delimiter);
  while (start !== -1) {
    const next = body.indexOf(delimiter, start + delimiter.length);
    if (next === -1) {
      break;
    }
    // Skip the line break after the delimiter; the part ends with one before the next.
    const chunk = body.subarray(start + delimiter.length + 2, next - 2);
    const headerEnd = chunk.indexOf('\r\n\r\n');
    if (headerEnd !== -1) {
      const headers = chunk.subarray(0, headerEnd).toString('utf8');
      const name = /name="([^"]*)"/i.exec(headers);
      const fileName = /filename="([^"]*)"/i.exec(headers);
      parts.push({
        name: name ? name[1] : '',
        fileName: fileName ? fileName[1] : null,
        data: chunk.subarray(headerEnd + 4),
      });
    }
    start = next;
  }
  return parts;
}

function jsonPart(parts, name) {
  const part = parts.find((p) => p.name === name);
  if (!part) {
    throw badRequest(`the part "${name}" is required`);
  }
  try {
    return JSON.parse(part.data.toString('utf8'));
  } catch (error) {
    throw badRequest(`the part "${name}" is not JSON`);
  }
}

function audioPart(parts) {
  const part = parts.find((p) => p.name === 'audio_file');
  if (!part || part.data.length === 0) {
    throw badRequest('the part "audio_file" is required');
  }
  return part;
}

// A start of a message without a conversation, answered like the conversation start.
function startOther(request, context, type, fill) {
  const body = request.json;
  if (!body || typeof body !== 'object' || Array.isArray(body)) {
    throw badRequest('a JSON object body is required');
  }
  const clientId = requireText(body, 'unique_client_id');
  if (typeof body.is_text_message !== 'boolean' || typeof body.is_streaming !== 'boolean') {
    throw badRequest('is_text_message and is_streaming are required');
  }
  const store = messagesOf(context, request);
  const earlier = store.byClientId.get(clientId);
  if (earlier !== undefined) {
    return reply.json(toV2(store.byId.get(earlier)), 200);
  }
  const now = nextTime(store.clock);
  const id = `m-${store.byId.size + 1}`;
  const message = {
    id,
    clientId,
    conversationId: null,
    workspaceId: typeof body.workspace_id === 'string' ? body.workspace_id : null,
    replyTo: null,
    isText: body.is_text_message,
    transcript: typeof body.transcript === 'string' ? body.transcript : '',
    streaming: body.is_streaming === true,
    status: body.is_text_message ? 'active' : 'initializing',
    streamKey: body.is_text_message ? null : `sk-${id}`,
    taggedUserIds: [],
    utmData: null,
    sequence: 0,
    createdAt: now,
    updatedAt: now,
    type,
  };
  fill(message, body);
  store.byId.set(id, message);
  store.byClientId.set(clientId, id);
  return reply.json(toV2(message), 201);
}

function complete(request, context) {
  const parts = multipartParts(request);
  const payload = jsonPart(parts, 'completeMessage');
  const audio = audioPart(parts);
  const id = requireText(payload, 'message_id');
  uploadsOf(context, request).push({
    route: 'complete', key: id, parts: parts.map((p) => p.name), fileName: audio.fileName,
    bytes: audio.data.length,
  });
  const store = messagesOf(context, request);
  const message = store.byId.get(id);
  if (!message) {
    return reply.error(404, 'no such message');
  }
  message.status = 'active';
  message.streaming = false;
  message.durationMs = Number(payload.duration) || 0;
  message.updatedAt = nextTime(store.clock);
  return reply.json(toV2(message), 200);
}

// A message made in one request; the idempotency key answers the same message again.
function createFromAudio(request, context, route, fill) {
  const parts = multipartParts(request);
  const payload = jsonPart(parts, 'payload');
  const audio = audioPart(parts);
  const key = requireText(payload, 'idempotency_key');
  uploadsOf(context, request).push({
    route, key, parts: parts.map((p) => p.name), fileName: audio.fileName,
    bytes: audio.data.length,
  });
  const store = messagesOf(context, request);
  const earlier = store.byClientId.get(key);
  if (earlier !== undefined) {
    return reply.json(toV6(store.byId.get(earlier), request), 200);
  }
  const now = nextTime(store.clock);
  const id = `m-${store.byId.size + 1}`;
  const message = {
    id,
    clientId: key,
    conversationId: null,
    workspaceId: null,
    replyTo: null,
    isText: false,
    transcript: '',
    streaming: false,
    status: 'active',
    streamKey: null,
    taggedUserIds: [],
    utmData: null,
    sequence: 0,
    createdAt: now,
    updatedAt: now,
    durationMs: Number(payload.duration) || 0,
  };
  fill(message, payload);
  store.byId.set(id, message);
  store.byClientId.set(key, id);
  return reply.json(toV6(message, request), 201);
}

function register(router, context) {
  router.post('/v3/messages/welcome/start', (request) =>
    startOther(request, context, 'welcome', (m, body) => {
      m.workspaceId = requireText(body, 'workspace_id');
      m.isVoicemail = body.is_voicemail === true;
    }));
  router.post('/v3/messages/prerecorded/start', (request) =>
    startOther(request, context, 'prerecorded', (m, body) => {
      m.name = typeof body.name === 'string' ? body.name : '';
    }));
  router.post('/v3/messages/labeled/start', (request) =>
    startOther(request, context, 'labeled', (m, body) => {
      m.labelIds = [requireText(body, 'label_id')];
    }));
  router.post('/v3/messages/voicememo/start', (request) =>
    startOther(request, context, 'voicememo', (m, body) => {
      m.workspaceId = requireText(body, 'workspace_id');
      m.folderId = typeof body.folder_id === 'string' ? body.folder_id : null;
    }));
  router.post('/v3/messages/complete', (request) => complete(request, context));
  router.post('/v6/messages/audio', (request) =>
    createFromAudio(request, context, 'messages', (m, payload) => {
      m.conversationId = requireText(payload, 'conversation_id');
      m.replyTo = typeof payload.reply_to_message_id === 'string' ? payload.reply_to_message_id
                                                                  : null;
    }));
  router.post('/v6/voicememos/audio', (request) =>
    createFromAudio(request, context, 'voicememos', (m, payload) => {
      m.type = 'voicememo';
      m.workspaceId = requireText(payload, 'workspace_id');
      m.folderId = typeof payload.folder_id === 'string' ? payload.folder_id : null;
    }));
  router.get('/__control/uploads', (request) => reply.json(uploadsOf(context, request)));
}

module.exports = { register };
