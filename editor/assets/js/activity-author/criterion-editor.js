// Activity Author part: the "Logika uvjeta" and "Kriterij" parts of the step
// form: the criterion's type and fields, the ALL/ANY group builder, and the
// condition they compose. A loaded condition is written back as it was until
// the instructor changes it; a criterion the form cannot show is kept as
// written and shown as such.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const conditions = parts.conditions;
  const { composeCondition, decomposeCondition } = parts.logic;
  const { text } = root.VemraActivityEngineParts.texts;
  const copy = (value) => JSON.parse(JSON.stringify(value));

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
    // The criterion in the form as it was loaded, until its fields change.
    let kept = null;
    // The loaded step's whole condition, written back while nothing changed.
    let original = null;
    let touched = false;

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
        ui.button(text('removeMember'), () => removeMember()),
        ui.button('Novi kriterij', () => {
          member = -1;
          changed();
          load(conditions.emptyFields(fields.type));
          negate.box.checked = false;
          drawMembers();
        }),
      ),
    );
    node.append(ui.field('Logika uvjeta', logic, true), ui.field('Kriterij', type, true), fieldBox, groupBox);

    // The instructor changed something: the condition is composed from the form from now on.
    function changed() {
      touched = true;
    }

    function edited() {
      kept = null;
      changed();
    }

    // The criterion in the form: the loaded one while its fields are untouched.
    function currentCriterion() {
      return kept ? copy(kept) : conditions.buildCriterion(fields, session.activeSheetName());
    }

    function putMember(at) {
      try {
        group[at] = { criterion: currentCriterion(), negated: negate.box.checked };
        member = at;
        changed();
        drawMembers();
      } catch (error) {
        session.status(error.message, true);
      }
    }

    function removeMember() {
      if (member < 0 || member >= group.length) {
        session.status(text('chooseMember'), true);
        return;
      }
      group.splice(member, 1);
      member = -1;
      changed();
      negate.box.checked = false;
      load(conditions.emptyFields(fields.type));
      drawMembers();
      session.status(text('memberRemoved'));
    }

    function drawMembers() {
      groupBox.hidden = logic.value !== 'all' && logic.value !== 'any';
      members.replaceChildren(...group.map((entry, index) => {
        const item = ui.el('li', 'vemra-author-list-item selectable', conditions.memberText(entry, index + 1));
        item.setAttribute('aria-selected', String(index === member));
        item.addEventListener('click', () => {
          member = index;
          negate.box.checked = entry.negated;
          load(conditions.fieldsOf(entry.criterion), entry.criterion);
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
            edited();
          });
          grid.append(entry.wrap);
        }
        const captured = ui.el('pre', 'vemra-author-captured', JSON.stringify(fields.style));
        return [grid, captured];
      }
      if (Object.hasOwn(SWITCH_LABELS, key)) {
        const entry = ui.check(SWITCH_LABELS[key], fields[key]);
        entry.box.addEventListener('change', () => {
          fields[key] = entry.box.checked;
          edited();
        });
        return [entry.wrap];
      }
      const multiline = TEXTAREAS.has(key) || (key === 'expected' && fields.type === 'rangeValues');
      const input = multiline ? ui.textarea(fields[key], 4) : ui.input(fields[key]);
      if (multiline) input.classList.add('code');
      if (key === 'sheet') input.placeholder = session.activeSheetName();
      input.addEventListener('input', () => {
        fields[key] = input.value;
        edited();
      });
      return [ui.field(FIELD_LABELS[key], input, multiline)];
    }

    // A criterion the form cannot show: what it is, and the way to write a new one instead.
    function keptView() {
      const replace = ui.button(text('criterionReplace'), () => {
        load(conditions.fieldsOf(kept));
        edited();
        session.status(text('criterionReplaced'));
      });
      return [ui.el('p', 'vemra-author-note', text('criterionKept')), ui.el('pre', 'vemra-author-captured', JSON.stringify(kept, null, 2)), ui.row(replace)];
    }

    // `loaded`: the criterion these fields were read from, kept until they change.
    function load(next, loaded = null) {
      fields = next;
      kept = loaded;
      const readOnly = kept !== null && !conditions.formCanShow(kept);
      type.value = fields.type;
      type.disabled = readOnly;
      fieldBox.replaceChildren(...(readOnly ? keptView() : TYPE_FIELDS[fields.type].flatMap(control)));
    }

    const withType = (value) => ({ ...conditions.emptyFields(value), sheet: fields.sheet, cell: fields.cell, range: fields.range });

    type.addEventListener('change', () => {
      changed();
      load(withType(type.value));
    });
    logic.addEventListener('change', () => {
      changed();
      drawMembers();
    });

    // The condition the form composes; throws with the reason. An ALL or ANY
    // step is its group alone: the fields of a criterion not yet added to it
    // do not count.
    function condition() {
      if (!touched && original) return copy(original);
      if (logic.value === 'all' || logic.value === 'any') return composeCondition(logic.value, null, group);
      return composeCondition(logic.value, currentCriterion(), group);
    }

    function setCondition(value) {
      original = value && typeof value === 'object' ? copy(value) : null;
      touched = false;
      if (!original) {
        logic.value = 'single';
        group = [];
        member = -1;
        negate.box.checked = false;
        load(conditions.emptyFields());
        drawMembers();
        return;
      }
      const apart = decomposeCondition(original);
      logic.value = apart.logic;
      group = apart.group;
      member = group.length ? 0 : -1;
      negate.box.checked = Boolean(group.length && group[0].negated);
      load(conditions.fieldsOf(apart.criterion), apart.criterion);
      drawMembers();
    }

    function capture() {
      if (kept !== null && !conditions.formCanShow(kept)) throw new Error(text('criterionLocked'));
      const result = conditions.capture(fields, session.bridge, session.validation);
      load(result.fields);
      changed();
      return result.message;
    }

    function setType(value) {
      changed();
      load(withType(value));
    }

    load(fields);
    drawMembers();
    return { node, condition, setCondition, capture, criterionType: () => fields.type, setType };
  }

  parts.criterionEditor = Object.freeze({ createCriterionEditor });
})(typeof globalThis !== 'undefined' ? globalThis : this);
