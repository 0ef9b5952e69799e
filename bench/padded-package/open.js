'use strict';
// One opening of a package file in a process of its own, so its peak memory
// is its own: prints {peakMib, ms, outcome} as JSON. Run with --expose-gc.
//
// usage: node --expose-gc open.js <package file> reader|earlier|whole-text [commit]
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const { repoRoot } = require('../../tests/js/helpers/page-scripts.js');
const { loadPackageLayer } = require('./page-layer.js');

const [file, way, commit] = process.argv.slice(2);
const READER_SCRIPTS = ['editor/assets/js/vemra-suitex/vemra-creation-evidence.js', 'editor/assets/js/vemra-suitex/vemra-json-read.js'];

// The reader's scripts as they stood at `commit`.
function scriptsAt(commit) {
  const sources = {};
  for (const script of READER_SCRIPTS) sources[script] = execFileSync('git', ['-C', repoRoot, 'show', `${commit}:${script}`], { encoding: 'utf8' });
  return sources;
}

// The peer: the entry inflated, its digest taken of a copy, its whole text decoded and parsed.
async function wholeText(layer, bytes) {
  const reader = await layer.zip.open(bytes);
  const stored = await reader.read('workbook.json');
  await crypto.subtle.digest('SHA-256', stored.slice());
  const content = JSON.parse(new TextDecoder().decode(stored));
  return `parsed, ${content.sheets.length} sheet`;
}

async function main() {
  const layer = loadPackageLayer(way === 'earlier' ? scriptsAt(commit) : {});
  const bytes = new Uint8Array(fs.readFileSync(file));
  global.gc();
  // Resets the process's high-water mark (VmHWM) to what it holds now.
  fs.writeFileSync('/proc/self/clear_refs', '5');
  const before = process.memoryUsage().rss;
  const started = performance.now();
  let outcome;
  try {
    if (way === 'whole-text') outcome = await wholeText(layer, bytes);
    else outcome = (await layer.api.inspect(bytes)).verification.status;
  } catch (error) {
    outcome = `refused: ${error.message}`;
  }
  const ms = performance.now() - started;
  const peakKib = Number(/VmHWM:\s+(\d+) kB/.exec(fs.readFileSync('/proc/self/status', 'utf8'))[1]);
  const peakMib = Math.max(0, peakKib * 1024 - before) / (1024 * 1024);
  process.stdout.write(JSON.stringify({ peakMib, ms, outcome }));
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
