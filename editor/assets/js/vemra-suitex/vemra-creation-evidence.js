// Creation evidence of a workbook package: the JSON text every hash and
// signature is taken over, the hash-chained event log, its seal, and the
// inspection that decides whether a package opens. A part of the package
// layer; vemra-kovena-package-browser.js composes and freezes it.
(function (root, factory) {
  'use strict';
  const parts = (root.VemraKovenaPackageBrowserParts = root.VemraKovenaPackageBrowserParts || {});
  parts.evidence = factory(root);
  if (typeof module === 'object' && module.exports) module.exports = parts.evidence;
})(typeof globalThis !== 'undefined' ? globalThis : this, function factory(root) {
  'use strict';

  const inNode = typeof module === 'object' && typeof require === 'function';
  const packageCore = root.VemraPackageCore || (inNode ? require('./vemra-package-core.js') : null);
  const studentOwner = root.VemraStudentOwner || (inNode ? require('./vemra-student-owner.js') : null);
  const jsonPrint = (root.VemraKovenaPackageBrowserParts || {}).jsonPrint || (inNode ? require('./vemra-json-print.js') : null);
  const jsonRead = (root.VemraKovenaPackageBrowserParts || {}).jsonRead || (inNode ? require('./vemra-json-read.js') : null);
  const limits = (root.VemraKovenaPackageBrowserParts || {}).limits || (inNode ? require('./vemra-package-limits.js') : null);

  const PACKAGE = Object.freeze({
    schema: 'vemra.tallomy',
    version: 1,
    mediaType: 'application/vnd.vemra.tallomy+zip',
    appName: 'Vemra Tallomy',
    kind: 'spreadsheet',
    contentPath: 'workbook.json',
  });
  const MANIFEST_PATH = 'manifest.json';
  const EVIDENCE_PATH = 'creation-evidence.json';
  const RECORD_VERSION = 1;
  const SEAL_FORMAT = 2;
  const SEAL_ALGORITHM = 'ed25519';
  const MAX_EVENTS = 4000;
  const CANONICAL_OMITTED = new Set(['integrity', 'signature']);
  // The ZIP method of an entry stored as it is.
  const METHOD_STORED = 0;
  const SHA256_HEX = /^[0-9a-f]{64}$/;

  const APP = PACKAGE.appName;
  const MESSAGES = Object.freeze({
    missingEntry: (name) => APP + ' project is missing ' + name + '.',
    invalidPackage: 'Invalid ' + APP + ' project package.',
    unsupportedVersion: 'Unsupported ' + APP + ' project version.',
    contentIntegrity: APP + ' content integrity check failed.',
    evidenceHash: APP + ' Creation Evidence hash does not match the package.',
    ownership: APP + ' student signature or document ownership is invalid.',
    fingerprint: APP + ' signer fingerprint does not match the public key.',
    chainOrSignature: APP + ' Creation Evidence signature or hash chain is invalid.',
    staleContent: APP + ' Creation Evidence does not match current content.',
    recordingMissing: APP + ' recording is missing from the project package.',
    recordingIntegrity: APP + ' recording integrity check failed.',
    noSigning: 'The signing identity is not available.',
  });

  const utf8 = new TextEncoder();
  const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
  const hasOwn = (value, key) => Object.prototype.hasOwnProperty.call(value, key);
  const asText = (value) => (value === undefined || value === null ? '' : String(value));

  // JSON.stringify already prints numbers, texts and key order exactly as the
  // hashed form requires (shortest round-trip numbers, index keys first, lone
  // surrogates escaped), so both printed forms follow it.
  const compactJson = (value) => JSON.stringify(value);

  // The stored form of every JSON file of a package.
  const jsonBytes = jsonPrint.twoSpaceBytes;

  function canonical(value) {
    if (Array.isArray(value)) return value.map(canonical);
    if (value === null || typeof value !== 'object') return value;
    const out = {};
    for (const key of Object.keys(value).sort()) {
      if (!CANONICAL_OMITTED.has(key)) out[key] = canonical(value[key]);
    }
    return out;
  }

  async function sha256(input) {
    const bytes = typeof input === 'string' ? utf8.encode(input) : packageBytes(input);
    const digest = new Uint8Array(await root.crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  }

  function packageBytes(input) {
    if (ArrayBuffer.isView(input)) return new Uint8Array(input.buffer, input.byteOffset, input.byteLength);
    if (Object.prototype.toString.call(input) === '[object ArrayBuffer]') return new Uint8Array(input);
    return utf8.encode(asText(input));
  }

  function isoTime(value) {
    if (value === undefined || value === null) return new Date().toISOString();
    if (Object.prototype.toString.call(value) === '[object Date]') return value.toISOString();
    return String(value);
  }

  const deepCopy = (value) => JSON.parse(JSON.stringify(value));

  function randomId() {
    if (root.crypto && typeof root.crypto.randomUUID === 'function') return root.crypto.randomUUID();
    const bytes = root.crypto.getRandomValues(new Uint8Array(16));
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    const hex = Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
    return [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20)].join('-');
  }

  function createRecord(createdAt) {
    return {
      version: RECORD_VERSION,
      createdAt: isoTime(createdAt),
      sessions: [],
      events: [],
      checkpoints: [],
      submission: null,
      integrity: null,
    };
  }

  function chainHashOf(event, previousHash) {
    const linked = {};
    for (const key of Object.keys(event)) {
      if (key !== 'previousHash' && key !== 'chainHash') linked[key] = event[key];
    }
    return sha256(previousHash + '\n' + compactJson(canonical(linked)));
  }

  async function rebuildChain(record) {
    const copy = deepCopy(record);
    delete copy.integrity;
    if (!Array.isArray(copy.events)) copy.events = [];
    let previousHash = '';
    for (const event of copy.events) {
      if (!isObject(event)) continue;
      event.previousHash = previousHash;
      event.chainHash = await chainHashOf(event, previousHash);
      previousHash = event.chainHash;
    }
    return copy;
  }

  async function chainIsIntact(events) {
    if (!Array.isArray(events)) return true;
    let expected = '';
    for (const event of events) {
      if (!isObject(event) || asText(event.previousHash) !== expected) return false;
      if (event.chainHash !== (await chainHashOf(event, expected))) return false;
      expected = event.chainHash;
    }
    return true;
  }

  // Keeps the newest events, but never the owner's lock event: without it an
  // owned workbook could not be saved again.
  function trimmedEvents(events, owner) {
    if (events.length <= MAX_EVENTS) return events;
    let surplus = events.length - MAX_EVENTS;
    const kept = [];
    for (const event of events) {
      const isLock = isObject(owner) && studentOwner.isLockEventOf(owner, event);
      if (surplus > 0 && !isLock) surplus -= 1;
      else kept.push(event);
    }
    return kept;
  }

  async function appendEvent(record, description) {
    const copy = isObject(record) ? deepCopy(record) : createRecord();
    if (!Array.isArray(copy.events)) copy.events = [];
    const given = isObject(description) ? description : {};
    const last = copy.events[copy.events.length - 1];
    const previousHash = isObject(last) ? asText(last.chainHash) : '';
    const event = {
      id: given.id ? String(given.id) : randomId(),
      time: isoTime(given.time),
      sessionId: asText(given.sessionId),
      type: given.type ? String(given.type) : 'edit',
      label: given.label ? String(given.label) : given.type ? String(given.type) : 'Edit',
      details: isObject(given.details) ? deepCopy(given.details) : {},
      previousHash,
    };
    event.chainHash = await chainHashOf(event, previousHash);
    copy.events.push(event);
    copy.events = trimmedEvents(copy.events, copy.studentOwner);
    copy.integrity = null;
    return copy;
  }

  function desktopEvidence() {
    const desktop = root.VemraDesktopEvidence;
    if (!desktop) throw new Error(MESSAGES.noSigning);
    return desktop;
  }

  async function seal(record, identity) {
    const signer = identity || (await desktopEvidence().identity(null));
    const sealed = await rebuildChain(isObject(record) ? record : createRecord());
    const payload = compactJson(canonical(sealed));
    const signature = await desktopEvidence().sign(signer.signerId, payload);
    sealed.integrity = {
      algorithm: SEAL_ALGORITHM,
      signature,
      publicKey: signer.publicSpki,
      signerId: signer.signerId,
      sealedAt: new Date().toISOString(),
      format: SEAL_FORMAT,
    };
    return sealed;
  }

  async function verify(record) {
    const seal = isObject(record) && isObject(record.integrity) ? record.integrity : {};
    if (!seal.signature || !seal.publicKey) return { status: 'unsigned' };
    const signerId = asText(seal.signerId);
    const verdict = (status) => ({ status, signerId });
    if (seal.algorithm !== SEAL_ALGORITHM) return verdict('modified');
    // The log's length and the seal first: the chain costs a hash per event.
    if (Array.isArray(record.events) && record.events.length > MAX_EVENTS) return verdict('modified');
    try {
      const payload = compactJson(canonical(record));
      const valid = await desktopEvidence().verify(String(seal.publicKey), String(seal.signature), payload);
      if (valid !== true || !(await chainIsIntact(record.events))) return verdict('modified');
      return verdict('verified');
    } catch (error) {
      return verdict('modified');
    }
  }

  // The entries' texts and their parsed values.
  // An entry's JSON value within the limits, refused in the layer's words.
  function parsedJson(text) {
    try {
      return limits.checkValue(JSON.parse(text));
    } catch (error) {
      throw new Error(error.message === limits.MESSAGES.tooDeep || error.message === limits.MESSAGES.badNumber ? error.message : MESSAGES.invalidPackage);
    }
  }

  async function readJsonEntries(reader, names) {
    const texts = [];
    for (const name of names) {
      texts.push(await reader.text(name).catch(() => {
        throw new Error(MESSAGES.invalidPackage);
      }));
    }
    return { texts, values: texts.map(parsedJson) };
  }

  async function checkRecording(reader, manifest) {
    const recording = manifest.recording;
    if (!isObject(recording) || !recording.path || !recording.sha256) return;
    if (!reader.has(recording.path)) throw new Error(MESSAGES.recordingMissing);
    const bytes = await reader.read(recording.path);
    if ((await sha256(bytes)) !== String(recording.sha256)) throw new Error(MESSAGES.recordingIntegrity);
  }

  function checkOwnership(record, manifest, verification) {
    if (verification.status !== 'verified' ||
        !studentOwner.checkBinding(record.studentOwner, manifest.projectId, verification.signerId) ||
        !studentOwner.hasLockEvent(record)) {
      throw new Error(MESSAGES.ownership);
    }
  }

  // Every sealed package, owned or not, names the fingerprint of its sealing
  // key as its signer id: a verified signer id is that fingerprint.
  async function checkKeyFingerprint(record, verification) {
    const fingerprint = (await sha256(asText(record.integrity.publicKey))).slice(0, 24);
    if (fingerprint !== verification.signerId) throw new Error(MESSAGES.fingerprint);
  }

  function lastEventContentHash(events) {
    const last = Array.isArray(events) ? events[events.length - 1] : null;
    const details = isObject(last) && isObject(last.details) ? last.details : null;
    return details && hasOwn(details, 'contentSha256') ? { value: asText(details.contentSha256) } : null;
  }

  // options.storedDigests: the host's digests of stored entry data
  // ([{offset, size, sha256}] over these bytes), so the workbook entry need
  // not be copied here to be hashed.
  function inspect(bytes, options) {
    return inspectBuilt(bytes, null, isObject(options) ? options.storedDigests : null);
  }

  // Packages inspected in full, by their byte array: the length and
  // fingerprint of the bytes as the inspection began and the manifest and log
  // texts it verified. Weak, so a package the page let go is not kept.
  const inspectedPackages = new WeakMap();

  // The fingerprint of a package's bytes as they are now (each hash takes its
  // copy of the bytes when called): the SHA-256 of the bytes before the
  // workbook entry's stored data, of that data and of the bytes after it, so
  // equal fingerprints mean equal bytes. The check of the workbook needs the
  // digest of that data anyway (`entry`), so the large part is copied once.
  // Null for input that is not a byte array or has no workbook entry to find.
  // A digest given for exactly the entry's range (the host's, taken of the
  // very bytes it sent, so only for bytes just received) serves for that
  // data (`givenDigest`) and spares its copy.
  function fingerprintNow(bytes, reader, storedDigests) {
    let stored = null;
    try {
      stored = ArrayBuffer.isView(bytes) ? reader.storedData(PACKAGE.contentPath) : null;
    } catch (error) {
      stored = null;
    }
    if (!stored) return { fingerprint: Promise.resolve(null), entry: null };
    const whole = packageBytes(bytes);
    const start = stored.byteOffset - whole.byteOffset;
    const given = givenDigest(storedDigests, start, stored.length);
    const entry = given ? Promise.resolve(given) : sha256(stored).catch(() => null);
    const parts = [sha256(whole.subarray(0, start)), entry, sha256(whole.subarray(start + stored.length))];
    const fingerprint = Promise.all(parts).then((digests) => (digests.includes(null) ? null : digests.join(':')), () => null);
    return { fingerprint, entry };
  }

  // The digest among `storedDigests` of exactly the stored data at `offset`
  // of `size` bytes, or null. Only the identical range of the bytes being
  // read is trusted, so an archive whose entries claim other ranges (repeated
  // names, a directory disagreeing with its local headers) can never pass off
  // the digest of other bytes; anything not in the expected shape is passed
  // over. Equal to the entry's own offset and size, a given offset and size
  // are whole numbers from 0.
  function givenDigest(storedDigests, offset, size) {
    if (!Array.isArray(storedDigests)) return null;
    const found = storedDigests.find((item) =>
      isObject(item) && item.offset === offset && item.size === size && typeof item.sha256 === 'string' && SHA256_HEX.test(item.sha256));
    return found ? found.sha256 : null;
  }

  // The previous version a build starts from: its manifest, its log and its
  // entries. A package inspected in full before is not inspected again only
  // when its bytes are provably those: the same array, length and fingerprint.
  async function previousPackage(bytes) {
    const known = ArrayBuffer.isView(bytes) ? inspectedPackages.get(bytes) : undefined;
    const reader = known ? await packageCore.open(bytes).catch(() => null) : null;
    if (!reader || known.length !== bytes.byteLength || known.fingerprint !== (await fingerprintNow(bytes, reader).fingerprint)) {
      return inspect(bytes);
    }
    return {
      manifest: JSON.parse(known.manifest),
      authorship: JSON.parse(known.record),
      _package: reader,
      _bytes: bytes,
    };
  }

  // The workbook entry's document, its digest when known without printing,
  // and the digest of its stored bytes (`storedDigest`, null when it could not
  // be taken; the package's fingerprint gives it for an entry stored as it is:
  // `rawDigest`). For a package just built whose entry has the digest the
  // build took of its print of `known.value` (equal digests, equal bytes),
  // that document is the entry's and the build's digest is its print's: a
  // print parsed and printed again gives the same print. Any other entry is
  // parsed, as an opening would.
  async function workbookEntry(reader, known, rawDigest) {
    // An entry that does not read is not read again (a hostile one would be
    // inflated again up to its limit).
    const stored = await reader.read(PACKAGE.contentPath).catch(() => {
      throw new Error(MESSAGES.invalidPackage);
    });
    // Taken only where it serves: a copy of a large entry is as large as it.
    const digestOfStored = () => {
      if (!stored) return Promise.resolve(null);
      const asStored = rawDigest && reader.entry(PACKAGE.contentPath).method === METHOD_STORED;
      return asStored ? rawDigest : sha256(stored).catch(() => null);
    };
    let storedDigest = known && hasOwn(known, 'value') ? digestOfStored() : null;
    if (storedDigest && stored && (await storedDigest) === known.digest) {
      return { content: known.value, digest: known.digest };
    }
    // An entry that is exactly the print of its document, as every package
    // this program writes, is read from its bytes without decoding them; any
    // other is read with its white space collapsed, so padding is never held.
    const printed = stored && jsonRead.printedValue(stored, limits.recordCounter());
    if (printed) storedDigest = storedDigest || digestOfStored();
    const content = printed ? printed.value : parsedJson(jsonRead.collapsedText(stored || new Uint8Array(0)));
    return { content, digest: null, storedDigest: storedDigest || Promise.resolve(null), asPrinted: Boolean(printed), bounds: limits.boundWorkbook(content) };
  }

  // The digest of the document's print, and whether the stored entry is
  // exactly that print (then the document equals its own JSON copy). Equal
  // bytes have equal digests, so when the stored entry is the print, found
  // without printing (`read`: the entry was read as a print), its digest
  // (taken while the entry was read) serves; only an entry laid out
  // otherwise is printed and hashed.
  async function contentDigest(reader, content, knownDigest, storedDigest, read) {
    if (knownDigest) return { digest: knownDigest, asPrinted: true };
    const stored = await reader.read(PACKAGE.contentPath);
    const asPrinted = read || jsonPrint.twoSpaceMatches(content, stored);
    const digest = (asPrinted && (await storedDigest)) || (await sha256(asPrinted ? stored : jsonBytes(content, stored.length)));
    return { digest, asPrinted };
  }

  // The inspection of a package just built, given the workbook entry it was
  // built with ({digest, value}: the digest of its print and the document
  // printed): the same reading and checks as an opening; only what the build
  // has just printed is not parsed and printed again.
  async function inspectBuilt(bytes, knownContent, storedDigests) {
    const reader = await packageCore.open(bytes);
    const atStart = fingerprintNow(bytes, reader, storedDigests);
    const names = [MANIFEST_PATH, PACKAGE.contentPath, EVIDENCE_PATH];
    for (const name of names) {
      if (!reader.has(name)) throw new Error(MESSAGES.missingEntry(name));
    }
    // The workbook's text is not kept: only the manifest's and the log's are.
    const { texts: [manifestText, recordText], values: [parsedManifest, record] } =
      await readJsonEntries(reader, [MANIFEST_PATH, EVIDENCE_PATH]);
    const { content, digest: knownDigest, storedDigest, asPrinted: read, bounds } = await workbookEntry(reader, knownContent, atStart.entry);
    const manifest = isObject(parsedManifest) ? parsedManifest : {};
    if (manifest.schema !== PACKAGE.schema || Number(manifest.version) !== PACKAGE.version) {
      throw new Error(MESSAGES.unsupportedVersion);
    }
    const { digest: contentSha256, asPrinted } = await contentDigest(reader, content, knownDigest, storedDigest, read);
    if (asText(manifest.contentSha256) !== contentSha256) throw new Error(MESSAGES.contentIntegrity);
    if (asText(manifest.evidenceSha256) !== (await sha256(jsonBytes(record)))) {
      throw new Error(MESSAGES.evidenceHash);
    }
    const verification = await verify(record);
    if (isObject(record) && record.studentOwner) checkOwnership(record, manifest, verification);
    if (verification.status === 'modified') throw new Error(MESSAGES.chainOrSignature);
    if (verification.status === 'verified') await checkKeyFingerprint(record, verification);
    const recorded = lastEventContentHash(isObject(record) ? record.events : null);
    if (recorded && recorded.value !== contentSha256) throw new Error(MESSAGES.staleContent);
    await checkRecording(reader, manifest);
    // What the model would not show as stored is refused, and texts are cut,
    // only now: the digests are of the entry as stored.
    const refusal = bounds ? bounds.refusal() : '';
    if (refusal) throw new Error(refusal);
    const warnings = bounds ? bounds.cut() : [];
    const fingerprint = await atStart.fingerprint;
    if (fingerprint) inspectedPackages.set(bytes, { length: bytes.byteLength, fingerprint, manifest: manifestText, record: recordText });
    const events = isObject(record) && Array.isArray(record.events) ? record.events : [];
    return {
      manifest: parsedManifest,
      content,
      authorship: record,
      verification: { ...verification, contentSha256, eventCount: events.length },
      warnings,
      _package: reader,
      _bytes: bytes,
      // The workbook entry is exactly the print of `content`.
      _contentAsPrinted: asPrinted,
    };
  }

  return Object.freeze({
    PACKAGE,
    MAX_EVENTS,
    MANIFEST_PATH,
    EVIDENCE_PATH,
    jsonBytes,
    compactJson,
    canonical,
    isoTime,
    randomId,
    desktopEvidence,
    sha256,
    createRecord,
    appendEvent,
    seal,
    verify,
    inspect,
    inspectBuilt,
    previousPackage,
  });
});
