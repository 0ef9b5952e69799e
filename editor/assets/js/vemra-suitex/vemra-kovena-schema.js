// The document schema check: before a workbook document goes into or comes
// out of a package, it must be this program's kind of document, brought to
// the current format version.
(function (root, factory) {
  'use strict';
  const api = factory(root);
  root.VemraKovenaSchema = api;
  if (typeof module === 'object' && module.exports) module.exports = api;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory() {
  'use strict';

  const VERSION = '1.0.0';

  const DESCRIPTORS = Object.freeze({
    tallomy: Object.freeze({
      app: 'Vemra Tallomy',
      schema: 'vemra.tallomy.workbook',
      projectType: '',
      versionField: 'formatVersion',
      currentVersion: 1,
    }),
  });

  // Per application, the function for version n turns a version-n document
  // into version n + 1. Format 1 is the only format so far.
  const MIGRATIONS = Object.freeze({
    tallomy: Object.freeze({}),
  });

  const hasOwn = (value, key) => Object.prototype.hasOwnProperty.call(value, key);
  const ownValue = (value, key) => (hasOwn(value, key) ? value[key] : undefined);
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const isBlank = (value) => value === undefined || value === null || value === '';
  const deepCopy = (value) => JSON.parse(JSON.stringify(value));

  // Own properties only, so a key such as "constructor" names nothing.
  function registeredKey(appKey) {
    const given = isBlank(appKey) ? '' : String(appKey);
    const key = given.toLowerCase();
    if (!hasOwn(DESCRIPTORS, key)) throw new Error('Unknown Vemra Kovena schema: ' + given);
    return key;
  }

  function describe(appKey) {
    return DESCRIPTORS[registeredKey(appKey)];
  }

  function checkKind(descriptor, content) {
    if (!isObject(content)) throw new Error(descriptor.app + ' project content is invalid.');
    const schema = ownValue(content, 'schema');
    if (!isBlank(schema) && String(schema) !== descriptor.schema) {
      throw new Error('Unsupported ' + descriptor.app + ' content schema.');
    }
    const projectType = ownValue(content, 'projectType');
    if (descriptor.projectType && !isBlank(projectType) && String(projectType) !== descriptor.projectType) {
      throw new Error('Unsupported ' + descriptor.app + ' project type.');
    }
  }

  function versionOf(descriptor, content) {
    const value = ownValue(content, descriptor.versionField);
    if (isBlank(value)) return 1;
    const digits = typeof value === 'string' && /^\d+$/.test(value.trim());
    const version = typeof value === 'number' || digits ? Number(value) : NaN;
    if (!Number.isSafeInteger(version) || version < 1) {
      throw new Error('Invalid ' + descriptor.app + ' project version.');
    }
    return version;
  }

  // `handedOver`: the caller gives up `content`, plain JSON data nothing else
  // holds (just parsed, or a fresh copy of the model), so the answer may share
  // its parts instead of copying the whole workbook; its own keys stay as they were.
  function migrate(appKey, content, handedOver = false) {
    const key = registeredKey(appKey);
    const descriptor = DESCRIPTORS[key];
    checkKind(descriptor, content);
    const fromVersion = versionOf(descriptor, content);
    const current = descriptor.currentVersion;
    if (fromVersion > current) {
      throw new Error(
        descriptor.app + ' project was created by a newer version of Vemra Kovena (format ' +
          fromVersion + '; supported ' + current + ').',
      );
    }
    let copy = handedOver ? { ...content } : deepCopy(content);
    const registry = MIGRATIONS[key];
    const steps = [];
    for (let version = fromVersion; version < current; version += 1) {
      const step = ownValue(registry, version);
      if (typeof step !== 'function') {
        throw new Error(descriptor.app + ' project format ' + version + ' cannot be migrated to ' + current + '.');
      }
      copy = step(deepCopy(copy));
      steps.push(version + '->' + (version + 1));
      copy[descriptor.versionField] = version + 1;
    }
    copy.schema = descriptor.schema;
    copy[descriptor.versionField] = current;
    if (descriptor.projectType) copy.projectType = descriptor.projectType;
    return { content: copy, fromVersion, toVersion: current, migrated: steps.length > 0, steps, descriptor };
  }

  function normalize(appKey, content, handedOver = false) {
    return migrate(appKey, content, handedOver).content;
  }

  return Object.freeze({ VERSION, DESCRIPTORS, describe, migrate, normalize });
});
