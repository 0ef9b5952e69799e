'use strict';
// Installing the help: without its page elements or when disabled (an activity
// participant's page) it answers null and hides the Help tab and panel.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const page = loadScripts(pageScripts('editor/assets/js/activity-validator.js', 'editor/assets/js/sheets-help'));

function fakeDocument({ withPanel = true } = {}) {
  const tab = { hidden: false };
  const panel = { hidden: false, parentElement: {} };
  const guides = {};
  return {
    tab,
    panel,
    getElementById: (id) => ({ sheetsHelpPanel: withPanel ? panel : null, sheetsGuideButtons: guides })[id] || null,
    querySelector: (selector) => (selector === '.ribbon-tab[data-tab="help"]' ? tab : null),
  };
}

test('a disabled help or a page without the panel installs nothing and hides the Help tab', () => {
  const adapter = {};
  const disabled = fakeDocument();
  assert.equal(page.VemraFoliumHelp.install({ document: disabled, adapter, enabled: false }), null);
  assert.equal(disabled.tab.hidden, true);
  assert.equal(disabled.panel.hidden, true);
  const bare = fakeDocument({ withPanel: false });
  assert.equal(page.VemraFoliumHelp.install({ document: bare, adapter, enabled: true }), null);
  assert.equal(bare.tab.hidden, true);
});
