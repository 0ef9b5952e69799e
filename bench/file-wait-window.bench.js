'use strict';
// Long file and data commands in the real WebKitGTK window (the end-to-end
// driver under Xvfb) on the 250,000-cell summary workbook with a running
// total: Save As XLSX and ODS, File > Open of the saved file, the program
// started with it on its command line, Custom Sort (opening it right after
// selecting the data, and its OK), Filter on, a quick sort and its Undo, and
// Ctrl+Z on Summary of an edit to Data and to Lookup. For each: the longest
// input freeze (the longest gap between pointer moves the toolkit sends every
// 8 ms), the time from the command to the first frame showing the busy state,
// and the whole wait; what else a step shows is named beside it. Then File >
// Open of the two largest workbooks the limits let in, each followed by the
// calculation of every formula, with the web process's peak memory.
//
// usage: node bench/file-wait-window.bench.js [build folder] [step,step...]   (after `make build`)
// Run it under `taskset -c 0,1` for two cores.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');

const pageScripts = [path.join(__dirname, 'summary-switch-workbook.js'), path.join(__dirname, 'file-wait', 'window-timing.js')];
const scenario = path.join(__dirname, 'file-wait', 'window-scenario.js');

const ms = (value) => (typeof value === 'number' ? value.toFixed(0) : 'never');

// Each step: its line's name and what it shows besides the three figures.
const STEPS = [
  ['save', 'Save As XLSX', (figures) => `   (${figures.toast})`],
  ['save-ods', 'Save As ODS', (figures) => `   (${figures.toast})`],
  ['open', 'File > Open', (figures) => `   title before grid ${ms(figures.titleBeforeGrid)}`],
  [
    'launch',
    'started with the file on the command line',
    (figures) => `   first grid paint at ${ms(figures.firstPaint)} showing "${figures.firstStatus}", a grid without the file and not busy for ${ms(figures.blankReadyShown)}, the file's grid at ${ms(figures.fileGrid)}`,
  ],
  ['sort', 'select the data, then Custom Sort', (figures) => `   dialog shown after ${ms(figures.dialogShown)}`],
  ['custom-sort', 'Custom Sort: OK (A1:J10001, headers, one key)', (figures) => `   dialog gone after ${ms(figures.dialogClosed)}`],
  ['filter', 'Filter on (A1:J20000)', () => ''],
  ['quick-sort', 'quick sort Z to A of A2:J10001', () => ''],
  ['undo-sort', 'Ctrl+Z of that sort', () => ''],
  ['undo', 'Ctrl+Z on Summary of an edit to Data', () => ''],
  ['undo-lookup', 'Ctrl+Z on Summary of an edit to Lookup', () => ''],
];

// The largest workbooks the limits let in, written by file-wait/large-workbooks.py.
const LARGE = [
  ['shared-formula.xlsx', 'File > Open of one shared formula of eight references over 249,900 cells'],
  ['small-formulas.ods', 'File > Open of 250,000 small formulas repeated from one ODS cell'],
];
const largeLine = (figures) =>
  `   web peak +${figures.openPeakMib} MiB; then ${figures.formulas} formulas computed in ${ms(figures.computeTotal)}, longest freeze ${ms(figures.computeLongestFreeze)}, web peak +${figures.computePeakMib} MiB`;

async function main() {
  const [folderArgument, only] = process.argv.slice(2);
  const chosen = only ? only.split(',') : [...STEPS.map(([kind]) => kind), 'large'];
  const load = os.loadavg()[0].toFixed(1);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-file-wait-'));
  const xlsx = path.join(folder, 'Course.xlsx');
  const ods = path.join(folder, 'Course.ods');
  try {
    await withRealWindow((runScenario) => {
      const run = (kind, extra, programArguments = []) =>
        runScenario(
          scenario,
          'vemra-file-wait',
          [...pageScripts.flatMap((script) => ['--page-script', script]), ...extra, '--page-query', `smoke=1&kind=${kind}`, '--time-limit', '170', ...programArguments],
          180000,
        );
      const extras = {
        save: () => run('save', ['--save-file', xlsx]),
        'save-ods': () => run('save-ods', ['--save-file', ods]),
        open: () => run('open', ['--open-file', xlsx]),
        launch: () => run('launch', [], ['--', xlsx]),
      };
      // Open and the start with the file read the saved XLSX file.
      if (chosen.some((kind) => kind === 'open' || kind === 'launch') && !chosen.includes('save')) chosen.unshift('save');
      console.log(`long commands in the real window (ms); load average ${load}, ${os.availableParallelism()} cores to run on`);
      const report = (name, figures, more) =>
        console.log(`  ${name}: longest input freeze ${ms(figures.longestFreeze)}   busy sign after ${ms(figures.busySign)}   whole wait ${ms(figures.total)}${more}`);
      for (const [kind, name, more] of STEPS) {
        if (!chosen.includes(kind)) continue;
        const figures = (extras[kind] || (() => run(kind, [])))();
        report(name, figures, more(figures));
      }
      if (chosen.includes('large')) {
        spawnSync('python3', [path.join(__dirname, 'file-wait', 'large-workbooks.py'), folder], { stdio: 'inherit' });
        for (const [file, name] of LARGE) {
          const figures = run('open-large', ['--open-file', path.join(folder, file)]);
          report(name, figures, largeLine(figures));
        }
      }
    }, driverIn(folderArgument));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
