'use strict';
// Local stand-in of the hosted service: REST routes (routes/) and Socket.IO handlers (sockets/)
// over one node:http server on a loopback port. Tests and the local run start it; it is not shipped.
//
//   node server.js [--port 0] [--host 127.0.0.1] [--exit-on-stdin-close] [--verbose]
//                  [--ping-interval ms] [--ping-timeout ms]
//
// Prints exactly one line, "listening <port>", on stdout once it accepts connections; everything
// else goes to stderr.

const http = require('node:http');
const { Server } = require('socket.io');
const { Router } = require('./lib/router');
const { State } = require('./lib/state');
const registerRoutes = require('./routes');
const registerSockets = require('./sockets');

function parseArgs(argv) {
  const options = {
    port: 0,
    host: '127.0.0.1',
    exitOnStdinClose: false,
    verbose: false,
    pingInterval: 25000,
    pingTimeout: 20000,
  };
  const numeric = (name, value) => {
    const n = Number(value);
    if (!Number.isInteger(n) || n < 0) {
      throw new Error(`${name} needs a non-negative integer, got "${value}"`);
    }
    return n;
  };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    switch (arg) {
      case '--port': options.port = numeric(arg, argv[++i]); break;
      case '--host': options.host = argv[++i]; break;
      case '--ping-interval': options.pingInterval = numeric(arg, argv[++i]); break;
      case '--ping-timeout': options.pingTimeout = numeric(arg, argv[++i]); break;
      case '--exit-on-stdin-close': options.exitOnStdinClose = true; break;
      case '--verbose': options.verbose = true; break;
      default: throw new Error(`unknown argument "${arg}"`);
    }
  }
  if (options.port > 65535) {
    throw new Error('--port is out of range');
  }
  return options;
}

function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`stand-in: ${error.message}\n`);
    process.exit(2);
  }

  const log = (...parts) => {
    if (options.verbose) {
      process.stderr.write(`stand-in: ${parts.join(' ')}\n`);
    }
  };
  const state = new State();
  const router = new Router();
  const context = { state, router, log, io: null };

  const server = http.createServer((req, res) => router.handle(req, res, context));
  const io = new Server(server, {
    path: '/socket.io/',
    serveClient: false,
    pingInterval: options.pingInterval,
    pingTimeout: options.pingTimeout,
  });
  context.io = io;

  registerRoutes(router, context);
  registerSockets(io, context);

  let stopping = false;
  const stop = (why) => {
    if (stopping) {
      return;
    }
    stopping = true;
    log('stopping:', why);
    // A client that never lets go must not keep the process (and a CTest fixture) alive.
    setTimeout(() => process.exit(0), 2000).unref();
    io.close(() => process.exit(0));
    server.closeAllConnections();
  };
  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));
  if (options.exitOnStdinClose) {
    // The parent holds our stdin: when it goes away (even by a crash), so do we.
    process.stdin.on('end', () => stop('stdin closed'));
    process.stdin.on('close', () => stop('stdin closed'));
    process.stdin.resume();
  }

  server.on('error', (error) => {
    process.stderr.write(`stand-in: ${error.message}\n`);
    process.exit(1);
  });
  server.listen(options.port, options.host, () => {
    process.stdout.write(`listening ${server.address().port}\n`);
  });
}

main();
