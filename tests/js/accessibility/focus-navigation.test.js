'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadAccessibility } = require('./load-accessibility.js');
const { createDocument, build } = require('../helpers/fake-dom.js');

const { a11y, frames } = loadAccessibility();

const ids = (elements) => Array.from(elements, (element) => element.id);
const tabStops = (elements) => Array.from(elements, (element) => element.getAttribute('tabindex'));

function mount(tree) {
  const doc = createDocument();
  const root = doc.body.appendChild(build(doc, tree));
  const byId = (id) => doc.getElementById(id);
  return { doc, root, byId };
}

test('focusable elements: enabled controls, links, tab stops and editable text, unless hidden', () => {
  const { root } = mount(['div', {},
    ['button', { id: 'ok' }],
    ['button', { id: 'off', disabled: '' }],
    ['a', { id: 'link', href: '#x' }],
    ['a', { id: 'anchor' }],
    ['input', { id: 'name' }],
    ['input', { id: 'secret', type: 'hidden' }],
    ['select', { id: 'choice' }],
    ['textarea', { id: 'notes', disabled: '' }],
    ['div', { id: 'stop', tabindex: '0' }],
    ['div', { id: 'skipped', tabindex: '-1' }],
    ['div', { id: 'editor', contenteditable: 'true' }],
    ['div', { id: 'readonly', contenteditable: 'false' }],
    ['button', { id: 'masked', 'aria-hidden': 'true' }],
    ['button', { id: 'roved', tabindex: '-1' }],
    ['a', { id: 'roved-link', href: '#y', tabindex: '-1' }],
    ['div', { hidden: '' }, ['button', { id: 'inHidden' }]],
  ]);
  assert.deepEqual(ids(a11y.focusableElements(root)), ['ok', 'link', 'name', 'choice', 'stop', 'editor']);
  assert.deepEqual(Array.from(a11y.focusableElements(null)), []);
});

test('a dialog keeps Tab inside and gives the focus back when destroyed', () => {
  const { doc, root, byId } = mount(['div', {},
    ['button', { id: 'opener' }],
    ['div', { id: 'dialog' }, ['input', { id: 'first' }], ['button', { id: 'middle' }], ['button', { id: 'last' }]],
  ]);
  byId('opener').focus();
  const dialog = byId('dialog');
  const trap = a11y.bindDialogFocus(dialog);
  assert.equal(dialog.getAttribute('tabindex'), '-1');
  assert.equal(doc.activeElement, byId('opener'), 'the focus moves on the next frame');
  frames.flush();
  assert.equal(doc.activeElement, byId('first'));

  byId('last').focus();
  assert.equal(byId('last').dispatch('keydown', { key: 'Tab' }).defaultPrevented, true);
  assert.equal(doc.activeElement, byId('first'));
  byId('first').dispatch('keydown', { key: 'Tab', shiftKey: true });
  assert.equal(doc.activeElement, byId('last'));
  byId('middle').focus();
  assert.equal(byId('middle').dispatch('keydown', { key: 'Tab' }).defaultPrevented, false, 'inside, the browser moves on');

  trap.destroy();
  assert.equal(doc.activeElement, byId('opener'));
  byId('last').focus();
  byId('last').dispatch('keydown', { key: 'Tab' });
  assert.equal(doc.activeElement, byId('last'), 'the trap is gone');
  assert.ok(root.contains(byId('opener')));
});

test('a dialog focuses its initial element, or itself when nothing inside can take the focus', () => {
  const { doc, byId } = mount(['div', {},
    ['div', { id: 'one', tabindex: '3' }, ['button', { id: 'a' }], ['button', { id: 'b' }]],
    ['div', { id: 'empty' }, ['p', {}, 'Nothing to press']],
  ]);
  a11y.bindDialogFocus(byId('one'), { initialFocus: byId('b'), restoreFocus: false });
  frames.flush();
  assert.equal(doc.activeElement, byId('b'));
  assert.equal(byId('one').getAttribute('tabindex'), '3', 'an own tab index stays');

  const trap = a11y.bindDialogFocus(byId('empty'));
  frames.flush();
  assert.equal(doc.activeElement, byId('empty'));
  assert.equal(byId('empty').dispatch('keydown', { key: 'Tab' }).defaultPrevented, true);
  assert.equal(doc.activeElement, byId('empty'));
  byId('b').remove();
  trap.destroy();
  assert.equal(doc.activeElement, byId('empty'), 'a removed element does not take the focus back');
});

