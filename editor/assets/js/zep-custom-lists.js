// Fill lists: the built-in lists of weekdays and months (English, Croatian,
// Slovenian) and the user's own lists kept in this computer's local storage,
// and the detector that continues a sequence of their entries.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraCustomFillLists = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const STORAGE_KEY = 'vemraTallomy.customFillLists.v1';
  const LIMITS = Object.freeze({ lists: 100, minEntries: 2, maxEntries: 100, entryLength: 100, nameLength: 80 });
  const NAME_JOIN = ' · ';

  const ENTRIES = Object.freeze({
    en: {
      days: ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'],
      shortDays: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'],
      months: ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'],
      shortMonths: ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'],
    },
    hr: {
      days: ['ponedjeljak', 'utorak', 'srijeda', 'četvrtak', 'petak', 'subota', 'nedjelja'],
      shortDays: ['pon', 'uto', 'sri', 'čet', 'pet', 'sub', 'ned'],
      months: ['siječanj', 'veljača', 'ožujak', 'travanj', 'svibanj', 'lipanj', 'srpanj', 'kolovoz', 'rujan', 'listopad', 'studeni', 'prosinac'],
      shortMonths: ['sij', 'velj', 'ožu', 'tra', 'svi', 'lip', 'srp', 'kol', 'ruj', 'lis', 'stu', 'pro'],
    },
    sl: {
      days: ['ponedeljek', 'torek', 'sreda', 'četrtek', 'petek', 'sobota', 'nedelja'],
      shortDays: ['pon', 'tor', 'sre', 'čet', 'pet', 'sob', 'ned'],
      months: ['januar', 'februar', 'marec', 'april', 'maj', 'junij', 'julij', 'avgust', 'september', 'oktober', 'november', 'december'],
      shortMonths: ['jan', 'feb', 'mar', 'apr', 'maj', 'jun', 'jul', 'avg', 'sep', 'okt', 'nov', 'dec'],
    },
  });
  const LANGUAGES = Object.freeze(['en', 'hr', 'sl']);
  const KINDS = Object.freeze([
    ['days', 0, 'days', 'Days'],
    ['days', 1, 'shortDays', 'Short days'],
    ['months', 0, 'months', 'Months'],
    ['months', 1, 'shortMonths', 'Short months'],
  ]);

  function builtInList(language, [group, variant, key, title]) {
    return Object.freeze({
      id: `builtin:${language}:${group}:${variant}`,
      name: `${language.toUpperCase()}${NAME_JOIN}${title}`,
      entries: Object.freeze([...ENTRIES[language][key]]),
      builtin: true,
      language,
    });
  }

  // The days lists of every language (full, then short), then the months lists likewise.
  const builtIns = Object.freeze(
    [KINDS.slice(0, 2), KINDS.slice(2)].flatMap((kinds) => LANGUAGES.flatMap((language) => kinds.map((kind) => builtInList(language, kind))))
  );

  const fold = (text) => text.toLowerCase();

  // The trimmed, non-empty entries when they make a list (2 to 100, each at most
  // 100 characters, unique ignoring case), else null. Blank lines are skipped.
  function normalize(entries) {
    if (!Array.isArray(entries) || !entries.every((entry) => typeof entry === 'string')) return null;
    const cleaned = entries.map((entry) => entry.trim()).filter((entry) => entry !== '');
    if (cleaned.length < LIMITS.minEntries || cleaned.length > LIMITS.maxEntries) return null;
    if (cleaned.some((entry) => entry.length > LIMITS.entryLength)) return null;
    if (new Set(cleaned.map(fold)).size !== cleaned.length) return null;
    return cleaned;
  }

  const defaultName = (entries) => entries.slice(0, 3).join(NAME_JOIN);

  // A stored item as a user list, or null when it is damaged.
  function readItem(item) {
    if (item === null || typeof item !== 'object' || Array.isArray(item)) return null;
    if (item.name !== undefined && (typeof item.name !== 'string' || item.name.length > LIMITS.nameLength)) return null;
    const entries = normalize(item.entries);
    if (!entries) return null;
    return { name: item.name && item.name.trim() ? item.name.trim() : defaultName(entries), entries };
  }

  const warn = (message, detail) => {
    if (root.console && typeof root.console.warn === 'function') root.console.warn(`[Vemra Tallomy] ${message}`, detail);
  };

  // The user's lists; damaged items are dropped with a warning, an unreadable store gives none.
  function load(storage) {
    let items;
    try {
      const text = storage ? storage.getItem(STORAGE_KEY) : null;
      items = text ? JSON.parse(text) : [];
    } catch (error) {
      warn('custom fill lists could not be read', error);
      return [];
    }
    if (!Array.isArray(items)) {
      warn('custom fill lists are not a list', typeof items);
      return [];
    }
    const lists = [];
    items.slice(0, LIMITS.lists).forEach((item, position) => {
      const list = readItem(item);
      if (list) lists.push({ id: `custom:${lists.length}`, name: list.name, entries: list.entries, builtin: false });
      else warn('a damaged custom fill list was dropped', position);
    });
    return lists;
  }

  // Stores the user lists (at most 100; invalid ones dropped, names cut to 80); false when storage refuses.
  function save(storage, lists) {
    const items = [];
    for (const list of Array.isArray(lists) ? lists : []) {
      if (!list || list.builtin || items.length >= LIMITS.lists) continue;
      const entries = normalize(list.entries);
      if (!entries) continue;
      const name = typeof list.name === 'string' && list.name.trim() ? list.name.trim() : defaultName(entries);
      items.push({ name: name.slice(0, LIMITS.nameLength), entries });
    }
    try {
      storage.setItem(STORAGE_KEY, JSON.stringify(items));
      return true;
    } catch (error) {
      warn('custom fill lists could not be stored', error);
      return false;
    }
  }

  // Built-in entries follow the first seed: all capitals, or a capital and small letters.
  function caseLike(seed) {
    const upper = seed.toUpperCase();
    const lower = seed.toLowerCase();
    if (seed === upper && seed !== lower) return (entry) => entry.toUpperCase();
    if (seed.length > 1 && seed[0] !== seed[0].toLowerCase() && seed.slice(1) === seed.slice(1).toLowerCase()) {
      return (entry) => entry.charAt(0).toUpperCase() + entry.slice(1).toLowerCase();
    }
    return (entry) => entry;
  }

  function listPattern(list, seeds) {
    const size = list.entries.length;
    const positions = seeds.map((seed) => list.entries.findIndex((entry) => fold(entry) === fold(seed)));
    if (positions.some((position) => position < 0)) return null;
    const start = positions[0];
    const wrap = (index) => ((index % size) + size) % size;
    let step = 1;
    if (positions.length > 1) {
      if (positions[1] === wrap(start + 1)) step = 1;
      else if (positions[1] === wrap(start - 1)) step = -1;
      else return null;
    }
    if (!positions.every((position, index) => position === wrap(start + index * step))) return null;
    const written = list.builtin ? caseLike(seeds[0]) : (entry) => entry;
    return { id: list.id, entries: list.entries, start, step, at: (index) => written(list.entries[wrap(start + index * step)]) };
  }

  // Built-ins with the interface language's lists first, then the rest in their order.
  const builtInsFor = (language) => [...builtIns.filter((list) => list.language === language), ...builtIns.filter((list) => list.language !== language)];

  // A list pattern for seeds that are all non-empty texts: the user's lists first, then the built-ins.
  function detect(values, userLists, language) {
    if (!Array.isArray(values) || values.length === 0) return null;
    const seeds = values.map((value) => (typeof value === 'string' ? value.trim() : ''));
    if (seeds.some((seed) => seed === '')) return null;
    const lists = [...(Array.isArray(userLists) ? userLists : []), ...builtInsFor(language)];
    for (const list of lists) {
      if (!list || !Array.isArray(list.entries) || list.entries.length === 0) continue;
      const pattern = listPattern(list, seeds);
      if (pattern) return pattern;
    }
    return null;
  }

  return Object.freeze({ STORAGE_KEY, LIMITS, builtIns, normalize, load, save, detect });
});
