// The edges of the More Borders dialog as plain data: reading them from the
// selection, choosing and restyling them with the pen, presets, and the side
// each cell takes from them on Apply.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const DEFAULT_PEN = Object.freeze({ color: '#69756f', width: 1, style: 'solid' });
  const STYLES = new Set(['solid', 'dashed', 'dotted', 'double']);
  const OUTER = ['top', 'bottom', 'left', 'right'];
  const INSIDE = ['insideH', 'insideV'];
  const PRESETS = Object.freeze({ none: [], outline: OUTER, inside: INSIDE, all: OUTER.concat(INSIDE) });

  // A stored border as a pen, or null for none.
  function normalizeBorder(value) {
    if (!value || typeof value !== 'object') return null;
    const width = Number(value.width);
    return {
      color: typeof value.color === 'string' && /^#[0-9a-f]{6}$/i.test(value.color) ? value.color.toLowerCase() : DEFAULT_PEN.color,
      width: [1, 2, 3, 4].includes(width) ? width : 1,
      style: STYLES.has(value.style) ? value.style : 'solid',
    };
  }

  // The dialog's starting state for the first range; styleAt(row, col) gives a cell's style or {}.
  function readEdges(range, styleAt) {
    const { minRow, maxRow, minCol, maxCol } = range;
    const edges = {
      top: normalizeBorder(styleAt(minRow, minCol).borderTop),
      bottom: normalizeBorder(styleAt(maxRow, minCol).borderBottom),
      left: normalizeBorder(styleAt(minRow, minCol).borderLeft),
      right: normalizeBorder(styleAt(minRow, maxCol).borderRight),
      insideH: normalizeBorder(maxRow > minRow ? styleAt(minRow + 1, minCol).borderTop : styleAt(minRow, minCol).borderBottom),
      insideV: normalizeBorder(maxCol > minCol ? styleAt(minRow, minCol + 1).borderLeft : styleAt(minRow, minCol).borderRight),
    };
    const first = OUTER.concat(INSIDE).map((name) => edges[name]).find(Boolean);
    return { edges, pen: { ...(first || DEFAULT_PEN) }, current: null, penChanged: false, touched: [] };
  }

  const touch = (state, name) => (state.touched.includes(name) ? state.touched : state.touched.concat(name));

  // Choosing an edge: the current one, unchanged pen, is removed; a present one becomes current
  // and takes the changed pen or gives its style to the pen; an absent one is set with the pen.
  function chooseEdge(state, name) {
    const edges = { ...state.edges };
    if (name === state.current && edges[name] && !state.penChanged) {
      edges[name] = null;
      return { ...state, edges, touched: touch(state, name) };
    }
    if (edges[name]) {
      if (state.penChanged) {
        edges[name] = { ...state.pen };
        return { ...state, edges, current: name, penChanged: false, touched: touch(state, name) };
      }
      return { ...state, current: name, pen: { ...edges[name] }, penChanged: false };
    }
    edges[name] = { ...state.pen };
    return { ...state, edges, current: name, penChanged: false, touched: touch(state, name) };
  }

  function changePen(state, patch) {
    const pen = { ...state.pen, ...patch };
    if (!state.current || !state.edges[state.current]) return { ...state, pen, penChanged: true };
    return { ...state, pen, penChanged: false, edges: { ...state.edges, [state.current]: { ...pen } }, touched: touch(state, state.current) };
  }

  function removeCurrent(state) {
    if (!state.current) return state;
    return { ...state, edges: { ...state.edges, [state.current]: null }, touched: touch(state, state.current) };
  }

  // A preset sets its edges with the pen and removes the others; `usable` tells which inside edges exist.
  function applyPreset(state, preset, usable) {
    const chosen = PRESETS[preset] || [];
    const edges = { ...state.edges };
    let touched = state.touched;
    for (const name of OUTER.concat(INSIDE)) {
      if (INSIDE.includes(name) && !usable[name]) continue;
      edges[name] = chosen.includes(name) ? { ...state.pen } : null;
      touched = touched.includes(name) ? touched : touched.concat(name);
    }
    return { ...state, edges, touched };
  }

  // The side changes of one cell of a range: side → pen or false (removed); untouched sides are left out.
  function cellSides(state, range, row, col) {
    const governing = {
      top: row === range.minRow ? 'top' : 'insideH',
      bottom: row === range.maxRow ? 'bottom' : 'insideH',
      left: col === range.minCol ? 'left' : 'insideV',
      right: col === range.maxCol ? 'right' : 'insideV',
    };
    const sides = {};
    for (const [side, edge] of Object.entries(governing)) {
      if (state.touched.includes(edge)) sides[side] = state.edges[edge] ? { ...state.edges[edge] } : false;
    }
    return sides;
  }

  parts.push(function installMoreBordersEdges(app) {
    app.moreBorders = Object.freeze({ normalizeBorder, readEdges, chooseEdge, changePen, removeCurrent, applyPreset, cellSides });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