test('a roving tab index moves with the arrows, wraps when looping and activates with Enter', () => {
  const { doc, root } = mount(['div', {},
    ['button', { id: 'a' }], ['button', { id: 'b', disabled: '' }], ['button', { id: 'c' }], ['button', { id: 'd' }],
  ]);
  const activated = [];
  const roving = a11y.bindRovingTabindex(root, { onActivate: (item) => activated.push(item.id) });
  const [a, , c, d] = root.children;
  assert.deepEqual(tabStops(root.children), ['0', null, '-1', '-1']);
  a.focus();
  a.dispatch('keydown', { key: 'ArrowRight' });
  assert.equal(doc.activeElement, c, 'the disabled item is skipped');
  assert.deepEqual(tabStops([a, c, d]), ['-1', '0', '-1']);
  c.dispatch('keydown', { key: 'ArrowDown' });
  assert.equal(doc.activeElement, c, 'vertical keys do nothing in a horizontal list');
  c.dispatch('keydown', { key: 'End' });
  assert.equal(doc.activeElement, d);
  d.dispatch('keydown', { key: 'ArrowRight' });
  assert.equal(doc.activeElement, a);
  a.dispatch('keydown', { key: 'ArrowLeft' });
  assert.equal(doc.activeElement, d);
  d.dispatch('keydown', { key: 'Enter' });
  d.dispatch('keydown', { key: ' ' });
  assert.deepEqual(activated, ['d', 'd']);
  assert.equal(roving.sync(c), c);
  assert.deepEqual(tabStops([a, c, d]), ['-1', '0', '-1']);
  roving.destroy();
  c.dispatch('keydown', { key: 'ArrowRight' });
  assert.equal(doc.activeElement, d, 'no movement after destroy');

  const { doc: doc2, root: list } = mount(['ul', {}, ['li', { tabindex: '0' }], ['li', {}]]);
  a11y.bindRovingTabindex(list, { selector: 'li', orientation: 'vertical', loop: false });
  const [first, second] = list.children;
  first.focus();
  first.dispatch('keydown', { key: 'ArrowUp' });
  assert.equal(doc2.activeElement, first, 'without loop the ends stop');
  first.dispatch('keydown', { key: 'ArrowDown' });
  assert.equal(doc2.activeElement, second);
  second.dispatch('keydown', { key: 'ArrowDown' });
  assert.equal(doc2.activeElement, second);
});

test('a toolbar is bound once, gets its role and clicks the item on Enter', () => {
  const { doc, root } = mount(['div', {}, ['button', { id: 'bold' }], ['span', { role: 'menuitem', id: 'more' }]]);
  const clicks = [];
  root.addEventListener('click', (event) => clicks.push(event.target.id));
  const binding = a11y.bindToolbarNavigation(root);
  assert.equal(a11y.bindToolbarNavigation(root), binding);
  assert.equal(root.getAttribute('role'), 'toolbar');
  const [bold, more] = root.children;
  bold.focus();
  bold.dispatch('keydown', { key: 'ArrowRight' });
  assert.equal(doc.activeElement, more);
  more.dispatch('keydown', { key: 'Enter' });
  assert.deepEqual(clicks, ['more']);
  binding.destroy();
  assert.notEqual(a11y.bindToolbarNavigation(root), binding, 'after destroy it can be bound again');
});

