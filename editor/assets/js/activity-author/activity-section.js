// Activity Author part: the inspector's "Aktivnost" section: the activity's
// names, presets, participant view, instructor profile, progression, the
// switches, the completion texts and the starting workbook.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});
  const { applyPreset, PRESETS } = parts.definition;

  const SWITCHES = ['strictOrder', 'persistLocal', 'logSelections', 'feedbackEnabled', 'visibleValidation', 'showProgress', 'showManualCheck', 'showExportButtons', 'revealValidationCompletion'];
  const MODES = [{ value: 'standard', label: 'Standardni panel koraka' }, { value: 'instructorMessages', label: 'Samo poruke instruktora' }];
  const GATES = [{ value: 'none', label: 'Ne zaustavljaj tok' }, { value: 'opened', label: 'Neotvorena' }, { value: 'closed', label: 'Nezatvorena' }];
  const PROGRESSIONS = [{ value: 'validated', label: 'Nakon validacije' }, { value: 'observe', label: 'Ručno, uz skrivenu validaciju' }];

  const number = (value) => Math.max(0, Number(String(value).replace(',', '.')) || 0);

  function createActivitySection(session) {
    const ui = session.controls;
    const { node, body } = ui.section('Aktivnost');
    const f = {
      title: ui.input(), activityId: ui.input(), version: ui.input(),
      mode: ui.select(MODES), gate: ui.select(GATES), timeout: ui.input('', 'number'), threshold: ui.input('', 'number'),
      history: ui.check('Omogući ponovno otvaranje pročitanih poruka'),
      name: ui.input(), avatar: ui.select([]), notification: ui.input(),
      progression: ui.select(PROGRESSIONS),
      completeTitle: ui.input(), completeText: ui.textarea('', 2),
    };
    f.timeout.min = '0';
    f.threshold.min = '0';
    f.threshold.max = '100';
    const switches = Object.fromEntries(SWITCHES.map((key) => [key, ui.check(key)]));
    const template = ui.el('p', 'vemra-author-note');
    const presets = Object.entries(PRESETS).map(([name, preset]) => ui.button(preset.label, () => {
      session.update(applyPreset(session.config, name));
      session.status(preset.report);
    }));
    const switchGrid = ui.el('div', 'vemra-author-switches');
    switchGrid.append(...Object.values(switches).map((entry) => entry.wrap));
    body.append(
      ui.field('Naziv', f.title, true), ui.row(ui.field('ID', f.activityId), ui.field('Verzija', f.version)),
      ui.row(...presets),
      ui.field('Participant prikaz', f.mode, true), ui.field('Zaustavi tok dok je poruka', f.gate, true),
      ui.row(ui.field('Timeout poruke (s)', f.timeout), ui.field('Analitički prag reprodukcije (%)', f.threshold)), f.history.wrap,
      ui.row(ui.field('Instruktor', f.name), ui.field('Avatar', f.avatar)), ui.field('Obavijest o poruci', f.notification, true),
      ui.field('Napredovanje', f.progression, true), switchGrid,
      ui.field('Naslov završetka', f.completeTitle, true), ui.field('Tekst završetka', f.completeText, true),
      template,
      ui.row(
        ui.button('Spremi trenutačnu radnu knjigu kao predložak', () => session.update({ ...session.config, initialWorkbook: session.bridge.workbook() })),
        ui.button('Ukloni predložak', () => {
          const { initialWorkbook, ...rest } = session.config;
          session.update(rest);
        }),
      ),
    );

    function read() {
      const config = session.config;
      const settings = { ...config.settings, progression: f.progression.value };
      for (const key of SWITCHES) settings[key] = switches[key].box.checked;
      return {
        ...config,
        title: f.title.value, activityId: f.activityId.value, version: f.version.value,
        completeTitle: f.completeTitle.value, completeText: f.completeText.value,
        settings,
        participantUI: {
          ...config.participantUI, mode: f.mode.value, messageGate: f.gate.value,
          messageGateTimeoutMs: Math.round(number(f.timeout.value) * 1000), mediaExposureThresholdPercent: Math.min(100, number(f.threshold.value)), messageHistory: f.history.box.checked,
        },
        instructorProfile: { ...config.instructorProfile, name: f.name.value, avatar: f.avatar.value, notificationText: f.notification.value },
      };
    }

    body.addEventListener('change', (event) => {
      if (event.target.closest('button')) return;
      session.update(read());
    });

    function refresh() {
      const { config } = session;
      f.title.value = config.title;
      f.activityId.value = config.activityId;
      f.version.value = config.version;
      f.mode.value = config.participantUI.mode;
      f.gate.value = config.participantUI.messageGate;
      f.timeout.value = String(config.participantUI.messageGateTimeoutMs / 1000);
      f.threshold.value = String(config.participantUI.mediaExposureThresholdPercent);
      f.history.box.checked = config.participantUI.messageHistory;
      f.name.value = config.instructorProfile.name;
      const images = config.media.filter((item) => item.kind === 'image').map((item) => ({ value: `media:${item.id}`, label: item.name }));
      ui.fillSelect(f.avatar, [{ value: '', label: '—' }, ...images], config.instructorProfile.avatar);
      f.notification.value = config.instructorProfile.notificationText;
      f.progression.value = config.settings.progression;
      for (const key of SWITCHES) switches[key].box.checked = config.settings[key] !== false;
      f.completeTitle.value = config.completeTitle;
      f.completeText.value = config.completeText;
      template.textContent = config.initialWorkbook ? 'Početna radna knjiga: spremljena' : 'Početna radna knjiga: nije spremljena';
    }

    return { node, refresh };
  }

  parts.activitySection = Object.freeze({ createActivitySection });
})(typeof globalThis !== 'undefined' ? globalThis : this);
