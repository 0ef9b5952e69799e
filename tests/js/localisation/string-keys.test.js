'use strict';
// The key finder behind the string-table test: every way a script names a key
// is seen, and what is not a key is left alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const { scanSources } = require('../helpers/string-keys.js');

const PART = `
(function (root) {
  'use strict';
  const PRESETS = Object.freeze([['none', 'presetNone', 'None'], ['outline', 'presetOutline', 'Outline']]);
  const KINDS = Object.freeze([{ kind: 'gradient', key: 'kindGradient' }]);
  const STYLE_KEYS = Object.freeze({ green: 'styleGreen', blue: 'styleBlue' });
  const MESSAGES = Object.freeze({ ownMessage: { en: 'Own', hr: 'Vlastito', sl: 'Lastno' } });
  parts.push(function installFixture(app) {
    const text = (key, fallback) => app.t(key, fallback);
    const pair = (entry) => app.t(entry[0], entry[1]);
    function field(labelKey, control) { return [text(labelKey), control]; }
    const choices = (table, translate) => table.map(([value, key]) => [value, translate(key)]);
    const countText = (key, count) => app.pluralText(key, count);
    app.ownText = function (name) { return MESSAGES[name] ? MESSAGES[name].en : app.t(name); };
    text('aliasKey', 'Alias');
    field('aliasOfAliasKey', null);
    pair(['pairKey', 'Pair']);
    for (const [value, key, fallback] of PRESETS) text(key, fallback);
    KINDS.map((entry) => app.t(entry.key));
    app.t(STYLE_KEYS[style] || STYLE_KEYS.green);
    app.t(flag === 'on' ? 'whenOn' : 'whenOff');
    label.textContent = \`\${app.t('inTemplate')}: \${count}\`;
    countText('counted', 3);
    choices([['a', 'tableArgument']], text);
    app.ownText('ownMessage');
    app.ownText('notOwned');
    node.dataset.i18n = busy ? 'busyLabel' : 'idleLabel';
    node.setAttribute('data-i18n-title', 'titleKey');
    app.t(dynamicKey);
    someone.text('notALookup');
    const inPlace = { en: 'Saved', hr: 'Spremljeno', sl: 'Saved' };
  });
})(globalThis);
`;
// A part that calls the alias another file defines on the editor.
const OTHER_PART = `app.ownText('fromElsewhere');`;

test('keys given to lookups, aliases, aliases of aliases and tables are all found, with their file and line', () => {
  const { keys } = scanSources([{ file: 'part.js', source: PART }, { file: 'other.js', source: OTHER_PART }]);
  const found = new Set(keys.map(({ key }) => key));
  const expected = [
    'aliasKey', 'aliasOfAliasKey', 'pairKey', 'presetNone', 'presetOutline', 'kindGradient', 'styleGreen', 'styleBlue',
    'whenOn', 'whenOff', 'inTemplate', 'countedother', 'tableArgument', 'notOwned', 'fromElsewhere', 'busyLabel', 'idleLabel', 'titleKey',
  ];
  assert.deepEqual(expected.filter((key) => !found.has(key)), []);
  for (const stray of ['on', 'None', 'Alias', 'ownMessage', 'notALookup', 'gradient', 'counted', 'a']) assert.equal(found.has(stray), false, stray);
  const alias = keys.find(({ key }) => key === 'aliasKey');
  assert.deepEqual(alias, { key: 'aliasKey', file: 'part.js', line: PART.split('\n').findIndex((line) => line.includes("text('aliasKey'")) + 1 });
});

test('messages that carry their own texts are found with what they say in each language', () => {
  const { messages } = scanSources([{ file: 'part.js', source: PART }]);
  assert.deepEqual(messages.map(({ texts }) => texts), [{ en: 'Own', hr: 'Vlastito', sl: 'Lastno' }, { en: 'Saved', hr: 'Spremljeno', sl: 'Saved' }]);
});
