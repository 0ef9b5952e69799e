'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadAccessibility } = require('./load-accessibility.js');
const { createDocument, build } = require('../helpers/fake-dom.js');

function setUp() {
  const { page, a11y, frames } = loadAccessibility();
  const doc = createDocument();
  const shell = doc.body.appendChild(build(doc, ['div', {}, ['canvas', { id: 'sheet grid#1', tabindex: '0' }], ['div', { id: 'status' }]]));
  return { page, a11y, frames, doc, shell, canvas: shell.children[0] };
}

test('the live region exists once, polite, atomic and out of sight', () => {
  const { a11y, doc } = setUp();
  const region = a11y.ensureLiveRegion(doc);
  assert.equal(a11y.ensureLiveRegion(doc), region);
  assert.equal(region.id, 'vemra-a11y-live-region');
  assert.deepEqual(['role', 'aria-live', 'aria-atomic'].map((name) => region.getAttribute(name)), ['status', 'polite', 'true']);
  assert.equal(region.style.width, '1px');
  assert.equal(region.style.overflow, 'hidden');
  const urgent = a11y.ensureLiveRegion(doc, { id: 'alerts', politeness: 'assertive' });
  assert.notEqual(urgent, region);
  assert.equal(urgent.getAttribute('aria-live'), 'assertive');
  assert.equal(doc.body.querySelectorAll('[role="status"]').length, 2);
});

test('the canvas grid gets its ARIA model and a proxy cell beside it', () => {
  const { a11y, doc, shell, canvas } = setUp();
  const grid = a11y.bindVirtualGridAccessibility(canvas, {
    rowCount: 1048576, colCount: 0, getCellLabel: (row, col) => `R${row + 1}C${col + 1}`, description: 'Sheet1',
  });
  assert.equal(a11y.bindVirtualGridAccessibility(canvas, {}), grid, 'bound once per container');
  assert.equal(grid.proxy.id, 'sheet-grid-1-active-cell');
  assert.equal(shell.children[1], grid.proxy, 'placed right after the container');
  assert.equal(canvas.getAttribute('role'), 'grid');
  assert.equal(canvas.getAttribute('aria-activedescendant'), grid.proxy.id);
  assert.equal(canvas.getAttribute('aria-rowcount'), '1048576');
  assert.equal(canvas.getAttribute('aria-colcount'), '1');
  assert.equal(grid.proxy.getAttribute('role'), 'gridcell');
  assert.equal(grid.proxy.getAttribute('aria-selected'), 'true');
  assert.equal(grid.liveRegion, doc.getElementById('vemra-a11y-live-region'));

  grid.update({ row: 2, col: 3, editable: false });
  assert.equal(grid.proxy.getAttribute('aria-rowindex'), '3');
  assert.equal(grid.proxy.getAttribute('aria-colindex'), '4');
  assert.equal(grid.proxy.getAttribute('aria-label'), 'R3C4');
  assert.equal(grid.proxy.textContent, 'R3C4');
  for (const element of [canvas, grid.proxy]) {
    assert.equal(element.getAttribute('aria-readonly'), 'true');
    assert.equal(element.getAttribute('aria-description'), 'Sheet1');
  }
  grid.setEditable(true);
  grid.setDescription('');
  assert.equal(canvas.getAttribute('aria-readonly'), null);
  assert.equal(grid.proxy.getAttribute('aria-description'), null);
  grid.setDimensions(50, 20);
  assert.equal(canvas.getAttribute('aria-colcount'), '20');

  grid.destroy();
  assert.equal(grid.proxy.parentNode, null);
  assert.equal(canvas.getAttribute('aria-activedescendant'), null);
  assert.notEqual(a11y.bindVirtualGridAccessibility(canvas, {}), grid);
});

test('moves are announced while the grid has the focus, each change once', () => {
  const { a11y, frames, doc, canvas } = setUp();
  const grid = a11y.bindVirtualGridAccessibility(canvas, { getCellLabel: (row, col) => `cell ${row},${col}` });
  const region = grid.liveRegion;
  grid.update({ row: 0, col: 0 });
  frames.flush();
  assert.equal(region.textContent, '', 'nothing is said while the grid is not focused');

  canvas.focus();
  grid.update({ row: 1, col: 0 });
  assert.equal(region.textContent, '', 'the region is emptied first');
  frames.flush();
  assert.equal(region.textContent, 'cell 1,0');
  grid.update({ row: 1, col: 0 });
  region.textContent = 'cleared by a test';
  frames.flush();
  assert.equal(region.textContent, 'cleared by a test', 'the same cell is not announced again');

  const said = [];
  for (const row of [2, 1, 2]) {
    grid.update({ row, col: 0 });
    frames.flush();
    said.push(region.textContent);
  }
  assert.deepEqual(said, ['cell 2,0', 'cell 1,0', 'cell 2,0']);

  grid.update({ row: 5, col: 5, selection: 'A1:F6 selected' });
  grid.update({ row: 5, col: 5, label: 'F6, 42', selection: '' });
  frames.flush();
  assert.equal(region.textContent, 'F6, 42', 'only the last of two quick moves is written');
  assert.equal(grid.state().lastAnnouncement, 'F6, 42');
  assert.equal(doc.activeElement, canvas);
});

