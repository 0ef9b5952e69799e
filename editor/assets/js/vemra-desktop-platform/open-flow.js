// Desktop host object part: turns the host's reply to an open command into
// what the editor loads. A package is inspected and its workbook brought to
// the current format; adoption makes the file current.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});

  const SCHEMA_KEY = 'tallomy';
  // A pause long enough for the window to hand the page the input it holds
  // (it sends the next pointer move only once the page has taken the last
  // one), made between the steps of opening a document of this size or more.
  const INPUT_PAUSE_MS = 50;
  const PAUSED_DOCUMENT_BYTES = 4 * 1024 * 1024;
  const pauseForInput = (bytes) => (bytes.length < PAUSED_DOCUMENT_BYTES ? null : new Promise((resolve) => root.setTimeout(resolve, INPUT_PAUSE_MS)));
  // Parsing of a large document's lines between two such pauses.
  const PARSE_SLICE_MS = 80;
  const CANCELED = Object.freeze({ canceled: true });

  // The import's JSON text, parsed a line at a time: the host opens and closes
  // each sheet's cells on line breaks and parts their records with more (a
  // line break never falls inside a JSON string). The lines around the cells
  // make the document with every sheet's cells empty; the lines between two of
  // them are a sheet's records, each line after its first led by a comma.
  // Yields before each line of records.
  function* documentSteps(text) {
    const lines = text.split('\n');
    if (lines.length === 1) return JSON.parse(text);
    const frame = [];
    const records = [];
    for (const line of lines) {
      if (frame.length === 0 || line[0] === ']') {
        frame.push(line);
        records.push([]);
      } else if (line !== '') records[records.length - 1].push(line);
    }
    const data = JSON.parse(frame.join(''));
    const sheets = Array.isArray(data.sheets) ? data.sheets : [];
    if (sheets.length !== frame.length - 1 || !sheets.every((sheet) => Array.isArray(sheet.cells))) return JSON.parse(text);
    for (let at = 0; at < sheets.length; at++) {
      for (const line of records[at]) {
        yield null;
        for (const record of JSON.parse(`[${line[0] === ',' ? line.slice(1) : line}]`)) sheets[at].cells.push(record);
      }
    }
    return data;
  }

  // The document of `bytes` (the import's JSON text), parsed in slices with a
  // pause for input after each when it is large.
  async function parsedDocument(bytes) {
    const steps = documentSteps(new root.TextDecoder().decode(bytes));
    await pauseForInput(bytes);
    let sliceEnd = Date.now() + PARSE_SLICE_MS;
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
      if (Date.now() < sliceEnd) continue;
      await pauseForInput(bytes);
      sliceEnd = Date.now() + PARSE_SLICE_MS;
    }
  }

  function fileName(path) {
    const text = String(path || '');
    return text.split(/[/\\]/).pop();
  }

  // A package refused as larger than a workbook may be (an entry or all it
  // holds past the bounds, checked before it is read whole) is told by the
  // file's name, as the host's refusals are; any other refusal as it came.
  function namedSizeRefusal(error, path) {
    const { MESSAGES } = root.VemraPackageCore;
    const sizes = [MESSAGES.entryTooLarge, MESSAGES.safetyLimit, MESSAGES.packageTooLarge];
    return error && sizes.includes(error.message) ? new Error(`The file “${fileName(path)}” is too large to open.`) : error;
  }

  function importWarnings(data) {
    const list = data && Array.isArray(data.importWarnings) ? data.importWarnings : [];
    return list.filter((warning) => typeof warning === 'string' && warning !== '');
  }

  // The notice `template` naming the items of the import's list `key`
  // ({count, [field]: the first items}), or none when it is empty.
  function listNotice(data, key, field, template, notices) {
    const list = data !== null && typeof data === 'object' ? data[key] : null;
    const items = list && Array.isArray(list[field]) ? list[field].filter((item) => typeof item === 'string') : [];
    if (items.length === 0) return [];
    const more = Number.isInteger(list.count) && list.count > items.length ? list.count - items.length : 0;
    const listed = items.join(', ');
    const text = more > 0 ? notices.moreNames.replace('{names}', () => listed).replace('{count}', String(more)) : listed;
    return [template.replace('{names}', () => text)];
  }

  // The notice of what the file holds that the import leaves out, named as
  // the save questions name the parts of a workbook, or none.
  function partsNotice(data, notices) {
    const names = data !== null && typeof data === 'object' && Array.isArray(data.importedPartsLeftOut) ? data.importedPartsLeftOut : [];
    const described = root.VemraWorkbookFeatures.describe(names, notices.language);
    return described ? [notices.partsLeftOut.replace('{features}', () => described)] : [];
  }

  // The notices of the parts of the file left out, of the defined names the
  // import could not keep and of the formulas whose cells keep the file's
  // values instead.
  function importNotices(data, notices) {
    return [
      ...partsNotice(data, notices),
      ...listNotice(data, 'importedNamesLeftOut', 'names', notices.namesLeftOut, notices),
      ...listNotice(data, 'importedFormulasAsValues', 'formulas', notices.formulasAsValues, notices),
    ];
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
      const { packageBytes, storedDigests, documentBytes, ...file } = reply;
      file.format = String(file.format || '').toLowerCase();
      file.requiresCopy = file.requiresCopy === true;
      if (file.format !== 'vtaly') {
        // An imported workbook's document comes as the bytes of its JSON text.
        // Taking the bytes, decoding, parsing and loading take a second or
        // more for the largest workbooks: the window answers between them.
        await pauseForInput(documentBytes);
        const data = await parsedDocument(documentBytes);
        await pauseForInput(documentBytes);
        const renamed = conformSheetNames(data) ? [texts().sheetNames] : [];
        const notices = [...renamed, ...importNotices(data, texts())];
        // Parsed here for this open alone: the editor's model may take the
        // document as it is, instead of copying every cell.
        return { file, data, dataHandedOver: true, warnings: file.requiresCopy ? [texts().open, ...importWarnings(data), ...notices] : notices };
      }
      const bytes = packageBytes instanceof Uint8Array ? packageBytes : new Uint8Array(packageBytes || []);
      // The host's digests of the package's large entries spare the page
      // copying them to hash them; the layer checks they fit these bytes.
      const inspected = await layer.inspect(bytes, { storedDigests }).catch((error) => {
        throw namedSizeRefusal(error, file.path);
      });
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
