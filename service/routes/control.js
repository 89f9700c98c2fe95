'use strict';
// Test control: tests script answers, read what the service received and push socket events.
// Everything acts on the scope named by the request's "x-ondrel-test-scope" header.
//
//   POST /__control/reset                      forget the scope's data, scripts and records
//   POST /__control/script  {method?, path, status?, headers?, body?, delayMs?, times?, drop?}
//        queue an answer for the next matching request ("*" matches any path); it wins over the
//        real route; `drop` closes the connection without answering
//   GET  /__control/requests                   the HTTP requests received (outside /__control)
//   GET  /__control/events                     the socket events received
//   POST /__control/emit    {event, args?}     emit an event to the scope's sockets
//   POST /__control/reject-connect {message}   refuse the scope's next socket connections
//                                              (null message accepts them again)

const { reply } = require('../lib/reply');

const CONTROL_PREFIX = '/__control/';

function requireObject(request) {
  if (request.json === null || typeof request.json !== 'object' || Array.isArray(request.json)) {
    throw Object.assign(new Error('a JSON object body is needed'), { status: 400 });
  }
  return request.json;
}

function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Records each request and answers it from the scope's scripts when one matches.
async function scripted(request, context) {
  if (request.path.startsWith(CONTROL_PREFIX)) {
    return undefined;
  }
  const scope = context.state.scope(request.scope);
  scope.requests.push({
    method: request.method,
    path: request.path,
    query: request.query.toString(),
    headers: request.headers,
    body: request.body.toString('utf8'),
  });
  const script = scope.takeScript(request.method, request.path);
  if (!script) {
    return undefined;
  }
  if (script.delayMs > 0) {
    await delay(script.delayMs);
  }
  return script.drop ? reply.drop() : script.response;
}

function register(router, context) {
  router.intercept(scripted);

  router.post('/__control/reset', (request) => {
    context.state.reset(request.scope);
    return reply.empty();
  });

  router.post('/__control/script', (request) => {
    const s = requireObject(request);
    if (typeof s.path !== 'string' || s.path === '') {
      throw Object.assign(new Error('"path" is needed'), { status: 400 });
    }
    const times = s.times === undefined ? 1 : Number(s.times);
    if (!Number.isInteger(times) || times < 1) {
      throw Object.assign(new Error('"times" must be a positive integer'), { status: 400 });
    }
    context.state.scope(request.scope).scripts.push({
      method: s.method ? String(s.method).toUpperCase() : null,
      path: s.path,
      times,
      delayMs: Number(s.delayMs) || 0,
      drop: Boolean(s.drop),
      response: { status: s.status || 200, headers: s.headers || {}, body: s.body },
    });
    return reply.empty();
  });

  router.get('/__control/requests',
    (request) => reply.json(context.state.scope(request.scope).requests));

  router.get('/__control/events',
    (request) => reply.json(context.state.scope(request.scope).events));

  router.post('/__control/emit', (request) => {
    const { event, args = [] } = requireObject(request);
    if (typeof event !== 'string' || !Array.isArray(args)) {
      throw Object.assign(new Error('"event" (text) and "args" (array) are needed'), { status: 400 });
    }
    context.io.to(`scope:${request.scope}`).emit(event, ...args);
    return reply.empty();
  });

  router.post('/__control/reject-connect', (request) => {
    const { message } = requireObject(request);
    context.state.scope(request.scope).rejectConnect = message ?? null;
    return reply.empty();
  });
}

module.exports = { register };
