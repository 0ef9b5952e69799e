'use strict';
// Long file and data commands in the real WebKitGTK window (the end-to-end
// driver under Xvfb) on the 250,000-cell summary workbook with a running
// total: Save As XLSX, File > Open of the saved file, Custom Sort right
// after selecting the data, and Ctrl+Z of an edit to Data while Summary is
// shown. For each: the longest input freeze (the longest gap between pointer
// moves the toolkit sends every 8 ms), the time from the command to the first
// frame showing the busy state, and the whole wait; for Open also how long
// the new title showed before the new grid.
//
// usage: node bench/file-wait-window.bench.js [build folder]   (after `make build`)
// Run it under `taskset -c 0,1` for two cores.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow, driverIn } = require('./real-window');

const pageScripts = [path.join(__dirname, 'summary-switch-workbook.js'), path.join(__dirname, 'file-wait', 'window-timing.js')];
const scenario = path.join(__dirname, 'file-wait', 'window-scenario.js');

async function main() {
  const load = os.loadavg()[0].toFixed(1);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vemra-file-wait-'));
  const file = path.join(folder, 'Course.xlsx');
  try {
    await withRealWindow((runScenario) => {
      const run = (kind, extra) =>
        runScenario(scenario, 'vemra-file-wait', [...pageScripts.flatMap((script) => ['--page-script', script]), ...extra, '--page-query', `smoke=1&kind=${kind}`, '--time-limit', '170'], 180000);
      const save = run('save', ['--save-file', file]);
      const open = run('open', ['--open-file', file]);
      const sort = run('sort', []);
      const undo = run('undo', []);
      const ms = (value) => (typeof value === 'number' ? value.toFixed(0) : 'never');
      console.log(`long commands in the real window (ms); load average ${load}, ${os.availableParallelism()} cores to run on`);
      const line = (name, figures, more = '') =>
        console.log(`  ${name}: longest input freeze ${ms(figures.longestFreeze)}   busy sign after ${ms(figures.busySign)}   whole wait ${ms(figures.total)}${more}`);
      line('Save As XLSX', save, `   (${save.toast})`);
      line('File > Open', open, `   title before grid ${ms(open.titleBeforeGrid)}`);
      line('select the data, then Custom Sort', sort, `   dialog shown after ${ms(sort.dialogShown)}`);
      line('Ctrl+Z of an edit to Data while Summary is shown', undo);
    }, driverIn(process.argv[2]));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
