#!/usr/bin/env node
'use strict';
// Writes editor/assets/js/icons/set-drawings.js: the drawings of the icon set
// (npm package lucide-static, pinned in package.json) that the icon registry
// names, and nothing else. The output is committed, so building the program
// needs no npm; the tests regenerate it and compare.
//
//   node scripts/generate-icons.js          rewrite the file
//   node scripts/generate-icons.js --check  exit 1 when the file is stale
const fs = require('node:fs');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..');
const OUTPUT = path.join(repoRoot, 'editor', 'assets', 'js', 'icons', 'set-drawings.js');
const SET_DIR = path.join(repoRoot, 'node_modules', 'lucide-static');

// The registry names taken from the set. The shape glyphs, the shadow and the
// text-format glyphs are our own drawings (icons/own-drawings.js); aliases are
// resolved by icons.js.
const SET_ICON_NAMES = [
  'a-arrow-down', 'a-arrow-up', 'a-large-small', 'align-center', 'align-center-horizontal', 'align-center-vertical',
  'align-end-horizontal', 'align-end-vertical', 'align-justify', 'align-left', 'align-right', 'align-start-horizontal',
  'align-start-vertical', 'anchor', 'app-window', 'arrow-down-a-z', 'arrow-down-narrow-wide', 'arrow-down-to-line',
  'arrow-down-wide-narrow', 'arrow-down-z-a', 'arrow-left', 'arrow-left-to-line', 'arrow-right', 'arrow-right-left',
  'arrow-right-to-line', 'arrow-up-down', 'arrow-up-to-line', 'audio-lines', 'baseline', 'between-horizontal-start',
  'binary', 'book-open', 'broom-sparkles', 'brush', 'cable', 'case-sensitive', 'chart-bar-big', 'chart-column',
  'chart-no-axes-combined', 'check', 'chevron-down', 'chevron-left', 'chevron-right', 'chevron-up', 'circle',
  'circle-dot', 'circle-help', 'clapperboard', 'clipboard', 'clipboard-list', 'clipboard-paste', 'columns-3', 'contact',
  'copy', 'copy-plus', 'crop', 'crosshair', 'database', 'diamond', 'earth', 'ellipsis', 'eraser', 'eye', 'eye-off',
  'file-input', 'file-plus', 'file-text', 'flip-horizontal-2', 'flip-vertical-2', 'folder-open', 'funnel', 'funnel-plus',
  'funnel-x', 'git-branch', 'globe', 'globe-2', 'graduation-cap', 'grid-3x3', 'grip-vertical', 'group', 'heart',
  'hexagon', 'highlighter', 'history', 'image', 'layer-arrow-down', 'layer-arrow-up', 'layers-2', 'layers-arrow-down',
  'layers-arrow-up', 'layout-template', 'life-buoy', 'link', 'list', 'list-chevrons-up-down', 'list-indent-decrease',
  'list-indent-increase', 'list-ordered', 'lock', 'lock-open', 'log-in', 'log-out', 'magnet', 'maximize',
  'message-square', 'message-square-plus', 'messages-square', 'minus', 'monitor-off', 'moon', 'mouse-pointer-2',
  'move-horizontal', 'notebook-pen', 'omega', 'paint-bucket', 'paint-roller', 'palette', 'panel-top', 'panels-top-left',
  'pause', 'pen-tool', 'pencil', 'pencil-ruler', 'pilcrow', 'pipette', 'play', 'plug', 'plus', 'pointer', 'presentation',
  'printer', 'qr-code', 'rectangle-horizontal', 'redo-2', 'refresh-cw', 'remove-formatting', 'repeat-2', 'replace',
  'rotate-ccw', 'rotate-cw', 'route', 'rows-3', 'ruler', 'save', 'scan-line', 'scissors', 'search', 'settings-2',
  'shapes', 'share-2', 'shield-check', 'sigma', 'sliders-horizontal', 'square', 'square-dashed', 'square-dashed-text',
  'square-dashed-top-solid', 'square-equal', 'square-round-corner', 'squares-exclude', 'squares-intersect',
  'squares-subtract', 'squares-unite', 'star', 'stretch-horizontal', 'stretch-vertical', 'subscript', 'sun',
  'superscript', 'table-2', 'table-cells-merge', 'table-cells-split', 'table-properties', 'text-wrap', 'timer-reset',
  'trash-2', 'triangle', 'tv-minimal-play', 'type', 'undo-2', 'ungroup', 'unlink', 'video', 'volume-1', 'volume-2',
  'volume-x', 'wand-sparkles', 'x', 'zoom-in', 'zoom-out',
];

