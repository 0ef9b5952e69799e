'use strict';
// node bench/ods-features.bench.js [runs]
// Writes a 40,000-cell workbook to ODS with 50 charts, 200 pictures and every
// cell validated, beside the same workbook without them (the floor), and
// reports the ratio of the two build times.
const { performance } = require('node:perf_hooks');
require('../editor/assets/js/file-formats/formula-results.js');
const OdsExport = require('../editor/assets/js/file-formats/ods-export.js');
const { median } = require('./bench-workbook.js');

const runs = Number(process.argv[2] || 9);
const ROWS = 2000;
const COLS = 20;
const CHARTS = 50;
const PICTURES = 200;
// A 16 x 16 PNG-sized payload: the writer copies it, never decodes the picture.
const PNG_URL = `data:image/png;base64,${Buffer.alloc(1024, 7).toString('base64')}`;

function baseSheet() {
  const cells = [];
  for (let col = 0; col < COLS; col++) cells.push([0, col, { v: `Column ${col + 1}` }]);
  for (let row = 1; row < ROWS; row++) for (let col = 0; col < COLS; col++) cells.push([row, col, { v: col === 0 ? `Row ${row}` : row * col }]);
  return { id: 'data', name: 'Data', cells };
}

function featureSheet() {
  const sheet = baseSheet();
  sheet.dataValidations = [
    { range: { minRow: 0, minCol: 0, maxRow: ROWS - 1, maxCol: COLS - 1 }, type: 'decimal', operator: 'greaterThanOrEqual', formula1: '0' },
  ];
  sheet.charts = Array.from({ length: CHARTS }, (_, index) => ({
    id: `chart-${index}`,
    type: index % 2 ? 'line' : 'column',
    title: `Chart ${index + 1}`,
    sourceSheetId: 'data',
    sourceRange: { minRow: index * 20, minCol: 0, maxRow: index * 20 + 12, maxCol: 4 },
    anchor: { row: index * 20, col: COLS + 1 },
    zIndex: index,
    exportDataUrl: PNG_URL,
  }));
  sheet.objects = Array.from({ length: PICTURES }, (_, index) => ({
    id: `object-${index}`,
    type: 'image',
    dataUrl: PNG_URL,
    anchor: { row: index * 5, col: COLS + 8 },
    zIndex: CHARTS + index,
  }));
  return sheet;
}

function timed(document) {
  const samples = [];
  let result;
  for (let run = 0; run < runs; run++) {
    const started = performance.now();
    result = OdsExport.build(document, 'en');
    samples.push(performance.now() - started);
  }
  return { ms: median(samples), result };
}

const plain = timed({ title: 'Bench', sheets: [baseSheet()] });
const featured = timed({ title: 'Bench', sheets: [featureSheet()] });
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
console.log(`ODS features: ${ROWS * COLS} cells, ${CHARTS} charts, ${PICTURES} pictures, ${ROWS * COLS} validated cells (median of ${runs} runs)`);
console.log(`without them: ${plain.ms.toFixed(0)} ms, ${mb(plain.result.bytes.length)}`);
console.log(
  `with them: ${featured.ms.toFixed(0)} ms, ${mb(featured.result.bytes.length)}, ${featured.result.editableCharts} chart objects, ${featured.result.embeddedImages} pictures`,
);
console.log(`time: ${(featured.ms / plain.ms).toFixed(2)}x the workbook without them (goal: at most 1.5x, and under 3 s)`);
