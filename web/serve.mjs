// A small static server for the browser build: node web/serve.mjs ROOT [PORT] (./run web serve). It
// listens on 127.0.0.1 only, serves files under ROOT (never outside it) with the types browsers need for
// WebAssembly, and gzip-compresses what compresses when the browser accepts it. The browser test
// imports serve() and listens on a free port.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.css': 'text/css',
};
const compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.css']);

function handler(root) {
  return async (req, res) => {
  try {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let target = file;
    let info = await fs.stat(target).catch(() => null);
    if (info && info.isDirectory()) {
      if (!path.endsWith('/')) {
        res.writeHead(301, { Location: path + '/' }).end();
        return;
      }
      target = join(file, 'index.html');
      info = await fs.stat(target).catch(() => null);
    }
    if (!info || !info.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const ext = extname(target);
    const headers = { 'Content-Type': types[ext] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    if (gzip) headers['Content-Encoding'] = 'gzip';
    else headers['Content-Length'] = info.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const stream = createReadStream(target);
    (gzip ? stream.pipe(createGzip({ level: 6 })) : stream).pipe(res);
  } catch (err) {
    if (!res.headersSent) res.writeHead(400).end();
    else res.destroy();
  }
  };
}

// Serves ROOT on 127.0.0.1:PORT (0: a free port); resolves to the listening server.
export function serve(rootFolder, port) {
  const root = resolve(rootFolder);
  const server = createServer(handler(root));
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = resolve(process.argv[2] || '.');
  const port = Number(process.argv[3] || 8080);
  if (!Number.isInteger(port) || port < 1 || port > 65535) {
    console.error(`serve: not a port: ${process.argv[3]}`);
    process.exit(2);
  }
  serve(root, port).then(
    () => console.log(`serve: ${root} on http://127.0.0.1:${port}/ (turnery/ and turnery-puzzle/); Ctrl+C stops`),
    (err) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    });
}
