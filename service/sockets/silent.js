'use strict';
// "__silent": taken in and recorded, never acknowledged, as the hosted service does with an emit
// it drops; lets tests see an acknowledgement that never comes on a connection that stays up.

function register(sockets) {
  sockets.on('__silent', () => {});
}

module.exports = { register };
