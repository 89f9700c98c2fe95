'use strict';
// A small router for node:http. A route is (method, pattern, handler); a pattern's ":name"
// segments are captured into request.params. A handler receives the parsed request and the
// shared context and returns (or resolves to) a response: { status, headers, body } where body is
// a string, a Buffer or any other value sent as JSON. See reply.js for the helpers.

const { reply } = require('./reply');

const MAX_BODY_BYTES = 64 * 1024 * 1024;
const SCOPE_HEADER = 'x-ondrel-test-scope';

function compile(pattern) {
  const names = [];
  const source = pattern
    .split('/')
    .map((segment) => {
      if (segment.startsWith(':')) {
        names.push(segment.slice(1));
        return '([^/]+)';
      }
      return segment.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    })
    .join('/');
  return { regex: new RegExp(`^${source}$`), names };
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(Object.assign(new Error('request body too large'), { status: 413 }));
        req.destroy();
        return;
      }
      chunks.push(chunk);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function parseJson(request) {
  const type = request.headers['content-type'] || '';
  if (request.body.length === 0 || !type.includes('json')) {
    return undefined;
  }
  try {
    return JSON.parse(request.body.toString('utf8'));
  } catch {
    throw Object.assign(new Error('malformed JSON body'), { status: 400 });
  }
}

function send(res, response) {
  if (res.writableEnded) {
    return;
  }
  const headers = { ...(response.headers || {}) };
  let body = response.body;
  if (body === undefined || body === null) {
    body = '';
  } else if (!Buffer.isBuffer(body) && typeof body !== 'string') {
    body = JSON.stringify(body);
    if (!Object.keys(headers).some((h) => h.toLowerCase() === 'content-type')) {
      headers['content-type'] = 'application/json; charset=utf-8';
    }
  }
  headers['content-length'] = Buffer.byteLength(body);
  res.writeHead(response.status || 200, headers);
  res.end(body);
}

class Router {
  constructor() {
    this.routes = [];
    // Runs before the routes; may answer the request itself (scripted responses) by returning
    // a response, or return undefined to let routing go on.
    this.interceptors = [];
  }

  add(method, pattern, handler) {
    this.routes.push({ method: method.toUpperCase(), ...compile(pattern), handler });
    return this;
  }

  get(pattern, handler) { return this.add('GET', pattern, handler); }
  post(pattern, handler) { return this.add('POST', pattern, handler); }
  put(pattern, handler) { return this.add('PUT', pattern, handler); }
  patch(pattern, handler) { return this.add('PATCH', pattern, handler); }
  delete(pattern, handler) { return this.add('DELETE', pattern, handler); }

  intercept(interceptor) {
    this.interceptors.push(interceptor);
    return this;
  }

  match(method, path) {
    let pathMatched = false;
    for (const route of this.routes) {
      const found = route.regex.exec(path);
      if (!found) {
        continue;
      }
      pathMatched = true;
      if (route.method !== method && !(method === 'HEAD' && route.method === 'GET')) {
        continue;
      }
      const params = {};
      route.names.forEach((name, i) => {
        params[name] = decodeURIComponent(found[i + 1]);
      });
      return { route, params };
    }
    return { route: null, pathMatched };
  }

  async handle(req, res, context) {
    try {
      const url = new URL(req.url, 'http://stand-in');
      const request = {
        method: req.method,
        path: url.pathname,
        query: url.searchParams,
        headers: req.headers,
        scope: req.headers[SCOPE_HEADER] || 'default',
        params: {},
        body: await readBody(req),
        raw: req,
        res,
      };
      request.json = parseJson(request);
      context.log(request.method, req.url);

      for (const interceptor of this.interceptors) {
        const response = await interceptor(request, context);
        if (response !== undefined) {
          return this.finish(res, response);
        }
      }
      const { route, params, pathMatched } = this.match(request.method, request.path);
      if (!route) {
        return send(res, pathMatched ? reply.error(405, 'method not allowed')
                                     : reply.error(404, `no route for ${request.method} ${request.path}`));
      }
      request.params = params;
      return this.finish(res, await route.handler(request, context));
    } catch (error) {
      const status = error.status || 500;
      if (status === 500) {
        process.stderr.write(`stand-in: ${error.stack || error}\n`);
      }
      return send(res, reply.error(status, error.message));
    }
  }

  finish(res, response) {
    if (response === undefined || response === null) {
      // The handler wrote to request.res itself (streaming answers).
      if (!res.writableEnded && !res.headersSent) {
        send(res, reply.empty(204));
      }
      return;
    }
    if (response.destroy) {
      // Scripted "close the connection without an answer".
      res.socket?.destroy();
      return;
    }
    send(res, response);
  }
}

module.exports = { Router, SCOPE_HEADER };
