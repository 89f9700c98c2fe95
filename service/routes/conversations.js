'use strict';
// Conversations: the conversations a test put into its scope, read back as the service's
// personalised channels: the recent listing in pages (GET /v4/channels/recent, a cursor per
// page), one conversation (GET /v2/channel/:id), the seen-sequence write
// (PUT /v4/channel/:id/seen-seq/:seq, answering the conversation's unread count by id), and the
// two incremental feeds read from the scope's change log: the change records (GET /v4/updates,
// keyset "since" and "id") and the per-conversation counters (GET /v4/channel-updates, keyset
// "since" and "channel_id"), each in pages of "limit"; a workspace's conversations
// (GET /channels/:workspaceguid); the older listing (POST /channels/recent: the conversations
// whose "sort_order" lies before "date" (direction "older", latest first) or after it ("newer",
// earliest first), at most "limit", those with a "deleted_at" only with "includeDeleted"); and
// the web-contact conversation of a
// workspace (POST /webcontact/channel: the scope's conversation of that workspace and name, made
// from the workspace's template the first time it is asked for).
//
//   POST /__control/conversations {channels: [...]}   put personalised channels into the scope,
//                                                     listed in the given order
//   POST /__control/conversations/:id/change {date, changes, update?}
//                                                     change a conversation's members at `date`:
//                                                     its counters enter the counters feed, and
//                                                     `update` ({resource, action, ...}), when
//                                                     given, enters the change log
//   DELETE /__control/conversations/:id               the service forgets the conversation
//   POST /__control/updates {updates: [...]}          add change records to the log as given
//   POST /__control/webcontact {workspace, channel}   a workspace that takes web contacts: its
//                                                     record, and the personalised channel its new
//                                                     web-contact conversations are made from

const { reply, badRequest } = require('../lib/reply');

const MAX_PAGE = 200;

function conversationsOf(context, request) {
  return context.state.scope(request.scope).store('conversations.list', () => []);
}

function changeLogOf(context, request) {
  return context.state.scope(request.scope).store('conversations.updates', () => []);
}

function countersOf(context, request) {
  return context.state.scope(request.scope).store('conversations.counters', () => []);
}

