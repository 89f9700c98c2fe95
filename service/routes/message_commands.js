'use strict';
// Changes to the scope's messages: deleting one or several, renaming, a new transcript, tagged
// users, reactions and attachments. Each request is recorded by the control routes; a message the
// scope does not hold is answered 404 (the by-id delete answers it as failed).
//
//   DELETE /messages/:id                          true; the message is marked deleted
//   DELETE /v3/messages/by-id {message_ids}        {success: [...], failed: [{message_id, reason}]}
//   PUT /v3/messages/name {message_id, name}       the renamed message (version-2 form)
//   PUT /v3/messages/transcript {message_id, audio_id, words: [{words, startMs, endMs}]}
//                                                  the message with the words as its transcript
//   PUT /messages/:id/tagged-users {user_ids}      the tagged user ids
//   POST|DELETE /reactions/:reactionId/:messageId  {success: true}
//   POST|DELETE /reactions/message/:id {reaction}  204
//   POST /messages/:id/attachments {attachments}   the attachments as added ("_id" a-<n>)
//   PUT /messages/:id/attachment/:attachmentId     the attachment's new state: "ok"
//   DELETE /messages/:id/attachment/:attachmentId  true

const { reply } = require('../lib/reply');
const { messagesOf, toV2, badRequest, CREATOR_ID } = require('./messages');

function messageOr404(request, context, id) {
  return messagesOf(context, request).byId.get(id) || null;
}

function requireBody(request) {
  const body = request.json;
  if (!body || typeof body !== 'object' || Array.isArray(body)) {
    throw badRequest('a JSON object body is required');
  }
  return body;
}

function touch(message) {
  message.updatedAt = new Date(Math.max(Date.now(), Date.parse(message.updatedAt) + 1)).toISOString();
}

function register(router, context) {
  router.delete('/messages/:id', (request) => {
    const message = messageOr404(request, context, request.params.id);
    if (!message) {
      return reply.error(404, 'no such message');
    }
    message.status = 'deleted';
    touch(message);
    return reply.json(true);
  });

  router.delete('/v3/messages/by-id', (request) => {
    const body = requireBody(request);
    if (!Array.isArray(body.message_ids)) {
      throw badRequest('message_ids is a list');
    }
    const success = [];
    const failed = [];
    for (const id of body.message_ids) {
      const message = messageOr404(request, context, id);
      if (message) {
        message.status = 'deleted';
        touch(message);
        success.push(id);
      } else {
        failed.push({ message_id: id, reason: 'not found' });
      }
    }
    return reply.json({ success, failed });
  });

  router.put('/v3/messages/name', (request) => {
    const body = requireBody(request);
    const message = messageOr404(request, context, body.message_id);
    if (!message) {
      return reply.error(404, 'no such message');
    }
    message.name = typeof body.name === 'string' ? body.name : null;
    touch(message);
    return reply.json(toV2(message));
  });

  router.put('/v3/messages/transcript', (request) => {
    const body = requireBody(request);
    const message = messageOr404(request, context, body.message_id);
    if (!message) {
      return reply.error(404, 'no such message');
    }
    const words = Array.isArray(body.words) ? body.words : [];
    message.transcript = words.map((w) => w.words).join(' ');
    touch(message);
    return reply.json(toV2(message));
  });

  router.put('/messages/:id/tagged-users', (request) => {
    const body = requireBody(request);
    const message = messageOr404(request, context, request.params.id);
    if (!message) {
      return reply.error(404, 'no such message');
    }
    message.taggedUserIds = Array.isArray(body.user_ids) ? body.user_ids : [];
    return reply.json(message.taggedUserIds);
  });

  // The emoji form first: its literal segment would otherwise be read as a reaction id.
  for (const method of ['post', 'delete']) {
    router[method]('/reactions/message/:id', (request) => {
      if (!messageOr404(request, context, request.params.id)) {
        return reply.error(404, 'no such message');
      }
      return reply.empty();
    });
    router[method]('/reactions/:reactionId/:messageId', (request) => {
      if (!messageOr404(request, context, request.params.messageId)) {
        return reply.error(404, 'no such message');
      }
      return reply.json({ success: true });
    });
  }

  router.post('/messages/:id/attachments', (request) => {
    const body = requireBody(request);
    const message = messageOr404(request, context, request.params.id);
    if (!message) {
      return reply.error(404, 'no such message');
    }
    const counter = context.state.scope(request.scope).store('messages.attachmentIds', () => ({ n: 0 }));
    const given = Array.isArray(body.attachments) ? body.attachments : [];
    const added = given.map((a) => {
      counter.n += 1;
      return {
        _id: `a-${counter.n}`,
        client_id: a.client_id ?? null,
        creator_id: CREATOR_ID,
        created_at: new Date().toISOString(),
        type: a.type || 'file',
        link: a.link || '',
        filename: a.filename ?? null,
        mime_type: a.mime_type ?? null,
      };
    });
    return reply.json(added);
  });

  router.put('/messages/:id/attachment/:attachmentId', (request) => {
    if (!messageOr404(request, context, request.params.id)) {
      return reply.error(404, 'no such message');
    }
    return reply.json('ok');
  });

  router.delete('/messages/:id/attachment/:attachmentId', (request) => {
    if (!messageOr404(request, context, request.params.id)) {
      return reply.error(404, 'no such message');
    }
    return reply.json(true);
  });
}

module.exports = { register };
