// Each formula's computed result beside its formula (`cached`), for the
// files other programs may show without calculating them again, the area
// a spilling formula covers, which those files hold as an array formula, and
// the formulas those files hold as array formulas over their own cells.
(function (root) {
  'use strict';

  const SPILL_BLOCKED = '#SPILL!';

  // The result of the formula cell as a file can keep it: a finite number, a
  // logical value or a text (error texts included); undefined otherwise.
  function resultOf(engine, sheet, row, col) {
    let value;
    try {
      value = engine.evaluateCell(sheet, row, col);
    } catch {
      return undefined;
    }
    if (typeof value === 'number') return Number.isFinite(value) ? value : undefined;
    return typeof value === 'string' || typeof value === 'boolean' ? value : undefined;
  }

  // The cells the formula's result spills over as the editor shows them now:
  // { rows, cols } from the formula's cell, with `blocked` when other cells
  // stand in the way (the formula shows "#SPILL!" and covers only its own
  // cell); null for a formula without an array result. `result` is the
  // formula's value, or undefined when it was not computed, so only a spill
  // the engine already holds is found.
  function spillOf(engine, sheet, row, col, result) {
    const area = engine.spillRangeForAnchor(sheet, row, col);
    if (area) return { rows: area.maxRow - area.minRow + 1, cols: area.maxCol - area.minCol + 1 };
    return result === SPILL_BLOCKED ? { rows: 1, cols: 1, blocked: true } : null;
  }

  // Calls visit(row, col, value) for every cell of the spill anchored at
  // (row, col) but the anchor, row by row, with the value it shows.
  function forEachSpilledCell(engine, sheet, row, col, spill, visit) {
    for (let r = row; r < row + spill.rows; r++) {
      for (let c = col; c < col + spill.cols; c++) {
        if (r !== row || c !== col) visit(r, c, engine.evaluateCell(sheet, r, c));
      }
    }
  }

  // What a file's copy of the formula's record adds so that other programs,
  // which read a range at the formula's own row or column unless the file
  // says otherwise, compute the value the editor shows: `arrayFormula` when
  // the formula reads several values without spilling (the file holds it as
  // an array formula over its own cell); when no form of it gives that value,
  // `readsFirstValue` (the editor reads the first of several values where an
  // array formula reads each) or `readsEveryValue` (the editor reads every
  // value where an array formula hands over one at a time), which the save
  // names. `spill` as spillOf gives it: a spill is an array formula already.
  function arrayMarks(engine, sheet, row, col, spill) {
    let use;
    try {
      use = engine.formulaArrayUse(sheet, row, col);
    } catch {
      return {};
    }
    if (use === 'array' && !spill) return { arrayFormula: true };
    if (use === 'everyValue') return { readsEveryValue: true };
    return use === 'firstValue' ? { readsFirstValue: true } : {};
  }

  // The marks no file form gets right, each with its line of the save question.
  const READING_NOTES = Object.freeze([
    {
      mark: 'readsFirstValue',
      en: ' formula(s) read the first value of a range where other programs read every value, so those programs may show another result.',
      hr: ' formula čita prvu vrijednost raspona gdje drugi programi čitaju svaku vrijednost, pa ti programi mogu pokazati drugačiji rezultat.',
      sl: ' formul bere prvo vrednost obsega, kjer drugi programi berejo vsako vrednost, zato lahko ti programi pokažejo drugačen rezultat.',
    },
    {
      mark: 'readsEveryValue',
      en: ' formula(s) read every value of a range where other programs read one value, so those programs may show another result.',
      hr: ' formula čita svaku vrijednost raspona gdje drugi programi čitaju jednu vrijednost, pa ti programi mogu pokazati drugačiji rezultat.',
      sl: ' formul bere vsako vrednost obsega, kjer drugi programi berejo eno vrednost, zato lahko ti programi pokažejo drugačen rezultat.',
    },
  ]);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const listOf = (value) => (Array.isArray(value) ? value : []);

  // Lines in `language`, one a sheet and kind, naming the formulas of a
  // file's copy `document` marked `readsFirstValue` or `readsEveryValue`,
  // for the save question.
  function rangeReadingNotes(document, language) {
    const notes = [];
    for (const sheet of isObject(document) ? listOf(document.sheets) : []) {
      if (!isObject(sheet)) continue;
      const records = listOf(sheet.cells).filter((entry) => Array.isArray(entry) && isObject(entry[2])).map((entry) => entry[2]);
      const label = typeof sheet.name === 'string' && sheet.name ? sheet.name : 'Sheet';
      for (const note of READING_NOTES) {
        const count = records.filter((record) => record[note.mark] === true).length;
        if (count) notes.push(`${label}: ${count}${note[language] || note.en}`);
      }
    }
    return notes;
  }

  root.VemraFormulaResults = Object.freeze({ resultOf, spillOf, forEachSpilledCell, arrayMarks, rangeReadingNotes });
})(typeof globalThis !== 'undefined' ? globalThis : this);
