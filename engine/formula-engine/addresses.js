// A1-style cell addresses: column letters and single-cell references.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { MAX_ROWS, MAX_COLS } = parts.values;

  function indexToColLetters(index) {
    const n = Number(index) + 1;
    if (!Number.isInteger(n) || n < 1 || n > MAX_COLS) return '';
    let letters = '';
    let rest = n;
    while (rest > 0) {
      const digit = (rest - 1) % 26;
      letters = String.fromCharCode(65 + digit) + letters;
      rest = (rest - 1 - digit) / 26;
    }
    return letters;
  }

  const LETTERS = /^[A-Za-z]{1,3}$/;

  function colLettersToIndex(letters) {
    if (typeof letters !== 'string' || !LETTERS.test(letters)) return -1;
    let n = 0;
    for (let i = 0; i < letters.length; i++) n = n * 26 + ((letters.charCodeAt(i) | 32) - 96);
    return n <= MAX_COLS ? n - 1 : -1;
  }

  const CELL_REF = /^\$?([A-Za-z]{1,3})\$?([0-9]{1,7})$/;

  function parseCellRef(text) {
    if (typeof text !== 'string') return null;
    const match = CELL_REF.exec(text.trim());
    if (!match) return null;
    const col = colLettersToIndex(match[1]);
    const row = Number(match[2]) - 1;
    if (col < 0 || row < 0 || row >= MAX_ROWS) return null;
    return { row, col };
  }

  function cellRef(row, col) {
    const letters = indexToColLetters(col);
    return letters === '' ? '' : letters + (row + 1);
  }

  parts.addresses = Object.freeze({ indexToColLetters, colLettersToIndex, parseCellRef, cellRef });
})(typeof globalThis !== 'undefined' ? globalThis : this);
