'use strict';
// A participant runtime over fakes: a bridge over a table of cells, storage in
// a Map, and timers on a clock the test moves.
const { loadScripts, pageScripts } = require('./page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-csv-export.js', 'editor/assets/js/activity-validator.js', 'editor/assets/js/activity-engine/'));
const parts = page.VemraActivityEngineParts;
const validation = page.VemraActivityValidation;
const plain = (value) => JSON.parse(JSON.stringify(value));

function fakeTimers(start = Date.UTC(2025, 0, 6, 9, 0, 0)) {
  let now = start;
  let nextId = 1;
  const pending = new Map();
  const timers = {
    setTimeout(fn, ms) {
      const id = nextId++;
      pending.set(id, { fn, at: now + Math.max(0, Number(ms) || 0), every: 0 });
      return id;
    },
    clearTimeout: (id) => pending.delete(id),
    setInterval(fn, ms) {
      const id = nextId++;
      pending.set(id, { fn, at: now + ms, every: ms });
      return id;
    },
    clearInterval: (id) => pending.delete(id),
  };
  // Runs every timer due up to now + ms, in time order.
  function advance(ms) {
    const end = now + ms;
    for (;;) {
      let first = null;
      for (const [id, timer] of pending) if (timer.at <= end && (!first || timer.at < first[1].at)) first = [id, timer];
      if (!first) break;
      const [id, timer] = first;
      now = timer.at;
      if (timer.every) timer.at += timer.every;
      else pending.delete(id);
      timer.fn();
    }
    now = end;
  }
  return { timers, advance, now: () => now, pendingCount: () => pending.size };
}

function fakeStorage() {
  const map = new Map();
  return {
    map,
    getItem: (key) => (map.has(key) ? map.get(key) : null),
    setItem: (key, value) => map.set(key, String(value)),
    removeItem: (key) => map.delete(key),
  };
}

// cells: { 'A1': value or { v, f, s, value } } on one sheet "Sheet1".
function fakeBridge(cells = {}) {
  const selection = { sheetName: 'Sheet1', activeCell: { row: 0, col: 0 }, range: { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 } };
  const record = (row, col) => {
    const entry = cells[validation.formatA1(row, col)];
    if (entry === undefined) return null;
    return entry !== null && typeof entry === 'object' ? entry : { v: entry };
  };
  const bridge = {
    coreVersion: 'test',
    cells,
    selectionState: selection,
    loaded: [],
    cell: (sheet, row, col) => record(row, col),
    value: (sheet, row, col) => {
      const entry = record(row, col);
      return entry ? (entry.value !== undefined ? entry.value : entry.v) : null;
    },
    workbook: () => ({ sheets: [{ id: 's1', name: 'Sheet1' }], activeSheetId: 's1' }),
    selection: () => plain(selection),
    // A loaded workbook replaces every cell.
    loadWorkbook(document) {
      for (const key of Object.keys(cells)) delete cells[key];
      bridge.loaded.push(document);
      return true;
    },
    select(row, col) {
      selection.activeCell = { row, col };
      selection.range = { minRow: row, maxRow: row, minCol: col, maxCol: col };
    },
  };
  return bridge;
}

let uuid = 0;
const randomUUID = () => `00000000-0000-4000-8000-${String(++uuid).padStart(12, '0')}`;

// Starts a runtime over `definition`; options: storage, bridge, clock, reset,
// ids, saveFile (what a save answers; by default it is kept in `saved`).
function startRuntime(definition, options = {}) {
  const clock = options.clock || fakeTimers();
  const storage = options.storage === undefined ? fakeStorage() : options.storage;
  const bridge = options.bridge || fakeBridge();
  const saved = [];
  const config = parts.definition.normalizeDefinition(definition);
  const runtime = parts.runtime.createActivityRuntime({
    config,
    bridge,
    validation,
    storage,
    timers: clock.timers,
    now: clock.now,
    randomUUID,
    ids: options.ids || { participantId: 'P-test', sessionId: 'S-2025-01-06' },
    reset: options.reset === true,
    saveFile: options.saveFile || ((name, text, mime) => {
      saved.push({ name, text, mime });
      return parts.downloads.SAVED;
    }),
    loadWorkbook: (document) => bridge.loadWorkbook(document),
  });
  let redraws = 0;
  runtime.setView({ render: () => redraws++ });
  runtime.start();
  const events = (type) => plain(runtime.state().events.filter((event) => !type || event.type === type));
  // An edit of one cell, as the editor announces it.
  function edit(a1, value) {
    bridge.cells[a1] = value;
    const at = validation.parseA1(a1);
    runtime.handleMutation({ label: 'Typing', sheetName: 'Sheet1', activeCell: at, entryKind: 'value' });
    clock.advance(parts.runtime.QUEUE_DELAY_MS);
  }
  return { runtime, clock, storage, bridge, saved, events, edit, redraws: () => redraws };
}

const cellIs = (cell, equals) => ({ type: 'cellValue', cell, equals });

module.exports = { page, parts, validation, plain, fakeTimers, fakeStorage, fakeBridge, startRuntime, cellIs };
