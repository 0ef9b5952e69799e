'use strict';
// A workbook document holding every sheet feature and drawing the ODS writer
// carries: a filter, validations, conditional formats, a picture, shapes and
// a linked chart; and the same kinds of feature on a sheet whose name holds a
// dot, with a chart of its own data that has no header row.
const { sheet, workbook } = require('./load-ods.js');

// One red pixel.
const PNG_URL = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==';

const range = (minRow, minCol, maxRow, maxCol) => ({ minRow, minCol, maxRow, maxCol });

function dataCells() {
  const cells = [
    [0, 0, { v: 'Month' }],
    [0, 1, { v: 'Sales' }],
    [0, 2, { v: 'Costs' }],
  ];
  for (let row = 1; row <= 5; row++) cells.push([row, 0, { v: `M${row}` }], [row, 1, { v: row * 10 }], [row, 2, { v: row * 4 }]);
  return cells;
}

function featureWorkbook() {
  const data = sheet({
    id: 'data',
    name: 'Data',
    cells: dataCells(),
    autoFilter: {
      range: range(0, 0, 5, 2),
      criteria: { 1: { type: 'condition', operator: 'greater', value: '15' } },
    },
    dataValidations: [
      { range: range(1, 1, 5, 1), type: 'whole', operator: 'between', formula1: '1', formula2: '100', showErrorMessage: true, errorTitle: 'Out of range', errorMessage: 'Enter 1 to 100' },
      { range: range(1, 0, 5, 0), type: 'list', source: '=Lists!$A$1:$A$3' },
      { range: range(1, 2, 5, 2), type: 'decimal', operator: 'greaterThan', formula1: '0' },
    ],
    conditionalFormats: [
      { range: range(1, 1, 5, 1), type: 'greater', value: '25', style: { fillColor: '#FFC7CE', textColor: '#9C0006', bold: true } },
      { range: range(1, 2, 5, 2), type: 'colorScale', visual: {} },
      { range: range(1, 1, 5, 1), type: 'dataBar', visual: { barColor: '#3366cc' } },
      { range: range(1, 2, 5, 2), type: 'iconSet', visual: { iconSet: 'arrows' } },
    ],
    objects: [
      { id: 'object-1', type: 'image', name: 'pixel.png', dataUrl: PNG_URL, anchor: { row: 7, col: 0, offsetX: 4, offsetY: 4 }, width: 60, height: 40, zIndex: 2 },
      { id: 'object-2', type: 'shape', shape: 'ellipse', fillColor: '#50A578', text: 'Round', anchor: { row: 7, col: 2, offsetX: 0, offsetY: 0 }, zIndex: 3 },
      { id: 'object-3', type: 'shape', shape: 'star', fillColor: '#E3AA54', anchor: { row: 12, col: 2, offsetX: 0, offsetY: 0 }, zIndex: 4 },
      { id: 'object-4', type: 'line', lineKind: 'arrow', lineWidth: 2, lineStyle: 'dash', anchor: { row: 12, col: 0 }, width: 120, height: 30, zIndex: 5 },
      { id: 'object-5', type: 'text', html: '<p><b>Note</b> on <i>sales</i></p>', padding: 4, anchor: { row: 16, col: 0 }, zIndex: 6 },
    ],
    charts: [
      {
        id: 'chart-1', type: 'column', title: 'Sales', sourceSheetId: 'data', sourceRange: range(0, 0, 5, 2),
        anchor: { row: 1, col: 4, offsetX: 0, offsetY: 0 }, width: 440, height: 280, zIndex: 1, exportDataUrl: PNG_URL,
      },
    ],
  });
  const lists = sheet({ id: 'lists', name: 'Lists', cells: [[0, 0, { v: 'M1' }], [1, 0, { v: 'M2' }], [2, 0, { v: 'M3' }]] });
  const quarter = sheet({
    id: 'quarter',
    name: 'Q1.2024',
    cells: [[0, 0, { v: 'Jan' }], [0, 1, { v: 3 }], [0, 2, { v: 5 }], [1, 0, { v: 'Feb' }], [1, 1, { v: 7 }], [1, 2, { v: 2 }], [2, 0, { v: 'Mar' }], [2, 1, { v: 4 }], [2, 2, { v: 9 }]],
    dataValidations: [{ range: range(0, 1, 2, 2), type: 'whole', operator: 'greaterThanOrEqual', formula1: '0' }],
    conditionalFormats: [{ range: range(0, 1, 2, 2), type: 'greater', value: '4', style: { fillColor: '#C6EFCE', bold: true } }],
    pageLayout: { printArea: range(0, 0, 2, 2) },
    charts: [
      {
        id: 'chart-2', type: 'line', title: 'Quarter', sourceSheetId: 'quarter', sourceRange: range(0, 0, 2, 2), firstRowHeaders: false,
        anchor: { row: 4, col: 0, offsetX: 0, offsetY: 0 }, width: 400, height: 240, zIndex: 1, exportDataUrl: PNG_URL,
      },
    ],
  });
  const document = workbook(data, lists, quarter);
  document.namedRanges = [{ name: 'QuarterValues', sheetId: 'quarter', scope: 'worksheet', range: range(0, 1, 2, 2) }];
  return document;
}

module.exports = { featureWorkbook, PNG_URL, range };
