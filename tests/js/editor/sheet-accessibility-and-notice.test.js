'use strict';
// Check Accessibility over the active sheet's objects and charts, and where the
// validation card goes beside its cell, without a page.
const test = require('node:test');
const assert = require('node:assert/strict');
const a11y = require('../../../editor/assets/js/vemra-suitex/vemra-accessibility.js');
const { createEditorApp, plain } = require('../helpers/editor-app.js');

// The editor with the real audit; the report dialog only records what it was given.
function checkedEditor() {
  const opened = [];
  const VemraAccessibility = { ...a11y, openReportDialog: (report, options) => { opened.push({ report, options }); return { report }; } };
  const made = createEditorApp({ globals: { VemraAccessibility } });
  const { app } = made;
  const sheet = app.state.workbook.activeSheet();
  const run = () => {
    app.runSheetAccessibilityCheck();
    const { report, options } = opened.at(-1);
    return { issues: plain(report.issues).map((issue) => [issue.code, issue.vars.name || issue.vars.value || '']), options };
  };
  return { ...made, sheet, run };
}

const range = (minRow, minCol, maxRow, maxCol) => ({ minRow, maxRow, minCol, maxCol });

test('objects and charts without a description are listed, described and decorative ones pass', () => {
  const { app, sheet, run } = checkedEditor();
  const workbook = app.state.workbook;
  workbook.addObject(sheet, { type: 'image', name: 'Logo' });
  workbook.addObject(sheet, { type: 'image', name: 'Photo', accessibility: { description: 'The class on the stairs' } });
  workbook.addObject(sheet, { type: 'image', name: 'Border', decorative: true });
  workbook.addObject(sheet, { type: 'shape', name: 'Arrow', decorative: false, accessibility: { decorative: true } });
  workbook.addObject(sheet, { type: 'text', name: 'Note' });
  workbook.addChart(sheet, range(0, 0, 3, 1), { type: 'bar', title: 'Sales' });
  workbook.addChart(sheet, range(0, 0, 3, 1), { type: 'line', title: '' });
  assert.deepEqual(run().issues, [
    ['missing-description', 'Logo'],
    ['missing-description', 'Arrow'],
    ['missing-description', 'Sales'],
    ['missing-description', 'chart'],
  ]);
});

test('the page language is checked first, else the interface language', () => {
  const { app, sheet, document, run } = checkedEditor();
  app.state.workbook.addObject(sheet, { type: 'qr', name: 'Code' });
  document.documentElement = { lang: 'hr_HR' };
  assert.deepEqual(run().issues, [['language-invalid', 'hr_HR'], ['missing-description', 'Code']]);
  document.documentElement = { lang: '' };
  app.state.language = 'sl';
  assert.deepEqual(run().issues, [['missing-description', 'Code']]);
});

test('the report is titled with the sheet name and a clean sheet says so in the interface language', () => {
  const { app, sheet, run } = checkedEditor();
  sheet.name = 'Marks <2024>';
  const english = run();
  assert.deepEqual(english.issues, []);
  assert.equal(english.options.title, 'Accessibility check · Marks <2024>');
  assert.equal(english.options.emptyText, 'No issues found in the checks on this sheet.');
  app.state.language = 'hr';
  const croatian = run().options;
  assert.equal(croatian.title, 'Provjera pristupačnosti · Marks <2024>');
  assert.equal(croatian.translate('accessibilityMissingDescription'), '{name}: dodajte zamjenski tekst/opis ili označite objekt kao ukrasni.');
});

test('the card sits right of the cell, else left of it, inside the grid and above its bottom', () => {
  const { app } = createEditorApp();
  const viewport = { width: 800, height: 400 };
  const cases = [
    ['room on the right', { x: 100, y: 50, width: 64, height: 20 }, 60, { left: 172, top: 50, width: 280 }],
    ['too close to the right edge', { x: 600, y: 50, width: 64, height: 20 }, 60, { left: 312, top: 50, width: 280 }],
    ['no room on either side', { x: 10, y: 50, width: 700, height: 20 }, 60, { left: 8, top: 50, width: 280 }],
    ['near the bottom', { x: 100, y: 380, width: 64, height: 20 }, 60, { left: 172, top: 322, width: 280 }],
    ['scrolled above the top', { x: 100, y: -40, width: 64, height: 20 }, 60, { left: 172, top: 8, width: 280 }],
  ];
  for (const [name, cell, height, expected] of cases) {
    assert.deepEqual(plain(app.noticePlacement(cell, viewport, height)), expected, name);
  }
  assert.deepEqual(plain(app.noticePlacement({ x: 20, y: 10, width: 64, height: 20 }, { width: 200, height: 300 }, 40)), { left: 8, top: 10, width: 184 });
});
