// Settings module part: the settings dialog with its General, Fonts, User and
// Files tabs. Filled from a fresh read at every opening; Save stores every
// value with one update, applies the result and tells the editor.
(function (root) {
  'use strict';
  const parts = root.VemraSettingsParts || (root.VemraSettingsParts = {});
  const { text } = parts.strings;
  const { INTERFACE_SCALES, SHEET_ZOOM_LEVELS, resolveLanguage, resolveInterfaceScale, resolveSheetZoom, normalizeProfile, normalizeFontPrefs } = parts.resolve;
  const { fontCatalog, createFontList } = parts.fontList;

  const DIALOG_ID = 'vemraSuitexSettingsDialog';
  const TABS = ['general', 'fonts', 'user', 'files'];
  const LANGUAGE_NAMES = [['en', 'English'], ['hr', 'Hrvatski'], ['sl', 'Slovenščina']];
  const EXAMPLE_AMOUNT = 1234.56;
  const EXAMPLE_LOCALES = { hr: 'hr-HR', sl: 'sl-SI', en: 'en-GB' };
  const CURRENCY_LIMIT = 12;
  const INITIALS_LIMIT = 12;
  const RECENT_RANGE = [1, 100];
  const INTERVAL_RANGE = [15, 300];
  const NUMBER_FALLBACK = 30;
  const PACKAGE_FORMAT = 'vtaly';
  // Below this width (the card's own pixels) the tab column and the label column do not fit.
  const NARROW_CARD_WIDTH = 620;

  // Empty, zero or not a number gives the fallback; anything else is clamped.
  function clampOrDefault(raw, [low, high]) {
    const number = Math.round(Number(String(raw).trim()));
    if (String(raw).trim() === '' || !Number.isFinite(number) || number === 0) return NUMBER_FALLBACK;
    return Math.min(high, Math.max(low, number));
  }

  // The host's words for a document over the settings file's size.
  const HOST_TOO_LARGE = 'The settings are too large.';

  // Why the store refused, in the dialog's language where it is known.
  function failureReason(error, t) {
    if (error && typeof error.reason === 'string') return error.reason;
    const said = typeof error === 'string' ? error : error && error.message;
    return said === HOST_TOO_LARGE ? t('settingsTooLarge') : '';
  }

  // The card marks itself narrow while its own width is short; its width in its own
  // pixels reads the same in every engine, unlike queries of a magnified container.
  function followWidth(card) {
    const mark = () => card.classList.toggle('is-narrow', card.clientWidth < NARROW_CARD_WIDTH);
    mark();
    const Observer = root.ResizeObserver;
    if (typeof Observer === 'function') new Observer(mark).observe(card);
  }

  function createSettingsDialog(context) {
    const global = context.global;
    let current = null;

    function build(settings, systemFonts) {
      const doc = global.document;
      const ui = global.VemraUI;
      if (!doc || !ui || typeof ui.createDialog !== 'function') throw new Error('The settings dialog needs the shared dialogs.');
      const language = resolveLanguage(settings.ui && settings.ui.language, global);
      const t = (key) => text(key, language);
      const stored = (group) => (settings[group] && typeof settings[group] === 'object' ? settings[group] : {});
      const uiSettings = stored('ui');
      const files = stored('files');
      const shows = {
        measurement: Boolean(doc.getElementById('pageSetupPanel-margins')),
        zoom: Boolean(doc.getElementById('zoomSlider')),
        currency: Boolean(doc.getElementById('numberFormatSelect')),
        format: Boolean(global.vemraFolium && global.vemraFolium.generalEdition === true),
      };

      function make(tag, className, content) {
        const node = doc.createElement(tag);
        if (className) node.className = className;
        if (content !== undefined) node.textContent = content;
        return node;
      }
      function select(id, options, value) {
        const node = make('select', 'text-field vemra-ui-field-select');
        node.id = id;
        for (const [optionValue, label] of options) {
          const option = make('option', '', label);
          option.value = String(optionValue);
          node.appendChild(option);
        }
        node.value = String(value);
        return node;
      }
      function input(id, type, value, attributes = {}) {
        const node = make('input', 'text-field');
        node.id = id;
        node.type = type;
        node.value = value === undefined || value === null ? '' : String(value);
        for (const [name, attribute] of Object.entries(attributes)) node.setAttribute(name, String(attribute));
        return node;
      }
      function row(labelKey, control) {
        const wrapper = make('div', 'vemra-ui-field-row');
        const label = make('label', 'vemra-ui-field-label', t(labelKey));
        label.htmlFor = control.id;
        wrapper.append(label, control);
        return wrapper;
      }
      function checkRow(labelKey, control) {
        const label = make('label', 'vemra-ui-field-check');
        label.append(control, make('span', '', t(labelKey)));
        return label;
      }

      const choice = (raw) => (typeof raw === 'string' && raw ? raw : 'system');
      const controls = {
        language: select('vemraSettingsLanguage', [['system', t('system')], ...LANGUAGE_NAMES], choice(uiSettings.language)),
        appearance: select('vemraSettingsAppearance', ['system', 'light', 'dark'].map((value) => [value, t(value)]), choice(uiSettings.appearance)),
        scale: select('vemraSettingsScale', INTERFACE_SCALES.map((scale) => [scale, scale + '%']), resolveInterfaceScale(uiSettings.scale)),
        measurement: select('vemraSettingsMeasurement', [['in', t('measurementInches')], ['cm', t('measurementCentimetres')]], uiSettings.measurementUnit === 'cm' ? 'cm' : 'in'),
        zoom: select('vemraSettingsSheetZoom', SHEET_ZOOM_LEVELS.map((zoom) => [zoom, zoom + '%']), resolveSheetZoom(uiSettings.defaultSheetZoom)),
        name: input('vemraSettingsUserName', 'text', stored('user').name),
        initials: input('vemraSettingsUserInitials', 'text', stored('user').initials, { maxlength: INITIALS_LIMIT }),
        organization: input('vemraSettingsUserOrganization', 'text', stored('user').organization),
        email: input('vemraSettingsUserEmail', 'email', stored('user').email),
        format: select('vemraSettingsWorkbookFormat', [[PACKAGE_FORMAT, 'Vemra Tallomy (.vtaly)'], ['ods', 'OpenDocument (.ods)']], files.defaultWorkbookFormat === 'ods' ? 'ods' : PACKAGE_FORMAT),
        recent: input('vemraSettingsRecentLimit', 'number', stored('recent').limit === undefined ? NUMBER_FALLBACK : stored('recent').limit, { min: RECENT_RANGE[0], max: RECENT_RANGE[1], step: 1 }),
        autosave: input('vemraSettingsAutosave', 'checkbox', ''),
        interval: input('vemraSettingsAutosaveInterval', 'number', files.autosaveIntervalSeconds === undefined ? NUMBER_FALLBACK : files.autosaveIntervalSeconds, { min: INTERVAL_RANGE[0], max: INTERVAL_RANGE[1], step: 5 }),
      };

      const currencyModule = global.VemraCurrency;
      const currency = currencyModule ? currencyModule.normalize(uiSettings.currency) : { symbol: '€', position: 'after' };
      controls.currencySymbol = input('vemraSettingsCurrencySymbol', 'text', currency.symbol, { maxlength: CURRENCY_LIMIT, placeholder: '€' });
      controls.currencyPosition = select('vemraSettingsCurrencyPosition', [['before', t('currencyBefore')], ['after', t('currencyAfter')]], currency.position);
      const example = make('output', 'vemra-settings-currency-example');
      example.id = 'vemraSettingsCurrencyExample';
      function currencyChoice() {
        if (!currencyModule) return { symbol: '€', position: 'after' };
        return currencyModule.normalize({ symbol: controls.currencySymbol.value, position: controls.currencyPosition.value });
      }
      function showExample() {
        if (!currencyModule) {
          example.textContent = '1,234.56 €';
          return;
        }
        const choice = currencyChoice();
        example.textContent = currencyModule.format(EXAMPLE_AMOUNT, { currencySymbol: choice.symbol, currencyPosition: choice.position }, EXAMPLE_LOCALES[language] || 'en-GB', 'currency');
      }
      for (const control of [controls.currencySymbol, controls.currencyPosition]) {
        control.addEventListener('input', showExample);
        control.addEventListener('change', showExample);
      }
      showExample();

      const disabled = new Set(normalizeFontPrefs(settings.fonts).disabled.map((family) => family.toLowerCase()));
      const fontList = createFontList({ doc, catalog: fontCatalog(systemFonts), disabled, text: t });
      const search = input('vemraSettingsFontSearch', 'search', '', { placeholder: t('fontSearch'), 'aria-label': t('fontSearch') });
      search.addEventListener('input', () => fontList.render(search.value));
      const selectAll = make('button', 'dialog-button', t('selectAll'));
      const selectNone = make('button', 'dialog-button', t('selectNone'));
      selectAll.type = 'button';
      selectNone.type = 'button';
      selectAll.addEventListener('click', () => fontList.setShown(true));
      selectNone.addEventListener('click', () => fontList.setShown(false));

      const panes = {};
      const general = [row('language', controls.language), row('appearance', controls.appearance), row('interfaceScaling', controls.scale)];
      if (shows.measurement) general.push(row('measurementUnits', controls.measurement));
      if (shows.zoom) general.push(row('defaultSheetZoom', controls.zoom));
      if (shows.currency) {
        general.push(make('h3', 'vemra-ui-field-section', t('currencySettings')), row('currencyLabel', controls.currencySymbol),
          row('currencyPosition', controls.currencyPosition), row('currencyExample', example));
      }
      const fontTools = make('div', 'vemra-ui-fonts-tools');
      fontTools.append(search, selectAll, selectNone);
      const filesPane = [];
      if (shows.format) filesPane.push(row('defaultWorkbookFormat', controls.format));
      // This program keeps no recovery drafts: the box stays unticked whatever
      // is stored (a tick would claim drafts are kept), the two settings cannot
      // be changed and are never written, and a line says why.
      const recoveryNote = make('p', 'vemra-settings-help', t('autosaveUnavailable'));
      recoveryNote.id = 'vemraSettingsRecoveryNote';
      for (const control of [controls.autosave, controls.interval]) {
        control.disabled = true;
        control.setAttribute('aria-describedby', recoveryNote.id);
      }
      const unavailable = [checkRow('autosave', controls.autosave), row('autosaveInterval', controls.interval)];
      for (const wrapper of unavailable) wrapper.classList.add('is-unavailable');
      filesPane.push(row('recentLimit', controls.recent), ...unavailable, recoveryNote);
      const content = {
        general,
        fonts: [make('p', 'vemra-settings-help', t('fontHelp')), fontTools, fontList.element],
        user: [make('p', 'vemra-settings-help', t('metadataHelp')), row('name', controls.name), row('initials', controls.initials),
          row('organization', controls.organization), row('email', controls.email)],
        files: filesPane,
      };

      const error = make('p', 'vemra-settings-error');
      error.setAttribute('role', 'alert');
      error.hidden = true;

      async function save() {
        error.hidden = true;
        const profile = normalizeProfile({ name: controls.name.value, initials: controls.initials.value, organization: controls.organization.value, email: controls.email.value });
        const groups = {
          ui: { language: controls.language.value || 'system', appearance: controls.appearance.value || 'system', scale: resolveInterfaceScale(Number(controls.scale.value)) },
          user: profile,
          fonts: { disabled: fontList.disabledFamilies() },
          recent: { limit: clampOrDefault(controls.recent.value, RECENT_RANGE) },
          files: {},
        };
        if (shows.measurement) groups.ui.measurementUnit = controls.measurement.value === 'cm' ? 'cm' : 'in';
        if (shows.zoom) groups.ui.defaultSheetZoom = resolveSheetZoom(Number(controls.zoom.value));
        if (shows.currency) groups.ui.currency = currencyChoice();
        if (shows.format) groups.files.defaultWorkbookFormat = controls.format.value === 'ods' ? 'ods' : PACKAGE_FORMAT;
        try {
          const store = context.store();
          if (!store) throw new Error('No settings store.');
          if ((await store.update(groups)) === false) throw new Error('The host refused the settings.');
        } catch (failure) {
          console.error('[Vemra settings]', failure);
          const reason = failureReason(failure, t);
          error.textContent = reason ? t('settingsSaveError') + ' ' + reason : t('settingsSaveError');
          error.hidden = false;
          return false;
        }
        const applied = await context.load();
        context.applyRuntime();
        dialog.close();
        context.announceApplied(applied);
        return true;
      }

      const dialog = ui.createDialog({
        title: t('settings'),
        overlayClass: 'vemra-settings-backdrop',
        cardClass: 'vemra-settings-card',
        bodyClass: 'vemra-settings-body',
        cancelLabel: t('cancel'),
        applyLabel: t('save'),
        closeLabel: t('close'),
        showHeaderClose: true,
        onApply: save,
      });
      dialog.overlay.id = DIALOG_ID;

      const tabList = make('div', 'vemra-settings-tabs');
      tabList.setAttribute('role', 'tablist');
      tabList.setAttribute('aria-orientation', 'vertical');
      const paneBox = make('div', 'vemra-settings-panes');
      const tabs = {};
      function activate(name) {
        for (const tab of TABS) {
          tabs[tab].classList.toggle('active', tab === name);
          tabs[tab].setAttribute('aria-selected', String(tab === name));
          panes[tab].hidden = tab !== name;
        }
      }
      for (const tab of TABS) {
        const button = make('button', 'vemra-settings-tab', t(tab));
        button.type = 'button';
        button.id = 'vemraSettingsTab-' + tab;
        button.dataset.settingsTab = tab;
        button.setAttribute('role', 'tab');
        const pane = make('div', 'vemra-settings-pane');
        pane.id = 'vemraSettingsPane-' + tab;
        pane.setAttribute('role', 'tabpanel');
        pane.setAttribute('aria-labelledby', button.id);
        button.setAttribute('aria-controls', pane.id);
        pane.append(...content[tab]);
        button.addEventListener('click', () => activate(tab));
        tabs[tab] = button;
        panes[tab] = pane;
        tabList.appendChild(button);
        paneBox.appendChild(pane);
      }
      const layout = make('div', 'vemra-settings-layout');
      layout.append(tabList, paneBox);
      dialog.body.append(layout, error);
      followWidth(dialog.card);
      activate('general');
      const icons = global.VemraIcons;
      if (icons && typeof icons.hydrate === 'function') icons.hydrate(dialog.card);
      return dialog;
    }

    async function open() {
      const settings = await context.load();
      const systemFonts = await context.systemFonts();
      if (current) current.close();
      current = build(settings, systemFonts);
      return current.overlay;
    }

    return Object.freeze({ open });
  }

  parts.settingsDialog = Object.freeze({ createSettingsDialog });
})(typeof globalThis !== 'undefined' ? globalThis : this);
