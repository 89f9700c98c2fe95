'use strict';
// Who may connect, and the "connected" event the hosted service sends once a socket has joined.
//
// A scope that registered socket credentials (POST /__control/socket-credentials) refuses every
// handshake whose auth carries none of them, with the message "not authenticated", as the hosted
// service does. The auth names its credential as { hvtoken } or { authorization: "Bearer <token>" };
// when it has both, the bearer counts. A scope without registered credentials takes any handshake.

function credentialOf(auth) {
  if (auth && typeof auth.authorization === 'string' && auth.authorization.startsWith('Bearer ')) {
    return auth.authorization.slice('Bearer '.length);
  }
  if (auth && typeof auth.hvtoken === 'string') {
    return auth.hvtoken;
  }
  return undefined;
}

// The refusal for this handshake, or undefined to accept it; a known credential names the user.
function refusal(socket, scope) {
  const users = scope.store('socket-credentials');
  if (users.size === 0) {
    return undefined;
  }
  const credential = credentialOf(socket.handshake.auth);
  if (credential === undefined || !users.has(credential)) {
    return new Error('not authenticated');
  }
  socket.data.user = users.get(credential);
  return undefined;
}

function joined(socket) {
  socket.emit('connected');
}

module.exports = { refusal, joined, credentialOf };
