// The dialog that asks a student for the name locked to a workbook at its
// first signed save. Built from elements and text nodes only.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraStudentOwnerUI = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const owner =
    root.VemraStudentOwner ||
    (typeof module === 'object' && typeof require === 'function' ? require('./vemra-student-owner.js') : null);

  const STYLE_ID = 'vemraOwnerStyle';
  const TITLE_ID = 'vemraOwnerTitle';
  const NAME_MAX = 80;

  const TEXTS = Object.freeze({
    en: {
      title: 'Sign this workbook',
      explain:
        'Enter your first name and family name. They will be permanently locked to this .vtaly workbook at its first signed save. Check spelling carefully.',
      first: 'First name',
      last: 'Family name',
      agree: 'I confirm these are my own details and understand I cannot change the name later.',
      cancel: 'Cancel',
      sign: 'Sign and save',
      invalid: 'Enter both names and confirm the declaration.',
      invalidName: 'Enter a valid first name and family name (2\u201380 characters each).',
      info: 'The signature detects later modifications, but entering a name alone does not independently verify identity.',
    },
    hr: {
      title: 'Potpišite ovu radnu knjigu',
      explain:
        'Unesite svoje ime i prezime. Pri prvom potpisanom spremanju bit će trajno zaključani uz ovu .vtaly radnu knjigu. Pažljivo provjerite pravopis.',
      first: 'Ime',
      last: 'Prezime',
      agree: 'Potvrđujem da su ovo moji podaci i razumijem da ime kasnije ne mogu promijeniti.',
      cancel: 'Odustani',
      sign: 'Potpiši i spremi',
      invalid: 'Unesite oba imena i potvrdite izjavu.',
      invalidName: 'Unesite valjano ime i prezime (svako od 2 do 80 znakova).',
      info: 'Potpis otkriva kasnije izmjene, ali sam unos imena ne potvrđuje neovisno identitet.',
    },
    sl: {
      title: 'Podpišite ta delovni zvezek',
      explain:
        'Vnesite svoje ime in priimek. Ob prvem podpisanem shranjevanju bosta trajno zaklenjena na ta delovni zvezek .vtaly. Natančno preverite črkovanje.',
      first: 'Ime',
      last: 'Priimek',
      agree: 'Potrjujem, da so to moji podatki, in razumem, da imena pozneje ne morem spremeniti.',
      cancel: 'Prekliči',
      sign: 'Podpiši in shrani',
      invalid: 'Vnesite obe imeni in potrdite izjavo.',
      invalidName: 'Vnesite veljavno ime in priimek (vsako od 2 do 80 znakov).',
      info: 'Podpis zazna poznejše spremembe, vendar vnos imena sam po sebi ne potrjuje identitete neodvisno.',
    },
  });

  const STYLE_TEXT = `
.vemra-owner-backdrop{position:fixed;inset:0;z-index:100000;background:rgba(0,0,0,.56);padding:18px;display:flex;align-items:center;justify-content:center;box-sizing:border-box}
.vemra-owner-dialog{width:520px;max-width:100%;zoom:var(--vemra-interface-scale,1);box-sizing:border-box;padding:24px;border-radius:14px;background:var(--panel,#fff);color:var(--text,#18212a);border:1px solid var(--line,#d0d7dd);font:14px/1.45 var(--font-ui,Inter,sans-serif)}
.vemra-owner-dialog h2{margin:0 0 8px;font-size:18px}
.vemra-owner-names{display:flex;gap:12px;margin:14px 0}
.vemra-owner-names label{flex:1;min-width:0;display:flex;flex-direction:column;gap:4px}
.vemra-owner-dialog input[type=text]{width:100%;box-sizing:border-box;padding:7px 9px;border:1px solid var(--line,#d0d7dd);border-radius:8px;background:var(--panel,#fff);color:var(--text,#18212a);font:inherit}
.vemra-owner-confirm{display:flex;gap:8px;align-items:flex-start}
.vemra-owner-error{color:#bc3636;font-size:12px;min-height:1em;margin:8px 0}
.vemra-owner-info{font-size:12px;opacity:.75;margin:8px 0 16px}
.vemra-owner-footer{display:flex;justify-content:flex-end;gap:8px}
.vemra-owner-footer button{padding:7px 16px;border-radius:8px;border:1px solid var(--line,#d0d7dd);background:transparent;color:inherit;font:inherit;cursor:pointer}
.vemra-owner-footer .vemra-owner-primary{background:var(--green,#13875a);border-color:var(--green,#13875a);color:#fff;font-weight:700}
@media (max-width:520px){.vemra-owner-names{flex-direction:column}}
@media (prefers-color-scheme:dark){.vemra-owner-dialog,.vemra-owner-dialog input[type=text]{background:var(--panel,#1d252d);color:var(--text,#e6ebef);border-color:var(--line,#3a4650)}}
[data-theme=dark] .vemra-owner-dialog,[data-theme=dark] .vemra-owner-dialog input[type=text]{background:var(--panel,#1d252d);color:var(--text,#e6ebef);border-color:var(--line,#3a4650)}
`;

  function installStyle(doc) {
    if (!doc || !doc.head || doc.getElementById(STYLE_ID)) return;
    const style = doc.createElement('style');
    style.id = STYLE_ID;
    style.textContent = STYLE_TEXT;
    doc.head.appendChild(style);
  }

  installStyle(root.document);

  function language(doc) {
    const declared = (doc.documentElement && doc.documentElement.lang) || (root.navigator && root.navigator.language) || 'en';
    const code = String(declared).slice(0, 2).toLowerCase();
    return Object.prototype.hasOwnProperty.call(TEXTS, code) ? code : 'en';
  }

  function element(doc, tag, props, children) {
    const node = doc.createElement(tag);
    Object.assign(node, props || {});
    for (const child of children || []) node.appendChild(child);
    return node;
  }

  function textElement(doc, tag, text, props) {
    return element(doc, tag, Object.assign({ textContent: text }, props || {}));
  }

  function nameInput(doc, name) {
    const input = element(doc, 'input', { type: 'text', name, required: true, maxLength: NAME_MAX });
    input.setAttribute('autocomplete', 'off');
    return input;
  }

  function buildDialog(doc, texts) {
    const firstInput = nameInput(doc, 'firstName');
    const lastInput = nameInput(doc, 'lastName');
    const confirm = element(doc, 'input', { type: 'checkbox', name: 'confirm', required: true });
    const error = element(doc, 'p', { className: 'vemra-owner-error' });
    error.setAttribute('role', 'alert');
    error.setAttribute('aria-live', 'assertive');
    const cancel = textElement(doc, 'button', texts.cancel, { type: 'button' });
    const submit = textElement(doc, 'button', texts.sign, { type: 'submit', className: 'vemra-owner-primary' });
    // Our own checks show our own messages, so the browser's validation stays out.
    const form = element(doc, 'form', { className: 'vemra-owner-dialog', noValidate: true }, [
      textElement(doc, 'h2', texts.title, { id: TITLE_ID }),
      textElement(doc, 'p', texts.explain),
      element(doc, 'div', { className: 'vemra-owner-names' }, [
        element(doc, 'label', {}, [textElement(doc, 'span', texts.first), firstInput]),
        element(doc, 'label', {}, [textElement(doc, 'span', texts.last), lastInput]),
      ]),
      element(doc, 'label', { className: 'vemra-owner-confirm' }, [confirm, textElement(doc, 'span', texts.agree)]),
      error,
      textElement(doc, 'p', texts.info, { className: 'vemra-owner-info' }),
      element(doc, 'div', { className: 'vemra-owner-footer' }, [cancel, submit]),
    ]);
    form.setAttribute('role', 'dialog');
    form.setAttribute('aria-modal', 'true');
    form.setAttribute('aria-labelledby', TITLE_ID);
    form.setAttribute('autocomplete', 'off');
    const backdrop = element(doc, 'div', { className: 'vemra-owner-backdrop' }, [form]);
    return { backdrop, form, firstInput, lastInput, confirm, error, cancel };
  }

  // The name rule's refusal in the dialog's language.
  const refusalText = (texts, error) => (error && error.code === 'invalid' ? texts.invalidName : String((error && error.message) || error));

  let pending = null;

  function open(doc) {
    return new Promise((resolve) => {
      installStyle(doc);
      const texts = TEXTS[language(doc)];
      const parts = buildDialog(doc, texts);

      function finish(answer) {
        doc.removeEventListener('keydown', onKeyDown, true);
        parts.backdrop.remove();
        pending = null;
        resolve(answer);
      }

      function onKeyDown(event) {
        if (event.key === 'Escape') {
          event.preventDefault();
          finish(null);
        } else if (event.key === 'Tab' && !parts.form.contains(doc.activeElement)) {
          event.preventDefault();
          parts.firstInput.focus();
        }
      }

      function onSubmit(event) {
        event.preventDefault();
        if (!parts.confirm.checked) {
          parts.error.textContent = texts.invalid;
          return;
        }
        try {
          finish(owner.names({ firstName: parts.firstInput.value, lastName: parts.lastInput.value }));
        } catch (error) {
          parts.error.textContent = refusalText(texts, error);
        }
      }

      parts.cancel.addEventListener('click', () => finish(null));
      parts.form.addEventListener('submit', onSubmit);
      doc.addEventListener('keydown', onKeyDown, true);
      doc.body.appendChild(parts.backdrop);
      parts.firstInput.focus();
    });
  }

  function prompt() {
    if (!pending) pending = open(root.document);
    return pending;
  }

  return Object.freeze({ prompt });
});
