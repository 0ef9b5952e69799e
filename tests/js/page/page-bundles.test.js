'use strict';
// The scripts the program serves are the build's joins of the part files: each
// bundle must hold every listed part once, in the listed order, as it is on disk
// less its comments and indentation, and run as the part files do.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { repoRoot, loadScripts, pageBundles, pageScriptOrder } = require('../helpers/page-scripts.js');

const bundleDir = path.join(path.resolve(repoRoot, process.env.VEMRA_BUILD_DIR || 'build'), 'page-bundles');
const notBuilt = !fs.existsSync(bundleDir) && 'the build has not joined the page scripts (make build)';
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

// The part files as the build compacts them, by path.
function compactedParts() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-compacted-'));
  try {
    execFileSync(path.join(repoRoot, 'scripts', 'compact-page-scripts'), [repoRoot, 'editor/page-bundles.txt', folder], { stdio: 'pipe' });
    const texts = new Map();
    for (const parts of pageBundles().values()) for (const part of parts) texts.set(part, fs.readFileSync(path.join(folder, part), 'utf8'));
    return texts;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('each built bundle is its parts compacted from the files on disk, once each, in the listed order', { skip: notBuilt }, () => {
  const compacted = compactedParts();
  let sourceBytes = 0;
  let servedBytes = 0;
  for (const [bundle, parts] of pageBundles()) {
    const joined = fs.readFileSync(path.join(bundleDir, bundle), 'utf8');
    const found = partsOf(joined);
    assert.deepEqual(found.map((part) => part.file), parts, `${bundle}: parts and order`);
    for (const part of found) {
      assert.equal(part.text.replace(/\n$/, ''), compacted.get(part.file).replace(/\n$/, ''), `${part.file} in ${bundle} is stale: rebuild`);
      sourceBytes += fs.statSync(path.join(repoRoot, part.file)).size;
    }
    servedBytes += Buffer.byteLength(joined);
  }
  // Comments and indentation are about a quarter of the page's scripts.
  assert.ok(servedBytes < 0.8 * sourceBytes, `the bundles hold ${servedBytes} bytes of ${sourceBytes} in their parts`);
});

// Every global the scripts install, with its members' names and kinds, one level down.
function installed(context) {
  const shape = {};
  for (const name of Object.keys(context).filter((key) => key.startsWith('Vemra')).sort()) {
    const value = context[name];
    shape[name] = value && typeof value === 'object' ? Object.keys(value).sort().map((key) => `${key}:${typeof value[key]}`) : typeof value;
  }
  return shape;
}

test('the library bundles run as their part files: the same globals and members, the same formula results', { skip: notBuilt }, () => {
  const bundles = pageBundles();
  const names = ['ui-runtime', 'engines', 'suite-services'].map((name) => `editor/assets/js/bundles/${name}.js`);
  const fromFiles = loadScripts(names.flatMap((bundle) => bundles.get(bundle)));
  const served = loadScripts([]);
  for (const bundle of names) vm.runInContext(fs.readFileSync(path.join(bundleDir, bundle), 'utf8'), served, { filename: bundle });
  assert.deepEqual(installed(served), installed(fromFiles));
  assert.ok(Object.keys(installed(served)).length > 40);

  const cells = { A1: 3, A2: 'pear', A3: 12.5, B1: 'apple', B2: 'Pear', B3: 'fig' };
  const contextFor = (engine) => {
    const stored = (r, c) => cells[engine.cellRef(r, c)] ?? null;
    const each = (start, end, visit) => {
      for (let r = start.row; r <= end.row; r++) for (let c = start.col; c <= end.col; c++) visit(stored(r, c));
    };
    return {
      getCellValue: (r, c) => stored(r, c) ?? 0,
      getRangeValues(start, end) {
        const out = [];
        each(start, end, (value) => value !== null && out.push(value));
        return out;
      },
      getDenseRangeValues(start, end) {
        const out = [];
        each(start, end, (value) => out.push(value ?? ''));
        return out;
      },
    };
  };
  const FORMULAS = [
    '=SUM(A1:A3)*2', '=TEXT(1234.5,"#,##0.00")', '=UPPER("čćšžđ")&LEN("naïve")', '=REGEXREPLACE("a1b22c333","[0-9]+","#")',
    '=CONVERT(1,"mi","km")', '=CONVERT(1,"Pibyte","byte")', '=DATE(2024,2,29)+1', '=LET(x,5,y,x*x,y/2)', '=SEQUENCE(2,3,10,-2)',
    '=XLOOKUP("pear",B1:B3,A1:A3)', '=MATCH("PEAR",A2:B2,0)', '=IFERROR(1/0,"none")', '=SORT(B1:B3,,-1)', '=NORM.S.INV(0.975)',
  ];
  const results = (context) => {
    const engine = context.VemraFormulaEngine;
    return FORMULAS.map((formula) => {
      const value = engine.evaluateFormula(formula, contextFor(engine));
      return engine.isArrayResult(value) ? Array.from(value.values) : value;
    });
  };
  const expected = results(fromFiles);
  assert.deepEqual(results(served), expected);
  assert.equal(expected[0], 31);
});
