'use strict';
// Conversation operations on the scope's conversations (the list of routes/conversations.js):
// creating named conversations and direct messages from a template, joining, asking to join,
// opening, leaving and deleting, members and roles, name, description, visibility, favourite
// mark, moving, the conversation image, message notes, attachments, turning a direct message
// into a named conversation, and the joinable conversations of a workspace and of all of them.
// Every request is recorded by routes/control.js; tests read them back through
// GET /__control/requests.
//
//   POST /__control/conversation-template {channel}   the personalised channel new conversations
//                                                     are made from
//   POST /__control/available {workspace, channels}   the conversations of a workspace that the
//                                                     user may join (personalised channels)

const { reply, badRequest } = require('../lib/reply');

function conversationsOf(context, request) {
  // The same list the reading routes serve.
  return context.state.scope(request.scope).store('conversations.list', () => []);
}

function templateOf(context, request) {
  return context.state.scope(request.scope).store('conversations.template', () => ({}));
}

function availableOf(context, request) {
  return context.state.scope(request.scope).store('conversations.available');
}

function find(context, request, id) {
  return conversationsOf(context, request).find((c) => c.channel_guid === id);
}

function created(context, request, changes) {
  const template = templateOf(context, request).channel;
  if (!template) {
    return undefined;
  }
  const list = conversationsOf(context, request);
  const channel = touch(JSON.parse(JSON.stringify(template)), changes);
  list.push(channel);
  return channel;
}

// What the service does to a conversation it changed: it is newer than any copy of it.
function touch(channel, changes) {
  for (const [key, value] of Object.entries(changes)) {
    if (value !== undefined) {
      channel[key] = value;
    }
  }
  channel.last_updated_ts = Math.max(Date.now(), (channel.last_updated_ts || 0) + 1);
  return channel;
}

function collaboratorsOf(users) {
  return (users || []).map((user) => ({
    user_guid: user.unique_value,
    image_url: '',
    first_name: user.unique_value,
    last_name: '',
    permission: user.role || 'member',
    first_accessed_at: null,
    last_viewed_at: null,
  }));
}

