'use strict';

const { reply } = require('../lib/reply');

function register(router) {
  router.get('/health', () => reply.json({ status: 'ok' }));
}

module.exports = { register };
