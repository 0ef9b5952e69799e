// Workbook model: captures of the document that give its compact text later,
// in slices, whatever happens to the model meanwhile.
(function (root) {
  'use strict';
  const parts = root.VemraWorkbookModelParts;
  const { sheetMembers } = parts.sheetDocument;
  const { documentMembers } = parts.workbookDocument;

  // Cells written per slice: short-lived arrays instead of one entry array for
  // the whole sheet, and a bounded piece of work for each step of a capture.
  const SLICE_CELLS = 8192;

  const membersOf = (objectText) => objectText.slice(1, -1);

  // Adds the text of an object to `pieces` from member runs in key order, as
  // JSON.stringify of the whole object writes it; an empty run adds nothing.
  function pushObject(pieces, runs) {
    pieces.push('{');
    let first = true;
    for (const run of runs) {
      if (run.length === 0) continue;
      if (!first) pieces.push(',');
      first = false;
      if (typeof run === 'string') pieces.push(run);
      else pieces.push(...run);
    }
    pieces.push('}');
  }

  // `"name":[item,item,...]` as pieces.
  function listMember(name, items) {
    const pieces = [`"${name}":[`];
    items.forEach((item, index) => {
      if (index > 0) pieces.push(',');
      if (typeof item === 'string') pieces.push(item);
      else pieces.push(...item);
    });
    pieces.push(']');
    return pieces;
  }

  function captureSheet(sheet) {
    const { before, after } = sheetMembers(sheet);
    const { positions, records } = sheet.cells.list();
    return { before: membersOf(JSON.stringify(before)), after: membersOf(JSON.stringify(after)), positions, records, slices: [] };
  }

  // The document of a model at the moment of the capture, as `serialize` would
  // write it then. Everything but the cells is text at once; the cells are kept
  // as positions and records and written later in slices. A cell map stores
  // frozen records, so the capture stays exact while the model goes on changing.
  class DocumentCapture {
    constructor(model) {
      const { before, after } = documentMembers(model);
      this.before = membersOf(JSON.stringify(before));
      this.after = membersOf(JSON.stringify(after));
      this.sheets = model.sheets.map(captureSheet);
      this.sheetAt = 0;
      this.written = null;
    }

    get done() {
      return this.written !== null;
    }

    // Writes at most `budget` cells; true when the text is complete.
    advance(budget = Infinity) {
      let left = budget;
      while (this.written === null && left > 0) {
        const sheet = this.sheets[this.sheetAt];
        if (!sheet) {
          this.written = this.join();
          break;
        }
        const from = sheet.slices.length * SLICE_CELLS;
        if (from >= sheet.records.length) {
          this.sheetAt += 1;
          continue;
        }
        const to = Math.min(sheet.records.length, from + SLICE_CELLS);
        const cells = new Array(to - from);
        for (let at = from; at < to; at += 1) cells[at - from] = [sheet.positions[2 * at], sheet.positions[2 * at + 1], sheet.records[at]];
        sheet.slices.push(membersOf(JSON.stringify(cells)));
        left -= to - from;
      }
      return this.written !== null;
    }

    // The text from its pieces. Adding them up leaves the copying into one flat
    // text to its first reader (an undo parses it), so writing never blocks long.
    join() {
      const sheets = this.sheets.map((sheet) => {
        const pieces = [];
        pushObject(pieces, [sheet.before, listMember('cells', sheet.slices), sheet.after]);
        return pieces;
      });
      const pieces = [];
      pushObject(pieces, [this.before, listMember('sheets', sheets), this.after]);
      for (const sheet of this.sheets) sheet.slices = null;
      let text = '';
      for (const piece of pieces) text += piece;
      return text;
    }

    // Drops what the capture keeps for comparisons once its text is written.
    release() {
      if (this.done) this.sheets = null;
    }

    text() {
      this.advance();
      return this.written;
    }

    // True when both captures hold the same document, told without writing
    // either: the same text outside the cells and the same cells and records.
    // False tells nothing.
    sameAs(other) {
      if (!this.sheets || !other.sheets) return this.done && other.done && this.written === other.written;
      if (!this.sameOutsideCells(other)) return false;
      return this.sheets.every((sheet, index) => {
        const theirs = other.sheets[index];
        return sameList(sheet.positions, theirs.positions) && sameList(sheet.records, theirs.records);
      });
    }

    // The text with every cell list emptied. JSON reads one way only, so
    // documents that differ here have different texts.
    sameOutsideCells(other) {
      if (this.before !== other.before || this.after !== other.after || this.sheets.length !== other.sheets.length) return false;
      return this.sheets.every((sheet, index) => sheet.before === other.sheets[index].before && sheet.after === other.sheets[index].after);
    }

    // Whether the two documents' texts are equal, writing them only when the cheap checks cannot tell.
    sameText(other) {
      if (this === other || this.sameAs(other)) return true;
      if (this.sheets && other.sheets && !this.sameOutsideCells(other)) return false;
      return this.text() === other.text();
    }
  }

  function sameList(mine, theirs) {
    if (mine === theirs) return true;
    if (mine.length !== theirs.length) return false;
    for (let at = 0; at < mine.length; at += 1) if (mine[at] !== theirs[at]) return false;
    return true;
  }

  parts.documentText = Object.freeze({ DocumentCapture, SLICE_CELLS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
