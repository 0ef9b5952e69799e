'use strict';
// Loads the page's classic scripts into one vm context, the way the web view
// runs them: same global object, in the given order, no module system.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const repoRoot = path.resolve(__dirname, '..', '..', '..');
const pagePath = path.join(repoRoot, 'editor', 'index-kovena.html');
const bundleListPath = path.join(repoRoot, 'editor', 'page-bundles.txt');

// Stored cell records are frozen in tests, so code changing one in place fails.
function createPageContext(globals = {}) {
  const sandbox = { console, setTimeout, clearTimeout, queueMicrotask, TextEncoder, TextDecoder, VemraFreezeCellRecords: true, ...globals };
  sandbox.globalThis = sandbox;
  sandbox.window = sandbox;
  sandbox.self = sandbox;
  return vm.createContext(sandbox);
}

function runScript(context, relativePath) {
  const file = path.join(repoRoot, relativePath);
  const source = fs.readFileSync(file, 'utf8');
  vm.runInContext(source, context, { filename: file });
}

// Loads the named scripts (paths relative to the repository root) in order
// into a context (a new one with the given globals unless one is given) and
// returns it; its properties are the page globals.
function loadScripts(relativePaths, globals, context = createPageContext(globals)) {
  for (const relativePath of relativePaths) runScript(context, relativePath);
  return context;
}

// The page's bundles: each joined script the page loads (repository-relative)
// with its part files in order, as editor/page-bundles.txt lists them.
function pageBundles() {
  const bundles = new Map();
  let current = null;
  for (const raw of fs.readFileSync(bundleListPath, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    if (line.startsWith('bundle ')) bundles.set(line.slice(7).trim(), (current = []));
    else current.push(line);
  }
  return bundles;
}

// The page's own script order: every <script src> of the page, resolved to
// repository-relative paths, each bundle replaced by its parts.
function pageScriptOrder() {
  const html = fs.readFileSync(pagePath, 'utf8');
  const bundles = pageBundles();
  const order = [];
  for (const match of html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)) {
    const file = path.relative(repoRoot, path.resolve(path.dirname(pagePath), match[1])).split(path.sep).join('/');
    order.push(...(bundles.get(file) || [file]));
  }
  return order;
}

// The page's scripts whose paths start with any of the prefixes, in page order.
function pageScripts(...prefixes) {
  const chosen = pageScriptOrder().filter((file) => prefixes.some((prefix) => file.startsWith(prefix)));
  if (chosen.length === 0) throw new Error(`the page loads nothing under ${prefixes.join(', ')}`);
  return chosen;
}

module.exports = { repoRoot, loadScripts, pageBundles, pageScriptOrder, pageScripts };