// Only line geometry passes into the page: these elements, these attributes,
// values of numbers and path commands, and a fill in the text colour for dots.
const ELEMENT_ATTRIBUTES = {
  path: ['d'],
  circle: ['cx', 'cy', 'r'],
  ellipse: ['cx', 'cy', 'rx', 'ry'],
  rect: ['x', 'y', 'width', 'height', 'rx', 'ry'],
  line: ['x1', 'y1', 'x2', 'y2'],
  polyline: ['points'],
  polygon: ['points'],
};
const SAFE_VALUE = /^[0-9A-Za-z .,-]*$/;
const FILL_VALUES = ['currentColor', 'none'];

function attributeAllowed(tag, key, value) {
  if (key === 'fill') return FILL_VALUES.includes(value);
  return ELEMENT_ATTRIBUTES[tag].includes(key) && SAFE_VALUE.test(value);
}

function drawingOf(name, svgText) {
  const open = svgText.indexOf('<svg');
  const start = svgText.indexOf('>', open) + 1;
  const end = svgText.lastIndexOf('</svg>');
  if (open < 0 || start === 0 || end < start) throw new Error(`${name}: not an SVG file`);
  const inner = svgText.slice(start, end);
  const elements = [];
  const rest = inner.replace(/<([a-z]+)((?:\s+[a-z0-9-]+="[^"]*")*)\s*\/>/g, (whole, tag, attributeText) => {
    if (!ELEMENT_ATTRIBUTES[tag]) throw new Error(`${name}: unexpected element <${tag}>`);
    const attributes = [...attributeText.matchAll(/([a-z0-9-]+)="([^"]*)"/g)].map(([, key, value]) => {
      if (!attributeAllowed(tag, key, value)) throw new Error(`${name}: unexpected ${key}="${value}"`);
      return `${key}="${value}"`;
    });
    elements.push(`<${tag} ${attributes.join(' ')}/>`);
    return '';
  });
  if (rest.trim() !== '' || elements.length === 0) throw new Error(`${name}: unexpected content in the drawing`);
  return elements.join('');
}

function renderSetDrawings(setDir = SET_DIR) {
  const { version } = JSON.parse(fs.readFileSync(path.join(setDir, 'package.json'), 'utf8'));
  const license = fs.readFileSync(path.join(setDir, 'LICENSE'), 'utf8').trim().replace(/\*\//g, '* /');
  const rows = SET_ICON_NAMES.slice().sort().map((name) => {
    const file = path.join(setDir, 'icons', name + '.svg');
    if (!fs.existsSync(file)) throw new Error(`lucide-static ${version} has no icon named ${name}`);
    return `    '${name}': '${drawingOf(name, fs.readFileSync(file, 'utf8'))}',`;
  });
  return [
    `// Generated by scripts/generate-icons.js from lucide-static ${version}; do not edit.`,
    '/*',
    license,
    '*/',
    '(function (root) {',
    "  'use strict';",
    '  const parts = root.VemraIconsParts || (root.VemraIconsParts = {});',
    '  parts.setDrawings = Object.freeze({',
    ...rows,
    '  });',
    "})(typeof globalThis !== 'undefined' ? globalThis : this);",
    '',
  ].join('\n');
}

if (require.main === module) {
  const text = renderSetDrawings();
  if (process.argv.includes('--check')) {
    const current = fs.existsSync(OUTPUT) ? fs.readFileSync(OUTPUT, 'utf8') : '';
    if (current !== text) {
      console.error(`${path.relative(repoRoot, OUTPUT)} is stale: run node scripts/generate-icons.js`);
      process.exit(1);
    }
  } else {
    fs.mkdirSync(path.dirname(OUTPUT), { recursive: true });
    fs.writeFileSync(OUTPUT, text);
  }
}

module.exports = { OUTPUT, SET_ICON_NAMES, drawingOf, renderSetDrawings };
