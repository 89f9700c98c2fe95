'use strict';
// "__disconnect": the server ends the connection without acknowledging, as the hosted service
// does when it drops a client; lets tests see a server-side disconnect and an ack that never comes.

function register(sockets) {
  sockets.on('__disconnect', ({ socket }) => {
    socket.disconnect(true);
  });
}

module.exports = { register };
