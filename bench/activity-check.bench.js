'use strict';
// What a running activity adds to an edit: a sheet of 10,000 formulas, an
// activity of 50 steps whose conditions read computed results near the top of
// the sheet, and one edit that every formula depends on. The edit alone
// (write the cell, report it to the calculation engine, compute the 40 rows a
// repaint shows) is set beside the activity's queued check that follows it
// (log, relevance, the active step's condition, save).
//
// usage: node bench/activity-check.bench.js [runs]
const { loadScripts, pageScripts } = require('../tests/js/helpers/page-scripts.js');
const { parts, validation, fakeTimers, fakeStorage } = require('../tests/js/helpers/activity-runtime.js');
const { median } = require('./bench-workbook.js');

const RUNS = Math.max(3, Number(process.argv[2]) || 41);
const FORMULAS = 10000;
const STEPS = 50;
const VISIBLE_ROWS = 40;

const engines = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-plain-data.js', 'editor/assets/js/vemra-suitex/vemra-charts', 'engine/'));
const { WorkbookModel } = engines.VemraWorkbookModel;
const { CalculationEngine } = engines.VemraCalculationEngine;

// Column B reads the rate in A1; C sums the B column block by block.
function workbook() {
  const model = new WorkbookModel();
  const sheet = model.activeSheet();
  model.setRaw(sheet, 0, 0, '2');
  for (let row = 1; row <= FORMULAS / 2; row += 1) {
    model.setRaw(sheet, row, 1, `=$A$1*${row}`);
    model.setRaw(sheet, row, 2, `=SUM(B$2:B${row + 1})`);
  }
  const engine = new CalculationEngine(model);
  return { model, sheet, engine };
}

function activity() {
  const steps = Array.from({ length: STEPS }, (_, index) => ({
    id: `s${index + 1}`,
    condition: { type: 'all', conditions: [
      { type: 'cellResult', cell: `C${index + 2}`, equals: -1 },
      { type: 'rangeValues', range: `B${index + 2}:B${index + 4}`, expected: [1, 2, 3] },
    ] },
  }));
  return parts.definition.normalizeDefinition({ activityId: 'bench', steps });
}

function main() {
  const { model, sheet, engine } = workbook();
  const name = sheet.name;
  const bridge = {
    cell: (sheetName, row, col) => model.getCell(sheet, row, col) || null,
    value: (sheetName, row, col) => engine.evaluateCell(sheet, row, col),
    workbook: () => ({ sheets: [{ id: sheet.id, name }], activeSheetId: sheet.id }),
    selection: () => ({ sheetName: name, activeCell: { row: 0, col: 0 }, range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } }),
  };
  const clock = fakeTimers();
  let uuid = 0;
  const runtime = parts.runtime.createActivityRuntime({
    config: activity(), bridge, validation, storage: fakeStorage(), timers: clock.timers, now: clock.now,
    randomUUID: () => `00000000-0000-4000-8000-${String(++uuid).padStart(12, '0')}`,
    ids: { participantId: 'P-bench', sessionId: 'S-bench' }, reset: true,
    saveFile: () => true, loadWorkbook: () => true,
  });
  runtime.setView({ render() {} });
  runtime.start();

  let rate = 2;
  const edit = () => {
    rate += 1;
    model.setRaw(sheet, 0, 0, String(rate));
    engine.invalidateRange(sheet, { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 }, { formulaChanged: true });
    for (let row = 0; row < VISIBLE_ROWS; row += 1) for (let col = 0; col < 3; col += 1) engine.evaluateCell(sheet, row, col);
  };
  const check = () => {
    runtime.handleMutation({ label: 'Typing', sheetName: name, activeCell: { row: 0, col: 0 }, entryKind: 'value' });
    clock.advance(parts.runtime.QUEUE_DELAY_MS);
  };
  const editTimes = [];
  const checkTimes = [];
  for (let run = 0; run < RUNS; run += 1) {
    let start = performance.now();
    edit();
    editTimes.push(performance.now() - start);
    start = performance.now();
    check();
    checkTimes.push(performance.now() - start);
  }
  const alone = median(editTimes);
  const added = median(checkTimes);
  console.log(`an edit under a ${STEPS}-step activity on ${FORMULAS.toLocaleString('en')} formulas, median of ${RUNS} runs (ms)`);
  console.log(`  the edit ${alone.toFixed(2)}   the activity's check after it ${added.toFixed(2)} (goal: under 5)   ratio ${(added / alone).toFixed(2)}`);
  console.log(`  events logged: ${runtime.state().events.length}`);
}

main();
