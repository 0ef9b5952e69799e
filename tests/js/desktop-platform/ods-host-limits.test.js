'use strict';
// An ODS file bigger than the host's archive check allows is refused before
// anything is written, with the writer's message, for a save and an export.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts, pageScripts } = require('../helpers/page-scripts.js');

const REFUSAL = 'This ODS file is 70.0 MB; workbooks can be saved up to 64 MB. Remove content or save in another format.';

function saveFlowWith(limitFailure) {
  const page = loadScripts(pageScripts('editor/assets/js/file-formats/workbook-features.js', 'editor/assets/js/file-formats/workbook-read-back.js', 'editor/assets/js/file-formats/xlsx-limitations.js', 'editor/assets/js/vemra-desktop-platform/'), {
    confirm: () => true,
    VemraOdsExport: {
      build: () => ({ bytes: new Uint8Array(4), warnings: [], lost: [], embeddedImages: 0, editableCharts: 0 }),
      limitFailure: () => null,
      hostLimitFailure: limitFailure,
    },
  });
  const commands = [];
  const invoke = async (command, args) => {
    commands.push(command);
    return command === 'pick_save' ? { token: 'dest', path: '/home/ana/Plan.ods', format: 'ods' } : null;
  };
  const state = { file: { token: 'cur', path: '/home/ana/Plan.ods', format: 'ods', requiresCopy: false } };
  const flow = page.VemraDesktopPlatformParts.saveFlow.createSaveFlow({ global: page, invoke, state, layer: {}, schema: {}, texts: () => ({}) });
  return { flow, commands };
}

const payload = { data: { sheets: [{ name: 'Plan', cells: [] }] }, title: 'Plan', saveAs: false, locale: 'en', prepareOds: () => ({ sheets: [] }) };

test('a save and an export of an ODS file over the host limits write nothing', async () => {
  const saving = saveFlowWith(() => REFUSAL);
  await assert.rejects(saving.flow.saveWorkbook(payload), { message: REFUSAL });
  assert.deepEqual(saving.commands, []);
  const exporting = saveFlowWith(() => REFUSAL);
  await assert.rejects(exporting.flow.exportOds({ data: payload.data, title: 'Plan', locale: 'en' }), { message: REFUSAL });
  assert.deepEqual(exporting.commands, [], 'refused before the destination dialog');
});

test('within the limits the ODS bytes are written', async () => {
  const { flow, commands } = saveFlowWith(() => null);
  const saved = await flow.saveWorkbook(payload);
  assert.equal(saved.format, 'ods');
  assert.deepEqual(commands, ['write_workbook']);
});
