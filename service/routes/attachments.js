'use strict';
// Attachments: signed addresses to download and upload attachment files, and link previews.
// Everything is kept per test scope; `/__control/script` overrides any answer (a 204, a 403, a
// list of two upload entries, a slow preview).
//
//   POST /__control/attachments {id, url?}       the service knows the attachment `id`; its signed
//                                                download address is `url`, else one of its own
//   POST /__control/opengraph {url, data}        the preview answer of the page `url`: {data}
//
//   GET  /attachments/signedurl/:id              the signed download address as plain text; 404
//                                                for an attachment the service does not know
//   POST /v5/attachments/upload/signedurl        {files: [{filename, mimetype, idempotency_key}]}
//                                                -> one signed upload entry per file, in order
//   POST /v3/opengraph/info {url}                the page's preview: the one a test put, else only
//                                                {"requestUrl": url} (no title, so the client
//                                                names the page after its host)
//
// Signed addresses carry their credential in the query, as the real storage's do.

const { reply, badRequest } = require('../lib/reply');

function requireObject(request) {
  if (request.json === null || typeof request.json !== 'object' || Array.isArray(request.json)) {
    throw badRequest('a JSON object body is needed');
  }
  return request.json;
}

function attachments(context, request) {
  return context.state.scope(request.scope).store('attachments');
}

function previews(context, request) {
  return context.state.scope(request.scope).store('attachments.opengraph');
}

function signed(request, kind, name) {
  const host = request.headers.host || 'stand-in';
  return `http://${host}/files/${kind}/${encodeURIComponent(name)}` +
    '?X-Amz-Signature=stand-in-signature&X-Amz-Expires=3600';
}

function register(router, context) {
  router.post('/__control/attachments', (request) => {
    const { id, url } = requireObject(request);
    if (typeof id !== 'string' || id === '') {
      throw badRequest('"id" (text) is needed');
    }
    attachments(context, request).set(id, { id, url: typeof url === 'string' ? url : null });
    return reply.empty();
  });

  router.post('/__control/opengraph', (request) => {
    const { url, data } = requireObject(request);
    if (typeof url !== 'string' || data === undefined) {
      throw badRequest('"url" (text) and "data" are needed');
    }
    previews(context, request).set(url, data);
    return reply.empty();
  });

  router.get('/attachments/signedurl/:id', (request) => {
    const attachment = attachments(context, request).get(request.params.id);
    if (!attachment) {
      return reply.error(404, 'attachment not found');
    }
    return reply.text(attachment.url ?? signed(request, 'download', attachment.id));
  });

  router.post('/v5/attachments/upload/signedurl', (request) => {
    const { files } = requireObject(request);
    if (!Array.isArray(files) || files.length === 0) {
      throw badRequest('"files" (a non-empty list) is needed');
    }
    return reply.json(files.map((file) => {
      if (file === null || typeof file !== 'object' || typeof file.filename !== 'string' ||
          typeof file.mimetype !== 'string') {
        throw badRequest('each file needs "filename" and "mimetype"');
      }
      const entry = {
        url: signed(request, 'upload', file.filename),
        filename: file.filename,
        mimetype: file.mimetype,
      };
      if (typeof file.idempotency_key === 'string') {
        entry.idempotency_key = file.idempotency_key;
      }
      return entry;
    }));
  });

  router.post('/v3/opengraph/info', (request) => {
    const { url } = requireObject(request);
    if (typeof url !== 'string' || url === '') {
      throw badRequest('"url" (text) is needed');
    }
    const data = previews(context, request).get(url);
    return reply.json({ data: data === undefined ? { requestUrl: url } : data });
  });
}

module.exports = { register };
