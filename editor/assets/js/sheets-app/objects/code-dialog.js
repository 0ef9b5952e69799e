// The QR Code and Bar Code dialogs: the content turned into a code picture by
// the host's generator (else the page's) and placed on the sheet.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const MODAL = 'codeModal';
  const DIALOG_FORMATS = Object.freeze([['code128', 'Code 128'], ['ean13', 'EAN-13'], ['ean8', 'EAN-8'], ['upca', 'UPC-A']]);
  const KINDS = Object.freeze({
    qr: {
      title: ['qrCode', 'QR Code'],
      member: 'generateQrCode',
      unavailable: ['qrGeneratorUnavailable', 'QR Code generator is unavailable.'],
      failed: ['qrGenerationFailed', 'QR Code could not be generated.'],
      size: { width: 150, height: 150 },
    },
    barcode: {
      title: ['barcode', 'Bar Code'],
      member: 'generateBarcode',
      unavailable: ['barcodeGeneratorUnavailable', 'Barcode generator is unavailable.'],
      failed: ['barcodeGenerationFailed', 'Barcode could not be generated.'],
      size: { width: 260, height: 110 },
    },
  });
  // Bar-code pictures are drawn 2 pixels to a module; an inserted code stays within 1,600 pixels wide.
  const DRAWN_MODULE = 2;
  const MAX_OBJECT_WIDTH = 1600;

  // A bar code's size on the sheet: its picture's own size, so that at 100 %
  // every module is a whole number of screen pixels (2, else 1 for a long
  // code) and a reader can tell bars and spaces apart; a code too long even
  // for 1 pixel a module is fitted into the widest object.
  function barcodeObjectSize(natural) {
    if (!(natural.width > 0 && natural.height > 0)) return null;
    const modules = natural.width / DRAWN_MODULE;
    const pixels = Math.min(DRAWN_MODULE, Math.floor(MAX_OBJECT_WIDTH / modules));
    const scale = pixels >= 1 ? pixels / DRAWN_MODULE : MAX_OBJECT_WIDTH / natural.width;
    return { width: Math.round(natural.width * scale * 100) / 100, height: Math.round(natural.height * scale * 100) / 100 };
  }

  parts.push(function installCodeDialog(app) {
    const state = app.state;
    const doc = app.document;
    const byId = (id) => doc.getElementById(id);
    // {kind, workbook, sheetId, row, col, session} while the dialog is open.
    let target = null;
    let session = 0;
    let generating = false;

    function ensureBody() {
      const body = byId('codeModalBody');
      if (!body || byId('codeContent')) return body;
      const select = doc.createElement('select');
      select.id = 'codeFormat';
      select.className = 'text-field';
      for (const [value, label] of DIALOG_FORMATS) {
        const option = doc.createElement('option');
        option.value = value;
        option.textContent = label;
        select.append(option);
      }
      const typeField = app.annotationField('code-field', 'barcodeType', select);
      typeField.id = 'codeTypeField';
      const contentField = app.annotationField('code-field', 'content', app.annotationTextInput('codeContent'));
      const error = doc.createElement('p');
      error.id = 'codeError';
      error.className = 'field-error hidden';
      error.setAttribute('role', 'alert');
      body.append(typeField, contentField, error);
      return body;
    }

    function showError(message) {
      const line = byId('codeError');
      if (!line) return;
      line.textContent = message;
      line.classList.toggle('hidden', !message);
    }

    function setGenerating(on) {
      generating = on;
      const apply = byId('codeApply');
      if (apply) apply.disabled = on;
    }

    const text = (pair) => app.t(pair[0], pair[1]);

    app.showCodeDialog = function (kind) {
      const spec = KINDS[kind];
      if (!spec || !app.ensureEditable('editObjects')) return false;
      const body = ensureBody();
      if (!body) return false;
      session += 1;
      setGenerating(false);
      const sheet = state.workbook.activeSheet();
      target = { kind, workbook: state.workbook, sheetId: sheet.id, row: state.activeCell.row, col: state.activeCell.col, session };
      byId('codeModalTitle').textContent = text(spec.title);
      byId('codeTypeField').classList.toggle('hidden', kind !== 'barcode');
      byId('codeFormat').value = 'code128';
      const content = byId('codeContent');
      content.value = '';
      showError('');
      app.openAnnotationModal(MODAL, content);
      return true;
    };

    app.closeCodeDialog = function () {
      session += 1;
      target = null;
      setGenerating(false);
      app.closeAnnotationModal(MODAL);
    };

    // The generator: the host object's member, else the page's.
    function generatorFor(spec) {
      const host = app.host;
      if (host && typeof host[spec.member] === 'function') return (...args) => host[spec.member](...args);
      const page = root.VemraCodeGenerator;
      if (page && typeof page[spec.member] === 'function') return (...args) => page[spec.member](...args);
      return null;
    }

    app.barcodeObjectSize = barcodeObjectSize;

    async function codeRecord(request, image, content, format) {
      const spec = KINDS[request.kind];
      const size = request.kind === 'barcode' ? barcodeObjectSize(await app.pictureNaturalSize(image.dataUrl)) : null;
      const record = {
        type: request.kind,
        dataUrl: image.dataUrl,
        name: image.name,
        text: content,
        lockAspectRatio: true,
        ...(size || spec.size),
        anchor: { row: request.row, col: request.col },
      };
      if (request.kind === 'barcode') record.barcodeFormat = image.format || format;
      return record;
    }

    app.applyCodeDialog = async function () {
      if (!target || generating) return false;
      const request = target;
      const spec = KINDS[request.kind];
      const content = byId('codeContent').value.trim();
      if (!content) return false;
      const generate = generatorFor(spec);
      if (!generate) {
        showError(text(spec.unavailable));
        return false;
      }
      const format = byId('codeFormat').value;
      setGenerating(true);
      showError('');
      try {
        const image = await (request.kind === 'qr' ? generate(content) : generate(content, format));
        if (!image || typeof image.dataUrl !== 'string' || !image.dataUrl) throw new Error(text(spec.failed));
        const record = await codeRecord(request, image, content, format);
        if (request.session !== session) return false;
        if (request.workbook !== state.workbook || request.sheetId !== state.workbook.activeSheet().id) {
          throw new Error(app.t('insertDestinationChanged', 'The insertion destination has changed. Start the command again.'));
        }
        // A refusal (protection, the object limit) has said why; the dialog stays.
        if (!app.optional('addSheetObject', record)) return false;
        app.closeCodeDialog();
        return true;
      } catch (error) {
        if (request.session !== session) return false;
        showError(error && error.message ? error.message : String(error));
        return false;
      } finally {
        if (request.session === session) setGenerating(false);
      }
    };

    app.bindCodeDialog = function () {
      app.wireControl('insertQrButton', 'click', () => app.showCodeDialog('qr'));
      app.wireControl('insertBarcodeButton', 'click', () => app.showCodeDialog('barcode'));
      app.wireControl('codeApply', 'click', () => app.applyCodeDialog());
      for (const id of ['codeCancel', 'codeClose']) app.wireControl(id, 'click', () => app.closeCodeDialog());
      app.bindAnnotationModalKeys(MODAL, () => app.applyCodeDialog(), () => app.closeCodeDialog());
    };
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
