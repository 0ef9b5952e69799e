'use strict';
// The host's read of a clipboard another program fills (xclip): its peak
// memory in a process of its own, beside the whole read it replaced, on a
// private Xvfb server. The offers: 120 MB of text (past the byte limit),
// 30 MB of short tab-separated rows (past the values a paste takes) and 30 MB
// in one value (within the limits: read and held for the page).
//
// usage: node bench/clipboard-read.bench.js [runs]   (after `make build`; needs xclip)
const { spawnSync } = require('node:child_process');
const os = require('node:os');
const path = require('node:path');
const { withRealWindow } = require('./real-window');

const program = path.join(__dirname, '..', 'build', 'bench', 'vemra_clipboard_read_bench');
const runs = Number(process.argv[2]) || 3;
const MB = 1024 * 1024;

const offers = [
  ['120 MB of text', () => Buffer.alloc(120 * MB, 'x')],
  ['30 MB of short rows', () => Buffer.from('Ana\t5\nIvo\t7\n'.repeat((30 * MB) / 12))],
  ['30 MB in one value', () => Buffer.alloc(30 * MB, 'x')],
];

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  await withRealWindow((runScenario, home, runProgram, env) => {
    console.log(`clipboard read, median of ${runs}; peak MiB over the process before the read; load average ${os.loadavg().map((n) => n.toFixed(1)).join(' ')}`);
    for (const [name, make] of offers) {
      const bytes = make();
      const results = { bounded: [], whole: [] };
      for (let run = 0; run < runs; run += 1) {
        for (const mode of ['bounded', 'whole']) {
          // A fresh offer each time: a read that stops partway may leave the owner gone.
          const offered = spawnSync('xclip', ['-selection', 'clipboard', '-i'], { env, input: bytes, stdio: ['pipe', 'ignore', 'ignore'] });
          if (offered.error || offered.status !== 0) throw new Error('xclip could not offer the text: install xclip');
          results[mode].push(runProgram(program, [mode], 'BENCH', 120000));
        }
      }
      const sum = (mode) => median(results[mode].map((result) => result.peakMib + result.heldMib));
      const shown = (mode) => {
        const last = results[mode][results[mode].length - 1];
        return `${mode.padEnd(8)} ${String(median(results[mode].map((r) => r.ms))).padStart(6)} ms  peak ${median(results[mode].map((r) => r.peakMib)).toFixed(1).padStart(7)} MiB + ${median(results[mode].map((r) => r.heldMib)).toFixed(1).padStart(5)} MiB in a memory file  ${last.outcome}`;
      };
      console.log(`  ${name}`);
      console.log(`    ${shown('bounded')}`);
      console.log(`    ${shown('whole')}`);
      console.log(`    the whole read takes ${(sum('whole') / Math.max(1, sum('bounded'))).toFixed(1)}x the memory of the bounded read`);
    }
  });
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
