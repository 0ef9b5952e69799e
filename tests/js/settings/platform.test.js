'use strict';
// The platform core: file configuration, chooser filters, byte conversions and
// the facade over a host object.
const test = require('node:test');
const assert = require('node:assert/strict');
const platform = require('../../../editor/assets/js/vemra-suitex/vemra-platform.js');

test('the file configuration lists each format once, the primary first', () => {
  const config = platform.normalizeConfig({ formats: ['.ODS', 'ods', ''], primaryFormat: 'vtaly', extension: '.VTALY' });
  assert.deepEqual(config.supportedFormats, ['vtaly', 'ods']);
  assert.equal(config.extension, 'vtaly');
  assert.equal(config.appName, 'Vemra');
  assert.ok(Object.isFrozen(config));
  assert.deepEqual(platform.normalizeConfig({ formats: { supported: ['XLSX'], primary: 'ods' } }).supportedFormats, ['ods', 'xlsx']);
  const bare = platform.normalizeConfig({});
  assert.deepEqual([bare.supportedFormats, bare.primaryFormat], [['json'], 'json']);
});

test('chooser filters and input accept texts', () => {
  assert.equal(platform.inputAccept([{ name: 'CSV', extensions: ['csv'] }]), 'text/csv,.csv');
  assert.equal(platform.inputAccept([{ name: 'Images', extensions: ['png', 'jpg', 'jpeg', 'webp', 'gif', 'bmp', 'svg'] }]),
    'image/png,.png,image/jpeg,.jpg,.jpeg,image/webp,.webp,image/gif,.gif,image/bmp,.bmp,image/svg+xml,.svg');
  assert.deepEqual(platform.filterTypes(null, 'vtaly', 'Vemra Tallomy'), [{ description: 'Vemra Tallomy', accept: { 'application/octet-stream': ['.vtaly'] } }]);
  assert.deepEqual(platform.filterTypes([{ extensions: ['ODS'] }]), [{ description: 'File', accept: { 'application/vnd.oasis.opendocument.spreadsheet': ['.ods'] } }]);
  assert.equal(platform.fileExt('/home/ana/Marks.Final.XLSX'), 'xlsx');
  assert.equal(platform.fileExt('.profile'), '');
  assert.equal(platform.safeBase(' a/b:c*?.  '), 'a b c');
  assert.equal(platform.safeBase('...'), 'file');
});

test('bytes travel through Base64 and text unchanged', () => {
  const bytes = new Uint8Array(70000).map((_, index) => (index * 7) % 256);
  assert.deepEqual(platform.base64Bytes(platform.bytesBase64(bytes)), bytes);
  assert.equal(platform.bytesText(new TextEncoder().encode('Čćž €')), 'Čćž €');
});

test('the facade maps operations onto the host members that exist', async () => {
  const calls = [];
  const host = {
    platform: 'desktop',
    openWorkbook: async (options) => { calls.push(['openWorkbook', options]); return { canceled: true }; },
    printHtml: async (payload) => { calls.push(['printHtml', payload.html]); return { canceled: false, printDialog: true }; },
    clipboardReadOffice: async () => ({ text: 'a\tb' }),
    clipboardWriteText: async (text) => { calls.push(['clipboardWriteText', text]); },
    suiteStorageGet: async (key) => (key === 'settings' ? { ui: {} } : null),
    suiteStorageSet: async () => true,
    notAFunction: 5,
  };
  const facade = platform.createFacade({ mode: 'desktop', api: host, config: { appName: 'Vemra Tallomy' }, map: { openFile: 'openWorkbook', print: 'printHtml' } });
  assert.ok(Object.isFrozen(facade));
  assert.deepEqual(await facade.openFile({ deferAdoption: true }), { canceled: true });
  assert.deepEqual(await facade.saveFileAs(), { canceled: true, unsupported: true });
  assert.deepEqual(await facade.saveFile(), { canceled: true, unsupported: true });
  assert.deepEqual(await facade.print({ html: '<p>x</p>' }), { canceled: false, printDialog: true });
  assert.deepEqual(await facade.clipboard.read(), { text: 'a\tb' });
  assert.equal(await facade.clipboard.readText(), '');
  await facade.clipboard.writeText('x');
  assert.equal(await facade.openExternal('https://example.org'), false);
  assert.deepEqual(await facade.suiteStorage.get('settings'), { ui: {} });
  assert.equal(await facade.suiteStorage.delete('settings'), false);
  assert.deepEqual(await facade.fonts.listSystemFonts(), []);
  assert.deepEqual(await facade.suiteIntents.send({}), { delivered: false, launched: false, unavailable: true });
  assert.deepEqual(calls, [['openWorkbook', { deferAdoption: true }], ['printHtml', '<p>x</p>'], ['clipboardWriteText', 'x']]);
  const enabled = Object.entries(facade.capabilities).filter(([, on]) => on).map(([name]) => name);
  assert.deepEqual(enabled, ['fileOpen', 'clipboardWrite', 'print', 'suiteStorage']);
  assert.equal(facade.isWeb, false);
});

test('install sets the facade, its aliases and the page mark', () => {
  const global = { document: { documentElement: { setAttribute(name, value) { this[name] = value; } } } };
  const host = { platform: 'desktop' };
  const facade = platform.install(global, { mode: 'desktop', api: host, config: {}, aliases: ['VemraFoliumPlatform'], legacyGlobal: 'legacyHost' });
  assert.equal(global.VemraPlatform, facade);
  assert.equal(global.VemraFoliumPlatform, facade);
  assert.equal(global.legacyHost, host);
  assert.equal(global.document.documentElement['data-platform'], 'desktop');
});
