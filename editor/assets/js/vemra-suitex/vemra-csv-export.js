// CSV writing: rows of values as comma-, semicolon- or tab-separated text,
// the active sheet's values as those rows, and the remembered export choices.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraCsvExport = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const DELIMITERS = Object.freeze({ comma: ',', semicolon: ';', tab: '\t' });
  const STORAGE_KEYS = Object.freeze({ delimiter: 'vemraFolium.csvDelimiter', bom: 'vemraFolium.csvBom' });
  const BOM = '\uFEFF';
  const ROW_SEPARATOR = '\r\n';

  // A spreadsheet program opening the file reads a field that starts with
  // one of these as a formula; an apostrophe in front keeps such a text text.
  const FORMULA_LEAD = /^[=+\-@\t\r]/;

  const delimiterOf = (key) => (Object.prototype.hasOwnProperty.call(DELIMITERS, key) ? DELIMITERS[key] : DELIMITERS.comma);

  // A text as every CSV file of the program writes it; numbers are not texts and keep their sign.
  const inertText = (text) => (FORMULA_LEAD.test(text) ? `'${text}` : text);

  function fieldText(value) {
    if (value === undefined || value === null) return '';
    if (typeof value === 'boolean') return value ? 'true' : 'false';
    return typeof value === 'string' ? inertText(value) : String(value);
  }

  // Any separator counts, not only the chosen one: a reader that guesses the
  // separator, or splits on several, must still see one field (and no
  // formula behind a separator it split on).
  const NEEDS_QUOTES = /[,;\t"\r\n]/;

  function quoted(text) {
    return NEEDS_QUOTES.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
  }

  function build(rows, options) {
    const settings = options !== null && typeof options === 'object' ? options : {};
    const delimiter = delimiterOf(settings.delimiter);
    const lines = (Array.isArray(rows) ? rows : []).map((row) =>
      (Array.isArray(row) ? row : []).map((value) => quoted(fieldText(value))).join(delimiter),
    );
    return (settings.bom === true ? BOM : '') + lines.join(ROW_SEPARATOR);
  }

  // The sheet's used range, row by row: a formula cell gives its computed
  // value, any other stored cell its `v`, a position without a cell nothing
  // (so cells filled only by a spill stay empty).
  function sheetRows(model, engine, sheet) {
    const range = model.usedRange(sheet);
    const rows = [];
    for (let row = range.minRow; row <= range.maxRow; row++) {
      const values = [];
      for (let col = range.minCol; col <= range.maxCol; col++) {
        const record = model.getCell(sheet, row, col);
        if (!record) values.push('');
        else if (typeof record.f === 'string' && record.f[0] === '=') values.push(engine.evaluateCell(sheet, row, col));
        else values.push(record.v);
      }
      rows.push(values);
    }
    return rows;
  }

  // The remembered choices from the stored texts (missing entries are null).
  function storedOptions(delimiterText, bomText) {
    return {
      delimiter: Object.prototype.hasOwnProperty.call(DELIMITERS, delimiterText) ? delimiterText : 'comma',
      bom: bomText !== 'false',
    };
  }

  // The texts to remember after a successful export, by storage key.
  function optionsToStore(options) {
    const settings = options !== null && typeof options === 'object' ? options : {};
    return {
      [STORAGE_KEYS.delimiter]: storedOptions(settings.delimiter, '').delimiter,
      [STORAGE_KEYS.bom]: settings.bom === true ? 'true' : 'false',
    };
  }

  return Object.freeze({ DELIMITERS, STORAGE_KEYS, build, inertText, sheetRows, storedOptions, optionsToStore });
});
