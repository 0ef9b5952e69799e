// The practice courses: seed data and the checks of every step. The data is the
// same in every language, so a check never depends on the page's language.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpContentParts || (root.VemraFoliumHelpContentParts = {});

  // The not-found text the lookup course suggests in each language; the step
  // accepts any of them, so a student may follow the help in another language.
  const NOT_FOUND = Object.freeze({ en: 'Not found', hr: 'Nije pronađeno', sl: 'Ni najdeno' });

  const all = (...conditions) => ({ type: 'all', conditions });
  const any = (...conditions) => ({ type: 'any', conditions });
  const value = (cell, equals) => ({ type: 'cellValue', cell, equals });
  const result = (cell, equals) => ({ type: 'cellResult', cell, equals });
  // Formulas are stored with their equals sign.
  const formula = (cell, text, options = {}) => ({ type: 'cellFormula', cell, equals: `=${text}`, ...options });
  const style = (cell, expected) => ({ type: 'cellStyle', cell, style: expected });
  const stored = (range, expected) => ({ type: 'rangeValues', range, expected, evaluated: false });
  const computed = (range, expected) => ({ type: 'rangeValues', range, expected, tolerance: 1e-6 });
  const selected = (range) => ({ type: 'selection', range });
  const EXPLAIN = Object.freeze({ explanation: true });

  const SALES = [
    [0, 0, 'Product'], [0, 1, 'Region'], [0, 2, 'Units'],
    [1, 0, 'Notebooks'], [1, 1, 'North'], [1, 2, 12],
    [2, 0, 'Pens'], [2, 1, 'South'], [2, 2, 10],
    [3, 0, 'Folders'], [3, 1, 'North'], [3, 2, 5],
    [4, 0, 'Markers'], [4, 1, 'South'], [4, 2, 18],
  ];
  const REVENUE = [[0, 0, 'Units'], [0, 1, 10], [1, 0, 'Price'], [1, 1, 5], [2, 0, 'Revenue'], [2, 1, '=B1*B2']];
  const PERCENT = Object.freeze({ numFormat: 'percent' });
  const BOLD_CENTRED = Object.freeze({ bold: true, align: 'center' });
  const PIVOT_RANGE = 'A1:D5';
  const PIVOT_FIELDS = { rows: [1], columns: [0], values: [{ field: 3, aggregate: 'sum' }] };
  const LOOKUP = 'XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4';
  const SOLVER_VALUES = (a, b, profit) => computed('B2:D2', [a, b, profit]);

  const course = (id, menu, seed, steps, extra = {}) => ({
    id, menu, live: false, cells: [], textCells: [], sheets: [], ...seed, ...extra, steps: [EXPLAIN, ...steps],
  });

  const courses = [
    course('entry', 'basics', {}, [
      { range: 'A1:B1', condition: all(value('A1', 'Item'), value('B1', 'Units')) },
      {
        range: 'A2:B2',
        numericCell: 'B2',
        condition: all(value('A2', 'Pens'), value('B2', 8)),
        // Enter after B1 leaves the pointer on B2, so a student who just types puts Pens there.
        causes: [{ condition: value('A2', 'Pens'), key: 'pensInA2' }, { condition: value('B2', 8), key: 'eightInB2' }],
      },
      { range: 'A1:B2', condition: all(selected('A1:B2'), stored('A1:B2', [['Item', 'Units'], ['Pens', 8]])) },
    ]),
    course('formatting', 'basics', {
      cells: [[0, 0, 'Item'], [0, 1, 'Share'], [1, 0, 'Notebooks'], [1, 1, 0.48], [2, 0, 'Pens'], [2, 1, 0.32], [3, 0, 'Folders'], [3, 1, 0.2]],
    }, [
      { range: 'A1:B1', condition: all(style('A1', { bold: true }), style('B1', { bold: true })) },
      { range: 'B2:B4', condition: all(style('B2', PERCENT), style('B3', PERCENT), style('B4', PERCENT)) },
      {
        range: 'A1:B1',
        condition: all(style('A1', BOLD_CENTRED), style('B1', BOLD_CENTRED), style('B2', PERCENT), style('B3', PERCENT), style('B4', PERCENT)),
      },
    ]),
    course('authorship', 'basics', { cells: [[0, 0, 'Item'], [0, 1, 'Units'], [1, 0, 'Pens'], [1, 1, 8]] }, [
      { file: 'saved', retry: 'saveSigned' },
      { file: 'reopened', retry: 'reopenSigned' },
      { file: 'reviewed', retry: 'reviewSigned' },
    ]),
    course('formulas', 'formulas', {
      cells: [[0, 0, 'Item'], [0, 1, 'Units'], [1, 0, 'Notebooks'], [1, 1, 12], [2, 0, 'Pens'], [2, 1, 8], [3, 0, 'Folders'], [3, 1, 5], [4, 0, 'Total'], [5, 0, 'Count']],
    }, [
      { range: 'B5', condition: all(formula('B5', 'SUM(B2:B4)', { ignoreAbsoluteMarkers: true }), result('B5', 25)) },
      { range: 'B6', condition: all(formula('B6', 'COUNT(B2:B4)', { ignoreAbsoluteMarkers: true }), result('B6', 3)) },
      { range: 'B2', numericCell: 'B2', condition: all(value('B2', 17), result('B5', 30)) },
    ]),
    course('references', 'formulas', {
      cells: [
        [0, 0, 'Item'], [0, 1, 'Net price'], [0, 2, 'Gross price'],
        [1, 0, 'Notebook'], [1, 1, 10], [2, 0, 'Pen'], [2, 1, 20], [3, 0, 'Folder'], [3, 1, 40],
        [0, 4, 'Tax rate'], [0, 5, '25%'],
      ],
    }, [
      { range: 'C2', condition: all(formula('C2', 'B2*(1+F1)'), result('C2', 12.5)) },
      {
        range: 'C2:C4',
        condition: all(formula('C3', 'B3*(1+F2)'), formula('C4', 'B4*(1+F3)'), computed('C2:C4', [12.5, 20, 40])),
      },
      {
        range: 'C2:C4',
        condition: all(formula('C2', 'B2*(1+$F$1)'), formula('C3', 'B3*(1+$F$1)'), formula('C4', 'B4*(1+$F$1)'), computed('C2:C4', [12.5, 25, 50])),
      },
    ]),
    course('conditionalFormulas', 'formulas', {
      cells: [
        [0, 0, 'Order'], [0, 1, 'Amount'], [0, 2, 'Region'], [0, 3, 'Shipping'],
        [1, 0, 'A-1'], [1, 1, 35], [1, 2, 'North'], [2, 0, 'A-2'], [2, 1, 60], [2, 2, 'South'],
        [3, 0, 'A-3'], [3, 1, 50], [3, 2, 'North'], [4, 0, 'A-4'], [4, 1, 20], [4, 2, 'South'],
        [0, 5, 'Free from'], [0, 4, 50], [1, 5, 'Region'], [1, 4, 'North'], [5, 3, 'Region total'],
      ],
    }, [
      { range: 'D2', condition: all(formula('D2', 'IF(B2>=E1,"Free","Paid")', { ignoreAbsoluteMarkers: true }), result('D2', 'Paid')) },
      { range: 'E6', condition: all(formula('E6', 'SUMIF(C2:C5,E2,B2:B5)', { ignoreAbsoluteMarkers: true }), result('E6', 85)) },
      { range: 'B2', numericCell: 'B2', condition: all(value('B2', 55), result('D2', 'Free'), result('E6', 105)) },
    ]),
    course('lookup', 'formulas', {
      cells: [[0, 0, 'Code'], [0, 1, 'Price'], [1, 0, 'P-102']],
      sheets: [{ name: 'Prices', cells: [[0, 0, 'Code'], [0, 1, 'Price'], [1, 0, 'P-101'], [1, 1, 4], [2, 0, 'P-102'], [2, 1, 9], [3, 0, 'P-103'], [3, 1, 15]] }],
    }, [
      { range: 'B2', condition: all(formula('B2', `${LOOKUP})`, { ignoreAbsoluteMarkers: true }), result('B2', 9)) },
      { range: 'A2', condition: all(value('A2', 'P-999'), result('B2', '#N/A')) },
      {
        range: 'B2',
        condition: all(value('A2', 'P-999'), any(...Object.values(NOT_FOUND).map((text) => all(
          formula('B2', `${LOOKUP},"${text}")`, { ignoreAbsoluteMarkers: true }),
          result('B2', text),
        )))),
      },
    ]),
    course('formulaErrors', 'formulas', {
      cells: [
        [0, 0, 'Product'], [0, 1, 'Units'], [0, 2, 'Total'], [1, 0, 'Pens'], [1, 1, 10], [2, 0, 'Folders'], [3, 0, 'Markers'], [3, 1, 7],
        [6, 0, 'Revenue'], [6, 1, 60], [7, 0, 'Units sold'], [7, 1, 0], [8, 0, 'Price per unit'], [8, 1, '=B7/B8'],
      ],
      textCells: [[2, 1, '8']],
    }, [
      { range: 'C2', condition: all(formula('C2', 'SUM(B2:B4)', { ignoreAbsoluteMarkers: true }), result('C2', 17)) },
      { range: 'B3', numericCell: 'B3', condition: all(value('B3', 8), result('C2', 25)) },
      { range: 'C7', condition: all(formula('C7', 'IF(B8=0,0,B7/B8)', { ignoreAbsoluteMarkers: true }), result('C7', 0)) },
    ]),
    course('conditional', 'data', { cells: SALES }, [
      { range: 'C2:C5', rule: { kind: 'conditional', range: 'C2:C5', type: 'greater', value: 10, bold: true } },
    ]),
    course('sorting', 'data', { cells: SALES }, [
      {
        range: 'A1:C5',
        condition: stored('A2:C5', [['Markers', 'South', 18], ['Notebooks', 'North', 12], ['Pens', 'South', 10], ['Folders', 'North', 5]]),
      },
    ]),
    course('filtering', 'data', { cells: SALES }, [
      { range: 'A1:C5', filter: { range: 'A1:C5', hiddenRows: [2, 4], columns: [1] } },
      { range: 'A1:C5', filter: { range: 'A1:C5', hiddenRows: [], columns: [] } },
    ]),
    course('validation', 'data', {
      cells: [[0, 0, 'Product'], [0, 1, 'Rating'], [1, 0, 'Notebooks'], [2, 0, 'Pens'], [3, 0, 'Folders'], [4, 0, 'Markers']],
    }, [
      { range: 'B2:B5', rule: { kind: 'validation', range: 'B2:B5', type: 'whole', operator: 'between', formula1: 1, formula2: 5, errorStyle: 'stop' } },
      { range: 'B2', numericCell: 'B2', condition: value('B2', 5) },
    ]),
    course('chart', 'analysis', {
      cells: [[0, 0, 'Item'], [0, 1, 'Units'], [1, 0, 'Notebooks'], [1, 1, 12], [2, 0, 'Pens'], [2, 1, 8], [3, 0, 'Folders'], [3, 1, 5]],
    }, [
      { range: 'A1:B4', condition: selected('A1:B4') },
      { range: 'A1:B4', chart: { type: 'column', range: 'A1:B4' } },
      { range: 'A1:B4', chart: { type: 'column', range: 'A1:B4', title: 'Units by item' } },
    ]),
    course('pivot', 'analysis', {
      cells: [
        [0, 0, 'Region'], [0, 1, 'Product'], [0, 2, 'Orders'], [0, 3, 'Units'],
        [1, 0, 'North'], [1, 1, 'Pens'], [1, 2, 2], [1, 3, 5], [2, 0, 'South'], [2, 1, 'Pens'], [2, 2, 3], [2, 3, 10],
        [3, 0, 'North'], [3, 1, 'Folders'], [3, 2, 1], [3, 3, 8], [4, 0, 'South'], [4, 1, 'Folders'], [4, 2, 4], [4, 3, 12],
      ],
    }, [
      { range: PIVOT_RANGE, condition: selected(PIVOT_RANGE), retry: 'needSelection' },
      { range: PIVOT_RANGE, pivot: { range: PIVOT_RANGE } },
      { range: PIVOT_RANGE, pivot: { range: PIVOT_RANGE, rows: PIVOT_FIELDS.rows } },
      { range: PIVOT_RANGE, pivot: { range: PIVOT_RANGE, rows: PIVOT_FIELDS.rows, columns: PIVOT_FIELDS.columns } },
      { range: PIVOT_RANGE, pivot: { range: PIVOT_RANGE, ...PIVOT_FIELDS } },
      {
        range: PIVOT_RANGE,
        pivot: {
          range: PIVOT_RANGE,
          ...PIVOT_FIELDS,
          output: [['Product', 'North', 'South', 'Grand Total'], ['Pens', 5, 10, 15], ['Folders', 8, 12, 20], ['Grand Total', 13, 22, 35]],
        },
      },
    ], { live: true }),
    course('goalSeek', 'analysis', { cells: REVENUE }, [
      { range: 'B3', analysis: { kind: 'goalSeek', objective: 'B3', input: 'B1', target: 120 }, near: { cell: 'B1', value: 24 } },
      { range: 'B2', numericCell: 'B2', condition: value('B2', 8), near: { cell: 'B3', value: 192 } },
      { range: 'B3', analysis: { kind: 'goalSeek', objective: 'B3', input: 'B1', target: 200 }, near: { cell: 'B1', value: 25 } },
    ]),
    course('solver', 'analysis', {
      cells: [
        [0, 0, 'Item'], [0, 1, 'Product A'], [0, 2, 'Product B'], [0, 3, 'Result'], [0, 4, 'Limit'],
        [1, 0, 'Quantity'], [1, 1, 0], [1, 2, 0], [1, 3, '=4*B2+3*C2'],
        [2, 0, 'Hours'], [2, 3, '=B2+C2'], [2, 4, 10],
      ],
    }, [
      { range: 'B2:C2', solver: true, analysis: { kind: 'solver' }, condition: SOLVER_VALUES(6, 4, 36) },
      { range: 'E3', numericCell: 'E3', condition: value('E3', 8) },
      { range: 'B2:C2', solver: true, analysis: { kind: 'solver' }, condition: SOLVER_VALUES(6, 2, 30) },
    ]),
    course('dataTable', 'analysis', {
      cells: [
        ...REVENUE,
        [4, 1, '=B3'], [5, 0, 10], [6, 0, 20], [7, 0, 30],
        [4, 4, '=B3'], [4, 5, 10], [4, 6, 20], [4, 7, 30], [5, 4, 5], [6, 4, 6],
      ],
    }, [
      { range: 'A5:B8', analysis: { kind: 'dataTable', range: 'A5:B8', column: 'B1' }, condition: stored('B6:B8', [50, 100, 150]) },
      { range: 'E5:H7', analysis: { kind: 'dataTable', range: 'E5:H7', row: 'B1', column: 'B2' }, condition: stored('F6:H7', [[50, 100, 150], [60, 120, 180]]) },
      { range: 'E7', numericCell: 'E7', condition: all(value('E7', 7), stored('F7:H7', [[60, 120, 180]])) },
      { range: 'E5:H7', analysis: { kind: 'dataTable', range: 'E5:H7', row: 'B1', column: 'B2' }, condition: stored('F7:H7', [[70, 140, 210]]) },
    ]),
    course('scenario', 'analysis', {
      cells: [...REVENUE.slice(0, 4), [2, 0, 'Unit cost'], [2, 1, 2], [3, 0, 'Revenue'], [3, 1, '=B1*B2'], [4, 0, 'Profit'], [4, 1, '=B4-B1*B3']],
    }, [
      { range: 'B1:B2', scenarios: [{ name: 'Base', inputs: { B1: 10, B2: 5 } }] },
      { range: 'B1:B2', scenarios: [{ name: 'Base', inputs: { B1: 10, B2: 5 } }, { name: 'Growth', inputs: { B1: 16, B2: 6 } }] },
      { range: 'B4:B5', analysis: { kind: 'scenarioCompare', outputs: ['B4', 'B5'] } },
      { range: 'B4:B5', analysis: { kind: 'scenarioApply', name: 'Growth' }, condition: computed('B4:B5', [96, 64]) },
    ]),
  ];

  parts.NOT_FOUND = NOT_FOUND;
  parts.courses = courses;
})(typeof globalThis !== 'undefined' ? globalThis : this);
