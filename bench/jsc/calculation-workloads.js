// The calculation steps timed in both script engines: a classic script that
// reads the engines from their globals (the page's load order in
// JavaScriptCore, the engines' own requires in Node) and times with the clock
// it is given (and the workbook builder of ../summary-switch-workbook.js, loaded
// before it). Each step answers a checksum, so the two engines must agree.
// Its workbooks' builders are handed out too, for profiling one formula.
(function (root) {
  'use strict';

  const DATA_ROWS = 24700;
  const TABLE_ROWS = 1000;
  const LAST = DATA_ROWS + 1;
  const REGIONS = ['North', 'South', 'East', 'West'];

  // The course file: Data (a header row and 24,700 orders: a number key and a
  // text key into Table, a quantity, a running total, a VLOOKUP of each key
  // and an amount), Table (1,000 rows: number key, text key, price) and a
  // Summary of totals over Data's columns.
  function courseSheets() {
    const data = [['Order', 'Item', 'Code', 'Quantity', 'Region', 'Running', 'Price', 'Amount', 'Name price', 'Match']];
    for (let r = 0; r < DATA_ROWS; r += 1) {
      const n = r + 2;
      const item = (r * 7) % TABLE_ROWS;
      data.push([
        1000 + r,
        item,
        `Item ${(r * 13) % TABLE_ROWS}`,
        1 + (r % 13),
        REGIONS[r % REGIONS.length],
        n === 2 ? `=D${n}` : `=F${n - 1}+D${n}`,
        `=VLOOKUP(B${n},Table!$A$1:$C$${TABLE_ROWS},3,0)`,
        `=D${n}*G${n}`,
        `=VLOOKUP(C${n},Table!$B$1:$C$${TABLE_ROWS},2,FALSE)`,
        `=MATCH(C${n},Table!$B$1:$B$${TABLE_ROWS},0)`,
      ]);
    }
    const table = [];
    for (let k = 0; k < TABLE_ROWS; k += 1) table.push([k, `ITEM ${k}`, ((k * 37) % 500) / 10 + 1]);
    const summary = [
      ['Total amount', `=SUM(Data!H2:H${LAST})`],
      ['Running total', `=MAX(Data!F2:F${LAST})`],
      ['Total of prices', `=SUM(Data!G2:G${LAST})`],
      ['Total of name prices', `=SUM(Data!I2:I${LAST})`],
      ['Total of matches', `=SUM(Data!J2:J${LAST})`],
    ];
    return { Data: data, Table: table, Summary: summary };
  }

  // Criteria over the orders: a sheet of SUMIF/COUNTIFS/AVERAGEIFS/SUMIFS by
  // region and item, 400 formulas over 24,700 rows.
  function criteriaSheets() {
    const sheets = courseSheets();
    const rows = [];
    for (let k = 0; k < 100; k += 1) {
      const region = REGIONS[k % REGIONS.length];
      rows.push([
        `=SUMIF(Data!$E$2:$E$${LAST},"${region}",Data!$D$2:$D$${LAST})`,
        `=COUNTIFS(Data!$E$2:$E$${LAST},"${region}",Data!$B$2:$B$${LAST},">${k * 10}")`,
        `=SUMIFS(Data!$D$2:$D$${LAST},Data!$C$2:$C$${LAST},"item ${k}",Data!$E$2:$E$${LAST},"<>East")`,
        `=COUNTIF(Data!$C$2:$C$${LAST},"Item ${k}*")`,
      ]);
    }
    sheets.Criteria = rows;
    return sheets;
  }

  function buildBook(sheets) {
    const model = root.VemraSummarySwitchWorkbook.modelOf(sheets);
    const engine = new root.VemraCalculationEngine.CalculationEngine(model);
    const byName = (name) => model.sheets.find((sheet) => sheet.name === name);
    return { model, engine, byName };
  }

  const numeric = (value) => (typeof value === 'number' ? value : 0);

  function columnSum(book, sheet, col, first, last) {
    let sum = 0;
    for (let r = first; r <= last; r += 1) sum += numeric(book.engine.evaluateCell(sheet, r, col));
    return sum;
  }

  function sheetSum(book, sheet) {
    let sum = 0;
    for (const cellKey of sheet.cells.keys()) {
      const [r, c] = String(cellKey).split(':').map(Number);
      if (sheet.cells.get(cellKey).f) sum += numeric(book.engine.evaluateCell(sheet, r, c));
    }
    return sum;
  }

  function edit(book, sheet, row, col, value) {
    book.model.setRaw(sheet, row, col, value);
    book.engine.invalidateCell(sheet, row, col, { formulaChanged: true });
  }

  function calculated(sheets) {
    const book = buildBook(sheets);
    columnSum(book, book.byName('Summary'), 1, 0, 4);
    return book;
  }

  // Each step: a name, what it starts from (untimed), and the timed work,
  // which answers a checksum.
  const STEPS = [
    {
      name: 'course file: first read of Summary (24,700 VLOOKUPs, MATCHes, running total)',
      prepare: () => buildBook(courseSheets()),
      work: (book) => columnSum(book, book.byName('Summary'), 1, 0, 4),
    },
    {
      name: 'course file: one table price edited, then Summary',
      prepare: () => calculated(courseSheets()),
      work(book) {
        edit(book, book.byName('Table'), 500, 2, 99);
        return columnSum(book, book.byName('Summary'), 1, 0, 4);
      },
    },
    {
      name: 'course file: one quantity edited, then Summary (running total)',
      prepare: () => calculated(courseSheets()),
      work(book) {
        edit(book, book.byName('Data'), 1, 3, 20);
        return columnSum(book, book.byName('Summary'), 1, 0, 4);
      },
    },
    {
      name: 'course file: a row inserted at the top of Data, then Summary',
      prepare: () => calculated(courseSheets()),
      work(book) {
        book.model.insertRows(book.byName('Data'), 1, 1);
        book.engine.invalidateAll();
        return columnSum(book, book.byName('Summary'), 1, 0, 4);
      },
    },
    {
      name: 'criteria: 400 SUMIF/COUNTIFS/SUMIFS/COUNTIF over 24,700 rows',
      prepare: () => buildBook(criteriaSheets()),
      work: (book) => sheetSum(book, book.byName('Criteria')),
    },
  ];

  // After a step's preparation: the engine's own threads (its compilers
  // catching up with the preparation's code, its collector helpers, its
  // allocator giving memory back) left to go idle, as they do while a student
  // looks at a file just opened, at most two seconds. Nothing is forced: a
  // forced full collection costs the next step of one engine far more than
  // the other's (code compiled again, memory faulted in again).
  const QUIET_MS = 50;
  const IDLE_CPU_MS = 5;
  function untilQuiet(clock) {
    for (let waited = 0; waited < 2000; waited += QUIET_MS) {
      const cpu = clock.cpu();
      clock.sleep(QUIET_MS);
      if (clock.cpu() - cpu < IDLE_CPU_MS) return;
    }
  }

  // Runs the steps whose names hold `only` (all without it); `clock` has
  // now() and cpu() in milliseconds, and sleep(ms) when each step is to start
  // once the engine is quiet. Answers { name, ms, cpuMs, check } each.
  function run(clock, only) {
    return STEPS.filter((step) => !only || step.name.indexOf(only) >= 0).map((step) => {
      const state = step.prepare();
      if (clock.sleep) untilQuiet(clock);
      const wall = clock.now();
      const cpu = clock.cpu();
      const check = step.work(state);
      return { name: step.name, ms: clock.now() - wall, cpuMs: clock.cpu() - cpu, check };
    });
  }

  const api = Object.freeze({ STEPS: Object.freeze(STEPS.map((step) => step.name)), courseSheets, criteriaSheets, buildBook, run });
  root.VemraCalculationWorkloads = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this);