test('grid navigation moves by rows and columns and wraps within the line', () => {
  const cells = Array.from({ length: 7 }, (_, index) => ['button', { id: 'c' + index }]);
  const { doc, root, byId } = mount(['div', {}, ...cells]);
  let escaped = 0;
  const grid = a11y.bindGridNavigation(root, { columns: 3, onEscape: () => { escaped += 1; } });
  assert.equal(root.getAttribute('role'), 'grid');
  assert.ok(Array.from(grid.items()).every((item) => item.getAttribute('role') === 'gridcell'));
  const press = (key) => doc.activeElement.dispatch('keydown', { key });
  byId('c0').focus();
  for (const [key, expected] of [
    ['ArrowRight', 'c1'],
    ['ArrowDown', 'c4'],
    ['ArrowDown', 'c1'], // the column wraps to its top
    ['ArrowLeft', 'c0'],
    ['ArrowLeft', 'c2'], // the row wraps to its far end
    ['ArrowDown', 'c5'],
    ['ArrowDown', 'c2'], // no cell under c5 in the short last row
    ['End', 'c6'],
    ['ArrowRight', 'c6'], // alone in its row
    ['Home', 'c0'],
  ]) {
    press(key);
    assert.equal(doc.activeElement.id, expected, key);
  }
  assert.equal(byId('c0').getAttribute('tabindex'), '0');
  press('Escape');
  assert.equal(escaped, 1);
  const clicks = [];
  byId('c0').addEventListener('click', () => clicks.push('c0'));
  press('Enter');
  assert.deepEqual(clicks, ['c0']);
});

test('grid navigation reads row and column data when the items carry them, and stops at edges without loop', () => {
  const { doc, root, byId } = mount(['div', {},
    ['button', { id: 'x', 'data-row': '0', 'data-col': '0' }],
    ['button', { id: 'z', 'data-row': '0', 'data-col': '5' }],
    ['button', { id: 'y', 'data-row': '0', 'data-col': '2' }],
    ['button', { id: 'w', 'data-row': '4', 'data-col': '2' }],
  ]);
  const activated = [];
  a11y.bindGridNavigation(root, { loop: false, onActivate: (item) => activated.push(item.id) });
  byId('x').focus();
  const press = (key) => doc.activeElement.dispatch('keydown', { key });
  press('ArrowRight');
  assert.equal(doc.activeElement.id, 'y', 'the nearest to the right, not the next in the markup');
  press('ArrowDown');
  assert.equal(doc.activeElement.id, 'w');
  press('ArrowDown');
  assert.equal(doc.activeElement.id, 'w');
  press(' ');
  assert.deepEqual(activated, ['w']);
});

test('a pop-up trigger carries the pop-up id and its expanded state', () => {
  const { root } = mount(['div', {}, ['button', {}], ['ul', {}]]);
  const [trigger, popup] = root.children;
  const binding = a11y.bindPopupTrigger(trigger, popup, { popupRole: 'menu', expanded: false });
  assert.match(binding.id, /^vemra-popup-[a-z0-9]+$/);
  assert.equal(popup.id, binding.id);
  assert.equal(trigger.getAttribute('aria-controls'), binding.id);
  assert.equal(trigger.getAttribute('aria-haspopup'), 'menu');
  assert.equal(trigger.getAttribute('aria-expanded'), 'false');
  binding.open();
  trigger.setAttribute('aria-activedescendant', 'opt-1');
  assert.equal(trigger.getAttribute('aria-expanded'), 'true');
  binding.close();
  assert.equal(trigger.getAttribute('aria-expanded'), 'false');
  assert.equal(trigger.getAttribute('aria-activedescendant'), null);
  binding.destroy();
  assert.equal(trigger.getAttribute('aria-controls'), null);
  popup.id = 'fonts';
  assert.equal(a11y.bindPopupTrigger(trigger, popup).id, 'fonts');
  assert.equal(trigger.getAttribute('aria-haspopup'), 'listbox');
  assert.equal(trigger.getAttribute('aria-expanded'), 'true');
});
