'use strict';
// The dialog's logic against a minimal fake document. Layout, styles, real
// focus movement and keyboard handling by a browser are not covered here.
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadScripts } = require('../helpers/page-scripts.js');
const { createDocument } = require('../helpers/fake-dom.js');

const SCRIPTS = ['editor/assets/js/vemra-suitex/vemra-student-owner.js', 'editor/assets/js/vemra-suitex/vemra-student-owner-ui.js'];

function openPage(lang) {
  const document = createDocument(lang);
  const page = loadScripts(SCRIPTS, { document, navigator: { language: 'en-GB' } });
  return { document, ui: page.VemraStudentOwnerUI };
}

function dialogParts(document) {
  const backdrop = document.body.find((node) => node.className === 'vemra-owner-backdrop');
  if (!backdrop) return null;
  const form = backdrop.find((node) => node.tagName === 'FORM');
  const byName = (name) => form.find((node) => node.name === name);
  return {
    backdrop,
    form,
    first: byName('firstName'),
    last: byName('lastName'),
    confirm: byName('confirm'),
    error: form.find((node) => node.className === 'vemra-owner-error'),
    cancel: form.find((node) => node.tagName === 'BUTTON' && node.type === 'button'),
    submit: () => form.dispatch('submit'),
  };
}

test('the style element is added once', () => {
  const { document } = openPage('en');
  loadScripts(SCRIPTS, { document });
  const styles = document.head.children.filter((node) => node.id === 'vemraOwnerStyle');
  assert.equal(styles.length, 1);
});

test('the dialog is built in order, labelled and focused on the first name', () => {
  const { document, ui } = openPage('en');
  ui.prompt();
  const parts = dialogParts(document);
  assert.equal(parts.form.getAttribute('role'), 'dialog');
  assert.equal(parts.form.getAttribute('aria-modal'), 'true');
  assert.equal(parts.form.getAttribute('aria-labelledby'), 'vemraOwnerTitle');
  assert.equal(parts.form.children[0].textContent, 'Sign this workbook');
  assert.equal(parts.first.maxLength, 80);
  assert.equal(parts.error.getAttribute('aria-live'), 'assertive');
  assert.equal(parts.error.textContent, '');
  assert.equal(document.activeElement, parts.first);
  assert.equal(parts.form.find((node) => node.className === 'vemra-owner-primary').textContent, 'Sign and save');
});

test('a second prompt while open answers the same promise and opens nothing new', async () => {
  const { document, ui } = openPage('en');
  const first = ui.prompt();
  const second = ui.prompt();
  assert.equal(first, second);
  assert.equal(document.body.children.length, 1);
  const parts = dialogParts(document);
  parts.first.value = '  Ana ';
  parts.last.value = 'Kos';
  parts.confirm.checked = true;
  parts.submit();
  assert.deepEqual({ ...(await first) }, { firstName: 'Ana', lastName: 'Kos' });
  assert.equal(dialogParts(document), null);
  assert.notEqual(ui.prompt(), first, 'a closed dialog can be opened again');
});

test('the declaration is checked before the names, both in the page language', async () => {
  const cases = [
    ['hr-HR', 'Unesite oba imena i potvrdite izjavu.', 'Unesite valjano ime i prezime (svako od 2 do 80 znakova).'],
    ['sl', 'Vnesite obe imeni in potrdite izjavo.', 'Vnesite veljavno ime in priimek (vsako od 2 do 80 znakov).'],
    ['en', 'Enter both names and confirm the declaration.', 'Enter a valid first name and family name (2\u201380 characters each).'],
  ];
  for (const [lang, declaration, names] of cases) {
    const { document, ui } = openPage(lang);
    const answer = ui.prompt();
    const parts = dialogParts(document);
    parts.submit();
    assert.equal(parts.error.textContent, declaration, lang);
    parts.confirm.checked = true;
    for (const [first, last] of [['A', 'Kos'], ['Ana', ''], ['Ana', 'K0s']]) {
      parts.first.value = first;
      parts.last.value = last;
      parts.submit();
      assert.equal(parts.error.textContent, names, `${lang}: ${first} ${last}`);
    }
    assert.ok(dialogParts(document), 'stays open');
    parts.cancel.dispatch('click');
    assert.equal(await answer, null);
  }
});

test('Escape cancels and stops listening; Tab from outside returns to the first input', async () => {
  const { document, ui } = openPage('de');
  const answer = ui.prompt();
  const parts = dialogParts(document);
  assert.equal(parts.form.children[0].textContent, 'Sign this workbook', 'unknown languages fall back to English');
  document.activeElement = null;
  assert.equal(document.pressKey('Tab').defaultPrevented, true);
  assert.equal(document.activeElement, parts.first);
  assert.equal(document.pressKey('Tab').defaultPrevented, false, 'Tab inside the dialog moves on normally');
  document.pressKey('Escape');
  assert.equal(await answer, null);
  assert.equal(dialogParts(document), null);
  assert.equal(document.listenerCount(), 0);
});
