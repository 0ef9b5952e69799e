// Desktop host object part: turns the host's reply to an open command into
// what the editor loads. A package is inspected and its workbook brought to
// the current format; adoption makes the file current.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  const SCHEMA_KEY = 'tallomy';
  const CANCELED = Object.freeze({ canceled: true });

  function fileName(path) {
    const text = String(path || '');
    return text.split(/[/\\]/).pop();
  }

  function importWarnings(data) {
    const list = data && Array.isArray(data.importWarnings) ? data.importWarnings : [];
    return list.filter((warning) => typeof warning === 'string' && warning !== '');
  }

  // The notice of the defined names the import could not keep, or none.
  function namesLeftOut(data, notices) {
    const left = data !== null && typeof data === 'object' ? data.importedNamesLeftOut : null;
    const names = left && Array.isArray(left.names) ? left.names.filter((name) => typeof name === 'string') : [];
    if (names.length === 0) return [];
    const more = Number.isInteger(left.count) && left.count > names.length ? left.count - names.length : 0;
    const listed = names.join(', ');
    const text = more > 0 ? notices.moreNames.replace('{names}', () => listed).replace('{count}', String(more)) : listed;
    return [notices.namesLeftOut.replace('{names}', () => text)];
  }

  // An imported workbook's sheets get names the model keeps, as a package's
  // must have (the model's one rule): true when one was changed, here or
  // already by the host's import, which applies the same rule.
  function conformSheetNames(data) {
    const model = root.VemraWorkbookModel;
    const changedHere = Boolean(model) && model.conformSheetNames(data) > 0;
    return changedHere || (data !== null && typeof data === 'object' && data.importedSheetNamesChanged === true);
  }

  // state: the host object's DesktopHostState; layer and schema: the package
  // layer and the schema module; texts: () => the notices of the page language.
  function createOpenFlow({ state, layer, schema, texts }) {
    async function currentFileOf(reply) {
      const { packageBytes, storedDigests, data, ...file } = reply;
      file.format = String(file.format || '').toLowerCase();
      file.requiresCopy = file.requiresCopy === true;
      if (file.format !== 'vtaly') {
        const renamed = conformSheetNames(data) ? [texts().sheetNames] : [];
        const notices = [...renamed, ...namesLeftOut(data, texts())];
        return { file, data, dataHandedOver: false, warnings: file.requiresCopy ? [texts().open, ...importWarnings(data), ...notices] : notices };
      }
      const bytes = packageBytes instanceof Uint8Array ? packageBytes : new Uint8Array(packageBytes || []);
      // The host's digests of the package's large entries spare the page
      // copying them to hash them; the layer checks they fit these bytes.
      const inspected = await layer.inspect(bytes, { storedDigests });
      Object.assign(file, {
        bytes,
        manifest: inspected.manifest,
        authorship: inspected.authorship,
        verification: inspected.verification,
      });
      // The parsed workbook belongs to this flow alone: it is handed over, not
      // copied, and on to the editor's model when it equals its JSON copy.
      const workbook = schema.migrate(SCHEMA_KEY, inspected.content, true).content;
      return { file, data: workbook, dataHandedOver: inspected._contentAsPrinted === true, warnings: inspected.warnings };
    }

    // Adoption only after everything above succeeded, so a refused package
    // leaves the previous file current.
    async function finish(reply, deferAdoption) {
      if (reply === null || reply === undefined) return CANCELED;
      const { file, data, dataHandedOver, warnings } = await currentFileOf(reply);
      const adopt = () => {
        state.file = file;
        state.dirty = false;
      };
      const result = { ...file, data, dataHandedOver, name: fileName(file.path), warnings };
      if (deferAdoption) result.adopt = adopt;
      else adopt();
      return result;
    }

    return Object.freeze({ finish });
  }

  parts.openFlow = Object.freeze({ createOpenFlow, CANCELED });
})(typeof globalThis !== 'undefined' ? globalThis : this);
