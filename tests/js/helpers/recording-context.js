'use strict';
// A 2D context that records what is drawn: every call with the fill, stroke,
// font, dash, clip rectangle and transform in force, in one order across all
// recording contexts. Text is measured as 0.6 of the font size per character,
// so layouts are predictable. A recording canvas's pictures can be read back as
// the texts they hold.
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

const IDENTITY = Object.freeze({ a: 1, b: 0, c: 0, d: 1, e: 0, f: 0 });
let sequence = 0;

function createRecordingContext() {
  const calls = [];
  let current = { fillStyle: '#000000', strokeStyle: '#000000', font: '10px sans-serif', lineWidth: 1, globalAlpha: 1, textAlign: 'start', textBaseline: 'alphabetic', dash: [], clip: null, transform: IDENTITY };
  const stack = [];
  let path = [];
  const record = (op, args) => calls.push({ op, args, ...current, dash: current.dash.slice(), order: (sequence += 1) });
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
    setTransform(a, b, c, d, e, f) {
      current.transform = Object.freeze({ a, b, c, d, e, f });
      record('setTransform', [a, b, c, d, e, f]);
    },
    getTransform() {
      return { ...current.transform };
    },
  };
  for (const op of ['clearRect', 'drawImage', 'fillRect', 'strokeRect', 'fillText', 'moveTo', 'lineTo', 'arc', 'stroke', 'fill', 'closePath']) {
    ctx[op] = (...args) => record(op, args);
  }
  for (const key of STATE_KEYS) {
    Object.defineProperty(ctx, key, { get: () => current[key], set: (value) => (current[key] = value) });
  }
  ctx.texts = () => calls.filter((call) => call.op === 'fillText');
  ctx.textCall = (text) => calls.find((call) => call.op === 'fillText' && call.args[0] === text);
  return ctx;
}

function createRecordingCanvas(width = 300, height = 150) {
  const canvas = { width, height, context: createRecordingContext() };
  canvas.getContext = () => canvas.context;
  return canvas;
}

const inside = (x, y, rect) => x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
// Where a text call's anchor lands in device pixels, kept to 1/64 of a pixel.
const deviceAnchor = (call, x, y, shift = { x: 0, y: 0 }) => ({
  x: Math.round((call.transform.a * x + call.transform.e + shift.x) * 64) / 64,
  y: Math.round((call.transform.d * y + call.transform.f + shift.y) * 64) / 64,
});

// The text a copied picture holds: the last text drawn into the copied part of
// its canvas before the copy, unless that part was cleared after it; the copy
// lands where its transform puts it.
function pictureText(copy) {
  const [source, sx, sy, width, height, dx, dy] = copy.args;
  if (!source || !source.context) return null;
  const area = { x: sx, y: sy, width, height };
  let found = null;
  for (const call of source.context.calls) {
    if (call.order > copy.order) break;
    if (call.op === 'fillText' && inside(call.transform.a * call.args[1] + call.transform.e, call.transform.d * call.args[2] + call.transform.f, area)) found = call;
    if (call.op === 'clearRect' && found && call.order > found.order) found = null;
  }
  // Under a scale the copy would be resampled: it shows no kept text.
  const { a, d, e, f } = copy.transform;
  if (a !== 1 || d !== 1) return null;
  return found && { call: found, shift: { x: dx + e - sx, y: dy + f - sy } };
}

// Every text shown in ctx, drawn or copied from a picture, in the order shown:
// text, font, colour, alignment, device anchor, clip, and for a copy the scale it was drawn at.
function shownTexts(ctx) {
  const shown = [];
  for (const call of ctx.calls) {
    if (call.op === 'fillText') {
      shown.push({ text: call.args[0], font: call.font, fillStyle: call.fillStyle, textAlign: call.textAlign, at: deviceAnchor(call, call.args[1], call.args[2]), clip: call.clip, picture: null });
    } else if (call.op === 'drawImage') {
      const held = pictureText(call);
      if (!held) continue;
      const text = held.call;
      shown.push({ text: text.args[0], font: text.font, fillStyle: text.fillStyle, textAlign: text.textAlign, at: deviceAnchor(text, text.args[1], text.args[2], held.shift), clip: call.clip, picture: { scale: text.transform.a } });
    }
  }
  return shown;
}

module.exports = { createRecordingContext, createRecordingCanvas, shownTexts, fontSize };
