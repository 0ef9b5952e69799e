'use strict';
// The functions that took the samples of a JavaScriptCore profile written by
// vemra_jsc_runner --profile: self (the sample's top frame) and inclusive (on
// the sample's stack), most first. A frame is named by its function, line and
// the tier it ran in; grep the scripts for the name to find its file.
//   node bench/jsc/profile-report.js profile.json [rows]
const fs = require('node:fs');

const [file, rowsText] = process.argv.slice(2);
if (!file) throw new Error('usage: node bench/jsc/profile-report.js profile.json [rows]');
const rows = Number(rowsText) || 30;
const { samples } = JSON.parse(fs.readFileSync(file, 'utf8'));
const traces = samples.traces.filter((trace) => trace.frames.length > 0);

const frameName = (frame) => `${frame.name || '(anonymous)'} :${frame.line > 1e9 ? '?' : frame.line}`;
const self = new Map();
const inclusive = new Map();
const tiers = new Map();
const add = (map, name) => map.set(name, (map.get(name) || 0) + 1);
for (const trace of traces) {
  const top = frameName(trace.frames[0]);
  add(self, top);
  add(tiers, `${top} [${trace.frames[0].category}]`);
  for (const name of new Set(trace.frames.map((frame) => frame.name || '(anonymous)'))) add(inclusive, name);
}

function print(title, map) {
  console.log(`\n${title} (of ${traces.length} samples)`);
  for (const [name, count] of [...map].sort((a, b) => b[1] - a[1]).slice(0, rows)) {
    console.log(`${((100 * count) / traces.length).toFixed(1).padStart(5)} %  ${name}`);
  }
}

print('self', self);
print('self by tier', tiers);
print('inclusive, by function name', inclusive);
