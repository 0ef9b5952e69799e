'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { parts } = require('./load-ui-parts.js');

const { documentWindowTitle } = parts.windowTitle;

test('window titles: bullet when dirty, then title, application and states in order', () => {
  for (const [state, expected] of [
    [{ title: '', dirty: true, saving: true, appName: 'Vemra Tallomy' }, '• Untitled — Vemra Tallomy — Saving…'],
    [{ title: '  Budget.xlsx  ' }, 'Budget.xlsx'],
    [{ title: 'Budget.xlsx', appName: 'Vemra Tallomy' }, 'Budget.xlsx — Vemra Tallomy'],
    [{ title: 'Budget', readOnly: true, recovered: true, saving: true }, 'Budget — Saving… — Recovered — Read-only'],
    [{ title: 'Budget', dirty: true, recovered: true, appName: '  ' }, '• Budget — Recovered'],
    [{ title: null }, 'Untitled'],
    [{ title: 2024 }, '2024'],
    [undefined, 'Untitled'],
  ]) {
    assert.equal(documentWindowTitle(state), expected, JSON.stringify(state));
  }
});
