'use strict';
// "whoami": acknowledges with what the client sent when it connected (its auth object) and the
// user its credential names (when the scope registered socket credentials).

function register(sockets) {
  sockets.on('whoami', ({ socket, ack }) => {
    if (ack) {
      ack({ id: socket.id, auth: socket.handshake.auth, user: socket.data.user ?? null });
    }
  });
}

module.exports = { register };
