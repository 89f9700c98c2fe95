'use strict';
// "echo": sends the same event with the same arguments back to the sender, and acknowledges
// with the arguments when asked.

function register(sockets) {
  sockets.on('echo', ({ socket, args, ack }) => {
    socket.emit('echo', ...args);
    if (ack) {
      ack(...args);
    }
  });
}

module.exports = { register };
