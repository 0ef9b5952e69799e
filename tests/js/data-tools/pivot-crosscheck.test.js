'use strict';
// The written pivot output against an independent reader: pandas' pivot_table
// over the same generated rows (one row field, one column field, margins).
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const { createEditorApp } = require('../helpers/editor-app.js');

const PANDAS_PIVOT = `
import json, sys
import pandas as pd
job = json.load(sys.stdin)
frame = pd.DataFrame(job['rows'], columns=job['captions'])
table = pd.pivot_table(frame, index=job['row'], columns=job['column'], values=job['value'],
                       aggfunc=job['aggfunc'], margins=True, margins_name='Grand Total')
cells = [[str(r), str(c), float(v)] for (r, c), v in table.stack().dropna().items()]
json.dump(cells, sys.stdout)
`;
const AGGFUNC = { sum: 'sum', count: 'count', average: 'mean', min: 'min', max: 'max' };

// Debian's interpreter carries python3-pandas even when another python3 comes first on PATH.
const INTERPRETERS = ['python3', '/usr/bin/python3'];
const pandasPython = INTERPRETERS.find((command) => spawnSync(command, ['-c', 'import pandas'], { encoding: 'utf8' }).status === 0);

// A small deterministic generator, so a failure can be reproduced.
function generator(seed) {
  let state = seed;
  return (size) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return Math.floor(state / 65536) % size;
  };
}

function generatedRows(seed, count) {
  const next = generator(seed);
  const regions = ['East', 'West', 'North', 'South'];
  const kinds = ['A', 'B', 'C'];
  return Array.from({ length: count }, () => [regions[next(regions.length)], kinds[next(kinds.length)], next(1000) / 4 - 50]);
}

// [row label, column label, value] of every data and total cell of the output.
function outputCells(app, sheet, area) {
  const value = (row, col) => {
    const cell = sheet.cells.getAt(row, col);
    return cell && cell.v !== undefined ? cell.v : '';
  };
  const cells = [];
  for (let row = area.minRow + 1; row <= area.maxRow; row += 1) {
    for (let col = area.minCol + 1; col <= area.maxCol; col += 1) cells.push([String(value(row, area.minCol)), String(value(area.minRow, col)), value(row, col)]);
  }
  return cells;
}

test('three generated sources give the pivot that pandas computes from the same rows', (t) => {
  if (!pandasPython) {
    t.skip('pandas is not installed (Debian package python3-pandas); the cross-check needs it');
    return;
  }
  const captions = ['Region', 'Kind', 'Amount'];
  const jobs = [[7, 'sum'], [11, 'average'], [23, 'count'], [23, 'max']];
  for (const [seed, aggregate] of jobs) {
    const { app } = createEditorApp();
    const sheet = app.state.workbook.activeSheet();
    const rows = generatedRows(seed, 200);
    [captions, ...rows].forEach((line, r) => line.forEach((raw, c) => sheet.cells.setAt(r, c, { v: raw })));
    const pivot = app.state.workbook.addPivot(sheet, { minRow: 0, maxRow: rows.length, minCol: 0, maxCol: 2 }, {
      rows: [0], columns: [1], values: [{ field: 2, aggregate }], destination: { row: 0, col: 5 },
    });
    assert.equal(app.materializePivot(sheet, pivot), true);
    const ours = new Map(outputCells(app, sheet, pivot.outputRange).map(([row, col, value]) => [`${row}|${col}`, value]));
    const job = { rows, captions, row: 'Region', column: 'Kind', value: 'Amount', aggfunc: AGGFUNC[aggregate] };
    const run = spawnSync(pandasPython, ['-c', PANDAS_PIVOT], { input: JSON.stringify(job), encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const theirs = JSON.parse(run.stdout);
    assert.ok(theirs.length >= 16, 'pandas saw every region, kind and total');
    for (const [row, col, value] of theirs) {
      assert.ok(Math.abs(ours.get(`${row}|${col}`) - value) < 1e-9, `${aggregate} seed ${seed}: ${row} / ${col}`);
      ours.delete(`${row}|${col}`);
    }
    for (const [cell, value] of ours) assert.equal(value, 0, `${cell} has no rows, so it reads 0`);
  }
});
