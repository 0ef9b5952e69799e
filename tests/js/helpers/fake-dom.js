'use strict';
// Just enough of a document to drive the shared runtime's DOM bindings in
// Node: elements with attributes, properties that reflect them, form values,
// focus, bubbling events, keys pressed at the document's own listeners, and
// querySelectorAll for compound selectors (tag, [attr], [attr="value"],
// :not(...)) joined by commas. No layout, no styles, no descendant combinators,
// none of the browser's own form behaviour; markup assigned to innerHTML is kept
// as text.

function parseCompound(text) {
  const compound = { tag: null, attributes: [], not: [] };
  let rest = text.trim();
  const tag = /^([a-z][a-z0-9-]*|\*)/i.exec(rest);
  if (tag) {
    compound.tag = tag[1] === '*' ? null : tag[1].toUpperCase();
    rest = rest.slice(tag[0].length);
  }
  while (rest) {
    const attribute = /^\[([a-z-]+)(?:="([^"]*)")?\]/i.exec(rest);
    const negation = /^:not\(([^()]*)\)/.exec(rest);
    if (attribute) {
      compound.attributes.push({ name: attribute[1], value: attribute[2] });
      rest = rest.slice(attribute[0].length);
    } else if (negation) {
      compound.not.push(parseCompound(negation[1]));
      rest = rest.slice(negation[0].length);
    } else {
      throw new Error(`fake-dom: unsupported selector part ${rest}`);
    }
  }
  return compound;
}

function matchesCompound(element, compound) {
  if (compound.tag && element.tagName !== compound.tag) return false;
  for (const { name, value } of compound.attributes) {
    if (!element.hasAttribute(name)) return false;
    if (value !== undefined && element.getAttribute(name) !== value) return false;
  }
  return compound.not.every((inner) => !matchesCompound(element, inner));
}

const parseSelector = (selector) => selector.split(',').map(parseCompound);

class FakeElement {
  constructor(doc, tagName) {
    this.ownerDocument = doc;
    this.tagName = tagName.toUpperCase();
    this.nodeType = 1;
    this.children = [];
    this.parentNode = null;
    this.attributes = new Map();
    this.listeners = new Map();
    this.style = {};
    this.ownText = '';
    this.html = '';
    this.value = '';
    this.checked = false;
    const element = this;
    this.classList = {
      add: (...names) => element.setAttribute('class', [...new Set([...element.classNames(), ...names])].join(' ')),
      remove: (...names) => element.setAttribute('class', element.classNames().filter((n) => !names.includes(n)).join(' ')),
      contains: (name) => element.classNames().includes(name),
    };
    this.dataset = new Proxy({}, {
      get: (target, key) => element.getAttribute('data-' + String(key).replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())) ?? undefined,
    });
  }
  classNames() {
    return (this.getAttribute('class') || '').split(/\s+/).filter(Boolean);
  }
  get parentElement() {
    return this.parentNode instanceof FakeElement ? this.parentNode : null;
  }
  get id() {
    return this.getAttribute('id') || '';
  }
  set id(value) {
    this.setAttribute('id', value);
  }
  get className() {
    return this.getAttribute('class') || '';
  }
  set className(value) {
    this.setAttribute('class', value);
  }
  get disabled() {
    return this.hasAttribute('disabled');
  }
  set disabled(flag) {
    if (flag) this.setAttribute('disabled', '');
    else this.removeAttribute('disabled');
  }
  get hidden() {
    return this.hasAttribute('hidden');
  }
  set hidden(flag) {
    if (flag) this.setAttribute('hidden', '');
    else this.removeAttribute('hidden');
  }
  set textContent(text) {
    this.children = [];
    this.html = '';
    this.ownText = String(text);
  }
  get textContent() {
    return this.ownText + this.children.map((child) => child.textContent).join('');
  }
  set innerHTML(markup) {
    this.children = [];
    this.ownText = '';
    this.html = String(markup);
  }
  get innerHTML() {
    return this.html;
  }
  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }
  getAttribute(name) {
    return this.attributes.has(name) ? this.attributes.get(name) : null;
  }
  hasAttribute(name) {
    return this.attributes.has(name);
  }
  removeAttribute(name) {
    this.attributes.delete(name);
  }
  appendChild(child) {
    return this.insertBefore(child, null);
  }
  // Texts among the nodes become text nodes: elements without a tag of their own.
  append(...nodes) {
    for (const node of nodes) {
      if (node instanceof FakeElement) this.appendChild(node);
      else this.appendChild(Object.assign(new FakeElement(this.ownerDocument, '#text'), { ownText: String(node) }));
    }
  }
  replaceChildren(...nodes) {
    for (const child of [...this.children]) child.remove();
    this.ownText = '';
    this.html = '';
    this.append(...nodes);
  }
  insertBefore(child, before) {
    child.remove();
    child.parentNode = this;
    const at = before ? this.children.indexOf(before) : -1;
    if (at < 0) this.children.push(child);
    else this.children.splice(at, 0, child);
    return child;
  }
  get nextSibling() {
    if (!this.parentNode) return null;
    const siblings = this.parentNode.children;
    return siblings[siblings.indexOf(this) + 1] || null;
  }
  remove() {
    if (!this.parentNode) return;
    this.parentNode.children = this.parentNode.children.filter((child) => child !== this);
    this.parentNode = null;
  }
  contains(node) {
    for (let at = node; at; at = at.parentNode) if (at === this) return true;
    return false;
  }
  *descendants() {
    for (const child of this.children) {
      yield child;
      yield* child.descendants();
    }
  }
  querySelectorAll(selector) {
    const compounds = parseSelector(selector);
    return [...this.descendants()].filter((element) => compounds.some((compound) => matchesCompound(element, compound)));
  }
  querySelector(selector) {
    return this.querySelectorAll(selector)[0] || null;
  }
  // The element itself or the first descendant for which `predicate` holds.
  find(predicate) {
    if (predicate(this)) return this;
    for (const node of this.descendants()) if (predicate(node)) return node;
    return null;
  }
  addEventListener(type, handler) {
    if (!this.listeners.has(type)) this.listeners.set(type, []);
    this.listeners.get(type).push(handler);
  }
  removeEventListener(type, handler) {
    const handlers = this.listeners.get(type) || [];
    const at = handlers.indexOf(handler);
    if (at >= 0) handlers.splice(at, 1);
  }
  // Runs the listeners of the element and its ancestors, innermost first.
  dispatch(type, fields = {}) {
    const event = {
      type,
      target: this,
      defaultPrevented: false,
      preventDefault() {
        this.defaultPrevented = true;
      },
      ...fields,
    };
    for (let at = this; at; at = at.parentNode) {
      for (const handler of [...(at.listeners.get(type) || [])]) handler(event);
    }
    return event;
  }
  focus() {
    this.ownerDocument.activeElement = this;
  }
  click() {
    this.dispatch('click');
  }
}

