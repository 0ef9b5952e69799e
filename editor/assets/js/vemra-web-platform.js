// Installs the platform facade over the desktop host object and starts the
// suite services on it. Without a host object nothing is installed here.
(function (root) {
  'use strict';
  const host = root.vemraFolium;
  if (!host || typeof host !== 'object') return;

  const platform = root.VemraSuitexPlatform;
  if (!platform || typeof platform.install !== 'function') throw new Error('Vemra Platform runtime is unavailable.');

  const config = platform.normalizeConfig({
    appName: 'Vemra Tallomy',
    appId: 'vemra-tallomy',
    projectType: 'spreadsheet',
    extension: 'vtaly',
    primaryFormat: 'vtaly',
    formats: host.generalEdition ? ['vtaly', 'ods', 'xlsx'] : ['vtaly'],
    mime: 'application/vnd.vemra.tallomy+zip',
    version: typeof root.VemraFoliumBrowserVersion === 'string' ? root.VemraFoliumBrowserVersion : 'unknown',
  });
  const facade = platform.install(root, {
    mode: 'desktop',
    api: host,
    config,
    web: null,
    map: { openFile: 'openWorkbook', saveFile: 'saveWorkbook', pickMedia: 'pickImage', print: 'printHtml', exportFile: 'exportPdf' },
    aliases: ['VemraFoliumPlatform'],
  });

  const services = root.VemraSuitexSuiteServices;
  if (services && typeof services.install === 'function') {
    services.install(root, { platform: facade, appId: config.appId, appName: config.appName, version: config.version });
  }
})(typeof globalThis !== 'undefined' ? globalThis : this);
