'use strict';
// The calculation-speed workbook: 23,700 rows x 10 columns of orders on Main
// (inputs, a row product, VLOOKUP of a rate, ROUND, a row SUM, IF, and running
// totals in 1,000-row chains) and a 1,000-row rate table on Rates fed by one
// rate cell, with summaries of Main's columns: about 240,000 cells, 143,000 formulas.
// Deterministic: the same cells on every run, as arrays of rows (numbers and
// formula texts) that every engine in the bench takes.
const MAIN_ROWS = 23700;
const TABLE_ROWS = 1000;
const CHAIN = 1000;
// Main's formula columns D:I (0-based 3..8); J holds a text label.
const FIRST_FORMULA_COL = 3;
const LAST_FORMULA_COL = 8;

function mainRow(r) {
  const n = r + 1;
  const head = r % CHAIN === 0;
  return [
    1 + (r % 17),
    ((r * 37) % 500) / 10,
    (r * 7919) % TABLE_ROWS,
    `=A${n}*B${n}`,
    `=VLOOKUP(C${n},Rates!$A$1:$B$${TABLE_ROWS},2,0)`,
    `=ROUND(D${n}*E${n},2)`,
    `=SUM(D${n}:F${n})`,
    `=IF(G${n}>500,G${n}*0.9,G${n})`,
    head ? `=H${n}` : `=I${n - 1}+H${n}`,
    `order ${r % 97}`,
  ];
}

function buildSheets() {
  const main = [];
  for (let r = 0; r < MAIN_ROWS; r++) main.push(mainRow(r));
  const rates = [];
  for (let k = 0; k < TABLE_ROWS; k++) rates.push([k, `=ROUND(1+MOD(A${k + 1}*13,100)/100*$D$1,4)`]);
  // The rate every table entry reads, and summaries of Main's whole columns
  // (full-height ranges: the formula language has no A:A references).
  const column = (letter) => `Main!${letter}1:${letter}${MAIN_ROWS}`;
  rates[0].push(null, 1.5);
  rates[1].push(null, `=SUM(${column('G')})`);
  rates[2].push(null, `=MAX(${column('I')})`);
  rates[3].push(null, `=COUNT(${column('E')})`);
  rates[4].push(null, `=SUM(${column('F')})/COUNT(${column('F')})`);
  return { Main: main, Rates: rates };
}

// Every formula cell as [sheet name, row, col].
function formulaCells(sheets) {
  const out = [];
  for (const [name, rows] of Object.entries(sheets)) {
    rows.forEach((row, r) => row.forEach((value, c) => typeof value === 'string' && value[0] === '=' && out.push([name, r, c])));
  }
  return out;
}

// The three edits of the bench: a leaf input in a middle row, the head of a
// running chain, and the rate that feeds every VLOOKUP.
const EDITS = [
  { label: 'leaf input in a middle row', sheet: 'Main', row: 12499, col: 0, value: 40 },
  { label: 'head of a running chain', sheet: 'Main', row: 12000, col: 1, value: 77.5 },
  { label: 'the rate that feeds every VLOOKUP', sheet: 'Rates', row: 0, col: 3, value: 2.25 },
];

module.exports = { MAIN_ROWS, TABLE_ROWS, FIRST_FORMULA_COL, LAST_FORMULA_COL, EDITS, buildSheets, formulaCells };
