'use strict';
// A 2D context that records what is drawn: every call with the fill, stroke,
// font, dash and clip rectangle in force. Text is measured as 0.6 of the font
// size per character, so layouts are predictable.
const STATE_KEYS = ['fillStyle', 'strokeStyle', 'font', 'lineWidth', 'globalAlpha', 'textAlign', 'textBaseline'];

function fontSize(font) {
  const match = /(\d+(?:\.\d+)?)px/.exec(font);
  return match ? Number(match[1]) : 10;
}

function intersect(a, b) {
  if (!a) return b;
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  return { x, y, width: Math.max(0, Math.min(a.x + a.width, b.x + b.width) - x), height: Math.max(0, Math.min(a.y + a.height, b.y + b.height) - y) };
}

function createRecordingContext() {
  const calls = [];
  let current = { fillStyle: '#000000', strokeStyle: '#000000', font: '10px sans-serif', lineWidth: 1, globalAlpha: 1, textAlign: 'start', textBaseline: 'alphabetic', dash: [], clip: null };
  const stack = [];
  let path = [];
  const record = (op, args) => calls.push({ op, args, ...current, dash: current.dash.slice() });
  const ctx = {
    calls,
    save() {
      stack.push({ ...current });
    },
    restore() {
      if (stack.length) current = stack.pop();
    },
    beginPath() {
      path = [];
    },
    rect(x, y, width, height) {
      path.push({ x, y, width, height });
    },
    clip() {
      for (const rect of path) current.clip = intersect(current.clip, rect);
    },
    setLineDash(dash) {
      current.dash = dash.slice();
    },
    measureText(text) {
      return { width: String(text).length * fontSize(current.font) * 0.6 };
    },
    setTransform(...args) {
      record('setTransform', args);
    },
  };
  for (const op of ['fillRect', 'strokeRect', 'fillText', 'moveTo', 'lineTo', 'arc', 'stroke', 'fill', 'closePath']) {
    ctx[op] = (...args) => record(op, args);
  }
  for (const key of STATE_KEYS) {
    Object.defineProperty(ctx, key, { get: () => current[key], set: (value) => (current[key] = value) });
  }
  ctx.texts = () => calls.filter((call) => call.op === 'fillText');
  ctx.textCall = (text) => calls.find((call) => call.op === 'fillText' && call.args[0] === text);
  return ctx;
}

module.exports = { createRecordingContext, fontSize };
