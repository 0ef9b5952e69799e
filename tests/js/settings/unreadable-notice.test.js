'use strict';
// The start-up notice of a settings file the host could not read: what was
// wrong, where, and what the next change does with the file, in each language.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const { unreadableSettingsText } = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-settings')).VemraSettingsParts.unreadableNotice;

const CONFIG = '/home/ana/.config/eu.vemra.tallomy';
const FILE = CONFIG + '/settings.json';
const notice = (fields) => ({ cause: 'not-json', detail: '', line: 0, column: 0, file: FILE, folder: CONFIG, keptAs: CONFIG + '/settings.unreadable-2.json', ...fields });

test('every cause and every fate of the file is told with its names filled in, in English and Croatian', () => {
  const cases = [
    [notice({ cause: 'not-utf8' }), ['settings.json', 'settings.unreadable-2.json', CONFIG]],
    [notice({ line: 3, column: 14 }), ['settings.json', '3', '14', 'settings.unreadable-2.json']],
    [notice({ cause: 'too-large' }), ['settings.json', '256 KB']],
    [notice({ cause: 'too-deep' }), ['settings.json']],
    [notice({ cause: 'not-an-object' }), ['settings.json']],
    [notice({ cause: 'not-a-file' }), ['settings.json']],
    [notice({ cause: 'system', detail: 'Permission denied (os error 13)', keptAs: null }), ['settings.json', 'Permission denied (os error 13)', CONFIG]],
    // A legacy file stays in its folder; new settings go to the current one (quoted to its end).
    [notice({ cause: 'too-deep', file: CONFIG + '-legacy/settings.json', keptAs: CONFIG + '-legacy/settings.json' }), [CONFIG + '-legacy', CONFIG + '”']],
  ];
  for (const language of ['en', 'hr']) {
    const texts = new Set();
    for (const [given, expected] of cases) {
      const shown = unreadableSettingsText(given, language);
      for (const part of expected) assert.ok(shown.includes(part), `${language} ${given.cause}: ${part} in ${shown}`);
      assert.doesNotMatch(shown, /\{\w+\}/, `${language} ${given.cause}: every name filled in`);
      texts.add(shown);
    }
    assert.equal(texts.size, cases.length, `${language}: each case says something of its own`);
  }
  assert.notEqual(unreadableSettingsText(notice({}), 'hr'), unreadableSettingsText(notice({}), 'en'));
});

test('a name holding braces is shown as it is', () => {
  const shown = unreadableSettingsText(notice({ file: '/tmp/{line}/settings.json', folder: '/tmp/{line}', keptAs: '/tmp/{line}/settings.unreadable.json' }), 'en');
  assert.ok(shown.includes('/tmp/{line}'), shown);
});

test('what is no notice says nothing', () => {
  for (const given of [null, 'text', {}, notice({ cause: 'weather' })]) assert.equal(unreadableSettingsText(given, 'en'), '');
});
