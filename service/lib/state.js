'use strict';
// In-memory state of the stand-in, kept per test scope so that test programs running at the same
// time against one service do not see each other's data or scripts. A request names its scope with
// the "x-ondrel-test-scope" header (HTTP and the Socket.IO handshake); without it, "default".

class Scope {
  constructor(name) {
    this.name = name;
    this.clear();
  }

  clear() {
    // Scripted HTTP answers, consumed in order: { method, path, response, times }.
    this.scripts = [];
    // Every HTTP request outside /__control, and every socket event received, oldest first.
    this.requests = [];
    this.events = [];
    // When set, Socket.IO connections of this scope are refused with this message.
    this.rejectConnect = null;
    // Free room for the routes' and socket handlers' own records (users, messages, ...):
    // each module keeps its data under its own key, e.g. scope.data.get('messages').
    this.data = new Map();
  }

  // The scripted answer for this request, if one is queued; a script with `times` left stays.
  takeScript(method, path) {
    const index = this.scripts.findIndex(
      (s) => (!s.method || s.method === method) && (s.path === path || s.path === '*'));
    if (index < 0) {
      return undefined;
    }
    const script = this.scripts[index];
    script.times -= 1;
    if (script.times <= 0) {
      this.scripts.splice(index, 1);
    }
    return script;
  }

  // The module's own store in this scope, made on first use.
  store(key, make = () => new Map()) {
    if (!this.data.has(key)) {
      this.data.set(key, make());
    }
    return this.data.get(key);
  }
}

class State {
  constructor() {
    this.scopes = new Map();
  }

  scope(name = 'default') {
    if (!this.scopes.has(name)) {
      this.scopes.set(name, new Scope(name));
    }
    return this.scopes.get(name);
  }

  reset(name) {
    this.scopes.delete(name);
  }
}

module.exports = { State, Scope };
