// File > Evidence of Authorship: a modal view of what the host object holds for
// the current file's saved package (signature status, registered name, signed
// events). It reads nothing from disk and checks nothing itself.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraKovenaEvidenceUI = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const VERSION = '1.2.1';
  const DIALOG_ID = 'vemraKovenaEvidenceDialog';
  const TITLE_ID = 'vemraKovenaEvidenceTitle';
  const OPEN_MARKER = 'data-vemra-kovena-evidence-open';
  const VIEWED_EVENT = 'vemra:authorship-evidence-viewed';
  const RECENT_LIMIT = 25;
  const DASH = '\u2014';
  const LOCALES = Object.freeze({ en: 'en-GB', hr: 'hr-HR', sl: 'sl-SI' });
  const TEXTS = Object.freeze({
    en: Object.freeze({
      title: 'Evidence of Authorship',
      group: 'Evidence',
      close: 'Close',
      verified: 'Unchanged since it was sealed by this key',
      sealedBy: 'Sealed by key {key}',
      sealingKey: 'Sealing key',
      unsigned: 'Unsigned file',
      invalid: 'Signature could not be verified',
      unavailable: 'Evidence unavailable',
      unsaved: 'Save the workbook to sign it with your name.',
      error: 'The saved evidence could not be read.',
      loading: 'Checking signature…',
      student: 'Signed name',
      noStudent: 'No student name recorded',
      signedAt: 'Name registered',
      lastSaved: 'Last signed save',
      dirty: 'Unsaved changes. This evidence covers the last save.',
      transfers: 'Recorded pastes from another author',
      unknownAuthor: 'Unknown author',
      details: 'Details',
      projectId: 'Workbook ID',
      recent: 'Recent signed events',
      more: 'Recent events shown: {shown} of {total}',
      created: 'Workbook created and saved',
      saved: 'Workbook saved',
      savedAs: 'Workbook saved as',
      modified: 'Content changed',
      locked: 'Student name registered',
      pasted: 'Pasted from {name}',
      meaning: 'The seal shows only that the file is unchanged since this key sealed it. The name and times are the signer’s claims: verify the student’s identity separately.',
    }),
    hr: Object.freeze({
      title: 'Dokaz autorstva',
      group: 'Dokaz',
      close: 'Zatvori',
      verified: 'Nepromijenjeno otkad je zapečaćeno ovim ključem',
      sealedBy: 'Zapečaćeno ključem {key}',
      sealingKey: 'Ključ pečata',
      unsigned: 'Nepotpisana datoteka',
      invalid: 'Potpis nije moguće provjeriti',
      unavailable: 'Dokaz nije dostupan',
      unsaved: 'Spremite radnu knjigu da biste je potpisali svojim imenom.',
      error: 'Spremljeni dokaz nije moguće pročitati.',
      loading: 'Provjera potpisa…',
      student: 'Potpisano ime',
      noStudent: 'Ime učenika nije zabilježeno',
      signedAt: 'Ime registrirano',
      lastSaved: 'Posljednje potpisano spremanje',
      dirty: 'Nespremljene promjene. Ovaj dokaz obuhvaća posljednje spremanje.',
      transfers: 'Zabilježena lijepljenja drugog autora',
      unknownAuthor: 'Nepoznat autor',
      details: 'Pojedinosti',
      projectId: 'ID radne knjige',
      recent: 'Nedavni potpisani događaji',
      more: 'Prikazani nedavni događaji: {shown} od {total}',
      created: 'Radna knjiga stvorena i spremljena',
      saved: 'Radna knjiga spremljena',
      savedAs: 'Radna knjiga spremljena kao',
      modified: 'Sadržaj promijenjen',
      locked: 'Ime učenika registrirano',
      pasted: 'Zalijepljeno od: {name}',
      meaning: 'Pečat pokazuje samo da je datoteka nepromijenjena otkad ju je ovaj ključ zapečatio. Ime i vremena navodi potpisnik: identitet učenika provjerite zasebno.',
    }),
    sl: Object.freeze({
      title: 'Dokaz avtorstva',
      group: 'Dokaz',
      close: 'Zapri',
      verified: 'Nespremenjeno, odkar je bilo zapečateno s tem ključem',
      sealedBy: 'Zapečateno s ključem {key}',
      sealingKey: 'Ključ pečata',
      unsigned: 'Nepodpisana datoteka',
      invalid: 'Podpisa ni bilo mogoče preveriti',
      unavailable: 'Dokaz ni na voljo',
      unsaved: 'Shranite delovni zvezek, da ga podpišete s svojim imenom.',
      error: 'Shranjenega dokaza ni bilo mogoče prebrati.',
      loading: 'Preverjanje podpisa…',
      student: 'Podpisano ime',
      noStudent: 'Ime učenca ni zabeleženo',
      signedAt: 'Ime registrirano',
      lastSaved: 'Zadnje podpisano shranjevanje',
      dirty: 'Neshranjene spremembe. Ta dokaz zajema zadnje shranjevanje.',
      transfers: 'Zabeležena lepljenja drugega avtorja',
      unknownAuthor: 'Neznan avtor',
      details: 'Podrobnosti',
      projectId: 'ID delovnega zvezka',
      recent: 'Nedavni podpisani dogodki',
      more: 'Prikazani nedavni dogodki: {shown} od {total}',
      created: 'Delovni zvezek ustvarjen in shranjen',
      saved: 'Delovni zvezek shranjen',
      savedAs: 'Delovni zvezek shranjen kot',
      modified: 'Vsebina spremenjena',
      locked: 'Ime učenca registrirano',
      pasted: 'Prilepljeno od: {name}',
      meaning: 'Pečat kaže le, da je datoteka nespremenjena, odkar jo je ta ključ zapečatil. Ime in časi so navedbe podpisnika: identiteto učenca preverite posebej.',
    }),
  });
  const BADGE_KEYS = Object.freeze({ verified: 'verified', unsigned: 'unsigned', modified: 'invalid', unavailable: 'unavailable' });
  const EVENT_KEYS = Object.freeze({
    'create-and-save': 'created',
    save: 'saved',
    'save-as': 'savedAs',
    'content-modified': 'modified',
    'student-owner-locked': 'locked',
  });
  const SIGNED_SAVES = new Set(['create-and-save', 'save', 'save-as']);

  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const shown = (value) => (value === null || value === undefined || String(value) === '' ? DASH : String(value));

  function language(doc) {
    const code = String((doc.documentElement && doc.documentElement.lang) || '').slice(0, 2).toLowerCase();
    return Object.prototype.hasOwnProperty.call(TEXTS, code) ? code : 'en';
  }

  function dateText(value, lang) {
    const date = typeof value === 'string' || typeof value === 'number' ? new Date(value) : null;
    if (!date || value === '' || Number.isNaN(date.getTime())) return DASH;
    return new Intl.DateTimeFormat(LOCALES[lang], { dateStyle: 'medium', timeStyle: 'short' }).format(date);
  }

  function eventLabel(event, texts) {
    const key = EVENT_KEYS[event.type];
    if (key) return texts[key];
    if (event.type === 'foreign-document-paste') {
      const author = isObject(event.details) && typeof event.details.sourceAuthor === 'string' && event.details.sourceAuthor.trim();
      return texts.pasted.replace('{name}', () => author || texts.unknownAuthor);
    }
    return shown(event.label || event.type);
  }

  function statusOf(verification) {
    const status = isObject(verification) ? verification.status : '';
    return status === 'verified' || status === 'unsigned' || status === 'modified' ? status : 'unavailable';
  }

  // What the view shows for a host answer, as plain data: rendering only places it.
  function describe(answer, lang) {
    const texts = TEXTS[lang];
    if (!isObject(answer) || answer.available !== true) {
      const reason = isObject(answer) ? answer.reason : '';
      const status = reason === 'unsaved' ? 'unsigned' : reason === 'invalid' ? 'modified' : 'unavailable';
      const note = status === 'unsigned' ? texts.unsaved : status === 'modified' ? '' : texts.error;
      return { status, badge: texts[BADGE_KEYS[status]], note, available: false };
    }
    const authorship = isObject(answer.authorship) ? answer.authorship : {};
    const manifest = isObject(answer.manifest) ? answer.manifest : {};
    const verification = isObject(answer.verification) ? answer.verification : {};
    const owner = isObject(authorship.studentOwner) ? authorship.studentOwner : {};
    const status = statusOf(verification);
    const verified = status === 'verified';
    const events = (Array.isArray(authorship.events) ? authorship.events : []).filter(isObject);
    const lastSigned = events.filter((event) => SIGNED_SAVES.has(event.type)).pop();
    const transfers = events.filter((event) => event.type === 'foreign-document-paste').length;
    const recent = events.slice(-RECENT_LIMIT).reverse();
    const fullName = typeof owner.fullName === 'string' ? owner.fullName.trim() : '';
    const facts = [
      [texts.sealingKey, shown(verification.signerId)],
      [texts.student, fullName || texts.noStudent],
      [texts.lastSaved, dateText(lastSigned ? lastSigned.time : manifest.updatedAt, lang)],
    ];
    if (transfers > 0) facts.push([texts.transfers, String(transfers)]);
    const details = [];
    if (owner.lockedAt) details.push([texts.signedAt, dateText(owner.lockedAt, lang)]);
    details.push([texts.projectId, shown(manifest.projectId)]);
    return {
      status,
      badge: texts[BADGE_KEYS[status]],
      available: true,
      facts: verified ? facts : [],
      warning: answer.dirty === true ? texts.dirty : '',
      meaning: verified ? texts.meaning : '',
      details: verified ? details : null,
      recent: verified ? recent.map((event) => [dateText(event.time, lang), eventLabel(event, texts)]) : [],
      more: verified && events.length > recent.length ? texts.more.replace('{shown}', String(recent.length)).replace('{total}', String(events.length)) : '',
      viewed: {
        projectId: manifest.projectId,
        contentSha256: manifest.contentSha256,
        signed: verified && fullName !== '',
        dirty: answer.dirty === true,
      },
    };
  }

  // The evidence state of an opened package in a few words, for where it is
  // seen without the view: sealed by which key, or unsigned; '' for anything else.
  function stateText(verification, lang) {
    const texts = TEXTS[Object.prototype.hasOwnProperty.call(TEXTS, lang) ? lang : 'en'];
    const status = statusOf(verification);
    if (status === 'unsigned') return texts.unsigned;
    return status === 'verified' ? texts.sealedBy.replace('{key}', () => shown(verification.signerId)) : '';
  }

  let dialog = null;
  let requests = 0;

  function make(doc, tag, className, text) {
    const node = doc.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function factList(doc, pairs) {
    const list = make(doc, 'dl', 'vemra-kovena-evidence-facts');
    for (const [term, value] of pairs) list.append(make(doc, 'dt', '', term), make(doc, 'dd', '', shown(value)));
    return list;
  }

  function render(doc, body, view, texts) {
    const nodes = [make(doc, 'p', `vemra-kovena-evidence-status evidence-${view.status}`, view.badge)];
    if (!view.available) {
      if (view.note) nodes.push(make(doc, 'p', '', view.note));
      body.replaceChildren(...nodes);
      return;
    }
    if (view.facts.length > 0) nodes.push(factList(doc, view.facts));
    if (view.warning) nodes.push(make(doc, 'p', 'vemra-kovena-evidence-warning', view.warning));
    if (view.meaning) nodes.push(make(doc, 'p', 'vemra-kovena-evidence-note', view.meaning));
    if (view.details) {
      const details = make(doc, 'details', 'vemra-kovena-evidence-details');
      details.append(make(doc, 'summary', '', texts.details), factList(doc, view.details));
      if (view.recent.length > 0) {
        const list = make(doc, 'ol', 'vemra-kovena-evidence-events');
        for (const [time, label] of view.recent) {
          const item = make(doc, 'li');
          item.append(make(doc, 'span', 'vemra-kovena-evidence-time', time), make(doc, 'span', 'vemra-kovena-evidence-label', label));
          list.append(item);
        }
        details.append(make(doc, 'h3', '', texts.recent), list);
      }
      if (view.more) details.append(make(doc, 'p', 'vemra-kovena-evidence-more', view.more));
      nodes.push(details);
    }
    body.replaceChildren(...nodes);
  }

  function ensureDialog(doc) {
    if (dialog) return dialog;
    // The page's dialog look; `native-dialog` hides it while closed.
    dialog = make(doc, 'dialog', 'vemra-kovena-evidence-dialog dialog-card native-dialog');
    dialog.id = DIALOG_ID;
    dialog.setAttribute('aria-labelledby', TITLE_ID);
    const head = make(doc, 'div', 'vemra-kovena-evidence-head');
    const heading = make(doc, 'h2');
    heading.id = TITLE_ID;
    const form = make(doc, 'form');
    form.method = 'dialog';
    const closeButton = make(doc, 'button', 'vemra-kovena-evidence-close dialog-close', '\u00d7');
    closeButton.type = 'submit';
    closeButton.autofocus = true;
    form.append(closeButton);
    head.append(heading, form);
    const body = make(doc, 'div', 'vemra-kovena-evidence-body');
    body.setAttribute('aria-live', 'polite');
    dialog.append(head, body);
    dialog.addEventListener('click', (event) => {
      if (event.target !== dialog) return;
      const box = dialog.getBoundingClientRect();
      const inside = event.clientX >= box.left && event.clientX <= box.right && event.clientY >= box.top && event.clientY <= box.bottom;
      if (!inside) dialog.close();
    });
    doc.body.append(dialog);
    return dialog;
  }

  function currentEvidence() {
    const host = root.vemraFolium;
    if (!host || typeof host.getCurrentEvidence !== 'function') return Promise.resolve(null);
    return Promise.resolve()
      .then(() => host.getCurrentEvidence())
      .catch(() => null);
  }

  async function open() {
    const doc = root.document;
    const request = ++requests;
    const view = ensureDialog(doc);
    const lang = language(doc);
    const texts = TEXTS[lang];
    view.querySelector(`#${TITLE_ID}`).textContent = texts.title;
    view.querySelector('.vemra-kovena-evidence-close').setAttribute('aria-label', texts.close);
    if (!view.open) view.showModal();
    const body = view.querySelector('.vemra-kovena-evidence-body');
    body.replaceChildren(make(doc, 'p', 'vemra-kovena-evidence-loading', texts.loading));
    const answer = await currentEvidence();
    if (!view.open || request !== requests) return;
    const shownView = describe(answer, language(doc));
    render(doc, body, shownView, TEXTS[language(doc)]);
    if (shownView.available) doc.dispatchEvent(new root.CustomEvent(VIEWED_EVENT, { detail: shownView.viewed }));
  }

  function close() {
    if (dialog && dialog.open) dialog.close();
  }

  function refreshText() {
    const doc = root.document;
    if (!doc) return;
    const texts = TEXTS[language(doc)];
    for (const button of doc.querySelectorAll(`[${OPEN_MARKER}]`)) {
      const spans = button.querySelectorAll(':scope > span');
      if (spans.length > 0) spans[spans.length - 1].textContent = texts.title;
      const group = button.closest('.ribbon-group');
      const label = group && group.querySelector('.group-label');
      if (label) label.textContent = texts.group;
    }
    if (dialog && dialog.open) open();
  }

  if (root.document && typeof root.document.addEventListener === 'function') {
    root.document.addEventListener('click', (event) => {
      if (event.target && typeof event.target.closest === 'function' && event.target.closest(`[${OPEN_MARKER}]`)) open();
    });
  }

  return Object.freeze({ VERSION, open, close, refreshText, stateText });
});