function webContactWorkspacesOf(context, request) {
  return context.state.scope(request.scope).store('conversations.webcontact');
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

// Entries after the keyset (since, key): at `since` only those whose key sorts after `key`; with
// no key, every entry from `since` on.
function afterKeyset(entries, since, key, keyOf) {
  const sinceMs = Date.parse(since);
  if (Number.isNaN(sinceMs)) {
    throw badRequest('since must be a date');
  }
  return entries
    .filter((entry) => {
      const at = Date.parse(entry.date);
      if (at !== sinceMs) {
        return at > sinceMs;
      }
      return key === null || keyOf(entry) > key;
    })
    .sort((a, b) => Date.parse(a.date) - Date.parse(b.date) || (keyOf(a) < keyOf(b) ? -1 : 1));
}

function pageLimit(query) {
  const limit = Number(query.get('limit') || 100);
  if (!Number.isInteger(limit) || limit < 1) {
    throw badRequest('limit must be a positive whole number');
  }
  return limit;
}

function updatesPage(request, context) {
  const query = request.query;
  const all = afterKeyset(changeLogOf(context, request), query.get('since'), query.get('id'),
                          (entry) => entry.id);
  const page = all.slice(0, pageLimit(query));
  const last = page[page.length - 1];
  return reply.json({
    updates: page,
    number_of_updates: page.length,
    has_more: all.length > page.length,
    newest_event_id: last ? last.id : null,
    newest_event_date: last ? last.date : null,
  });
}

function channelUpdatesPage(request, context) {
  const query = request.query;
  const all = afterKeyset(countersOf(context, request), query.get('since'),
                          query.get('channel_id'), (entry) => entry.channel_id);
  const page = all.slice(0, pageLimit(query));
  const last = page[page.length - 1];
  const hasMore = all.length > page.length;
  return reply.json({
    channel_updates: page,
    number_of_channel_updates: page.length,
    has_more: hasMore,
    next_since: hasMore ? last.date : null,
    next_channel_id: hasMore ? last.channel_id : null,
  });
}

function recentListing(request, context) {
  const body = request.json || {};
  const direction = body.direction || 'older';
  if (direction !== 'older' && direction !== 'newer') {
    throw badRequest('direction must be older or newer');
  }
  const date = Date.parse(body.date);
  if (Number.isNaN(date)) {
    throw badRequest('date must be a date');
  }
  const limit = Number(body.limit === undefined || body.limit === null ? 100 : body.limit);
  if (!Number.isInteger(limit) || limit < 1) {
    throw badRequest('limit must be a positive whole number');
  }
  const sortOf = (c) => Date.parse(c.sort_order);
  const older = direction === 'older';
  const found = conversationsOf(context, request)
    .filter((c) => body.includeDeleted === true || !c.deleted_at)
    .filter((c) => (older ? sortOf(c) < date : sortOf(c) > date))
    .sort((a, b) => (older ? sortOf(b) - sortOf(a) : sortOf(a) - sortOf(b)));
  return reply.json(found.slice(0, limit));
}

function webContactChannel(request, context) {
  const body = request.json || {};
  if (typeof body.workspace_guid !== 'string' || typeof body.channel_name !== 'string') {
    throw badRequest('"workspace_guid" and "channel_name" must be texts');
  }
  const workspaces = webContactWorkspacesOf(context, request);
  const known = workspaces.get(body.workspace_guid);
  if (!known) {
    return reply.error(404, 'workspace not found');
  }
  const list = conversationsOf(context, request);
  let channel = list.find((c) => c.workspace_guid === body.workspace_guid &&
                                 c.channel_name === body.channel_name);
  if (!channel) {
    channel = {
      ...JSON.parse(JSON.stringify(known.channel)),
      channel_guid: `webcontact-${list.length + 1}`,
      channel_name: body.channel_name,
      workspace_guid: body.workspace_guid,
    };
    list.push(channel);
  }
  const post = typeof body.post_workspace_guid === 'string'
    ? workspaces.get(body.post_workspace_guid) : undefined;
  return reply.json({
    workspace: known.workspace,
    post_workspace: post ? post.workspace : null,
    channel,
  });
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

  router.post('/__control/conversations/:id/change', (request) => {
    const body = request.json || {};
    if (typeof body.date !== 'string' || Number.isNaN(Date.parse(body.date))) {
      throw badRequest('"date" must be a date');
    }
    const found = conversationsOf(context, request).find((c) => c.channel_guid === request.params.id);
    if (!found) {
      return reply.error(404, 'conversation not found');
    }
    Object.assign(found, body.changes || {});
    const counters = countersOf(context, request);
    // A conversation has one place in the counters feed: its latest change.
    const earlier = counters.findIndex((entry) => entry.channel_id === found.channel_guid);
    if (earlier >= 0) {
      counters.splice(earlier, 1);
    }
    counters.push({
      channel_id: found.channel_guid,
      seen_seq: found.seen_seq || 0,
      date: body.date,
      channel_sort_order: found.sort_order,
      notified: found.unread_cnt || 0,
      max_sequence_number: found.max_sequence_number || 0,
    });
    if (body.update) {
      const log = changeLogOf(context, request);
      log.push({
        id: `u${log.length + 1}`,
        date: body.date,
        workspace_id: found.workspace_guid,
        channel_id: found.channel_guid,
        object_id: found.channel_guid,
        ...body.update,
      });
    }
    return reply.empty();
  });

  router.delete('/__control/conversations/:id', (request) => {
    const list = conversationsOf(context, request);
    const at = list.findIndex((c) => c.channel_guid === request.params.id);
    if (at >= 0) {
      list.splice(at, 1);
    }
    return reply.empty();
  });

  router.post('/__control/updates', (request) => {
    const body = request.json;
    if (!body || !Array.isArray(body.updates)) {
      throw badRequest('"updates" must be a list');
    }
    changeLogOf(context, request).push(...body.updates);
    return reply.empty();
  });

  router.post('/__control/webcontact', (request) => {
    const body = request.json || {};
    if (!body.workspace || typeof body.workspace.workspace_guid !== 'string' ||
        !body.channel || typeof body.channel !== 'object') {
      throw badRequest('"workspace" (with its "workspace_guid") and "channel" are needed');
    }
    webContactWorkspacesOf(context, request).set(body.workspace.workspace_guid, {
      workspace: body.workspace,
      channel: body.channel,
    });
    return reply.empty();
  });

  router.post('/webcontact/channel', (request) => webContactChannel(request, context));

  router.get('/v4/updates', (request) => updatesPage(request, context));
  router.get('/v4/channel-updates', (request) => channelUpdatesPage(request, context));

  router.get('/v4/channels/recent', (request) => recentPage(request, context));
  router.post('/channels/recent', (request) => recentListing(request, context));
  router.get('/channels/:workspaceguid', (request) => reply.json(
    conversationsOf(context, request).filter((c) => c.workspace_guid === request.params.workspaceguid)));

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
