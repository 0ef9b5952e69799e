// The editor's language: its string tables, the lookup over them and the suite
// catalog, plural forms, the locale tag, and re-localising the whole page in place.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const LANGUAGES = Object.freeze(['en', 'hr', 'sl']);
  const LOCALE_TAGS = Object.freeze({ en: 'en-GB', hr: 'hr-HR', sl: 'sl-SI' });
  const FILE_SHORTCUTS = Object.freeze([
    ['fileNewButton', 'Ctrl+N'],
    ['fileOpenButton', 'Ctrl+O'],
    ['fileSaveButton', 'Ctrl+S'],
    ['fileSaveAsButton', 'Ctrl+Shift+S'],
    ['filePrintButton', 'Ctrl+P'],
  ]);
  const RECENT_FILES = Object.freeze({ en: 'Recent files', hr: 'Nedavne datoteke', sl: 'Nedavne datoteke' });
  const ATTRIBUTE_KEYS = Object.freeze([
    ['data-i18n-placeholder', 'placeholder'],
    ['data-i18n-label', 'label'],
    ['data-i18n-aria-label', 'aria-label'],
    ['data-i18n-title', 'title'],
  ]);
  const WORD_CLASS = 'ribbon-caption-word';

  const hasOwn = (map, key) => Object.prototype.hasOwnProperty.call(map, key);

  // Each language's sections merged in file order: a later section replaces earlier texts.
  function buildTables(strings) {
    const tables = {};
    const captions = {};
    for (const language of LANGUAGES) {
      const source = strings[language] || {};
      const sections = Array.isArray(source.sections) ? source.sections : [];
      tables[language] = Object.freeze(Object.assign({}, ...sections.map((section) => section[1])));
      captions[language] = Object.freeze({ ...(source.ribbonCaptions || {}) });
    }
    return { translations: Object.freeze(tables), ribbonCaptions: Object.freeze(captions) };
  }

  const { translations: TRANSLATIONS, ribbonCaptions: RIBBON_CAPTIONS } = buildTables(root.VemraEditorStrings || {});

  // Used only while the suite catalog is absent; the catalog reads keys the same way.
  function readableKey(key) {
    const text = key.replace(/(\p{Ll})(\p{Lu})/gu, '$1 $2').replace(/[_-]+/g, ' ');
    return text.charAt(0).toUpperCase() + text.slice(1);
  }

  parts.push(function installLocalisation(app) {
    const state = app.state;
    const reported = new Set();

    app.TRANSLATIONS = TRANSLATIONS;
    app.RIBBON_CAPTIONS = RIBBON_CAPTIONS;
    app.FILE_SHORTCUTS = FILE_SHORTCUTS;

    function currentLanguage() {
      return hasOwn(TRANSLATIONS, state.language) ? state.language : 'en';
    }

    function catalog() {
      const module = app.root.VemraSuitexI18n;
      return module && typeof module.t === 'function' ? module : null;
    }

    // A missing text is a fault of the tables: say so once per key and language.
    function reportMissing(key, language) {
      const mark = `${language}:${key}`;
      if (reported.has(mark)) return;
      reported.add(mark);
      console.warn(`[Vemra Tallomy] no ${language} text for "${key}"`);
    }

    function localText(key, fallback) {
      const language = currentLanguage();
      const table = TRANSLATIONS[language];
      if (hasOwn(table, key)) return table[key];
      const suite = catalog();
      const known = suite && typeof suite.has === 'function' && suite.has(key);
      if (!known) reportMissing(key, language);
      if (hasOwn(TRANSLATIONS.en, key)) return TRANSLATIONS.en[key];
      if (fallback === null) return key;
      return fallback === undefined ? '' : String(fallback);
    }

    app.t = function (key, fallback = '') {
      const name = String(key);
      const local = localText(name, fallback);
      const suite = catalog();
      const text = suite ? suite.t(name, currentLanguage(), local) : local;
      return text === '' ? readableKey(name) : text;
    };

    app.localeTag = function () {
      return LOCALE_TAGS[currentLanguage()];
    };

    // A counted noun: the base key plus the language's plural category for the count.
    app.pluralText = function (baseKey, count) {
      const category = new Intl.PluralRules(app.localeTag()).select(Number(count));
      const key = `${baseKey}${category}`;
      return hasOwn(TRANSLATIONS[currentLanguage()], key) ? app.t(key) : app.t(`${baseKey}other`);
    };

    app.ribbonCaption = function (key) {
      const captions = RIBBON_CAPTIONS[currentLanguage()];
      return hasOwn(captions, key) ? captions[key] : app.t(key);
    };

    // One span per word, so that a caption wraps only between words.
    app.setRibbonCaption = function (label, text) {
      const first = label.firstElementChild;
      if (first && first.classList.contains(WORD_CLASS) && label.textContent === text) return;
      const doc = label.ownerDocument;
      const pieces = String(text).split(/(\s+)/).filter((piece) => piece !== '');
      label.replaceChildren(...pieces.map((piece) => {
        if (/^\s+$/.test(piece)) return doc.createTextNode(piece);
        const word = doc.createElement('span');
        word.className = WORD_CLASS;
        word.textContent = piece;
        return word;
      }));
    };

    function isCommandLabel(label) {
      const parent = label.parentElement;
      return Boolean(parent && parent.matches('.ribbon-button, .small-command'));
    }

    function localiseTexts(doc) {
      for (const element of doc.querySelectorAll('[data-i18n]')) {
        if (element.hasAttribute('data-ribbon-caption') || isCommandLabel(element)) continue;
        const text = app.t(element.getAttribute('data-i18n'));
        if (element.textContent !== text) element.textContent = text;
      }
      for (const [marker, attribute] of ATTRIBUTE_KEYS) {
        for (const element of doc.querySelectorAll(`[${marker}]`)) {
          element.setAttribute(attribute, app.t(element.getAttribute(marker)));
        }
      }
    }

    function localiseRibbonLabels(doc) {
      for (const label of doc.querySelectorAll('[data-ribbon-caption][data-i18n]')) {
        const key = label.getAttribute('data-i18n');
        const full = app.t(key);
        app.setRibbonCaption(label, app.ribbonCaption(key));
        const button = label.closest('button');
        if (button) {
          button.title = full;
          button.setAttribute('aria-label', full);
        }
      }
      for (const label of doc.querySelectorAll('[data-i18n]:not([data-ribbon-caption])')) {
        if (!isCommandLabel(label)) continue;
        const full = app.t(label.getAttribute('data-i18n'));
        app.setRibbonCaption(label, full);
        if (!label.parentElement.hasAttribute('data-i18n-title')) label.parentElement.title = full;
      }
      for (const tab of doc.querySelectorAll('.ribbon-tab')) tab.title = tab.textContent.trim();
    }

    function localiseFileButtons(doc) {
      if (typeof app.host.listRecentWorkbooks !== 'function') return;
      const recent = doc.getElementById('fileRecentButton');
      if (recent) {
        const text = RECENT_FILES[currentLanguage()];
        const label = recent.querySelector('.ribbon-label');
        if (label) app.setRibbonCaption(label, text);
        recent.title = text;
      }
      for (const [id, shortcut] of FILE_SHORTCUTS) {
        const button = doc.getElementById(id);
        const label = button && button.querySelector('[data-i18n]');
        if (label) button.title = `${app.t(label.getAttribute('data-i18n'))} (${shortcut})`;
      }
    }

    function localiseCloseButtons(doc) {
      const text = app.t('close', 'Close');
      for (const button of doc.querySelectorAll('.dialog-close:not([data-i18n-aria-label])')) {
        button.setAttribute('aria-label', text);
        button.title = text;
      }
    }

    function refreshOtherModules() {
      const evidence = app.root.VemraKovenaEvidenceUI;
      if (evidence && typeof evidence.refreshText === 'function') evidence.refreshText();
      if (app.help && typeof app.help.refresh === 'function') app.help.refresh();
    }

    function refreshLanguageDependentControls() {
      app.optional('updateThemeButton');
      app.optional('renderSheetTabs');
      app.optional('updateColorPickerProxies');
      app.optional('localiseObjectFormattingControls');
      app.optional('syncPageLayoutControls');
      app.optional('refreshPrintPreview');
      app.scheduleRender();
    }

    // Re-localises the page in place: only texts and text attributes change, so the
    // selection, the values typed into open dialogs and the edit in progress stay.
    app.applyLanguage = function () {
      const doc = app.document;
      doc.documentElement.lang = currentLanguage();
      refreshOtherModules();
      localiseTexts(doc);
      localiseRibbonLabels(doc);
      localiseFileButtons(doc);
      localiseCloseButtons(doc);
      app.optional('syncLanguageMenu');
      // Formulas that sort texts follow the interface language's alphabet.
      state.calcEngine.setTextLocale(app.localeTag());
      refreshLanguageDependentControls();
    };

    app.setLanguage = function (language) {
      if (!LANGUAGES.includes(language)) return false;
      state.language = language;
      app.applyLanguage();
      return true;
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
