'use strict';
// "whoami": acknowledges with what the client sent when it connected (its auth object).

function register(sockets) {
  sockets.on('whoami', ({ socket, ack }) => {
    if (ack) {
      ack({ id: socket.id, auth: socket.handshake.auth });
    }
  });
}

module.exports = { register };
