// What an XLSX save hands the host: the XLSX copy of the document as its JSON
// text in bytes, made in slices so the window answers while a large workbook
// is prepared; the host reads the text away from its window's thread. The
// save question names what the copy marks.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  // Cells written to text between two yields.
  const TEXT_CELLS = 2048;

  // The text of `object` without `member`, open for one more member: `{...,` or `{`.
  function openObject(object, member) {
    const text = JSON.stringify({ ...object, [member]: undefined });
    return text === '{}' ? '{' : text.slice(0, -1) + ',';
  }

  // Pieces of a JSON array's items, a run of items at a time.
  function* listPieces(items, writeItems) {
    for (let from = 0; from < items.length; from += TEXT_CELLS) {
      if (from > 0) yield ',';
      yield writeItems(items.slice(from, from + TEXT_CELLS));
    }
  }

  function* sheetPieces(sheet) {
    if (!Array.isArray(sheet.cells)) {
      yield JSON.stringify(sheet);
      return;
    }
    yield openObject(sheet, 'cells') + '"cells":[';
    yield* listPieces(sheet.cells, (cells) => JSON.stringify(cells).slice(1, -1));
    yield ']}';
  }

  function* documentPieces(document) {
    yield openObject(document, 'sheets') + '"sheets":[';
    const sheets = Array.isArray(document.sheets) ? document.sheets : [];
    for (let at = 0; at < sheets.length; at += 1) {
      if (at > 0) yield ',';
      yield* sheetPieces(sheets[at]);
    }
    yield ']}';
  }

  // Steps whose result is `document`'s JSON text as UTF-8 bytes.
  function* bytesSteps(document) {
    const encoder = new root.TextEncoder();
    const { wellFormedJson } = root.VemraWellFormedJson;
    const encoded = [];
    for (const piece of documentPieces(document)) {
      encoded.push(encoder.encode(wellFormedJson(piece)));
      yield null;
    }
    return root.VemraWorkSteps.joinBytes(encoded);
  }

  parts.push(function installXlsxSaveBytes(app) {
    const state = app.state;

    // `document` is the workbook's document taken at the save's command; it
    // stays as it is. Every result is computed in slices first, so the copy
    // only reads them. The bytes come with the lines the save question adds
    // for what other programs compute otherwise (`notes`).
    app.prepareXlsxBytes = async function (document) {
      const { workbook, calcEngine } = state;
      await app.computeFormulasInSlices();
      const copy = await app.runStepsInSlices(app.root.VemraXlsxCopy.prepareSteps(document, workbook, calcEngine));
      const notes = app.root.VemraFormulaResults.rangeReadingNotes(copy, state.language);
      return { bytes: await app.runStepsInSlices(bytesSteps(copy)), notes };
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
