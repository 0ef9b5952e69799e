// Desktop host object part: saving the open workbook (format, destination,
// every question in its order, the bytes, the write) and the export copies,
// which never change the current file.
(function (root) {
  'use strict';
  const parts = root.VemraDesktopPlatformParts || (root.VemraDesktopPlatformParts = {});
  const { chooseSaveFormat, askSaveQuestion } = parts.saveFormatDialog;
  const { lossQuestion } = parts.notices;
  const { xlsxLostFeatures } = parts.xlsxLimitations;
  const { CANCELED } = parts.openFlow;
  const PACKAGE_OPTIONS = parts.packageOptions;
  const SCHEMA_KEY = 'tallomy';
  const ODS_WARNINGS_SHOWN = 10;
  const ODS_UNAVAILABLE = 'ODS saving is not available in this build yet. Choose another format.';

  // A failed save, as its text (the host's refusal of the write, or the
  // error's message), carrying the path of the file it was for.
  function writeFailure(error, path) {
    const text = typeof error === 'string' ? error : error && typeof error.message === 'string' ? error.message : String(error);
    return Object.assign(new Error(text), { path: typeof path === 'string' ? path : '' });
  }

  function withoutBytes(file) {
    const { bytes, ...rest } = file;
    return rest;
  }

  const TEXT_KINDS = Object.freeze(['csv', 'json']);

  const listOf = (value) => (Array.isArray(value) ? value : []);

  // `lost`: what the file itself leaves out; `notReopened`: what it holds but
  // this editor reopens it without. Either keeps the workbook unsaved.
  const NO_LOSSES = Object.freeze({ lost: Object.freeze([]), notReopened: Object.freeze([]) });
  const holdsLosses = (losses) => losses.lost.length > 0 || losses.notReopened.length > 0;

  // The evidence log lives only in packages: a save in another format leaves
  // it out, and so does every save after one that already did.
  const evidenceLost = (format, active) =>
    format !== 'vtaly' && Boolean(active) && ((active.format === 'vtaly' && Boolean(active.authorship)) || listOf(active.lost).includes('evidence'));

  // The ODS file of `document` (or a promise of it), built by the payload's
  // `buildOds` (the editor's, in slices) when it has one.
  async function builtOds(payload, document, odsWriter) {
    const data = await document;
    return typeof payload.buildOds === 'function' ? payload.buildOds(data, payload.locale) : odsWriter().build(data, payload.locale);
  }

  // The document each format is written from, prepared once per save; the
  // ODS file is built once too (by the editor, which may take a while: a
  // promise), so what the question names is what the writer reported for the
  // bytes written.
  function preparedDocuments(payload, odsWriter) {
    let ods = null;
    return {
      xlsx: () => payload.data,
      ods: () => (ods = ods || builtOds(payload, typeof payload.prepareOds === 'function' ? payload.prepareOds() : payload.data, odsWriter)),
    };
  }

  function createSaveFlow({ global, invoke, state, layer, schema, texts }) {
    // One question at a time, in the page's own dialog; `kind` names its title.
    const ask = (kind, text) => askSaveQuestion(global.document, texts(), texts().titles[kind], text === undefined ? texts()[kind] : text);

    // `moment`: "save" or "export", whose question names what the file leaves out.
    function odsQuestion(warnings, losses, moment) {
      const lead = holdsLosses(losses) ? lossQuestion(texts(), moment, 'ods', losses.lost, losses.notReopened) : texts().ods;
      return warnings.length ? lead + '\n\n' + warnings.slice(0, ODS_WARNINGS_SHOWN).join('\n') : lead;
    }

    // What a file of `format` leaves out of the workbook's document (not the
    // evidence), and what this editor reopens such a file without besides.
    async function documentLosses(format, documents) {
      if (format !== 'xlsx' && format !== 'ods') return NO_LOSSES;
      const lost = format === 'xlsx' ? xlsxLostFeatures(documents.xlsx()) : (await documents.ods()).lost;
      const notReopened = global.VemraWorkbookReadBack.leftOut(documents.xlsx()).filter((name) => !lost.includes(name));
      return { lost, notReopened };
    }

    function odsWriter() {
      const writer = global.VemraOdsExport;
      if (!writer || typeof writer.build !== 'function') throw new Error(ODS_UNAVAILABLE);
      return writer;
    }

    async function defaultFormat() {
      const suite = global.VemraSuite;
      const chosen = suite && suite.settings ? await suite.settings.get('files.defaultWorkbookFormat') : null;
      return chosen === 'ods' ? 'ods' : 'vtaly';
    }

    // The destination and format of a save that needs a new file, or null when the user stopped.
    // Save of an imported file proposes a package: its name never is the original's.
    async function newDestination(payload, active, format) {
      const notices = texts();
      let chosen = format;
      if (payload.saveAs) {
        chosen = await chooseSaveFormat(global.document, notices, format, active && active.requiresCopy ? notices.copy : '');
        if (!chosen) return null;
      } else if (active && active.requiresCopy) {
        if (!(await ask('copy'))) return null;
        chosen = 'vtaly';
      }
      if (active && active.format === 'vtaly' && chosen !== 'vtaly' && !(await ask('signature'))) return null;
      const destination = await invoke('pick_save', {
        kind: chosen,
        title: payload.title,
        protectToken: active ? active.token : null,
      });
      return destination ? { destination, format: chosen } : null;
    }

    async function packageContent(payload, active, sameFile) {
      const hasOwner = Boolean(active && active.authorship && active.authorship.studentOwner);
      let owner = null;
      if (!hasOwner) {
        owner = typeof payload.requestStudentOwner === 'function' ? await payload.requestStudentOwner() : null;
        if (!owner) return null;
      }
      const previousBytes = active && active.format === 'vtaly' ? active.bytes : null;
      const eventType = previousBytes ? (sameFile ? 'save' : 'save-as') : 'create-and-save';
      // The editor hands over a fresh copy of its document (the model's toJSON).
      const built = await layer.build(schema.normalize(SCHEMA_KEY, payload.data, true), {
        ...PACKAGE_OPTIONS,
        previousBytes,
        title: payload.title,
        studentOwnerMode: 'required',
        studentOwner: owner,
        eventType,
      });
      const details = { bytes: built.buffer, manifest: built.manifest, authorship: built.authorship, verification: built.verification };
      return { write: { data: null, bytes: built.buffer }, details, warnings: [] };
    }

    // The bytes of a built ODS file, refused before any write when the host's archive check would turn them away.
    function odsBytes(built) {
      const refusal = odsWriter().hostLimitFailure(built);
      if (refusal) throw new Error(refusal);
      return built.bytes;
    }

    async function odsContent(documents, losses) {
      const built = await documents.ods();
      const { warnings } = built;
      if ((warnings.length || holdsLosses(losses)) && !(await ask('ods', odsQuestion(warnings, losses, 'save')))) return null;
      return { write: { data: null, bytes: odsBytes(built) }, details: {}, warnings };
    }

    // The document with its formulas' computed results, which the host writes
    // as their cached values; the editor prepares it as JSON text in bytes,
    // with the lines the question adds for formulas other programs compute
    // otherwise, so it is prepared before the question.
    async function xlsxContent(payload, losses) {
      const prepared = typeof payload.prepareXlsx === 'function' ? await payload.prepareXlsx() : null;
      const notes = prepared ? listOf(prepared.notes) : [];
      const warnings = [];
      if (holdsLosses(losses) || notes.length) {
        const lead = holdsLosses(losses) ? lossQuestion(texts(), 'save', 'xlsx', losses.lost, losses.notReopened) : texts().xlsx;
        const question = notes.length ? `${lead}\n\n${notes.join('\n')}` : lead;
        if (!(await ask('xlsx', question))) return null;
        warnings.push(question);
      }
      const write = prepared ? { data: null, bytes: prepared.bytes } : { data: payload.data, bytes: null };
      return { write, details: {}, warnings };
    }

    // A workbook the writer of `format` refuses is refused with its message
    // before any long work is done for it.
    function refuseUnwritable(format, payload) {
      const refusal = format === 'ods' ? odsWriter().limitFailure(payload.data) : null;
      if (refusal) throw new Error(refusal);
    }

    // Whether a save in `format` keeps the whole workbook; a writer that
    // refuses the workbook or fails on it keeps none of it.
    async function keepsEverything(format, active, documents, payload) {
      if (evidenceLost(format, active)) return false;
      try {
        refuseUnwritable(format, payload);
        return !holdsLosses(await documentLosses(format, documents));
      } catch {
        return false;
      }
    }

    // An XLSX or ODS file's content (its copy, made in slices), with what it leaves out; null when the user stopped.
    async function copyContent(format, payload, documents) {
      refuseUnwritable(format, payload);
      const losses = await documentLosses(format, documents);
      const content = format === 'ods' ? await odsContent(documents, losses) : await xlsxContent(payload, losses);
      return content && { losses, content };
    }

    // The content written to `destination`, with what it leaves out; null
    // when the user stopped. Whatever fails in the copy's work or the write
    // fails the save of that file, named as a refused write is; a package's
    // own refusals read as they are.
    async function writeContent(destination, format, payload, active, sameFile, documents) {
      const forFile = (error) => {
        throw writeFailure(error, destination.path);
      };
      const written =
        format === 'vtaly'
          ? { losses: NO_LOSSES, content: await packageContent(payload, active, sameFile) }
          : await copyContent(format, payload, documents).catch(forFile);
      if (!written || !written.content) return null;
      await invoke('write_workbook', { token: destination.token, ...written.content.write }).catch(forFile);
      return written;
    }

    // `payload.keepEverything`: a save that must keep the whole workbook goes
    // to a new package when the current format would leave something out.
    async function saveWorkbook(payload) {
      const given = payload || {};
      const active = state.file;
      const documents = preparedDocuments(given, odsWriter);
      let needsNew = given.saveAs === true || !active || active.requiresCopy === true;
      let format = active ? active.format : await defaultFormat();
      let destination = active ? { token: active.token, path: active.path } : null;
      if (given.keepEverything === true && !given.saveAs && format !== 'vtaly' && !(await keepsEverything(format, active, documents, given))) {
        needsNew = true;
        format = 'vtaly';
      }
      if (needsNew) {
        const picked = await newDestination(given, active, format);
        if (!picked) return CANCELED;
        ({ destination, format } = picked);
      }
      const written = await writeContent(destination, format, given, active, !needsNew, documents);
      if (!written) return CANCELED;
      const { losses, content } = written;
      const lost = evidenceLost(format, active) ? [...losses.lost, 'evidence'] : losses.lost;
      const file = { ...destination, ...content.details, format, requiresCopy: false, lost, notReopened: losses.notReopened };
      state.file = file;
      return { ...withoutBytes(file), warnings: content.warnings };
    }

    async function saveCopy(kind, title, bytes) {
      const file = state.file;
      const destination = await invoke('pick_save', { kind, title: String(title || ''), protectToken: file ? file.token : null });
      if (!destination) return CANCELED;
      await invoke('write_workbook', { token: destination.token, data: null, bytes });
      return destination;
    }

    async function exportOds(payload) {
      const given = payload || {};
      const built = await builtOds(given, given.data, odsWriter);
      const { warnings, lost } = built;
      const losses = { ...NO_LOSSES, lost };
      if ((warnings.length || lost.length) && !(await ask('ods', odsQuestion(warnings, losses, 'export')))) return CANCELED;
      const saved = await saveCopy('ods', given.title, odsBytes(built));
      return saved.canceled ? saved : { ...saved, warnings };
    }

    function exportCsv(payload) {
      return exportText({ ...payload, kind: 'csv' });
    }

    // A text file (CSV, or the activity exports' JSON) through the save dialog.
    function exportText(payload) {
      const kind = payload && payload.kind;
      if (!TEXT_KINDS.includes(kind)) return Promise.reject(new Error(`No text export of kind ${String(kind)}.`));
      const text = typeof payload.text === 'string' ? payload.text : '';
      return saveCopy(kind, payload.title, new global.TextEncoder().encode(text));
    }

    return Object.freeze({ saveWorkbook, saveCopy, exportOds, exportCsv, exportText });
  }

  parts.saveFlow = Object.freeze({ createSaveFlow });
})(typeof globalThis !== 'undefined' ? globalThis : this);
