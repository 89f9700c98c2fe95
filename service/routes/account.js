'use strict';
// The signed-in user. The answer is the one who-am-I document that the client's tests read too
// (fixtures/who_am_i.json), so what the stand-in answers and what the client reads stay one.
//
//   GET /whoami   the who-am-I answer (success, settings, user, hvtoken null)

const fs = require('fs');
const path = require('path');
const { reply } = require('../lib/reply');

const whoAmIFile = path.join(__dirname, '..', 'fixtures', 'who_am_i.json');

function register(router) {
  // Read on every call: a fixture edited while the stand-in runs is answered as it now stands.
  router.get('/whoami', () => reply.json(JSON.parse(fs.readFileSync(whoAmIFile, 'utf8'))));
}

module.exports = { register };
