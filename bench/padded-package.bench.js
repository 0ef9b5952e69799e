'use strict';
// The memory the page's package reader holds while opening a signed package
// whose JSON entries are padded with white space (deflated, the file stays
// small): the workbook entry padded to 119 MiB, and that with the evidence
// entry padded to 70 MiB beside it (189 MiB in two members). Each opening
// runs in a Node process of its own, which reports its peak resident memory
// over what it held before; beside the reader as it is, the reader as it
// stood before it collapsed white space (its two scripts taken from git at
// the given commit) and a plain read of the entry's whole text (its digest
// taken of a copy, then JSON.parse; the workbook entry only).
//
// usage: node bench/padded-package.bench.js [runs] [earlier commit]
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { loadPackageLayer } = require('./padded-package/page-layer.js');

const runs = Number(process.argv[2]) || 3;
const earlier = process.argv[3] || '2984570^';
const MIB = 1024 * 1024;
const OPEN = path.join(__dirname, 'padded-package', 'open.js');

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// `print` with white space after its opening brace up to `size` bytes.
function padded(print, size) {
  const padding = Buffer.alloc(size - print.length, ' \n\t');
  return Buffer.concat([print.subarray(0, 1), padding, print.subarray(1)]);
}

// A sealed package whose entries named in `pads` are padded to their sizes.
async function paddedPackage(pads) {
  const { api, evidence, zip } = loadPackageLayer();
  const content = { sheets: [{ name: 'Sheet1', cells: { A1: 1.5, B1: 'text' } }] };
  let record = await api.appendEvent(api.createRecord('2026-03-01T09:30:00.000Z'), {
    type: 'save', label: 'Save', details: { contentSha256: await api.sha256(evidence.jsonBytes(content)) },
  });
  record = await api.seal(record);
  const manifest = {
    schema: 'vemra.tallomy',
    version: 1,
    projectId: 'project-1',
    contentSha256: await api.sha256(evidence.jsonBytes(content)),
    evidenceSha256: await api.sha256(evidence.jsonBytes(record)),
  };
  const prints = { 'manifest.json': manifest, 'workbook.json': content, 'creation-evidence.json': record };
  const entries = Object.entries(prints).map(([name, value]) => {
    const print = Buffer.from(evidence.jsonBytes(value));
    const data = pads[name] ? padded(print, pads[name]) : print;
    return { name, compressedData: zlib.deflateRawSync(data), method: 8, size: data.length, crc32: zlib.crc32(data) };
  });
  return zip.buildHybrid(entries);
}

const cases = [
  ['workbook entry padded to 119 MiB', { 'workbook.json': 119 * MIB }],
  ['workbook 119 MiB and evidence 70 MiB', { 'workbook.json': 119 * MIB, 'creation-evidence.json': 70 * MIB }],
];

function openIn(file, way) {
  const out = execFileSync(process.execPath, ['--expose-gc', OPEN, file, way, earlier], { encoding: 'utf8', maxBuffer: MIB });
  return JSON.parse(out);
}

function earlierAvailable() {
  try {
    execFileSync('git', ['-C', __dirname, 'rev-parse', '--verify', '--quiet', `${earlier}^{commit}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

async function main() {
  const ways = earlierAvailable() ? ['reader', 'earlier', 'whole-text'] : ['reader', 'whole-text'];
  if (!ways.includes('earlier')) console.log(`(commit ${earlier} is not in this repository: the earlier reader is left out)`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'padded-package-'));
  try {
    console.log(`padded package opening, median of ${runs}; peak MiB over what the process held before; load average ${os.loadavg().map((n) => n.toFixed(1)).join(' ')}`);
    for (const [name, pads] of cases) {
      const file = path.join(folder, 'padded.vtaly');
      const bytes = await paddedPackage(pads);
      fs.writeFileSync(file, bytes);
      const results = Object.fromEntries(ways.map((way) => [way, []]));
      for (let run = 0; run < runs; run += 1) {
        for (const way of ways) results[way].push(openIn(file, way));
      }
      const peak = (way) => median(results[way].map((result) => result.peakMib));
      console.log(`  ${name} (${(bytes.length / 1024).toFixed(0)} KiB file)`);
      for (const way of ways) {
        const ms = median(results[way].map((result) => result.ms));
        console.log(`    ${way.padEnd(10)} ${ms.toFixed(0).padStart(6)} ms  peak +${peak(way).toFixed(1).padStart(7)} MiB  ${results[way][0].outcome}`);
      }
      for (const way of ways.slice(1)) {
        console.log(`    ${way} takes ${(peak(way) / Math.max(1, peak('reader'))).toFixed(2)}x the memory of the reader`);
      }
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
