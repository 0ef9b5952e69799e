// ODS writer: settings.xml, the frozen panes and gridlines of each sheet.
(function (root) {
  'use strict';
  const parts = (root.VemraOdsExportParts = root.VemraOdsExportParts || {});
  const { MAX_ROW_INDEX, MAX_COL_INDEX, xmlText, isObject, listOf } = parts.xml;

  const NAMESPACES =
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0"';

  function frozenCount(value, max) {
    const number = Math.trunc(Number(value));
    return Number.isFinite(number) ? Math.min(max, Math.max(0, number)) : 0;
  }

  const item = (name, type, value) => `<config:config-item config:name="${name}" config:type="${type}">${value}</config:config-item>`;

  function sheetEntry(sheet, position) {
    const source = isObject(sheet) ? sheet : {};
    const freeze = isObject(source.freeze) ? source.freeze : {};
    const rows = frozenCount(freeze.rows, MAX_ROW_INDEX);
    const cols = frozenCount(freeze.cols, MAX_COL_INDEX);
    const name = typeof source.name === 'string' && source.name ? source.name : `Sheet${position + 1}`;
    return (
      `<config:config-item-map-entry config:name="${xmlText(name)}">` +
      item('HorizontalSplitMode', 'short', cols > 0 ? 2 : 0) +
      item('HorizontalSplitPosition', 'int', cols) +
      item('PositionRight', 'int', cols) +
      item('VerticalSplitMode', 'short', rows > 0 ? 2 : 0) +
      item('VerticalSplitPosition', 'int', rows) +
      item('PositionBottom', 'int', rows) +
      item('ShowGrid', 'boolean', source.showGridlines === false ? 'false' : 'true') +
      '</config:config-item-map-entry>'
    );
  }

  function viewSettingsXml(document) {
    const sheets = isObject(document) ? listOf(document.sheets) : [];
    return (
      '<?xml version="1.0" encoding="UTF-8"?>' +
      `<office:document-settings ${NAMESPACES} office:version="1.3"><office:settings>` +
      '<config:config-item-set config:name="ooo:view-settings"><config:config-item-map-indexed config:name="Views">' +
      '<config:config-item-map-entry><config:config-item-map-named config:name="Tables">' +
      sheets.map(sheetEntry).join('') +
      '</config:config-item-map-named></config:config-item-map-entry></config:config-item-map-indexed>' +
      '</config:config-item-set></office:settings></office:document-settings>'
    );
  }

  parts.viewSettings = Object.freeze({ viewSettingsXml });
})(typeof globalThis !== 'undefined' ? globalThis : this);
