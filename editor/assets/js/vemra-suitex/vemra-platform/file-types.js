// Platform core part: file extensions and MIME types, the application's file
// configuration, chooser filters and the byte and text conversions.
(function (root) {
  'use strict';
  const parts = root.VemraPlatformParts || (root.VemraPlatformParts = {});
  parts.VERSION = '1.4.0';

  const MIME = Object.freeze({
    json: 'application/json',
    txt: 'text/plain',
    html: 'text/html',
    htm: 'text/html',
    csv: 'text/csv',
    svg: 'image/svg+xml',
    png: 'image/png',
    jpg: 'image/jpeg',
    jpeg: 'image/jpeg',
    webp: 'image/webp',
    gif: 'image/gif',
    bmp: 'image/bmp',
    pdf: 'application/pdf',
    odp: 'application/vnd.oasis.opendocument.presentation',
    odt: 'application/vnd.oasis.opendocument.text',
    ods: 'application/vnd.oasis.opendocument.spreadsheet',
    docx: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
    xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
    pptx: 'application/vnd.openxmlformats-officedocument.presentationml.presentation',
    mp3: 'audio/mpeg',
    wav: 'audio/wav',
    ogg: 'audio/ogg',
    m4a: 'audio/mp4',
    mp4: 'video/mp4',
    webm: 'video/webm',
    mov: 'video/quicktime',
    m4v: 'video/x-m4v',
  });
  const FALLBACK_MIME = 'application/octet-stream';
  const BASE64_CHUNK = 32768;

  const CONFIG_DEFAULTS = Object.freeze({
    appName: 'Vemra',
    appId: 'vemra-app',
    projectType: 'project',
    extension: 'json',
    mime: 'application/json',
    storageNamespace: 'vemra-kovena',
  });

  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

  // "ODS", ".ods" and " ods " are all "ods".
  function cleanFormat(value) {
    return String(value === null || value === undefined ? '' : value).trim().toLowerCase().replace(/^\.+/, '');
  }

  // The extension of a file name or path, lower case, without the dot.
  function fileExt(name) {
    const base = String(name === null || name === undefined ? '' : name).split(/[\\/]/).pop();
    const dot = base.lastIndexOf('.');
    return dot > 0 ? base.slice(dot + 1).toLowerCase() : '';
  }

  // A file name base that every file system accepts: no separators, reserved or control characters.
  function safeBase(name, fallback = 'file') {
    const text = String(name === null || name === undefined ? '' : name)
      .replace(/[\\/:*?"<>|\u0000-\u001f\u007f]+/g, ' ')
      .replace(/\s+/g, ' ')
      .replace(/^[\s.]+|[\s.]+$/g, '');
    return text || fallback;
  }

  function mimeForExt(ext) {
    const key = cleanFormat(ext);
    return hasOwn(MIME, key) ? MIME[key] : FALLBACK_MIME;
  }

  function normalizeConfig(input) {
    const given = input && typeof input === 'object' ? input : {};
    const config = Object.assign({}, CONFIG_DEFAULTS, given);
    const extension = cleanFormat(config.extension) || CONFIG_DEFAULTS.extension;
    const formats = config.formats;
    const formatObject = formats && typeof formats === 'object' && !Array.isArray(formats) ? formats : null;
    let listed = [];
    if (Array.isArray(formats)) listed = formats;
    else if (formatObject && Array.isArray(formatObject.supported)) listed = formatObject.supported;
    const supported = [];
    for (const format of listed.map(cleanFormat)) {
      if (format && !supported.includes(format)) supported.push(format);
    }
    const primaryFormat = cleanFormat(config.primaryFormat) || (formatObject ? cleanFormat(formatObject.primary) : '') || supported[0] || extension;
    if (supported.length === 0) supported.push(extension);
    else if (!supported.includes(primaryFormat)) supported.unshift(primaryFormat);
    return Object.freeze({ ...config, extension, supportedFormats: Object.freeze(supported), primaryFormat });
  }

  // Filters are {name, extensions}; without any, one filter named after the application.
  function filterTypes(filters, fallbackExt, appName) {
    const list = Array.isArray(filters) && filters.length > 0 ? filters : [{ name: appName, extensions: [fallbackExt] }];
    return list.map((filter) => {
      const accept = {};
      const extensions = filter && Array.isArray(filter.extensions) ? filter.extensions : [];
      for (const ext of extensions.map(cleanFormat).filter(Boolean)) {
        const mime = mimeForExt(ext);
        if (!accept[mime]) accept[mime] = [];
        if (!accept[mime].includes('.' + ext)) accept[mime].push('.' + ext);
      }
      const name = filter && typeof filter.name === 'string' ? filter.name.trim() : '';
      return { description: name || 'File', accept };
    });
  }

  function inputAccept(filters, fallbackExt, appName) {
    const parts = [];
    for (const type of filterTypes(filters, fallbackExt, appName)) {
      for (const [mime, extensions] of Object.entries(type.accept)) {
        for (const part of [mime, ...extensions]) if (!parts.includes(part)) parts.push(part);
      }
    }
    return parts.join(',');
  }

  function base64Bytes(text) {
    const binary = root.atob(String(text || ''));
    const bytes = new Uint8Array(binary.length);
    for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
    return bytes;
  }

  // Character codes in chunks: one huge apply would overflow the call stack.
  function bytesBase64(bytes) {
    const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes || []);
    let binary = '';
    for (let start = 0; start < view.length; start += BASE64_CHUNK) {
      binary += String.fromCharCode.apply(null, view.subarray(start, start + BASE64_CHUNK));
    }
    return root.btoa(binary);
  }

  function bytesText(bytes) {
    return new root.TextDecoder('utf-8').decode(bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes || []));
  }

  function textBlob(text, mime = 'text/plain') {
    return new root.Blob([String(text === null || text === undefined ? '' : text)], { type: mime });
  }

  parts.fileTypes = Object.freeze({
    MIME, fileExt, safeBase, normalizeConfig, mimeForExt, filterTypes, inputAccept, base64Bytes, bytesBase64, bytesText, textBlob,
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
