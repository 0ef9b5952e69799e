'use strict';
// The scripts the program serves are the build's joins of the part files: each
// bundle must hold every listed part once, in the listed order, as it is on disk.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { repoRoot, pageBundles, pageScriptOrder } = require('../helpers/page-scripts.js');

const bundleDir = path.join(path.resolve(repoRoot, process.env.VEMRA_BUILD_DIR || 'build'), 'page-bundles');
const MARKER = /^\/\/ ---- part: (.+)\n/gm;

function partsOf(joined) {
  const markers = [...joined.matchAll(MARKER)];
  return markers.map((match, index) => ({
    file: match[1],
    text: joined.slice(match.index + match[0].length, index + 1 < markers.length ? markers[index + 1].index : joined.length),
  }));
}

test('the page loads every bundle, and the bundles hold scripts of the editor and engines only', () => {
  const html = fs.readFileSync(path.join(repoRoot, 'editor', 'index-kovena.html'), 'utf8');
  const loaded = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+)"/g)].map((match) => path.posix.join('editor', match[1]));
  for (const [bundle, parts] of pageBundles()) {
    assert.equal(loaded.filter((file) => file === bundle).length, 1, `${bundle} is loaded once`);
    for (const part of parts) assert.match(part, /^(editor|engine)\/.+\.js$/, part);
  }
  assert.ok(pageScriptOrder().length > 300);
});

test('each built bundle is its parts as they are on disk, once each, in the listed order', { skip: !fs.existsSync(bundleDir) && 'the build has not joined the page scripts (make build)' }, () => {
  for (const [bundle, parts] of pageBundles()) {
    const joined = fs.readFileSync(path.join(bundleDir, bundle), 'utf8');
    const found = partsOf(joined);
    assert.deepEqual(found.map((part) => part.file), parts, `${bundle}: parts and order`);
    for (const part of found) {
      const source = fs.readFileSync(path.join(repoRoot, part.file), 'utf8');
      assert.equal(part.text.replace(/\n$/, ''), source.replace(/\n$/, ''), `${part.file} in ${bundle} is stale: rebuild`);
    }
  }
});
