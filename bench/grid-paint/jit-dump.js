'use strict';
// JavaScriptCore's JIT dump (JSC_useJITDump=1): the code it compiled, with the
// function names and the time each piece was placed, so that a profiler's
// samples in compiled code can be named.
const fs = require('node:fs');

const CODE_LOAD = 0;

// [{ start, end, time, name }] sorted by start, from one jit-PID.dump file.
function readJitDump(file) {
  const data = fs.readFileSync(file);
  const loads = [];
  let offset = data.readUInt32LE(8); // the header's size
  while (offset + 16 <= data.length) {
    const id = data.readUInt32LE(offset);
    const size = data.readUInt32LE(offset + 4);
    if (size === 0 || offset + size > data.length) break;
    if (id === CODE_LOAD) {
      const start = Number(data.readBigUInt64LE(offset + 32));
      const length = Number(data.readBigUInt64LE(offset + 40));
      const nameEnd = data.indexOf(0, offset + 56);
      loads.push({ start, end: start + length, time: Number(data.readBigUInt64LE(offset + 8)), name: data.toString('utf8', offset + 56, nameEnd) });
    }
    offset += size;
  }
  return loads.sort((a, b) => a.start - b.start);
}

// The name of the code at an address at a time (both as the dump counts them):
// the latest piece placed there before that time, since freed code is reused.
function nameAt(loads, address, time) {
  let low = 0;
  let high = loads.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (loads[middle].start <= address) low = middle + 1;
    else high = middle;
  }
  let best = null;
  for (let index = low - 1; index >= 0 && index >= low - 400; index -= 1) {
    const load = loads[index];
    if (address < load.end && load.time <= time && (!best || load.time > best.time)) best = load;
  }
  return best ? best.name : null;
}

module.exports = { readJitDump, nameAt };
