'use strict';
// Text exports (CSV, the activity exports' JSON) go through the host's save
// dialog as their UTF-8 bytes; any other kind is refused before the host is asked.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

function flowWithHost(answer) {
  const page = loadScripts(pageScripts('editor/assets/js/file-formats/workbook-features.js', 'editor/assets/js/file-formats/xlsx-limitations.js', 'editor/assets/js/vemra-desktop-platform/'), { confirm: () => true });
  const calls = [];
  const invoke = async (command, args) => {
    calls.push([command, args]);
    return command === 'pick_save' ? answer : null;
  };
  const flow = page.VemraDesktopPlatformParts.saveFlow.createSaveFlow({ global: page, invoke, state: { file: null }, layer: {}, schema: {}, texts: () => ({}) });
  return { flow, calls };
}

test('a JSON or CSV export asks for a destination of its kind and writes the text', async () => {
  for (const kind of ['json', 'csv']) {
    const { flow, calls } = flowWithHost({ token: 't1', path: `/home/ana/progress.${kind}`, format: kind.toUpperCase() });
    await flow.exportText({ kind, title: 'progress', text: 'Čekanje €' });
    assert.deepEqual(JSON.parse(JSON.stringify(calls[0])), ['pick_save', { kind, title: 'progress', protectToken: null }]);
    assert.equal(calls[1][0], 'write_workbook');
    assert.equal(Buffer.from(calls[1][1].bytes).toString('utf8'), 'Čekanje €');
  }
});

test('a cancelled dialog writes nothing, and an unknown kind never reaches the host', async () => {
  const { flow, calls } = flowWithHost(null);
  assert.equal((await flow.exportText({ kind: 'json', title: 'x', text: '{}' })).canceled, true);
  assert.deepEqual(calls.map(([command]) => command), ['pick_save']);
  await assert.rejects(flow.exportText({ kind: 'vtaly', title: 'x', text: '' }), /No text export of kind vtaly/);
  assert.equal(calls.length, 1);
});
