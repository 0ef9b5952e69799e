// Activity Author part: the criterion types the Author offers, a criterion
// built from the form's fields and read back into them, its label, and
// capturing the live workbook's state into the fields.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { readExpected, showExpected, readTolerance } = parts.values;

  const TYPES = Object.freeze([
    { type: 'formula', label: 'Formula u ćeliji' },
    { type: 'formulaResult', label: 'Rezultat formule' },
    { type: 'value', label: 'Vrijednost ćelije' },
    { type: 'rangeValues', label: 'Vrijednosti raspona' },
    { type: 'style', label: 'Oblikovanje ćelije' },
    { type: 'selection', label: 'Odabir ćelije/raspona' },
    { type: 'sheetExists', label: 'Postojanje lista' },
    { type: 'sheetCount', label: 'Broj listova' },
    { type: 'chartExists', label: 'Postojanje grafikona' },
    { type: 'tableExists', label: 'Postojanje tablice' },
    { type: 'namedRangeExists', label: 'Imenovani raspon' },
  ]);
  const STYLE_KEYS = Object.freeze(['bold', 'italic', 'underline', 'strike', 'fontFamily', 'fontSize', 'textColor', 'fillColor', 'align', 'valign', 'wrap', 'numFormat', 'decimals', 'borderTop', 'borderRight', 'borderBottom', 'borderLeft']);
  const STYLE_SWITCHES = new Set(['bold', 'italic', 'underline', 'strike', 'wrap']);
  const LOGIC = Object.freeze([
    { logic: 'single', label: 'Jedan kriterij' },
    { logic: 'all', label: 'ALL · svi kriteriji moraju vrijediti' },
    { logic: 'any', label: 'ANY · dovoljan je jedan kriterij' },
    { logic: 'not', label: 'NOT · kriterij ne smije vrijediti' },
  ]);

  // Other names of the types the form offers; a criterion keeps the name it was written with.
  const ALIASES = Object.freeze({ cellValue: 'value', cellFormula: 'formula', cellResult: 'formulaResult', result: 'formulaResult', cellStyle: 'style' });
  // Parameters a criterion may leave out: written with these values they check the same.
  const UNWRITTEN = Object.freeze({ sheet: '', tolerance: 0, trim: true, caseSensitive: false, ignoreAbsoluteMarkers: false, separatorInsensitive: true });

  const text = (value) => (value === undefined || value === null ? '' : String(value));
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const formType = (type) => (Object.hasOwn(ALIASES, type) ? ALIASES[type] : type);
  const labelOf = (type) => (TYPES.find((entry) => entry.type === formType(type)) || { label: text(type) }).label;

  // alias: the type's other name the criterion was written with; expectedKey:
  // which of `equals` and `expected` holds a formula result's expected value.
  function emptyFields(type = 'selection') {
    return {
      type, alias: '', sheet: '', cell: 'A1', range: 'A1', accept: '', ignoreAbsoluteMarkers: true, separatorInsensitive: true,
      expected: '', expectedKey: '', tolerance: '', evaluated: true, styleKeys: ['bold'], style: {}, chartType: '', title: '', name: '', count: '1',
    };
  }

  function withTolerance(condition, fields) {
    const tolerance = readTolerance(fields.tolerance);
    if (tolerance > 0) condition.tolerance = tolerance;
    return condition;
  }

  const BUILDERS = {
    formula(fields, sheet) {
      const accept = text(fields.accept).split('\n').map((line) => line.trim()).filter(Boolean);
      if (accept.length === 0) throw new Error('Unesite barem jednu prihvatljivu formulu.');
      return { type: 'formula', sheet, cell: fields.cell, accept, ignoreAbsoluteMarkers: fields.ignoreAbsoluteMarkers, separatorInsensitive: fields.separatorInsensitive };
    },
    formulaResult: (fields, sheet) => withTolerance({ type: 'formulaResult', sheet, cell: fields.cell, [fields.expectedKey || 'expected']: readExpected(fields.expected) }, fields),
    value: (fields, sheet) => ({ type: 'value', sheet, cell: fields.cell, equals: readExpected(fields.expected) }),
    rangeValues(fields, sheet) {
      let expected;
      try {
        expected = JSON.parse(text(fields.expected));
      } catch {
        expected = null;
      }
      if (!Array.isArray(expected)) throw new Error('Očekivane vrijednosti raspona moraju biti ispravan JSON niz.');
      return withTolerance({ type: 'rangeValues', sheet, range: fields.range, expected, evaluated: fields.evaluated }, fields);
    },
    style(fields, sheet) {
      const style = {};
      for (const key of fields.styleKeys) style[key] = Object.hasOwn(fields.style, key) ? fields.style[key] : styleDefault(key);
      return { type: 'style', sheet, cell: fields.cell, style };
    },
    selection: (fields, sheet) => ({ type: 'selection', sheet, range: fields.range }),
    sheetExists: (fields, sheet) => ({ type: 'sheetExists', sheet }),
    sheetCount: (fields) => ({ type: 'sheetCount', expected: Math.max(1, Math.trunc(Number(fields.count)) || 1) }),
    chartExists(fields, sheet) {
      const condition = { type: 'chartExists', sheet };
      if (text(fields.chartType).trim()) condition.chartType = fields.chartType.trim();
      if (text(fields.title).trim()) condition.title = fields.title.trim();
      return condition;
    },
    tableExists(fields, sheet) {
      const condition = { type: 'tableExists', sheet };
      if (text(fields.name).trim()) condition.name = fields.name.trim();
      return condition;
    },
    namedRangeExists: (fields) => ({ type: 'namedRangeExists', name: text(fields.name).trim() }),
  };

  // An empty sheet field takes the active sheet's name.
  function buildCriterion(fields, activeSheet) {
    const build = BUILDERS[fields.type];
    if (!build) throw new Error(`Nepoznat tip kriterija: ${text(fields.type)}`);
    const criterion = build(fields, text(fields.sheet).trim() || text(activeSheet));
    if (fields.alias) criterion.type = fields.alias;
    return criterion;
  }

  // The fields as near as the form comes to the criterion; `formCanShow` tells whether that is all of it.
  function fieldsOf(condition) {
    const type = formType(condition.type);
    const fields = emptyFields(BUILDERS[type] ? type : 'selection');
    if (fields.type === type && type !== condition.type) fields.alias = condition.type;
    const given = (key) => (condition[key] === undefined ? fields[key] : condition[key]);
    Object.assign(fields, { sheet: text(condition.sheet), cell: text(given('cell')), range: text(given('range')) });
    if (type === 'formula') {
      fields.accept = (Array.isArray(condition.accept) ? condition.accept : []).join('\n');
      fields.ignoreAbsoluteMarkers = condition.ignoreAbsoluteMarkers === true;
      fields.separatorInsensitive = condition.separatorInsensitive !== false;
    }
    if (type === 'value') fields.expected = showExpected(condition.equals);
    if (type === 'formulaResult') {
      fields.expectedKey = Object.hasOwn(condition, 'equals') ? 'equals' : 'expected';
      fields.expected = showExpected(condition[fields.expectedKey]);
    }
    if (type === 'rangeValues') {
      fields.expected = JSON.stringify(condition.expected ?? [], null, 2);
      fields.evaluated = condition.evaluated !== false;
    }
    if (condition.tolerance) fields.tolerance = String(condition.tolerance);
    if (type === 'style' && isObject(condition.style)) {
      fields.style = { ...condition.style };
      fields.styleKeys = STYLE_KEYS.filter((key) => Object.hasOwn(condition.style, key));
    }
    if (type === 'sheetCount') fields.count = text(condition.expected);
    if (type === 'chartExists') Object.assign(fields, { chartType: text(condition.chartType), title: text(condition.title) });
    if (type === 'tableExists' || type === 'namedRangeExists') fields.name = text(condition.name);
    return fields;
  }

  // JSON text with every object's keys in order, so equal checks read equal.
  function orderedText(value) {
    if (Array.isArray(value)) return `[${value.map(orderedText).join(',')}]`;
    if (!isObject(value)) return JSON.stringify(value === undefined ? null : value);
    return `{${Object.keys(value).sort().map((key) => `${JSON.stringify(key)}:${orderedText(value[key])}`).join(',')}}`;
  }

  // A criterion without the parameters that only restate their defaults.
  function essentials(condition) {
    const unwritten = { ...UNWRITTEN, evaluated: formType(condition.type) === 'rangeValues' };
    return Object.fromEntries(Object.entries(condition).filter(([key, value]) => !(Object.hasOwn(unwritten, key) && value === unwritten[key])));
  }

  // Whether the form, given this criterion, writes it back checking exactly the
  // same; a criterion it cannot show is kept as it is, never rewritten.
  function formCanShow(condition) {
    if (!isObject(condition) || !BUILDERS[formType(condition.type)]) return false;
    try {
      return orderedText(essentials(buildCriterion(fieldsOf(condition), ''))) === orderedText(essentials(condition));
    } catch {
      return false;
    }
  }

  function styleDefault(key) {
    if (STYLE_SWITCHES.has(key)) return false;
    if (key === 'fontSize') return 11;
    return key === 'numFormat' ? 'general' : null;
  }

  function shortReference(condition) {
    if (condition.type === 'sheetCount') return text(condition.expected);
    if (condition.type === 'namedRangeExists' || condition.type === 'sheetExists') return text(condition.name || condition.sheet);
    const where = text(condition.cell || condition.range);
    return condition.sheet ? `${condition.sheet}!${where}` : where;
  }

  // The label a step list shows for any condition, groups included.
  function conditionLabel(condition) {
    if (!condition || typeof condition !== 'object') return '';
    if (condition.type === 'all' || condition.type === 'any') return `${condition.type.toUpperCase()} (${(condition.conditions || []).length})`;
    if (condition.type === 'not') return `NOT · ${conditionLabel(condition.condition)}`;
    return labelOf(condition.type);
  }

  function memberText(member, position) {
    const negated = member.negated === true;
    const criterion = member.criterion;
    return `${position}. ${negated ? 'NOT · ' : ''}${labelOf(criterion.type)} ${shortReference(criterion)}`.trim();
  }

  // ---- Capturing -----------------------------------------------------------

  function firstOf(list, message) {
    const found = Array.isArray(list) ? list.find((item) => item && typeof item === 'object') : null;
    if (!found) throw new Error(message);
    return found;
  }

  const CAPTURES = {
    formula(fields, at) {
      const cell = at.bridge.cell(at.sheet, at.row, at.col);
      const formula = cell && typeof cell.f === 'string' ? cell.f : '';
      if (!formula) throw new Error(`Ćelija ${fields.cell} trenutačno nema formulu.`);
      const lines = text(fields.accept).split('\n').map((line) => line.trim()).filter(Boolean);
      const written = formula.startsWith('=') ? formula : `=${formula}`;
      if (!lines.includes(written)) lines.push(written);
      fields.accept = lines.join('\n');
    },
    formulaResult(fields, at) {
      fields.expected = showExpected(at.bridge.value(at.sheet, at.row, at.col));
    },
    value(fields, at) {
      const cell = at.bridge.cell(at.sheet, at.row, at.col);
      fields.expected = showExpected(cell && cell.v !== undefined ? cell.v : '');
    },
    rangeValues(fields, at) {
      const { range } = at.selection;
      const rows = [];
      for (let row = range.minRow; row <= range.maxRow; row++) {
        const line = [];
        for (let col = range.minCol; col <= range.maxCol; col++) {
          if (fields.evaluated) line.push(at.bridge.value(at.sheet, row, col));
          else {
            const cell = at.bridge.cell(at.sheet, row, col);
            line.push(cell && cell.v !== undefined ? cell.v : '');
          }
        }
        rows.push(line);
      }
      fields.expected = JSON.stringify(rows, null, 2);
    },
    style(fields, at) {
      const cell = at.bridge.cell(at.sheet, at.row, at.col);
      const spec = at.validation.canonicalStyleSpec(cell && cell.s);
      fields.style = {};
      for (const key of fields.styleKeys) fields.style[key] = Object.hasOwn(spec, key) ? spec[key] : styleDefault(key);
    },
    sheetCount(fields, at) {
      fields.count = String(at.workbook().sheets.length);
    },
    chartExists(fields, at) {
      const chart = firstOf(at.activeSheet().charts, 'Na aktivnom listu nema grafikona koji se može snimiti.');
      Object.assign(fields, { chartType: text(chart.type ?? chart.chartType), title: text(chart.title) });
    },
    tableExists(fields, at) {
      fields.name = text(firstOf(at.activeSheet().tables, 'Na aktivnom listu nema tablice koja se može snimiti.').name);
    },
    namedRangeExists(fields, at) {
      fields.name = text(firstOf(at.workbook().definedNames, 'Radna knjiga nema imenovani raspon koji se može snimiti.').name);
    },
  };

  // Fills a copy of the fields from the selection, then by type; answers
  // { fields, message } or throws with the reason.
  function capture(input, bridge, validation) {
    const fields = { ...input, style: { ...input.style }, styleKeys: [...input.styleKeys] };
    const selection = bridge.selection();
    const { range, activeCell, sheetName } = selection;
    const rangeText = validation.formatA1(range.minRow, range.minCol) + (range.minRow === range.maxRow && range.minCol === range.maxCol ? '' : `:${validation.formatA1(range.maxRow, range.maxCol)}`);
    Object.assign(fields, { sheet: sheetName, cell: validation.formatA1(activeCell.row, activeCell.col), range: rangeText });
    if (fields.type === 'sheetExists') fields.name = sheetName;
    let document = null;
    const workbook = () => document || (document = bridge.workbook());
    const at = {
      bridge, validation, selection, sheet: sheetName, row: activeCell.row, col: activeCell.col, workbook,
      activeSheet: () => workbook().sheets.find((sheet) => sheet.name === sheetName) || {},
    };
    if (CAPTURES[fields.type]) CAPTURES[fields.type](fields, at);
    return { fields, message: `Snimljeno trenutno stanje: ${sheetName}!${rangeText}.` };
  }

  parts.conditions = Object.freeze({ TYPES, STYLE_KEYS, LOGIC, emptyFields, buildCriterion, fieldsOf, formCanShow, conditionLabel, shortReference, memberText, labelOf, capture });
})(typeof globalThis !== 'undefined' ? globalThis : this);
