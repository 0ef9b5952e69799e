'use strict';
// The suite settings store: queued writes, dotted keys, the merge over the
// defaults with type checks, and a stored file that cannot be read.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

// Values from the page's context, as plain objects of this one.
const plain = (value) => JSON.parse(JSON.stringify(value));

// A fresh store over an in-memory host; `host` can refuse, fail or delay.
function createStore(host = {}) {
  const page = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-suite-services'), { EventTarget, CustomEvent });
  const events = new EventTarget();
  const changes = [];
  events.addEventListener('vemra:suite-settings-changed', (event) => changes.push(event.detail));
  const memory = { stored: host.stored === undefined ? null : host.stored, writes: 0 };
  const delay = () => new Promise((resolve) => setTimeout(resolve, host.delayMs || 0));
  const storage = {
    async get(key) {
      assert.equal(key, 'settings');
      await delay();
      if (host.readFailure) throw host.readFailure;
      return memory.stored === null ? null : JSON.parse(JSON.stringify(memory.stored));
    },
    async set(key, value) {
      await delay();
      memory.writes += 1;
      if (host.writeFailure) {
        const failure = host.writeFailure;
        delete host.writeFailure;
        throw failure;
      }
      if (host.refuse) return false;
      memory.stored = JSON.parse(JSON.stringify(value));
      return true;
    },
    async delete() {
      memory.stored = {};
      return true;
    },
  };
  const suite = page.VemraSuitexSuiteServices.create({
    platform: { suiteStorage: storage },
    appId: 'vemra-tallomy',
    appName: 'Vemra Tallomy',
    global: { dispatchEvent: (event) => events.dispatchEvent(event), CustomEvent },
  });
  return { settings: suite.settings, memory, changes, host };
}

test('a read right after a write sees the written value', async () => {
  const { settings, memory } = createStore({ delayMs: 20, stored: { ui: { language: 'en' } } });
  const writing = settings.set('ui.language', 'hr');
  assert.equal(await settings.get('ui.language'), 'hr');
  assert.equal(await writing, true);
  assert.equal(memory.stored.ui.language, 'hr');
  assert.equal(memory.stored.ui.scale, 100, 'the stored file holds the whole merged document');
});

test('bad keys are refused before anything is queued', async () => {
  const { settings, memory } = createStore();
  for (const key of ['ui..language', '__proto__.polluted', 'ui.constructor', 'prototype', 'x'.repeat(161), '', '...', null]) {
    assert.throws(() => settings.set(key, 1), { message: 'Invalid suite setting key.' }, String(key));
  }
  for (const key of ['a..b', '__proto__', 'constructor', 'x'.repeat(158)]) {
    assert.throws(() => settings.update({ ui: { [key]: 1 } }), { message: 'Invalid suite setting key.' }, key);
  }
  assert.throws(() => settings.update({ ui: { language: 'hr', 'a..b': 1 } }), { message: 'Invalid suite setting key.' });
  await settings.all();
  assert.equal(memory.writes, 0);
  assert.equal(({}).polluted, undefined);
  assert.equal(await settings.set('.' + 'k'.repeat(158) + '.', true), true, 'dots at the ends are stripped; 158 characters pass');
});

test('stored values merge over the defaults; lists replace; wrong types take the default', async () => {
  const stored = JSON.parse(`{
    "ui": { "language": "hr", "scale": "big", "activityTabEnabled": "yes", "currency": "kn", "custom": [1] },
    "fonts": { "disabled": ["Lora"] },
    "files": 5,
    "recent": { "limit": 12 },
    "extra": { "kept": true },
    "__proto__": { "polluted": true }
  }`);
  const { settings } = createStore({ stored });
  const all = await settings.all();
  assert.deepEqual(plain(all.ui), { language: 'hr', appearance: 'system', scale: 100, defaultSheetZoom: 100, measurementUnit: 'in', custom: [1] });
  assert.deepEqual(plain(all.fonts), { disabled: ['Lora'] });
  assert.deepEqual(plain(all.files), { autosaveRecovery: true, autosaveIntervalSeconds: 30, defaultWorkbookFormat: 'vtaly' });
  assert.equal(all.recent.limit, 12);
  assert.deepEqual(plain(all.extra), { kept: true });
  assert.equal(all.polluted, undefined);
  assert.equal(Object.getPrototypeOf(all).polluted, undefined);
  const valid = createStore({ stored: { ui: { activityTabEnabled: true, currency: { symbol: 'kn' } } } });
  const ui = (await valid.settings.all()).ui;
  assert.equal(ui.activityTabEnabled, true);
  assert.deepEqual(plain(ui.currency), { symbol: 'kn' });
});

test('a settings file that cannot be read is never replaced by defaults', async () => {
  const reason = 'The settings file is nested too deeply to be read; it is left as it is.';
  const { settings, memory, changes, host } = createStore({ stored: { ui: { language: 'sl' } }, readFailure: reason });
  assert.equal((await settings.all()).ui.language, 'system', 'reads answer the defaults');
  await assert.rejects(settings.set('ui.language', 'hr'), (error) => {
    assert.equal(error.message, 'Settings could not be saved. ' + reason);
    assert.equal(error.reason, reason);
    return true;
  });
  await assert.rejects(settings.update({ ui: { appearance: 'dark' } }), /^Error: Settings could not be saved\./);
  await assert.rejects(settings.delete('ui.language'), /^Error: Settings could not be saved\./);
  assert.equal(memory.writes, 0);
  assert.deepEqual(memory.stored, { ui: { language: 'sl' } });
  assert.equal(changes.length, 0);
  delete host.readFailure;
  assert.equal(await settings.set('ui.appearance', 'dark'), true, 'once the file reads again, writes go through');
  assert.deepEqual([memory.stored.ui.language, memory.stored.ui.appearance], ['sl', 'dark']);
});

test('update writes once and announces each key; a refusal answers false and announces nothing', async () => {
  const { settings, memory, changes, host } = createStore();
  assert.equal(await settings.update({ ui: { language: 'hr', currency: { symbol: 'kn', position: 'before' } }, recent: { limit: 5 } }), true);
  assert.equal(memory.writes, 1);
  assert.deepEqual(plain(changes), [
    { key: 'ui.language', value: 'hr' },
    { key: 'ui.currency', value: { symbol: 'kn', position: 'before' } },
    { key: 'recent.limit', value: 5 },
  ]);
  host.refuse = true;
  assert.equal(await settings.set('ui.language', 'sl'), false);
  assert.equal(changes.length, 3);
  assert.equal(memory.stored.ui.language, 'hr');
});

test('a rejected host write rejects its call and the queue goes on', async () => {
  const { settings, memory, host } = createStore();
  host.writeFailure = 'No space left on device (os error 28)';
  const failing = settings.set('ui.language', 'hr');
  const next = settings.set('ui.appearance', 'dark');
  await assert.rejects(failing, (error) => error === 'No space left on device (os error 28)');
  assert.equal(await next, true);
  assert.equal(memory.stored.ui.appearance, 'dark');
});

test('delete removes one key; reset stores an empty object and answers the defaults', async () => {
  const { settings, memory } = createStore({ stored: { ui: { language: 'hr', scale: 150 } } });
  assert.equal(await settings.delete('ui.scale'), true);
  assert.equal(memory.stored.ui.language, 'hr');
  assert.equal('scale' in memory.stored.ui, false);
  const after = await settings.reset();
  assert.deepEqual(plain(memory.stored), {});
  assert.equal(after.ui.language, 'system');
  assert.equal(await settings.get('no.such.key', 'fallback'), 'fallback');
});
