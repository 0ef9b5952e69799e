// Activity Author part: the "Logika uvjeta" and "Kriterij" parts of the step
// form: the criterion's type and fields, the ALL/ANY group builder, and the
// condition they compose.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const conditions = parts.conditions;
  const { composeCondition, decomposeCondition } = parts.logic;

  const FIELD_LABELS = Object.freeze({
    sheet: 'List', cell: 'Ćelija', range: 'Raspon', accept: 'Prihvatljive formule (jedna po retku)', expected: 'Očekivano',
    tolerance: 'Tolerancija', chartType: 'Vrsta grafikona', title: 'Naslov grafikona', name: 'Naziv', count: 'Broj listova',
  });
  const TYPE_FIELDS = Object.freeze({
    formula: ['sheet', 'cell', 'accept', 'ignoreAbsoluteMarkers', 'separatorInsensitive'],
    formulaResult: ['sheet', 'cell', 'expected', 'tolerance'],
    value: ['sheet', 'cell', 'expected'],
    rangeValues: ['sheet', 'range', 'expected', 'evaluated', 'tolerance'],
    style: ['sheet', 'cell', 'styleKeys'],
    selection: ['sheet', 'range'],
    sheetExists: ['sheet'],
    sheetCount: ['count'],
    chartExists: ['sheet', 'chartType', 'title'],
    tableExists: ['sheet', 'name'],
    namedRangeExists: ['name'],
  });
  const SWITCH_LABELS = Object.freeze({ ignoreAbsoluteMarkers: 'Zanemari oznake $', separatorInsensitive: 'Zanemari razliku ; i ,', evaluated: 'Izračunate vrijednosti' });
  const TEXTAREAS = new Set(['accept']);

  function createCriterionEditor(session) {
    const ui = session.controls;
    let fields = conditions.emptyFields();
    let group = [];
    let member = -1;

    const node = ui.el('div', 'vemra-author-criterion');
    const logic = ui.select(conditions.LOGIC.map((entry) => ({ value: entry.logic, label: entry.label })), 'single');
    const type = ui.select(conditions.TYPES.map((entry) => ({ value: entry.type, label: entry.label })), fields.type);
    const fieldBox = ui.el('div', 'vemra-author-fields');
    const groupBox = ui.el('div', 'vemra-author-group');
    const members = ui.el('ol', 'vemra-author-list vemra-author-members');
    const negate = ui.check('NOT samo za ovaj kriterij', false);
    groupBox.append(
      members, negate.wrap,
      ui.row(
        ui.button('Dodaj kriterij u grupu', () => putMember(group.length)),
        ui.button('Ažuriraj odabrani kriterij', () => member >= 0 && putMember(member)),
        ui.button('Novi kriterij', () => {
          member = -1;
          load(conditions.emptyFields(fields.type));
          negate.box.checked = false;
          drawMembers();
        }),
      ),
    );
    node.append(ui.field('Logika uvjeta', logic, true), ui.field('Kriterij', type, true), fieldBox, groupBox);

    function putMember(at) {
      try {
        const criterion = conditions.buildCriterion(fields, session.activeSheetName());
        group[at] = { criterion, negated: negate.box.checked };
        member = at;
        drawMembers();
      } catch (error) {
        session.status(error.message, true);
      }
    }

    function drawMembers() {
      groupBox.hidden = logic.value !== 'all' && logic.value !== 'any';
      members.replaceChildren(...group.map((entry, index) => {
        const item = ui.el('li', 'vemra-author-list-item selectable', conditions.memberText(entry, index + 1));
        item.setAttribute('aria-selected', String(index === member));
        item.addEventListener('click', () => {
          member = index;
          negate.box.checked = entry.negated;
          load(conditions.fieldsOf(entry.criterion));
          drawMembers();
        });
        return item;
      }));
    }

    function control(key) {
      if (key === 'styleKeys') {
        const grid = ui.el('div', 'vemra-author-switches');
        for (const styleKey of conditions.STYLE_KEYS) {
          const entry = ui.check(styleKey, fields.styleKeys.includes(styleKey));
          entry.box.addEventListener('change', () => {
            fields.styleKeys = conditions.STYLE_KEYS.filter((candidate) => (candidate === styleKey ? entry.box.checked : fields.styleKeys.includes(candidate)));
          });
          grid.append(entry.wrap);
        }
        const captured = ui.el('pre', 'vemra-author-captured', JSON.stringify(fields.style));
        return [grid, captured];
      }
      if (Object.hasOwn(SWITCH_LABELS, key)) {
        const entry = ui.check(SWITCH_LABELS[key], fields[key]);
        entry.box.addEventListener('change', () => (fields[key] = entry.box.checked));
        return [entry.wrap];
      }
      const multiline = TEXTAREAS.has(key) || (key === 'expected' && fields.type === 'rangeValues');
      const input = multiline ? ui.textarea(fields[key], 4) : ui.input(fields[key]);
      if (multiline) input.classList.add('code');
      if (key === 'sheet') input.placeholder = session.activeSheetName();
      input.addEventListener('input', () => (fields[key] = input.value));
      return [ui.field(FIELD_LABELS[key], input, multiline)];
    }

    function load(next) {
      fields = next;
      type.value = fields.type;
      fieldBox.replaceChildren(...TYPE_FIELDS[fields.type].flatMap(control));
    }

    type.addEventListener('change', () => load({ ...conditions.emptyFields(type.value), sheet: fields.sheet, cell: fields.cell, range: fields.range }));
    logic.addEventListener('change', drawMembers);

    // The condition the form composes; throws with the reason.
    function condition() {
      const criterion = conditions.buildCriterion(fields, session.activeSheetName());
      return composeCondition(logic.value, criterion, group);
    }

    function setCondition(value) {
      const apart = decomposeCondition(value);
      logic.value = apart.logic;
      group = apart.group;
      member = group.length ? 0 : -1;
      negate.box.checked = Boolean(group.length && group[0].negated);
      load(conditions.fieldsOf(apart.criterion));
      drawMembers();
    }

    function capture() {
      const result = conditions.capture(fields, session.bridge, session.validation);
      load(result.fields);
      return result.message;
    }

    load(fields);
    drawMembers();
    return { node, condition, setCondition, capture, criterionType: () => fields.type, setType: (value) => load({ ...conditions.emptyFields(value), sheet: fields.sheet, cell: fields.cell, range: fields.range }) };
  }

  parts.criterionEditor = Object.freeze({ createCriterionEditor });
})(typeof globalThis !== 'undefined' ? globalThis : this);
