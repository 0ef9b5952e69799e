'use strict';
// A QR code of 2,331 bytes (version 40, level M, the largest the generator
// takes) drawn as SVG by the page's generator, beside the qrcode package
// drawing the same text at the same level. Goal: under 50 ms per code.
//
// usage: node bench/code-generator.bench.js [runs]
const { loadScripts, pageScripts } = require('../tests/js/helpers/page-scripts.js');
const peer = require('qrcode');

const RUNS = Math.max(1, Number(process.argv[2]) || 15);
const WARMUP = 3;
// Lower-case text keeps both encoders in byte mode.
const TEXT = 'vemra tallomy, students of spreadsheets; '.repeat(60).slice(0, 2331);

const codes = loadScripts(pageScripts('editor/assets/js/vemra-suitex/vemra-code-generator'), { btoa, atob }).VemraCodeGenerator;

async function median(label, run) {
  for (let i = 0; i < WARMUP; i += 1) await run();
  const times = [];
  for (let i = 0; i < RUNS; i += 1) {
    const start = process.hrtime.bigint();
    await run();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const middle = times[Math.floor(times.length / 2)];
  console.log(`${label.padEnd(36)} median ${middle.toFixed(1)} ms (min ${times[0].toFixed(1)}, max ${times.at(-1).toFixed(1)})`);
  return middle;
}

(async () => {
  const bytes = Buffer.byteLength(TEXT, 'utf8');
  console.log(`QR code of ${bytes} bytes, ${RUNS} runs after ${WARMUP} warm-up runs`);
  const ours = await median('VemraCodeGenerator.generateQrCode', () => codes.generateQrCode(TEXT));
  const theirs = await median('qrcode.toString (svg, level M)', () => peer.toString(TEXT, { type: 'svg', errorCorrectionLevel: 'M' }));
  console.log(`ratio ours / peer: ${(ours / theirs).toFixed(2)}; goal under 50 ms: ${ours < 50 ? 'met' : 'missed'}`);
})();
