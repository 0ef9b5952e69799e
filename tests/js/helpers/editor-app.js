'use strict';
// The editor object composed from its part files in a vm context, without
// starting it: the real engines and parts, and a document of just the elements
// the viewport reads (a scroll area of a given size that clamps its positions
// to the virtual extent, as a browser does).
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { repoRoot, loadScripts, pageScriptOrder } = require('./page-scripts.js');

const ENGINE_PREFIXES = [
  'engine/',
  'editor/assets/js/vemra-suitex/vemra-plain-data.js',
  'editor/assets/js/vemra-suitex/vemra-charts',
  'editor/assets/js/vemra-suitex/vemra-clipboard',
  'editor/assets/js/vemra-suitex/vemra-ui/',
  'editor/assets/js/vemra-suitex/vemra-i18n.js',
  'editor/assets/js/sheets-app/shell/work-steps.js',
  'editor/assets/js/file-formats/formula-results.js',
  'editor/assets/js/file-formats/xlsx-copy.js',
  'editor/assets/js/file-formats/header-footer-codes.js',
  'editor/assets/js/file-formats/xlsx-save-bytes.js',
  'editor/assets/js/well-formed-json.js',
  'editor/assets/js/formula-assist',
  'editor/assets/js/formula-reference-visual.js',
];
const SCROLLBAR = 15;

function fakeElement(id) {
  return { id, style: {}, disabled: false, textContent: '', value: '', listeners: {}, addEventListener(type, handler) { (this.listeners[type] = this.listeners[type] || []).push(handler); } };
}

// A scroll area of width x height (scrollbars included) over the extent element.
function fakeScrollArea(extent, width, height) {
  const area = fakeElement('scrollArea');
  const position = { left: 0, top: 0 };
  const size = (value) => parseFloat(value) || 0;
  Object.assign(area, { offsetWidth: width, offsetHeight: height, clientWidth: width - SCROLLBAR, clientHeight: height - SCROLLBAR });
  Object.defineProperty(area, 'scrollLeft', {
    get: () => position.left,
    set: (value) => { position.left = Math.min(Math.max(0, value), Math.max(0, size(extent.style.width) - area.clientWidth)); },
  });
  Object.defineProperty(area, 'scrollTop', {
    get: () => position.top,
    set: (value) => { position.top = Math.min(Math.max(0, value), Math.max(0, size(extent.style.height) - area.clientHeight)); },
  });
  return area;
}

function fakeDocument(options) {
  const extent = fakeElement('virtualExtent');
  const elements = new Map([['virtualExtent', extent], ['scrollArea', fakeScrollArea(extent, options.width, options.height)]]);
  for (const id of ['sheetContent', 'zoomSlider', 'zoomLabel', 'zoomInButton', 'zoomOutButton', 'zoomInRibbon', 'zoomOutRibbon']) elements.set(id, fakeElement(id));
  const commandButtons = { undo: [fakeElement('undo'), fakeElement('undoCopy')], redo: [fakeElement('redo')] };
  return {
    title: '',
    elements,
    commandButtons,
    getElementById: (id) => elements.get(id) || null,
    querySelectorAll(selector) {
      const command = /data-vemra-command="(\w+)"/.exec(selector);
      return command ? commandButtons[command[1]] || [] : [];
    },
    addEventListener() {},
    removeEventListener() {},
  };
}

// Returns { app, page, document, toasts, hostCalls, events }.
function createEditorApp(options = {}) {
  const settings = { width: 815, height: 455, ...options };
  const document = fakeDocument(settings);
  const toasts = [];
  const hostCalls = [];
  const events = [];
  const order = pageScriptOrder();
  const scripts = order.filter((file) => ENGINE_PREFIXES.some((prefix) => file.startsWith(prefix)) || file.startsWith('editor/assets/js/sheets-app/'));
  const page = loadScripts(scripts, {
    document,
    Date,
    vemraFolium: { setDirty: (dirty, title) => hostCalls.push(['setDirty', dirty, title]) },
    requestAnimationFrame: () => 0,
    CustomEvent: class { constructor(type, init) { this.type = type; this.detail = init.detail; } },
    dispatchEvent: (event) => events.push(event),
    addEventListener() {},
    ...(settings.globals || {}),
  });
  let app = null;
  page.VemraSheetsAppParts.push((composed) => {
    app = composed;
    composed.initialize = async () => {};
    composed.showToast = (message, type) => toasts.push([message, type]);
  });
  const entry = path.join(repoRoot, 'editor/assets/js/sheets-app.js');
  vm.runInContext(fs.readFileSync(entry, 'utf8'), page, { filename: entry });
  app.rebuildOffsets();
  app.updateVirtualExtent();
  return { app, page, document, toasts, hostCalls, events };
}

// An editor whose host keeps the clipboard's text in memory: adds `clipboard` {text}.
function createEditorWithClipboard(options = {}) {
  const clipboard = { text: '' };
  const host = {
    setDirty() {},
    clipboardWriteText: async (text) => {
      clipboard.text = text;
      return true;
    },
    clipboardReadText: async () => clipboard.text,
  };
  const made = createEditorApp({ ...options, globals: { vemraFolium: host, btoa, atob, ...(options.globals || {}) } });
  return { ...made, clipboard };
}

// An editor whose active sheet holds the given A1 address -> raw input entries.
function createEditorWithCells(cells = {}, options = {}) {
  const made = createEditorApp(options);
  const { app } = made;
  const sheet = app.state.workbook.activeSheet();
  for (const [address, raw] of Object.entries(cells)) {
    const ref = app.engines.formula.parseCellRef(address);
    app.state.workbook.setRaw(sheet, ref.row, ref.col, raw);
  }
  app.state.calcEngine.invalidateAll();
  return { ...made, sheet };
}

// Values from the vm context as this realm's plain data, for deep comparisons.
const plain = (value) => JSON.parse(JSON.stringify(value));

// An editor with readers of whatever workbook and sheet are current: `fill`
// writes a matrix of raw inputs from a corner, `cell` reads a stored record.
function createEditorOnActiveSheet(options = {}) {
  const made = createEditorApp(options);
  const workbook = () => made.app.state.workbook;
  const sheet = () => workbook().activeSheet();
  const fill = (matrix, top = 0, left = 0) => matrix.forEach((row, r) => row.forEach((raw, c) => workbook().setRaw(sheet(), top + r, left + c, raw)));
  const cell = (row, col) => plain(workbook().getCell(sheet(), row, col));
  return { ...made, workbook, sheet, fill, cell };
}

module.exports = { createEditorApp, createEditorOnActiveSheet, createEditorWithCells, createEditorWithClipboard, plain, SCROLLBAR };
