'use strict';
// Serves the work tree to the browser the way the host serves the page: the
// files as they are, the page under the program's content security policy
// with the hashes of its inline scripts, and the joined script bundles the
// build made (the same bytes the program carries).
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..', '..', '..');
const buildDir = path.resolve(repoRoot, process.env.VEMRA_BUILD_DIR || 'build');
const BUNDLE_PREFIX = 'editor/assets/js/bundles/';

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
};

// The policy as the program's configuration spells it (concatenated C++ string literals).
function programPolicy() {
  const source = fs.readFileSync(path.join(repoRoot, 'host', 'app_config.cpp'), 'utf8');
  const start = source.indexOf('config.content_security_policy =');
  const end = source.indexOf(';\n', start);
  if (start < 0 || end < 0) throw new Error('content security policy not found in host/app_config.cpp');
  const literals = [...source.slice(start, end).matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((match) => match[1]);
  return literals.join('');
}

function inlineScriptHashes(html) {
  const hashes = [];
  for (const match of html.matchAll(/<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g)) {
    hashes.push(`'sha256-${crypto.createHash('sha256').update(match[1], 'utf8').digest('base64')}'`);
  }
  return hashes;
}

function policyFor(html) {
  const hashes = inlineScriptHashes(html).join(' ');
  return programPolicy().replace(/script-src ([^;]*)/, (all, sources) => `script-src ${sources} ${hashes}`);
}

// Files under the work tree only, bundles from the build; a request that
// resolves outside them is refused.
function resolveRequest(urlPath) {
  const decoded = decodeURIComponent(urlPath.split('?')[0]);
  const file = path.resolve(repoRoot, '.' + decoded);
  if (!file.startsWith(repoRoot + path.sep)) return null;
  const relative = path.relative(repoRoot, file).split(path.sep).join('/');
  if (!relative.startsWith(BUNDLE_PREFIX)) return file;
  const bundle = path.join(buildDir, 'page-bundles', relative);
  if (!fs.existsSync(bundle)) throw new Error(`${relative} is not built: run make build (or cmake --build build --target page_bundles)`);
  return bundle;
}

function startPageServer(options = {}) {
  const blocked = new Set(options.blockedPaths || []);
  const server = http.createServer((request, response) => {
    const file = resolveRequest(request.url);
    const relative = file ? path.relative(file.startsWith(buildDir) ? path.join(buildDir, 'page-bundles') : repoRoot, file).split(path.sep).join('/') : '';
    if (!file || blocked.has(relative) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    const body = fs.readFileSync(file);
    const headers = { 'Content-Type': MIME_TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (file.endsWith('.html')) headers['Content-Security-Policy'] = policyFor(body.toString('utf8'));
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        origin: `http://127.0.0.1:${port}`,
        pageUrl: (query = '') => `http://127.0.0.1:${port}/editor/index-kovena.html${query}`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

module.exports = { repoRoot, startPageServer, programPolicy, policyFor };
