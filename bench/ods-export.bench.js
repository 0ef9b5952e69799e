'use strict';
// node bench/ods-export.bench.js [runs]
// Builds the ODS of the 250,000-cell bench workbook (the editor's prepared
// copy, then the file) beside LibreOffice converting the same workbook to ODS
// (its load and save of our file, process start included), and compares the
// two files' sizes.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { performance } = require('node:perf_hooks');
const { CalculationEngine } = require('../engine/calculation-engine.js');
const OdsExport = require('../editor/assets/js/file-formats/ods-export.js');
const PackageCore = require('../editor/assets/js/vemra-suitex/vemra-package-core.js');
const { ROWS, COLS, buildWorkbook, median } = require('./bench-workbook.js');

const runs = Number(process.argv[2] || 3);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-ods-bench-'));

function ours(model) {
  const samples = { prepare: [], build: [] };
  let result;
  for (let run = 0; run < runs; run++) {
    const engine = new CalculationEngine(model);
    let started = performance.now();
    const document = OdsExport.prepareDocument(model, engine);
    samples.prepare.push(performance.now() - started);
    started = performance.now();
    result = OdsExport.build(document, 'en');
    samples.build.push(performance.now() - started);
  }
  return { prepareMs: median(samples.prepare), buildMs: median(samples.build), bytes: result.bytes };
}

// The sum of the archive's entry sizes before compression.
async function expandedSize(file) {
  const session = await PackageCore.open(fs.readFileSync(file));
  return session.list().reduce((total, name) => total + session.entry(name).size, 0);
}

async function libreOffice(input) {
  if (spawnSync('sh', ['-c', 'command -v soffice']).status !== 0) return null;
  const samples = [];
  const out = path.join(scratch, 'libreoffice');
  for (let run = 0; run < runs; run++) {
    const started = performance.now();
    const result = spawnSync('soffice', [
      `-env:UserInstallation=file://${path.join(scratch, 'libreoffice-profile')}`,
      '--headless', '--norestore', '--convert-to', 'ods', '--outdir', out, input,
    ], { encoding: 'utf8', timeout: 600000 });
    if (result.status !== 0) throw new Error(`LibreOffice failed: ${result.stderr}`);
    samples.push(performance.now() - started);
  }
  const file = path.join(out, path.basename(input));
  return { ms: median(samples), size: fs.statSync(file).size, expanded: await expandedSize(file) };
}

async function main() {
  const model = buildWorkbook();
  const mine = ours(model);
  const input = path.join(scratch, 'bench.ods');
  fs.writeFileSync(input, mine.bytes);
  const peer = await libreOffice(input);
  const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
  console.log(`ODS export: ${ROWS * COLS} cells (median of ${runs} runs)`);
  console.log(`ours: prepare ${mine.prepareMs.toFixed(0)} ms + build ${mine.buildMs.toFixed(0)} ms, file ${mb(mine.bytes.length)} (stored, uncompressed)`);
  if (peer) {
    const total = mine.prepareMs + mine.buildMs;
    console.log(`LibreOffice convert-to ods: ${peer.ms.toFixed(0)} ms, file ${mb(peer.size)} (deflated; ${mb(peer.expanded)} of entries expanded)`);
    console.log(`time: ours ${(total / peer.ms).toFixed(2)}x LibreOffice's`);
    console.log(`size: ours ${(mine.bytes.length / peer.size).toFixed(2)}x its file, ${(mine.bytes.length / peer.expanded).toFixed(2)}x its expanded entries`);
  } else {
    console.log('LibreOffice (soffice) is not installed: no peer figures.');
  }
  fs.rmSync(scratch, { recursive: true, force: true });
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