function register(router, context) {
  router.post('/__control/conversation-template', (request) => {
    const body = request.json || {};
    if (!body.channel || typeof body.channel !== 'object') {
      throw badRequest('"channel" is needed');
    }
    templateOf(context, request).channel = body.channel;
    return reply.empty();
  });

  router.post('/__control/available', (request) => {
    const body = request.json || {};
    if (typeof body.workspace !== 'string' || !Array.isArray(body.channels)) {
      throw badRequest('"workspace" and "channels" are needed');
    }
    availableOf(context, request).set(body.workspace, body.channels);
    return reply.empty();
  });

  router.post('/channels/namedConversation', (request) => {
    const body = request.json || {};
    if (typeof body.workspace_guid !== 'string' || typeof body.name !== 'string') {
      throw badRequest('"workspace_guid" and "name" must be texts');
    }
    const count = conversationsOf(context, request).length + 1;
    const channel = created(context, request, {
      channel_guid: `named-${count}`,
      workspace_guid: body.workspace_guid,
      channel_name: body.name,
      channel_description: body.description,
      visibility: body.visibility,
      default_role: body.default_role ?? undefined,
      type: 'namedConversation',
    });
    return channel ? reply.json(channel, 201) : reply.error(500, 'no conversation template');
  });

  router.post('/channels/directMessage', (request) => {
    const body = request.json || {};
    if (typeof body.workspace_guid !== 'string' || !Array.isArray(body.users)) {
      throw badRequest('"workspace_guid" and "users" are needed');
    }
    const count = conversationsOf(context, request).length + 1;
    const channel = created(context, request, {
      channel_guid: `dm-${count}`,
      workspace_guid: body.workspace_guid,
      channel_name: '',
      type: 'directMessage',
      json_collaborators: collaboratorsOf(body.users),
    });
    return channel ? reply.json(channel, 201) : reply.error(500, 'no conversation template');
  });

  router.put('/channel/:id/join', (request) =>
    (find(context, request, request.params.id) ? reply.json(true)
      : reply.error(404, 'conversation not found')));
  router.put('/channels/joinrequest/:id', () => reply.json(true));
  router.put('/channel/:id/access', (request) =>
    (find(context, request, request.params.id) ? reply.json(true)
      : reply.error(404, 'conversation not found')));

  router.post('/channel/leave/:workspace/:id', (request) => {
    const list = conversationsOf(context, request);
    const at = list.findIndex((c) => c.channel_guid === request.params.id);
    if (at < 0) {
      return reply.error(404, 'conversation not found');
    }
    list.splice(at, 1);
    return reply.json(true);
  });

  router.delete('/channel/:workspace/:id', (request) => {
    const list = conversationsOf(context, request);
    const at = list.findIndex((c) => c.channel_guid === request.params.id);
    if (at < 0) {
      return reply.error(404, 'conversation not found');
    }
    list.splice(at, 1);
    return reply.json(true);
  });

  router.delete('/channel/:id/user/:user', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, {
      json_collaborators: (found.json_collaborators || [])
        .filter((c) => c.user_guid !== request.params.user),
    });
    return reply.json(true);
  });

  router.put('/channel/:id/user/:user/role/:role', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    for (const member of found.json_collaborators || []) {
      if (member.user_guid === request.params.user) {
        member.permission = request.params.role;
      }
    }
    touch(found, {});
    return reply.json(true);
  });

  router.put('/channels/:id/role/:role', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, { default_role: request.params.role });
    return reply.json(found);
  });

  router.put('/channel', (request) => {
    const body = request.json || {};
    const found = find(context, request, body.channel_guid);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, {
      channel_name: body.channel_name,
      channel_description: body.channel_description,
      visibility: body.visibility,
    });
    return reply.json(found);
  });

  router.put('/channel/:id/favorite/:favorite', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    if (request.params.favorite !== 'true' && request.params.favorite !== 'false') {
      throw badRequest('favorite must be true or false');
    }
    touch(found, { is_favorite: request.params.favorite === 'true' ? 'Y' : 'N' });
    return reply.json(found);
  });

  router.post('/v5/conversations/:id/move', (request) => {
    const found = find(context, request, request.params.id);
    const body = request.json || {};
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    if (typeof body.workspace_id !== 'string') {
      throw badRequest('"workspace_id" must be a text');
    }
    touch(found, { workspace_guid: body.workspace_id });
    return reply.empty(204);
  });

  router.put('/channel/:id/image', (request) => {
    const found = find(context, request, request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, {
      image_url: `https://images.stand-in.test/${encodeURIComponent(request.params.id)}.jpg`,
    });
    return reply.text(found.image_url);
  });

  router.put('/messages/notes', (request) => {
    const body = request.json || {};
    if (typeof body.text !== 'string' || typeof body.message_id !== 'string') {
      throw badRequest('"text" and "message_id" must be texts');
    }
    return reply.json(true);
  });

  router.delete('/channels/:id/attachment/:attachment', (request) =>
    (find(context, request, request.params.id) ? reply.json(true)
      : reply.error(404, 'conversation not found')));

  router.put('/channel/:id/convert', (request) => {
    const found = find(context, request, request.params.id);
    const body = request.json || {};
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, { type: 'namedConversation', channel_name: body.name });
    return reply.json(found);
  });

  router.post('/channels/collaborators', (request) => {
    const body = request.json || {};
    const found = find(context, request, body.channel_guid);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    touch(found, {
      json_collaborators: (found.json_collaborators || []).concat(collaboratorsOf(body.users)),
    });
    return reply.json(found);
  });

  router.get('/channels/available', (request) => {
    const out = {};
    for (const [workspace, channels] of availableOf(context, request)) {
      out[workspace] = channels.map((c) => ({
        id: c.channel_guid,
        collaboratorCount: (c.json_collaborators || []).length,
      }));
    }
    return reply.json(out);
  });

  router.get('/channels/:workspace/available', (request) =>
    reply.json(availableOf(context, request).get(request.params.workspace) || []));
}

// The helpers are shared with routes/conversation_meetings.js, which works on the same
// conversations.
module.exports = {
  register, badRequest, collaboratorsOf, conversationsOf, created, find, touch,
};
