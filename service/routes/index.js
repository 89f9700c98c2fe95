'use strict';
// Every REST route module of the stand-in. A module exports register(router, context) and adds its
// routes there; add a new module to this list.

const modules = [
  require('./control'),
  require('./socket_control'),
  require('./health'),
  require('./messages'),
  require('./message_uploads'),
  require('./message_sync'),
  require('./message_commands'),
  require('./magic_link'),
  require('./oidc'),
  require('./audio'),
  require('./account'),
  require('./contacts'),
  // Before conversations: its GET /channels/:workspaceguid would take GET /channels/available.
  require('./conversation_operations'),
  require('./conversation_meetings'),
  require('./conversations'),
  require('./streams'),
  require('./attachments'),
  require('./attachment_images'),
];

module.exports = function registerRoutes(router, context) {
  for (const module of modules) {
    module.register(router, context);
  }
};
