// Serves the browser build on loopback only, with the two headers its threads need
// (cross-origin isolation gives the page shared memory). Usage:
//   node tools/web/serve.mjs [DIR] [--port N]     (DIR: build/web; N: 0 picks a free port)
// Prints "serving DIR at http://127.0.0.1:PORT/prankhouse.html" once it listens.
import { createServer } from 'node:http';
import { createReadStream, promises as fsp } from 'node:fs';
import path from 'node:path';

const args = process.argv.slice(2);
let port = 8080;
let dir = 'build/web';
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port') port = Number(args[++i]);
  else dir = args[i];
}
const root = path.resolve(dir);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
};

export function startServer(rootDir, listenPort) {
  const server = createServer(async (req, res) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'X-Content-Type-Options': 'nosniff',
      'Cache-Control': 'no-cache',
    };
    try {
      const url = new URL(req.url, 'http://localhost');
      let rel = decodeURIComponent(url.pathname);
      if (rel === '/') rel = '/prankhouse.html';
      // Only files inside the served folder, never through a link out of it.
      const file = path.resolve(rootDir, '.' + path.posix.normalize(rel));
      const real = await fsp.realpath(file);
      if (real !== rootDir && !real.startsWith(rootDir + path.sep)) throw new Error('outside');
      const st = await fsp.stat(real);
      if (!st.isFile()) throw new Error('not a file');
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, headers);
        res.end();
        return;
      }
      headers['Content-Type'] = types[path.extname(real)] || 'application/octet-stream';
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else createReadStream(real).pipe(res);
    } catch {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(listenPort, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await startServer(root, port);
  console.log(`serving ${root} at http://127.0.0.1:${server.address().port}/prankhouse.html`);
}
