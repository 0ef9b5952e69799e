'use strict';
// A second build of the end-to-end driver whose page carries about twice
// today's script bytes, to show start-up's headroom as the page grows. The
// padding runs the library bundles again against a scratch global (reads fall
// through to the page's own globals, writes stay in the scratch), so it costs
// what real scripts cost: parsing, compiling and running their factories.
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..', '..');
const LIBRARY_BUNDLES = ['ui-runtime', 'engines', 'suite-services'];
const EXTRA_ENGINE_COPIES = 1;

function scratchRun(source) {
  return [
    '(function () {',
    '  const own = {};',
    '  const scratch = new Proxy(own, {',
    '    get: (target, key) => (key in target ? target[key] : typeof window[key] === "function" && !/^[A-Z]/.test(String(key)) ? window[key].bind(window) : window[key]),',
    '    has: (target, key) => key in target || key in window,',
    '  });',
    '  (function (globalThis, window, self) {',
    source,
    '  }).call(scratch, scratch, scratch, scratch);',
    '})();',
    '',
  ].join('\n');
}

// A source tree like the repository's, with editor/ and engine/ copied (the
// bundler resolves paths inside them) and the padding added to the last library bundle.
function paddedTree(buildDir, bundleDir) {
  const tree = path.join(buildDir, 'bench-padded-src');
  fs.rmSync(tree, { recursive: true, force: true });
  fs.mkdirSync(tree, { recursive: true });
  for (const entry of fs.readdirSync(repoRoot)) {
    if (['editor', 'engine', 'build', '.git', 'node_modules'].includes(entry) || entry.startsWith('build')) continue;
    fs.symlinkSync(path.join(repoRoot, entry), path.join(tree, entry));
  }
  fs.cpSync(path.join(repoRoot, 'editor'), path.join(tree, 'editor'), { recursive: true });
  fs.cpSync(path.join(repoRoot, 'engine'), path.join(tree, 'engine'), { recursive: true });
  const paddingNames = [];
  let paddingBytes = 0;
  const copies = [...LIBRARY_BUNDLES, ...Array(EXTRA_ENGINE_COPIES).fill('engines')];
  copies.forEach((name, index) => {
    const source = fs.readFileSync(path.join(bundleDir, 'editor', 'assets', 'js', 'bundles', `${name}.js`), 'utf8');
    const relative = `editor/assets/js/bench-padding/padding-${index}.js`;
    fs.mkdirSync(path.dirname(path.join(tree, relative)), { recursive: true });
    const text = scratchRun(source);
    fs.writeFileSync(path.join(tree, relative), text);
    paddingNames.push(relative);
    paddingBytes += Buffer.byteLength(text);
  });
  const listFile = path.join(tree, 'editor', 'page-bundles.txt');
  const list = fs.readFileSync(listFile, 'utf8').replace(/(bundle editor\/assets\/js\/bundles\/editor\.js\n)/, `${paddingNames.join('\n')}\n$1`);
  fs.writeFileSync(listFile, list);
  return { tree, paddingBytes };
}

// Builds the padded driver and returns its path and the padding's size.
function buildPaddedDriver() {
  const buildDir = path.join(repoRoot, 'build');
  const bundleDir = path.join(buildDir, 'page-bundles');
  if (!fs.existsSync(bundleDir)) throw new Error('build the program first: make build');
  const { tree, paddingBytes } = paddedTree(buildDir, bundleDir);
  const paddedBuild = path.join(buildDir, 'bench-padded');
  const run = (args) => {
    try {
      execFileSync('cmake', args, { stdio: 'pipe', maxBuffer: 256 * 1024 * 1024 });
    } catch (error) {
      throw new Error(`cmake ${args.join(' ')} failed:\n${String(error.stdout).slice(-4000)}${String(error.stderr).slice(-4000)}`);
    }
  };
  run(['-S', tree, '-B', paddedBuild, '-DCMAKE_BUILD_TYPE=RelWithDebInfo']);
  run(['--build', paddedBuild, '-j', String(require('node:os').availableParallelism()), '--target', 'vemra_e2e_driver']);
  return { driver: path.join(paddedBuild, 'tests', 'e2e', 'vemra_e2e_driver'), paddingBytes };
}

module.exports = { buildPaddedDriver };
