// Activity Author part: the condition logic of a step (one criterion, NOT,
// or an ALL/ANY group of criteria, each negatable) composed and taken apart.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  const GROUP_MINIMUM = 2;

  // group: [{ criterion, negated }]
  function composeCondition(logic, criterion, group) {
    if (logic === 'not') return { type: 'not', condition: criterion };
    if (logic !== 'all' && logic !== 'any') return criterion;
    const name = logic.toUpperCase();
    if (group.length === 0) throw new Error(`Za ${name} dodajte barem dva kriterija u grupu.`);
    if (group.length < GROUP_MINIMUM) throw new Error(`${name} treba imati barem dva kriterija.`);
    return { type: logic, conditions: group.map((member) => (member.negated ? { type: 'not', condition: member.criterion } : member.criterion)) };
  }

  function decomposeCondition(condition) {
    const source = condition && typeof condition === 'object' ? condition : { type: 'selection', sheet: '', cell: 'A1' };
    if (source.type === 'not' && source.condition) return { logic: 'not', criterion: source.condition, group: [] };
    if (source.type === 'all' || source.type === 'any') {
      const members = (Array.isArray(source.conditions) ? source.conditions : []).map((child) =>
        child && child.type === 'not' && child.condition ? { criterion: child.condition, negated: true } : { criterion: child, negated: false });
      return { logic: source.type, criterion: members.length ? members[0].criterion : { type: 'selection', sheet: '', cell: 'A1' }, group: members };
    }
    return { logic: 'single', criterion: source, group: [] };
  }

  parts.logic = Object.freeze({ composeCondition, decomposeCondition });
})(typeof globalThis !== 'undefined' ? globalThis : this);
