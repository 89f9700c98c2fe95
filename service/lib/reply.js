'use strict';
// Response helpers for route handlers: return one of these from a handler.

const reply = {
  json: (value, status = 200, headers = {}) => ({ status, headers, body: value }),
  text: (text, status = 200, headers = {}) =>
    ({ status, headers: { 'content-type': 'text/plain; charset=utf-8', ...headers }, body: String(text) }),
  empty: (status = 204, headers = {}) => ({ status, headers, body: '' }),
  error: (status, message) => ({ status, headers: {}, body: { error: message } }),
  // Closes the connection without answering (the client sees a network error).
  drop: () => ({ destroy: true }),
};

// An error a handler throws to answer 400 with `message`.
function badRequest(message) {
  return Object.assign(new Error(message), { status: 400 });
}

module.exports = { reply, badRequest };