test('the grid stays quiet when announcing is switched off', () => {
  const { a11y, frames, canvas } = setUp();
  const grid = a11y.bindVirtualGridAccessibility(canvas, { announce: false, getCellLabel: () => 'A1' });
  canvas.focus();
  grid.update({ row: 0, col: 0 });
  frames.flush();
  assert.equal(grid.liveRegion.textContent, '');
  assert.equal(grid.announce('Sheet2'), true);
  assert.equal(grid.announce('Sheet2'), false);
});

test('an update writes only what changed on the proxy cell and the grid', () => {
  const { a11y, canvas } = setUp();
  const grid = a11y.bindVirtualGridAccessibility(canvas, { announce: false, description: 'Sheet1' });
  const patch = { row: 2, col: 3, label: 'D3, 42', editable: false, description: 'Sheet1' };
  grid.update(patch);
  // Every write to either element, counted from here on.
  const writes = [];
  for (const element of [canvas, grid.proxy]) {
    for (const method of ['setAttribute', 'removeAttribute']) {
      const original = element[method].bind(element);
      element[method] = (name, ...rest) => {
        writes.push(`${method} ${name}`);
        return original(name, ...rest);
      };
    }
  }
  const text = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(grid.proxy), 'textContent');
  Object.defineProperty(grid.proxy, 'textContent', {
    get: () => text.get.call(grid.proxy),
    set: (value) => {
      writes.push('textContent');
      text.set.call(grid.proxy, value);
    },
  });

  grid.update(patch);
  assert.deepEqual(writes, [], 'a repaint over the same cell writes nothing');
  grid.update({ ...patch, col: 4, label: 'E3', editable: true });
  assert.deepEqual(writes.sort(), ['removeAttribute aria-readonly', 'removeAttribute aria-readonly', 'setAttribute aria-colindex', 'setAttribute aria-label', 'textContent']);
  assert.deepEqual([grid.proxy.getAttribute('aria-colindex'), grid.proxy.getAttribute('aria-label'), grid.proxy.textContent], ['5', 'E3', 'E3']);
  assert.equal(canvas.getAttribute('aria-readonly'), null);
});

function fakeDialogRuntime(doc) {
  const made = [];
  return {
    made,
    createDialog(options) {
      const card = doc.body.appendChild(build(doc, ['div', {},
        ['h2', {}, options.title], ['div', {}], ['div', {}, ['button', {}, options.cancelLabel || 'Cancel'], ['button', {}, options.applyLabel]],
      ]));
      const [header, body, footer] = card.children;
      const dialog = { card, header, body, footer, options };
      made.push(dialog);
      return dialog;
    },
  };
}

test('the report dialog lists each finding as text, with only its OK button', () => {
  const { page, a11y, doc } = setUp();
  assert.equal(a11y.openReportDialog({ issues: [] }), null, 'no dialog without the UI runtime');
  const runtime = fakeDialogRuntime(doc);
  page.VemraUI = runtime;
  const report = a11y.auditObjects([
    { object: { type: 'image', name: '<img src=x onerror=alert(1)>' } },
    { object: { type: 'image', accessibility: { decorative: true } } },
  ], { requireDescription: true, forObject: (entry, object) => (object.accessibility ? { interactive: true } : null) });
  const croatian = (key) => page.VemraSuitexI18n.t(key, 'hr');
  const dialog = a11y.openReportDialog(report, { translate: croatian });
  assert.equal(dialog.header.textContent, 'Problemi s pristupačnošću');
  assert.deepEqual(Array.from(dialog.footer.children, (button) => button.textContent), ['U redu']);
  const list = dialog.body.querySelector('[role="list"]');
  const lines = list.querySelectorAll('[role="listitem"]');
  assert.deepEqual(Array.from(lines, (line) => line.textContent), [
    '<img src=x onerror=alert(1)>: dodajte zamjenski tekst/opis ili označite objekt kao ukrasni.',
    'image: interaktivni objekti ne mogu biti ukrasni.',
  ]);
  assert.deepEqual(Array.from(lines, (line) => line.className), ['vemra-a11y-issue is-warning', 'vemra-a11y-issue is-error']);
  assert.ok(Array.from(lines).every((line) => line.innerHTML === ''), 'never written as markup');

  const empty = a11y.openReportDialog({ issues: [] }, { title: 'Accessibility check · Sheet1' });
  assert.equal(empty.header.textContent, 'Accessibility check · Sheet1');
  assert.equal(empty.body.textContent, 'No accessibility issues found.');
  const own = a11y.openReportDialog({ issues: [] }, { emptyText: 'No issues found in the checks on this sheet.' });
  assert.equal(own.body.textContent, 'No issues found in the checks on this sheet.');
  assert.equal(own.header.textContent, 'Accessibility issues');
});
