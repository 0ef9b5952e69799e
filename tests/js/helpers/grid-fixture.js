// A sheet of every kind of cell the grid paints: numbers, dates, long and
// wrapped texts, borders, a merge, a colour scale, data bars and icons, under a
// frozen header row and first column. A classic script: the browser tests
// require it in Node, and the end-to-end driver loads it into the real window.
(function (root) {
  'use strict';
  const cell = (row, col, record) => [row, col, record];
  const range = (minRow, maxRow, minCol, maxCol) => ({ minRow, maxRow, minCol, maxCol });

  function fixtureWorkbook() {
    const cells = [
      cell(0, 0, { v: 'Item', s: { bold: true, fillColor: '#e8f1ec' } }),
      cell(0, 1, { v: 'Amount', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
      cell(0, 2, { v: 'Share', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
      cell(0, 3, { v: 'Due', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
      cell(0, 4, { v: 'Score', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
      cell(0, 5, { v: 'Trend', s: { bold: true, fillColor: '#e8f1ec', align: 'center' } }),
      cell(0, 6, { v: 'Notes', s: { bold: true, fillColor: '#e8f1ec' } }),
    ];
    const names = ['Rent', 'Books', 'Travel', 'Food', 'Laptop', 'Course fee'];
    names.forEach((name, index) => {
      const row = index + 1;
      cells.push(cell(row, 0, { v: name }));
      cells.push(cell(row, 1, { v: [1234.5, 89.9, 420, 215.25, 1299, 760][index], s: { numFormat: 'number', decimals: 2 } }));
      cells.push(cell(row, 2, { v: [0.31, 0.02, 0.11, 0.06, 0.33, 0.19][index], s: { numFormat: 'percent', decimals: 1 } }));
      cells.push(cell(row, 3, { v: 45292 + index * 17, s: { numFormat: 'shortDate' } }));
      cells.push(cell(row, 4, { v: [12, 45, 78, 96, 33, 60][index] }));
      cells.push(cell(row, 5, { v: [-20, 5, 40, 80, 15, 60][index] }));
    });
    cells.push(cell(1, 6, { v: 'This note is long enough to run over the empty cells to its right' }));
    cells.push(cell(2, 6, { v: 'Wrapped text shows on several lines inside its own cell', s: { wrap: true, valign: 'top' } }));
    cells.push(cell(3, 6, { v: 'Stops here', s: { italic: true, underline: true } }));
    cells.push(cell(3, 7, { v: 'x' }));
    cells.push(cell(4, 6, { v: 123456789012 }));
    cells.push(cell(5, 6, { v: 987654321, s: { textColor: '#c0392b', bold: true } }));
    cells.push(cell(5, 7, { v: 987654321 }));
    cells.push(cell(8, 1, { v: 'Merged and centred', s: { align: 'center', fillColor: '#fff4d6', borderBottom: { color: '#1f5f46', style: 'double', width: 2 } } }));
    cells.push(cell(8, 4, { v: 'Dashed', s: { borderTop: { style: 'dashed' }, borderBottom: { style: 'dashed' }, borderLeft: { style: 'dashed' }, borderRight: { style: 'dashed' } } }));
    cells.push(cell(8, 5, { v: 'Thick', s: { borderTop: { width: 2, color: '#3178b5' }, borderBottom: { width: 2, color: '#3178b5' }, borderLeft: { width: 2, color: '#3178b5' }, borderRight: { width: 2, color: '#3178b5' } } }));
    cells.push(cell(10, 0, { f: '=SUM(B2:B7)', s: { bold: true, numFormat: 'number' } }));
    return {
      sheets: [
        {
          name: 'Budget',
          cells,
          colWidths: [[0, 110], [6, 150], [7, 44]],
          rowHeights: [[2, 48]],
          merges: [range(8, 9, 1, 3)],
          freeze: { rows: 1, cols: 1 },
          comments: [{ id: 'comment-1', row: 4, col: 0, text: 'Check the price', author: 'Ana' }],
          conditionalFormats: [
            { id: 'cf-scale', range: range(1, 6, 4, 4), type: 'colorScale', value: '', value2: '', style: {}, visual: {} },
            { id: 'cf-bars', range: range(1, 6, 5, 5), type: 'dataBar', value: '', value2: '', style: {}, visual: { negativeColor: '#f8696b' } },
            { id: 'cf-icons', range: range(1, 6, 2, 2), type: 'iconSet', value: '', value2: '', style: {}, visual: { iconSet: 'arrows' } },
            { id: 'cf-big', range: range(1, 6, 1, 1), type: 'greater', value: '1000', value2: '', style: { textColor: '#9c0006', fillColor: '#ffc7ce' } },
          ],
        },
      ],
    };
  }

  if (typeof module === 'object' && module.exports) module.exports = fixtureWorkbook;
  else root.VemraTestGridFixture = fixtureWorkbook;
})(typeof globalThis !== 'undefined' ? globalThis : this);
