// Workbook model: reading and writing the whole workbook document.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const { readSheet, writeSheet, makeSheet } = parts.sheetDocument;
  const { fixChartsAcrossSheets, bindChartsToPivots } = parts.chartRecords;
  const { fixPivotSources, fixControls } = parts.pivotRecords;
  const { readNamedRanges } = parts.nameRecords;
  const { renameTableReferences } = parts.sheetReferences;
  const { rewriteTableFormulas } = parts.workbookFormulas;

  const SCHEMA = 'vemra.tallomy.workbook';
  const FORMAT_VERSION = 1;
  const APP_NAME = 'Vemra Tallomy';
  const DEFAULT_TITLE = 'Book1';
  const PROPERTY_LIMITS = Object.freeze({ author: 255, subject: 255, description: 5000, keywords: 1000, category: 255 });
  // The structure password's hash: SHA-256 hexadecimal, or an older form that is only checked.
  const STRUCTURE_HASH_LIMIT = 256;
  // The calculation engine joins sheet id, row and column with this mark.
  const CALCULATION_KEY_SEPARATOR = '|';

  function readProperties(value) {
    const source = g.isObject(value) ? value : {};
    const properties = {};
    for (const [name, max] of Object.entries(PROPERTY_LIMITS)) properties[name] = g.text(source[name], max);
    properties.protectStructure = source.protectStructure === true;
    properties.structurePasswordHash = typeof source.structurePasswordHash === 'string' ? source.structurePasswordHash.slice(0, STRUCTURE_HASH_LIMIT) : '';
    return properties;
  }

  const emptyProperties = () => readProperties({});

  // Sheet ids that are empty, repeat, or hold the key separator get new ids.
  // The first sheet that bore an unusable id passes its old id on to the new
  // one, so references to it follow; a repeated id stays with its first sheet.
  function assignSheetIds(sheetDocs) {
    const taken = new Set();
    const renamed = new Map();
    const ids = sheetDocs.map((doc) => {
      const given = g.isObject(doc) ? g.text(doc.id) : '';
      if (given && !given.includes(CALCULATION_KEY_SEPARATOR) && !taken.has(given)) {
        taken.add(given);
        return given;
      }
      const fresh = g.newId('sheet');
      if (given && !taken.has(given) && !renamed.has(given)) renamed.set(given, fresh);
      taken.add(fresh);
      return fresh;
    });
    return { ids, renamed };
  }

  function followRenamedIds(doc, renamed) {
    if (!renamed.size) return;
    const follow = (record, name) => {
      if (g.isObject(record) && renamed.has(record[name])) record[name] = renamed.get(record[name]);
    };
    const each = (list, visit) => Array.isArray(list) && list.forEach(visit);
    follow(doc, 'activeSheetId');
    each(doc.namedRanges, (name) => {
      follow(name, 'sheetId');
      follow(name, 'scopeSheetId');
    });
    each(doc.sheets, (sheet) => {
      if (!g.isObject(sheet)) return;
      each(sheet.charts, (chart) => {
        follow(chart, 'sourceSheetId');
        if (g.isObject(chart)) each(chart.seriesSourceRefs, (refs) => g.isObject(refs) && Object.values(refs).forEach((part) => follow(part, 'sheetId')));
      });
      each(sheet.pivots, (pivot) => follow(pivot, 'sourceSheetId'));
      each(sheet.sparklines, (group) => {
        follow(group, 'dateSheetId');
        if (g.isObject(group)) each(group.items, (item) => follow(item, 'sourceSheetId'));
      });
    });
  }

  // `handedOver`: the caller gives up `data`, an object that nothing else
  // holds and that equals its own JSON copy; it is then taken as it is.
  function parseDocument(data, handedOver) {
    // Parsed text is already ours; an object is copied once so nothing is shared
    // (by walking it: a document of many small records copies several times faster).
    let doc = data;
    if (typeof data === 'string') doc = JSON.parse(data);
    else if (g.isObject(data) && !handedOver) doc = g.jsonCopy(data);
    if (!g.isObject(doc) || !Array.isArray(doc.sheets)) throw new Error('Invalid workbook data.');
    return doc;
  }

  // Builds the whole workbook state from a document without touching any model.
  function readDocument(data, handedOver = false) {
    const doc = parseDocument(data, handedOver);
    const { ids, renamed } = assignSheetIds(doc.sheets);
    followRenamedIds(doc, renamed);
    const createdAt = typeof doc.createdAt === 'string' && doc.createdAt ? doc.createdAt : g.nowText();
    const renamedTables = [];
    const sheets = doc.sheets.map((sheetDoc, position) => readSheet(sheetDoc, position, ids[position], renamedTables));
    fixChartsAcrossSheets(sheets);
    fixPivotSources(sheets);
    bindChartsToPivots(sheets);
    fixControls(sheets);
    if (!sheets.length) sheets.push(makeSheet('Sheet1'));
    // Formulas follow the table names cleaned while reading.
    const workbook = { sheets, namedRanges: readNamedRanges(doc.namedRanges, sheets) };
    workbook.sheetById = (id) => sheets.find((sheet) => sheet.id === id) || null;
    for (const [oldName, newName] of renamedTables) {
      rewriteTableFormulas(workbook, (formula) => renameTableReferences(formula, oldName, newName));
    }
    const visible = sheets.filter((sheet) => !sheet.hidden);
    if (!visible.length) sheets[0].hidden = false;
    const requested = sheets.find((sheet) => sheet.id === doc.activeSheetId && !sheet.hidden);
    const active = requested || sheets.find((sheet) => !sheet.hidden);
    return {
      title: g.text(doc.title, g.MAX_TEXT_LENGTH) || DEFAULT_TITLE,
      properties: readProperties(doc.properties),
      createdAt,
      modifiedAt: typeof doc.modifiedAt === 'string' && doc.modifiedAt ? doc.modifiedAt : createdAt,
      sheets,
      activeSheetId: active.id,
      namedRanges: workbook.namedRanges,
    };
  }

  // The members of the document before and after its sheets, each run in its
  // fixed key order, sharing the model's records.
  function documentMembers(model) {
    return {
      before: {
        schema: SCHEMA,
        formatVersion: FORMAT_VERSION,
        app: APP_NAME,
        title: model.title,
        properties: model.properties,
        createdAt: model.createdAt,
        modifiedAt: model.modifiedAt,
        activeSheetId: model.activeSheetId,
      },
      after: { namedRanges: model.namedRanges },
    };
  }

  // The document in its fixed key order, sharing the model's records.
  function writeDocument(model) {
    const { before, after } = documentMembers(model);
    return { ...before, sheets: model.sheets.map(writeSheet), ...after };
  }

  parts.workbookDocument = Object.freeze({ DEFAULT_TITLE, PROPERTY_LIMITS, emptyProperties, readDocument, documentMembers, writeDocument });
})(typeof globalThis !== 'undefined' ? globalThis : this);
