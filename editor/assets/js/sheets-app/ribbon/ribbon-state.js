// The Home tab follows the selection: font, size, toggles, alignment,
// colours and number format. Runs on every repaint, so it writes the page
// only where a control's state changed.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LOGICAL_KEYS = new Set(['bold', 'italic', 'underline', 'strike', 'wrap']);
  // The Home tab's toggle buttons and the style key each stands for.
  const TOGGLES = Object.freeze([
    ['boldButton', 'bold'],
    ['italicButton', 'italic'],
    ['underlineButton', 'underline'],
    ['strikeButton', 'strike'],
    ['wrapTextButton', 'wrap'],
  ]);
  const CELL_DEFAULTS = Object.freeze({ fontFamily: 'Inter', fontSize: 11, textColor: '#17202a', numFormat: 'general' });
  const FRAME_DEFAULTS = Object.freeze({ fontSize: 12, align: 'left', valign: 'top' });
  // A range with more cells than this is read through the sheet's stored cells.
  const CELL_BY_CELL_LIMIT = 4096;

  const valueOf = (key, style) => {
    const raw = style ? style[key] : undefined;
    if (LOGICAL_KEYS.has(key)) return raw === true;
    return raw === undefined || raw === null ? '' : String(raw);
  };
  const defaultOf = (key) => (LOGICAL_KEYS.has(key) ? false : '');

  function normalizedRange(range) {
    return {
      top: Math.min(range.start.row, range.end.row),
      bottom: Math.max(range.start.row, range.end.row),
      left: Math.min(range.start.col, range.end.col),
      right: Math.max(range.start.col, range.end.col),
    };
  }

  // Calls visit(cell) for each stored cell inside a range, walking whichever is
  // fewer: the range's positions or the sheet's stored cells; answers how many.
  function visitStoredCellsIn(sheet, range, cellAt, parseKey, visit) {
    const area = (range.bottom - range.top + 1) * (range.right - range.left + 1);
    const inside = (row, col) => row >= range.top && row <= range.bottom && col >= range.left && col <= range.right;
    let count = 0;
    const take = (cell) => {
      count += 1;
      visit(cell);
    };
    if (area <= CELL_BY_CELL_LIMIT || !sheet.cells) {
      for (let row = range.top; row <= range.bottom; row += 1) {
        for (let col = range.left; col <= range.right; col += 1) {
          const cell = cellAt(row, col);
          if (cell) take(cell);
        }
      }
    } else if (typeof sheet.cells.forEachCell === 'function') {
      // Positions without key texts: this runs on every repaint of a large selection.
      sheet.cells.forEachCell((row, col, cell) => inside(row, col) && cell && take(cell));
    } else {
      for (const [key, cell] of sheet.cells) {
        const [row, col] = parseKey(key);
        if (inside(row, col) && cell) take(cell);
      }
    }
    return { count, area };
  }

  // For each key: its value over the stored cells of the ranges, and whether the cells differ.
  // Ranges with empty cells count the defaults; no stored cell at all gives the defaults alone.
  function commonStyle(sheet, ranges, keys, cellAt, parseKey) {
    // Per key the first value seen and whether another differed; a cell without
    // a style holds every default, noted once.
    const seen = keys.map(() => ({ any: false, value: undefined, mixed: false }));
    const note = (index, value) => {
      const entry = seen[index];
      if (!entry.any) Object.assign(entry, { any: true, value });
      else if (entry.value !== value) entry.mixed = true;
    };
    const noteDefaults = () => keys.forEach((key, index) => note(index, defaultOf(key)));
    let anyStored = false;
    for (const raw of ranges) {
      let unstyled = false;
      const { count, area } = visitStoredCellsIn(sheet, normalizedRange(raw), cellAt, parseKey, (cell) => {
        if (!cell.s) unstyled = true;
        else keys.forEach((key, index) => note(index, valueOf(key, cell.s)));
      });
      anyStored = anyStored || count > 0;
      if (unstyled || count < area) noteDefaults();
    }
    const result = {};
    keys.forEach((key, index) => {
      const { value, mixed } = seen[index];
      result[key] = { value: anyStored && !mixed ? value : defaultOf(key), mixed: anyStored && mixed };
    });
    return result;
  }

  // The first family of a CSS font-family list, without quotes.
  const primaryFamily = (value) => root.VemraFonts.preserveFamily(value, CELL_DEFAULTS.fontFamily);

  parts.push(function installRibbonState(app) {
    app.STYLE_TOGGLES = TOGGLES;
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);

    app.commonStyleOfRanges = commonStyle;

    if (typeof app.selectedCommonStyle !== 'function') {
      app.selectedCommonStyle = function (keys = ['bold', 'italic', 'underline', 'strike', 'align', 'valign']) {
        const workbook = state.workbook;
        const sheet = workbook.activeSheet();
        const ranges = [state.selection, ...(state.extraSelections || [])].filter((range) => range && range.start && range.end);
        const parseKey = (key) => key.split(':').map(Number);
        return commonStyle(sheet, ranges, keys, (row, col) => workbook.getCell(sheet, row, col), parseKey);
      };
    }

    function toggleClass(node, name, on) {
      if (node.classList.contains(name) !== on) node.classList.toggle(name, on);
    }

    // Parts that follow every repaint write an attribute only when it changed.
    function setAttribute(node, name, value) {
      if (node.getAttribute(name) !== value) node.setAttribute(name, value);
    }
    app.setChangedAttribute = setAttribute;

    app.setRibbonPressedState = function (button, on, { mixed = false } = {}) {
      if (!button) return;
      toggleClass(button, 'mixed', mixed);
      toggleClass(button, 'active', !mixed && Boolean(on));
      toggleClass(button, 'active-toggle', !mixed && Boolean(on));
      setAttribute(button, 'aria-pressed', mixed ? 'mixed' : String(Boolean(on)));
    };

    function setValue(control, value) {
      if (control && control.value !== value && doc.activeElement !== control) control.value = value;
    }

    function showFontFamily(family) {
      const select = byId('fontFamilySelect');
      if (!select || doc.activeElement === select) return;
      const wanted = family.toLowerCase();
      // The box lists every installed font: it is searched only when the family changed.
      if (select.value.toLowerCase() !== wanted) {
        const option = Array.from(select.options).find((entry) => entry.value.toLowerCase() === wanted);
        if (!option) app.optional('fillFontBox', family);
        else select.value = option.value;
      }
      const face = `"${select.value.replace(/["\\]/g, '')}", Inter, sans-serif`;
      if (select.style.fontFamily !== face) select.style.fontFamily = face;
    }

    // Colour inputs change only when their colour does; the swatches follow afterwards.
    function showColor(id, color, { transparent = false, automatic = false } = {}) {
      const input = byId(id);
      if (!input) return false;
      let changed = false;
      if (!transparent && input.value !== color) {
        input.value = color;
        changed = true;
      }
      const marks = [['colorTransparent', transparent], ['colorAutomatic', automatic]];
      for (const [name, on] of marks) {
        if ((input.dataset[name] === '1') === on) continue;
        if (on) input.dataset[name] = '1';
        else delete input.dataset[name];
        changed = true;
      }
      return changed;
    }

    // The alignment buttons by attribute, found once: searching the whole page
    // for them on every repaint cost more than the rest of this sync.
    const alignmentButtons = new Map();
    function buttonsWith(attribute) {
      let found = alignmentButtons.get(attribute);
      if (!found || !found.length || !found.every((button) => button.isConnected)) {
        found = [...doc.querySelectorAll(`.ribbon-panel [${attribute}]`)];
        alignmentButtons.set(attribute, found);
      }
      return found;
    }

    function showAlignment(attribute, common) {
      for (const button of buttonsWith(attribute)) {
        app.setRibbonPressedState(button, !common.mixed && common.value === button.getAttribute(attribute), { mixed: common.mixed });
      }
    }

    function showNumberFormat(format, common) {
      const select = byId('numberFormatSelect');
      if (select) {
        setValue(select, format);
        toggleClass(select, 'zep-format-active', Boolean(common) && !common.mixed && common.value !== '' && common.value !== 'general');
      }
      const mixed = Boolean(common && common.mixed);
      const value = common && !common.mixed ? common.value : '';
      app.setRibbonPressedState(byId('percentFormatButton'), value === 'percent', { mixed });
      app.setRibbonPressedState(byId('currencyFormatButton'), value === 'currency', { mixed });
    }

    function frameState(frame) {
      showFontFamily(primaryFamily(frame.fontFamily));
      setValue(byId('fontSizeSelect'), String(frame.fontSize || FRAME_DEFAULTS.fontSize));
      for (const [id, key] of TOGGLES) {
        if (key !== 'wrap') app.setRibbonPressedState(byId(id), frame[key] === true);
      }
      const colors = showColor('textColorInput', frame.textColor || CELL_DEFAULTS.textColor);
      showAlignment('data-align', { value: frame.align || FRAME_DEFAULTS.align, mixed: false });
      showAlignment('data-valign', { value: frame.valign || FRAME_DEFAULTS.valign, mixed: false });
      showNumberFormat(byId('numberFormatSelect') ? byId('numberFormatSelect').value : CELL_DEFAULTS.numFormat, null);
      return colors;
    }

    function cellState() {
      const workbook = state.workbook;
      const sheet = workbook.activeSheet();
      const cell = workbook.getCell(sheet, state.activeCell.row, state.activeCell.col);
      const style = (cell && cell.s) || {};
      showFontFamily(primaryFamily(style.fontFamily));
      setValue(byId('fontSizeSelect'), String(Number(style.fontSize) || CELL_DEFAULTS.fontSize));
      const common = app.selectedCommonStyle(['bold', 'italic', 'underline', 'strike', 'wrap', 'align', 'valign', 'numFormat']);
      for (const [id, key] of TOGGLES) app.setRibbonPressedState(byId(id), common[key].value === true, { mixed: common[key].mixed });
      showAlignment('data-align', common.align);
      showAlignment('data-valign', common.valign);
      let colors = showColor('textColorInput', style.textColor || CELL_DEFAULTS.textColor, { automatic: !style.textColor });
      colors = showColor('fillColorInput', style.fillColor || '#ffffff', { transparent: !style.fillColor }) || colors;
      const ownFormat = style.numFormat || CELL_DEFAULTS.numFormat;
      const commonFormat = { value: common.numFormat.value || 'general', mixed: common.numFormat.mixed };
      showNumberFormat(ownFormat, commonFormat);
      return colors;
    }

    app.updateToolbarFromCell = function () {
      const frame = state.textFrameEditState ? app.optional('textFrameRibbonStyle') : null;
      const colorsChanged = frame && typeof frame === 'object' ? frameState(frame) : cellState();
      if (colorsChanged) app.optional('updateColorPickerProxies');
      app.optional('syncPageLayoutControls');
    };

    app.defineSmokeMembers({
      setSelection(startRow, startCol, endRow = startRow, endCol = startCol) {
        const at = (row, col) => ({ row: app.smokeIndex(row), col: app.smokeIndex(col) });
        app.setRange(at(startRow, startCol), at(endRow, endCol));
        return true;
      },
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
