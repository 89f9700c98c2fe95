'use strict';
// Test control of the scope's sockets (the rest of the control routes are in control.js):
//
//   POST /__control/socket-credentials {credentials: {"<token>": "<user id>", ...}}
//        from now on the scope's handshakes need one of these credentials (hvtoken or bearer);
//        an empty map accepts any handshake again
//   GET  /__control/sockets
//        the scope's connected sockets: [{id, auth, user, channels}], auth as the handshake sent
//        it, channels the conversation rooms the socket joined ("subscribe:channel")
//   POST /__control/drop-transport
//        closes the transport of each of the scope's sockets without a Socket.IO DISCONNECT,
//        as a lost network does; the clients see "transport close"

const { reply, badRequest } = require('../lib/reply');

function register(router, context) {
  router.post('/__control/socket-credentials', (request) => {
    const credentials = request.json && request.json.credentials;
    if (credentials === null || typeof credentials !== 'object' || Array.isArray(credentials)) {
      throw badRequest('"credentials" (an object of token to user id) is needed');
    }
    const users = context.state.scope(request.scope).store('socket-credentials');
    users.clear();
    for (const [token, user] of Object.entries(credentials)) {
      users.set(token, String(user));
    }
    return reply.empty();
  });

  router.get('/__control/sockets', async (request) => {
    const sockets = await context.io.in(`scope:${request.scope}`).fetchSockets();
    return reply.json(sockets.map((socket) => ({
      id: socket.id,
      auth: socket.handshake.auth,
      user: socket.data.user ?? null,
      channels: [...socket.rooms]
        .filter((room) => room.startsWith('channel:'))
        .map((room) => room.slice('channel:'.length)),
    })));
  });

  router.post('/__control/drop-transport', async (request) => {
    const sockets = await context.io.in(`scope:${request.scope}`).fetchSockets();
    for (const socket of sockets) {
      socket.conn.close();
    }
    return reply.json({ dropped: sockets.length });
  });
}

module.exports = { register };
