'use strict';
// Socket.IO side of the stand-in (default namespace). Each handler module exports
// register(sockets, context) and calls sockets.on(event, handler); add new modules to this list.
//
// A handler is called as handler({ socket, args, ack, scope, context }) where `ack` is the
// acknowledgement callback when the client asked for one (undefined otherwise). An event that no
// module handles is still acknowledged, with { ok: true, event, args }.

const { SCOPE_HEADER } = require('../lib/router');
const handshake = require('./handshake');

const modules = [
  require('./echo'),
  require('./whoami'),
  require('./server_disconnect'),
  require('./silent'),
  require('./streams'),
];

module.exports = function registerSockets(io, context) {
  const handlers = new Map();
  const sockets = {
    on(event, handler) {
      if (handlers.has(event)) {
        throw new Error(`two handlers for socket event "${event}"`);
      }
      handlers.set(event, handler);
    },
  };
  for (const module of modules) {
    module.register(sockets, context);
  }

  io.use((socket, next) => {
    socket.data.scope = socket.handshake.headers[SCOPE_HEADER] || 'default';
    const scope = context.state.scope(socket.data.scope);
    next(scope.rejectConnect ? new Error(scope.rejectConnect) : handshake.refusal(socket, scope));
  });

  io.on('connection', (socket) => {
    socket.join(`scope:${socket.data.scope}`);
    context.log('socket connected', socket.id, 'scope', socket.data.scope);
    handshake.joined(socket);

    socket.onAny(async (event, ...args) => {
      const ack = typeof args[args.length - 1] === 'function' ? args.pop() : undefined;
      const scope = context.state.scope(socket.data.scope);
      scope.events.push({ event, args, ack: ack !== undefined });
      const handler = handlers.get(event);
      try {
        if (handler) {
          await handler({ socket, args, ack, scope, context });
        } else if (ack) {
          ack({ ok: true, event, args });
        }
      } catch (error) {
        process.stderr.write(`stand-in: socket handler "${event}" failed: ${error.stack || error}\n`);
        if (ack) {
          ack({ ok: false, event, error: String(error.message || error) });
        }
      }
    });
  });
};
