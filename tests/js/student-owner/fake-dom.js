'use strict';
// Just enough of a document to drive the owner dialog's logic in Node: a tree
// of elements with properties, attributes, listeners and focus. Layout,
// styling and the browser's own form behaviour are not modelled.

class FakeElement {
  constructor(doc, tagName) {
    this.ownerDocument = doc;
    this.tagName = tagName.toUpperCase();
    this.children = [];
    this.parentNode = null;
    this.attributes = new Map();
    this.listeners = new Map();
    this.ownText = '';
    this.value = '';
    this.checked = false;
  }
  set textContent(text) {
    this.children = [];
    this.ownText = String(text);
  }
  get textContent() {
    return this.ownText + this.children.map((child) => child.textContent).join('');
  }
  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }
  getAttribute(name) {
    return this.attributes.has(name) ? this.attributes.get(name) : null;
  }
  appendChild(child) {
    child.parentNode = this;
    this.children.push(child);
    return child;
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
  addEventListener(type, handler) {
    if (!this.listeners.has(type)) this.listeners.set(type, []);
    this.listeners.get(type).push(handler);
  }
  dispatch(type, event = {}) {
    const full = { type, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; }, ...event };
    for (const handler of this.listeners.get(type) || []) handler(full);
    return full;
  }
  focus() {
    this.ownerDocument.activeElement = this;
  }
  *walk() {
    yield this;
    for (const child of this.children) yield* child.walk();
  }
  find(predicate) {
    for (const node of this.walk()) if (predicate(node)) return node;
    return null;
  }
}

function createDocument(lang = 'en') {
  const listeners = [];
  const doc = {
    activeElement: null,
    createElement: (tag) => new FakeElement(doc, tag),
    getElementById: (id) => doc.documentElement.find((node) => node.id === id),
    addEventListener: (type, handler, capture) => listeners.push({ type, handler, capture }),
    removeEventListener: (type, handler, capture) => {
      const index = listeners.findIndex((l) => l.type === type && l.handler === handler && l.capture === capture);
      if (index >= 0) listeners.splice(index, 1);
    },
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

module.exports = { createDocument };