function createDocument(lang = 'en') {
  const listeners = [];
  const doc = {
    activeElement: null,
    defaultView: null,
    createElement: (tag) => new FakeElement(doc, tag),
    getElementById: (id) => [...doc.documentElement.descendants()].find((node) => node.id === id) || null,
    contains: (node) => doc.documentElement.contains(node),
    querySelectorAll: (selector) => doc.documentElement.querySelectorAll(selector),
    addEventListener: (type, handler, capture) => listeners.push({ type, handler, capture }),
    removeEventListener: (type, handler, capture) => {
      const at = listeners.findIndex((l) => l.type === type && l.handler === handler && l.capture === capture);
      if (at >= 0) listeners.splice(at, 1);
    },
    // A key pressed where only the document's own listeners hear it.
    pressKey(key) {
      const event = { key, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; } };
      for (const listener of listeners.filter((l) => l.type === 'keydown')) listener.handler(event);
      return event;
    },
    listenerCount: () => listeners.length,
  };
  doc.documentElement = new FakeElement(doc, 'html');
  doc.documentElement.lang = lang;
  doc.head = doc.documentElement.appendChild(new FakeElement(doc, 'head'));
  doc.body = doc.documentElement.appendChild(new FakeElement(doc, 'body'));
  return doc;
}

// Builds an element tree from [tag, {attributes}, ...children] arrays.
function build(doc, [tag, attributes = {}, ...children]) {
  const element = doc.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  for (const child of children) {
    if (typeof child === 'string') element.textContent = child;
    else element.appendChild(build(doc, child));
  }
  return element;
}

// Animation frames that run only when the test says so.
function createFrames() {
  let queue = new Map();
  let next = 1;
  return {
    requestAnimationFrame(callback) {
      queue.set(next, callback);
      return next++;
    },
    cancelAnimationFrame(id) {
      queue.delete(id);
    },
    flush() {
      const due = queue;
      queue = new Map();
      for (const callback of due.values()) callback();
    },
  };
}

module.exports = { createDocument, build, createFrames };
