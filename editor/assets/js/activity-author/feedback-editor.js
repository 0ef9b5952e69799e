// Activity Author part: one feedback block of the step form ("Nakon
// uspjeha", "Nakon pogreške", "Nakon neaktivnosti"): its type, title, a media
// item of the library or a typed source, and its switches.
(function (root) {
  'use strict';
  const parts = root.VemraActivityAuthorParts || (root.VemraActivityAuthorParts = {});

  const KINDS = Object.freeze([
    { value: 'none', label: 'Bez poruke' }, { value: 'text', label: 'Tekst' }, { value: 'audio', label: 'Audio' }, { value: 'video', label: 'Video' }, { value: 'image', label: 'Slika' },
  ]);
  const PREFIX = 'media:';

  function createFeedbackEditor(session, heading, slot) {
    const ui = session.controls;
    const node = ui.el('fieldset', 'vemra-author-feedback');
    node.append(ui.el('legend', '', heading));
    const kind = ui.select(KINDS, 'none');
    const title = ui.input();
    const library = ui.select([]);
    const content = ui.textarea('', 2);
    const autoplay = ui.check('Automatski reproduciraj', false);
    const after = ui.input('1', 'number');
    after.min = '1';
    const libraryField = ui.field('Medij iz biblioteke', library, true);
    const afterField = ui.field('Pokaži nakon pokušaja', after);
    afterField.hidden = slot !== 'onIncorrect';
    const details = ui.el('div', 'vemra-author-feedback-details');
    details.append(ui.field('Naslov', title, true), libraryField, ui.field('Sadržaj / izvor', content, true), autoplay.wrap, afterField);
    node.append(ui.field('Vrsta', kind, true), details);

    // The library's items of the chosen kind; a chosen item that no longer fits is dropped.
    function fillLibrary() {
      const items = session.config.media.filter((item) => item.kind === kind.value);
      const options = [{ value: '', label: '—' }, ...items.map((item) => ({ value: PREFIX + item.id, label: item.name }))];
      const current = content.value.startsWith(PREFIX) ? content.value : '';
      ui.fillSelect(library, options, current);
      if (current && library.value !== current) content.value = '';
    }

    function layout() {
      const media = kind.value !== 'none' && kind.value !== 'text';
      details.hidden = kind.value === 'none';
      libraryField.hidden = !media;
      autoplay.wrap.hidden = kind.value !== 'audio' && kind.value !== 'video';
      if (media) fillLibrary();
    }

    kind.addEventListener('change', layout);
    library.addEventListener('change', () => {
      if (library.value) content.value = library.value;
    });

    function read() {
      return { type: kind.value, title: title.value, message: content.value, src: content.value, autoplay: autoplay.box.checked, afterAttempts: after.value };
    }

    function set(item) {
      const given = item && typeof item === 'object' ? (Array.isArray(item) ? item[0] || {} : item) : null;
      kind.value = given && KINDS.some((entry) => entry.value === given.type) ? given.type : 'none';
      title.value = given ? String(given.title ?? '') : '';
      content.value = given ? String((given.type === 'text' ? given.message ?? given.text : given.src) ?? '') : '';
      autoplay.box.checked = Boolean(given && given.autoplay);
      after.value = String(given && given.afterAttempts ? given.afterAttempts : 1);
      layout();
    }

    set(null);
    return { node, read, set, refresh: layout };
  }

  parts.feedbackEditor = Object.freeze({ createFeedbackEditor, KINDS });
})(typeof globalThis !== 'undefined' ? globalThis : this);
