'use strict';
// Drawing ink in headless Chromium: a pen stroke of 2,000 points drawn over the
// grid, the cost of each pointer move (the point added and the whole stroke
// repainted on the preview, the drawing flushed by reading a pixel back). The
// floor is a bare canvas of the same size redrawing the same polyline at each
// step with no editor around it: the ratio is what the editor's handling adds.
// Goal: every move within one frame (16 ms), also with 2,000 points.
//
// usage: node bench/ink.bench.js [points]
const { withEditorPage, runBench } = require('./page-bench.js');

const points = Number(process.argv[2]) || 2000;

// A zigzag of `count` points a few pixels apart inside the grid.
function strokePath(count, width, height) {
  const perRow = Math.floor((width - 80) / 3);
  return Array.from({ length: count }, (_, i) => {
    const row = Math.floor(i / perRow);
    const along = i % perRow;
    const x = 40 + (row % 2 === 0 ? along : perRow - along) * 3;
    return { x, y: 40 + row * 30 + (along % 2) * 6 };
  }).map((point) => ({ x: point.x, y: Math.min(point.y, height - 10) }));
}

// The editor: Pen chosen, the press and every move dispatched as the browser
// would, each move timed to its flushed repaint.
function editorStroke(path) {
  const app = window.__benchEditor;
  const grid = document.getElementById('gridCanvas');
  const box = grid.getBoundingClientRect();
  const event = (type, point) => new PointerEvent(type, { bubbles: true, pointerId: 9, button: 0, buttons: 1, clientX: box.left + point.x, clientY: box.top + point.y });
  app.setInkTool('pen');
  grid.dispatchEvent(event('pointerdown', path[0]));
  const preview = document.querySelector('.ink-preview');
  const context = preview.getContext('2d');
  const times = [];
  for (let i = 1; i < path.length; i += 1) {
    const start = performance.now();
    preview.dispatchEvent(event('pointermove', path[i]));
    context.getImageData(0, 0, 1, 1);
    times.push(performance.now() - start);
  }
  const held = app.state.inkStroke.points.length;
  app.cancelInkStroke();
  app.setInkTool('select');
  return { times, held };
}

// The floor: the same polyline redrawn on a bare canvas of the grid's size.
function bareStroke(path) {
  const grid = document.getElementById('gridCanvas');
  const canvas = document.createElement('canvas');
  canvas.width = grid.clientWidth;
  canvas.height = grid.clientHeight;
  Object.assign(canvas.style, { position: 'fixed', left: '0', top: '0' });
  document.body.appendChild(canvas);
  const context = canvas.getContext('2d');
  const times = [];
  for (let i = 1; i < path.length; i += 1) {
    const start = performance.now();
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.lineWidth = 2;
    context.lineCap = 'round';
    context.lineJoin = 'round';
    context.strokeStyle = '#2563eb';
    context.beginPath();
    context.moveTo(path[0].x, path[0].y);
    for (let j = 1; j <= i; j += 1) context.lineTo(path[j].x, path[j].y);
    context.stroke();
    context.getImageData(0, 0, 1, 1);
    times.push(performance.now() - start);
  }
  canvas.remove();
  return { times, held: path.length };
}

const percentile = (values, share) => values.slice().sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))];
const median = (values) => percentile(values, 0.5);
// The moves made once the stroke holds at least 95 % of its points.
const lastMoves = (times) => times.slice(Math.floor(times.length * 0.95));

runBench(() =>
  withEditorPage(async (page) => {
    const size = await page.evaluate(() => ({ width: document.getElementById('gridCanvas').clientWidth, height: document.getElementById('gridCanvas').clientHeight }));
    const path = strokePath(points, size.width, size.height);
    const ours = await page.evaluate(editorStroke, path);
    const floor = await page.evaluate(bareStroke, path);
    const oursLast = lastMoves(ours.times);
    const floorLast = lastMoves(floor.times);
    console.log(`pen stroke of ${ours.held} points: per pointer move at the end ${median(oursLast).toFixed(2)} ms median, ${percentile(oursLast, 0.95).toFixed(2)} ms at the 95th percentile (goal 16 ms); over the whole stroke ${median(ours.times).toFixed(2)} ms median`);
    console.log(`bare canvas redrawing the same ${floor.held} points: ${median(floorLast).toFixed(2)} ms median, ${percentile(floorLast, 0.95).toFixed(2)} ms at the 95th percentile; ratio ${(median(oursLast) / median(floorLast)).toFixed(2)}`);
  }),
);
