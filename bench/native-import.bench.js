'use strict';
// node bench/native-import.bench.js [runs] [build folder]
// Times the native import (vemra-import) beside LibreOffice's headless
// conversion, Gnumeric's ssconvert and SheetJS on the same generated
// 250,000-cell XLSX and ODS (mixed cells, and long texts near the
// expanded-size limit), with each program's peak memory.

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..');
const runs = Number(process.argv[2] || 3);
const buildDir = path.resolve(process.argv[3] || path.join(repoRoot, 'build'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-import-bench-'));
const SYSTEM_PYTHON = '/usr/bin/python3';
const GNU_TIME = '/usr/bin/time';

function installed(command) {
  return spawnSync('sh', ['-c', `command -v ${command}`]).status === 0;
}

// Each program reads FILE and writes what it read somewhere it can be thrown
// away; all of them run as separate processes, start-up included.
const programs = [
  {
    name: 'vemra-import',
    available: () => fs.existsSync(path.join(buildDir, 'vemra-import')),
    command: (file) => [path.join(buildDir, 'vemra-import'), file],
  },
  {
    name: 'SheetJS (node)',
    available: () => fs.existsSync(path.join(__dirname, 'node_modules', 'xlsx')),
    command: (file) => [process.execPath, path.join(__dirname, 'sheetjs-import.js'), file],
  },
  {
    name: 'ssconvert',
    available: () => installed('ssconvert'),
    command: (file, out) => ['ssconvert', file, path.join(out, 'ssconvert.csv')],
  },
  {
    name: 'LibreOffice',
    available: () => installed('soffice'),
    command: (file, out) => [
      'soffice',
      `-env:UserInstallation=file://${path.join(scratch, 'libreoffice-profile')}`,
      '--headless',
      '--convert-to',
      'csv',
      '--outdir',
      out,
      file,
    ],
  },
];

// One run under GNU time: wall time measured here, peak memory from time -v.
function measure(argv) {
  const report = path.join(scratch, 'time.txt');
  const out = fs.openSync(path.join(scratch, 'stdout'), 'w');
  const started = process.hrtime.bigint();
  const result = spawnSync(GNU_TIME, ['-v', '-o', report, ...argv], {
    stdio: ['ignore', out, 'pipe'],
    maxBuffer: 64 * 1024 * 1024,
  });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  fs.closeSync(out);
  if (result.status !== 0) {
    throw new Error(`${argv.join(' ')} failed:\n${result.stderr}`);
  }
  const peak = /Maximum resident set size \(kbytes\): (\d+)/.exec(fs.readFileSync(report, 'utf8'));
  return { ms, peakMb: Number(peak[1]) / 1024 };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Warm-up run first (file cache, LibreOffice's profile), then `runs` timed.
function bench(program, file) {
  const out = fs.mkdtempSync(path.join(scratch, 'out-'));
  const argv = program.command(file, out);
  measure(argv);
  const samples = Array.from({ length: runs }, () => measure(argv));
  return {
    ms: median(samples.map((s) => s.ms)),
    peakMb: Math.max(...samples.map((s) => s.peakMb)),
  };
}

function importedCellCount(file) {
  const result = spawnSync(path.join(buildDir, 'vemra-import'), [file], {
    maxBuffer: 512 * 1024 * 1024,
  });
  const document = JSON.parse(result.stdout);
  return document.sheets.reduce((sum, sheet) => sum + sheet.cells.length, 0);
}

function main() {
  const generated = spawnSync(
    SYSTEM_PYTHON,
    [path.join(__dirname, 'make-import-workbooks.py'), scratch],
    { stdio: 'inherit' },
  );
  if (generated.status !== 0) throw new Error('generating the workbooks failed');

  const ready = programs.filter((program) => program.available());
  for (const program of programs) {
    if (!ready.includes(program)) console.log(`${program.name}: not installed, left out`);
  }
  if (!ready.some((program) => program.name === 'vemra-import')) {
    throw new Error(`no vemra-import in ${buildDir}: build it first`);
  }

  console.log(`median of ${runs} runs after one warm-up; peak = largest resident set`);
  const cases = ['large', 'long-text']
    .flatMap((name) => ['xlsx', 'ods'].map((format) => ({ name, format })))
    .concat([{ name: 'long-shared', format: 'xlsx' }]);
  for (const { name, format } of cases) {
    const large = path.join(scratch, `${name}.${format}`);
    const tiny = path.join(scratch, `tiny.${format}`);
    const size = (fs.statSync(large).size / 1e6).toFixed(2);
    console.log(`\n${name}.${format}: ${importedCellCount(large)} cells, ${size} MB`);
    console.log(
      'program'.padEnd(16) +
        'one cell ms'.padStart(12) +
        'file ms'.padStart(11) +
        'x ours'.padStart(8) +
        'peak MB'.padStart(9) +
        'x ours'.padStart(8),
    );
    let ours = null;
    for (const program of ready) {
      const fixed = bench(program, tiny);
      const result = bench(program, large);
      ours = ours || result;
      console.log(
        program.name.padEnd(16) +
          fixed.ms.toFixed(0).padStart(12) +
          result.ms.toFixed(0).padStart(11) +
          (result.ms / ours.ms).toFixed(2).padStart(8) +
          result.peakMb.toFixed(0).padStart(9) +
          (result.peakMb / ours.peakMb).toFixed(2).padStart(8),
      );
    }
  }
}

try {
  main();
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
