// The help content: written topics in five groups, the practice courses and
// their texts in English, Croatian and Slovenian.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpContentParts || {};
  const LANGUAGES = Object.freeze(['en', 'hr', 'sl']);
  const CONTROL_NAME = /\{\{([A-Za-z0-9]+)\}\}/g;

  const writtenGroups = Object.freeze([
    ['start', ['entry', 'formatting', 'view']],
    ['calculations', ['formulas', 'references', 'conditionalFormulas', 'lookup', 'formulaErrors']],
    ['dataTools', ['sorting', 'filtering', 'conditional', 'validation']],
    ['analyse', ['analysis', 'chart', 'pivot', 'goalSeek', 'dataTable', 'scenario', 'solver']],
    ['finish', ['files', 'authorship', 'printing', 'review']],
  ].map(([id, topics]) => Object.freeze({ id, topics: Object.freeze(topics) })));

  const MENUS = Object.freeze(['basics', 'formulas', 'data', 'analysis']);

  function deepFreeze(value) {
    if (value && typeof value === 'object' && !Object.isFrozen(value)) {
      Object.values(value).forEach(deepFreeze);
      Object.freeze(value);
    }
    return value;
  }

  const courses = deepFreeze(parts.courses || []);
  const texts = parts.texts || {};
  const courseById = (id) => courses.find((course) => course.id === id) || null;
  const coursesOfMenu = (menu) => courses.filter((course) => course.menu === menu);

  // Ribbon control names in a text come from the editor's own labels, so the
  // help always names a control exactly as the ribbon shows it.
  function fillNames(value, label) {
    if (typeof value === 'string') return value.replace(CONTROL_NAME, (whole, key) => label(key) || whole);
    if (Array.isArray(value)) return value.map((item) => fillNames(item, label));
    if (value && typeof value === 'object') {
      return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, fillNames(item, label)]));
    }
    return value;
  }

  // The texts of a language (English for any other), names filled in by `label`.
  function locale(lang, label) {
    const set = texts[LANGUAGES.includes(lang) ? lang : 'en'] || texts.en || {};
    return deepFreeze(fillNames(set, typeof label === 'function' ? label : () => ''));
  }

  root.VemraFoliumHelpContent = Object.freeze({
    LANGUAGES,
    MENUS,
    NOT_FOUND: parts.NOT_FOUND,
    courses,
    writtenGroups,
    courseById,
    coursesOfMenu,
    locale,
    controlNames: (text) => Array.from(String(text).matchAll(CONTROL_NAME), (match) => match[1]),
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
