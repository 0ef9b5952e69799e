// Workbook model: workbook-wide operations.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const g = parts.grid;
  const doc = parts.workbookDocument;
  const { DocumentCapture } = parts.documentText;

  parts.workbookMethods = Object.freeze({
    reset(title = doc.DEFAULT_TITLE) {
      const now = g.nowText();
      this.title = g.text(title) || doc.DEFAULT_TITLE;
      this.sheets = [];
      this.activeSheetId = '';
      this.namedRanges = [];
      this.properties = doc.emptyProperties();
      this.createdAt = now;
      this.modifiedAt = now;
      return this.addSheet('Sheet1', { touch: false });
    },

    touch() {
      this.modifiedAt = g.nowText();
    },

    toJSON() {
      return g.jsonCopy(doc.writeDocument(this));
    },

    serialize(pretty = false) {
      return JSON.stringify(doc.writeDocument(this), null, pretty ? 2 : undefined);
    },

    // The document as it is now, written later (`text()`, or `advance` in
    // slices) to the text `serialize` gives now; its records are frozen.
    captureDocument() {
      return new DocumentCapture(this);
    },

    load(data, handedOver = false) {
      Object.assign(this, doc.readDocument(data, handedOver));
      return this;
    },

    usedRange(sheet) {
      return (sheet && sheet.cells.bounds()) || { minRow: 0, maxRow: 0, minCol: 0, maxCol: 0 };
    },
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
