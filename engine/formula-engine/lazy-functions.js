// Functions that read their argument texts instead of values: IF, the
// reference functions and the cell inspectors. ISOMITTED sees empty slots.
(function (root) {
  'use strict';
  const parts = root.VemraFormulaEngineParts || (root.VemraFormulaEngineParts = {});
  const { ERR, MAX_ROWS, MAX_COLS, RANGE_READ_LIMIT, isError, isOmitted, isRange, isArrayResult, rangeMarker, arrayResult } = parts.values;
  const { toNumber, truthy, textOf } = parts.coercions;
  const { isSpan } = parts;

  const MAX_FORMULA_TEXT = 8192;
  const STRING_LITERAL = /^"(?:[^"]|"")*"$/;
  const ERROR_TYPES = {
    '#NULL!': 1,
    '#DIV/0!': 2,
    '#VALUE!': 3,
    '#REF!': 4,
    '#NAME?': 5,
    '#NUM!': 6,
    '#N/A': 7,
    '#GETTING_DATA': 8,
  };

  // Evaluates an argument text; a failure inside gives #VALUE! for this function only.
  function evaluated(ev, text) {
    try {
      return ev.evaluateExpression(text);
    } catch (error) {
      return ERR.VALUE;
    }
  }

  function isBlank(text) {
    return text === undefined || text.trim() === '';
  }

  function currentIndex(value) {
    return Number.isInteger(value) ? value + 1 : 1;
  }

  function sheetOf(marker) {
    if (marker.start.sheetName !== undefined) return marker.start.sheetName;
    return marker.end.sheetName;
  }

  function markerSpansSheets(marker) {
    return isSpan(marker.start) || isSpan(marker.end);
  }

  // Top-left cell of a reference: its row, column and sheet (null for the formula's own).
  function topLeft(marker) {
    const sheetName = sheetOf(marker);
    return {
      row: Math.min(marker.start.row, marker.end.row),
      col: Math.min(marker.start.col, marker.end.col),
      sheetName: sheetName === undefined ? null : sheetName,
    };
  }

  function cellRecord(ev, cell) {
    const context = ev.context;
    return typeof context.getCellRaw === 'function' ? context.getCellRaw(cell.row, cell.col, cell.sheetName) : undefined;
  }

  function hasFormula(record) {
    return record !== null && typeof record === 'object' && typeof record.f === 'string' && record.f !== '';
  }

  function positionList(from, to, rows) {
    const low = Math.min(from, to);
    const count = Math.abs(to - from) + 1;
    const list = new Array(count);
    for (let i = 0; i < count; i++) list[i] = low + i + 1;
    return rows ? arrayResult(list, count, 1) : arrayResult(list, 1, count);
  }

  function rowOrColumn(texts, ev, rows) {
    if (isBlank(texts[0])) return currentIndex(rows ? ev.context.currentRow : ev.context.currentCol);
    const marker = ev.parseReferenceExpression(texts[0]);
    if (marker === null) return ERR.VALUE;
    const from = rows ? marker.start.row : marker.start.col;
    const to = rows ? marker.end.row : marker.end.col;
    return from === to ? from + 1 : positionList(from, to, rows);
  }

  // Reads an OFFSET count: an error stays, anything but a finite number is #VALUE!.
  function offsetCount(ev, text) {
    const n = toNumber(ev.scalar(evaluated(ev, text)));
    return typeof n === 'number' ? Math.trunc(n) : n;
  }

  function offset(texts, ev) {
    const base = ev.parseReferenceExpression(texts[0]);
    if (base === null) return ERR.REF;
    const shape = ev.rangeShape(base);
    const counts = [offsetCount(ev, texts[1]), offsetCount(ev, texts[2])];
    counts.push(isBlank(texts[3]) ? shape.rows : offsetCount(ev, texts[3]));
    counts.push(isBlank(texts[4]) ? shape.cols : offsetCount(ev, texts[4]));
    for (const n of counts) if (typeof n !== 'number') return n;
    const [rows, cols, height, width] = counts;
    if (height < 1 || width < 1) return ERR.REF;
    const top = Math.min(base.start.row, base.end.row) + rows;
    const left = Math.min(base.start.col, base.end.col) + cols;
    const bottom = top + height - 1;
    const right = left + width - 1;
    if (top < 0 || left < 0 || bottom >= MAX_ROWS || right >= MAX_COLS) return ERR.REF;
    const sheetName = sheetOf(base);
    const corner = (row, col) => (sheetName === undefined ? { row, col } : { row, col, sheetName });
    return rangeMarker(corner(top, left), corner(bottom, right));
  }

  function indirect(texts, ev) {
    const target = ev.scalar(evaluated(ev, texts[0]));
    const text = target === undefined ? '' : textOf(target);
    let a1Style = true;
    if (!isBlank(texts[1])) {
      a1Style = truthy(ev.scalar(evaluated(ev, texts[1])));
      if (isError(a1Style)) return a1Style;
    }
    if (/^\s*\[/.test(text)) return ERR.REF;
    const marker = ev.parseIndirectReference(text, a1Style);
    return marker === null ? ERR.REF : marker;
  }

  // Shared start of ISBLANK, ISFORMULA, FORMULATEXT and ISREF: the inspected
  // cell and its stored record, or the function's answer when there is none.
  function inspect(texts, ev, answers) {
    if (isBlank(texts[0])) return { answer: ERR.VALUE };
    const marker = ev.parseReferenceExpression(texts[0]);
    if (marker === null) return { answer: answers.noReference };
    if (markerSpansSheets(marker)) return { answer: answers.missingSheet };
    // Of several cells, the first is the one inspected.
    if (ev.arrayReadings !== null) ev.arrayReadings.firstOf(marker);
    const cell = topLeft(marker);
    const record = cellRecord(ev, cell);
    if (record === ERR.REF) return { answer: answers.missingSheet };
    return { cell, record };
  }

  function formulaText(ev, cell, record) {
    if (hasFormula(record)) return record.f;
    const context = ev.context;
    return typeof context.getCellFormula === 'function' ? context.getCellFormula(cell.row, cell.col, cell.sheetName) : undefined;
  }

  function isFormulaText(text) {
    return typeof text === 'string' && text.charAt(0) === '=';
  }

  // ISBLANK of one cell, or of every cell of a reference as an array of the
  // answers; a computed value is no blank cell, nor is any value of an array
  // (one of a single value is that value: the text is read with its cells as
  // ranges, so A1&"" gives one).
  function isBlankCell(texts, ev) {
    if (isBlank(texts[0])) return ERR.VALUE;
    const value = ev.parseKeepingReferences(texts[0]);
    if (isArrayResult(value) && value.values.length > 1) return arrayResult(new Array(value.values.length).fill(false), value.rows, value.cols);
    if (!isRange(value)) return false;
    if (markerSpansSheets(value)) return ERR.REF;
    const first = topLeft(value);
    const { rows, cols } = ev.rangeShape(value);
    if (rows === 1 && cols === 1) return blankAt(ev, first);
    if (rows * cols > RANGE_READ_LIMIT) return ERR.VALUE;
    const answers = new Array(rows * cols);
    for (let r = 0; r < rows; r++) {
      for (let c = 0; c < cols; c++) {
        const answer = blankAt(ev, { row: first.row + r, col: first.col + c, sheetName: first.sheetName });
        if (answer === ERR.REF) return answer;
        answers[r * cols + c] = answer;
      }
    }
    return arrayResult(answers, rows, cols);
  }

  function blankAt(ev, cell) {
    const record = cellRecord(ev, cell);
    if (record === ERR.REF) return record;
    if (record === null) return true;
    if (record !== undefined) {
      if (hasFormula(record)) return false;
      const stored = typeof record === 'object' ? record.v : record;
      return stored === undefined || stored === null || stored === '';
    }
    const value = ev.cellValue(cell);
    return value === null || value === undefined || value === '';
  }

  function isFormula(texts, ev) {
    const found = inspect(texts, ev, { noReference: ERR.VALUE, missingSheet: ERR.REF });
    if (found.answer !== undefined) return found.answer;
    const text = formulaText(ev, found.cell, found.record);
    return text === ERR.REF ? text : isFormulaText(text);
  }

  function formulaTextOf(texts, ev) {
    const found = inspect(texts, ev, { noReference: ERR.VALUE, missingSheet: ERR.REF });
    if (found.answer !== undefined) return found.answer;
    const text = formulaText(ev, found.cell, found.record);
    if (text === ERR.REF) return text;
    return isFormulaText(text) && text.length <= MAX_FORMULA_TEXT ? text : ERR.NA;
  }

  function isRef(texts, ev) {
    const found = inspect(texts, ev, { noReference: false, missingSheet: false });
    return found.answer !== undefined ? found.answer : true;
  }

  function errorType(texts, ev) {
    const text = texts[0];
    if (isBlank(text)) return ERR.VALUE;
    if (STRING_LITERAL.test(text.trim())) return ERR.NA;
    const marker = ev.parseReferenceExpression(text);
    if (marker !== null && !markerSpansSheets(marker)) {
      // A typed text of error shape in a cell is text, not an error.
      const record = cellRecord(ev, topLeft(marker));
      if (record !== null && typeof record === 'object' && !hasFormula(record) && isError(record.v)) return ERR.NA;
    }
    const value = ev.scalar(evaluated(ev, text));
    return typeof value === 'string' && Object.prototype.hasOwnProperty.call(ERROR_TYPES, value) ? ERROR_TYPES[value] : ERR.NA;
  }

  parts.defineFunctions('core-lazy', function () {
    return [
      {
        name: 'IF',
        args: 'lazy',
        minArgs: 2,
        maxArgs: 3,
        call(texts, ev) {
          const condition = truthy(ev.scalar(evaluated(ev, texts[0])));
          if (isError(condition)) return condition;
          const branch = condition ? texts[1] : texts[2];
          return isBlank(branch) ? condition : evaluated(ev, branch);
        },
        // The same reading without cutting out the argument texts and reading them again.
        inPlace(bounds, ev) {
          const condition = truthy(ev.scalar(ev.argumentInPlace(bounds, 0)));
          if (isError(condition)) return condition;
          const branch = condition ? 1 : 2;
          const blank = 2 * branch >= bounds.length || bounds[2 * branch] === bounds[2 * branch + 1];
          return blank ? condition : ev.argumentInPlace(bounds, branch);
        },
      },
      { name: 'ROW', args: 'lazy', maxArgs: 1, call: (texts, ev) => rowOrColumn(texts, ev, true) },
      { name: 'COLUMN', args: 'lazy', maxArgs: 1, call: (texts, ev) => rowOrColumn(texts, ev, false) },
      { name: 'OFFSET', args: 'lazy', minArgs: 3, maxArgs: 5, volatile: true, call: offset },
      { name: 'INDIRECT', args: 'lazy', minArgs: 1, maxArgs: 2, volatile: true, call: indirect },
      { name: 'ISBLANK', args: 'lazy', minArgs: 1, maxArgs: 1, call: isBlankCell },
      { name: 'ISFORMULA', args: 'lazy', minArgs: 1, maxArgs: 1, call: isFormula },
      { name: 'FORMULATEXT', args: 'lazy', minArgs: 1, maxArgs: 1, call: formulaTextOf },
      { name: 'ISREF', args: 'lazy', minArgs: 1, maxArgs: 1, call: isRef },
      { name: 'ERROR.TYPE', args: 'lazy', minArgs: 1, maxArgs: 1, call: errorType },
      { name: 'ISOMITTED', minArgs: 1, maxArgs: 1, call: (args) => isOmitted(args[0]) },
    ];
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
