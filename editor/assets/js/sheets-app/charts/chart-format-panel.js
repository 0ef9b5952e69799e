// The Format Chart side panel: four tabs (Chart, Data, Elements, Design) with
// their sections, each field applying one change through the chart changes;
// rebuilt on every repaint, keeping its scroll position and focused control.
(function (root) {
  'use strict';
  const parts = root.VemraSheetsAppParts || (root.VemraSheetsAppParts = []);

  const TABS = Object.freeze([
    { id: 'chart', key: 'chartTabChart', sections: ['chart'] },
    { id: 'data', key: 'chartTabData', sections: ['series', 'point'] },
    { id: 'elements', key: 'chartTabElements', sections: ['title', 'legend', 'axes', 'labels'] },
    { id: 'design', key: 'chartTabDesign', sections: ['style'] },
  ]);
  const SECTION_KEYS = Object.freeze({ chart: 'chartTabChart', series: 'chartSectionSeries', point: 'chartSectionPoint', title: 'chartSectionTitle', legend: 'chartSectionLegend', axes: 'chartSectionAxes', labels: 'chartSectionLabels', style: 'chartSectionStyle' });
  const SIZES = Object.freeze([9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32]);
  const BASE_FAMILIES = Object.freeze(['Inter', 'Arial', 'Aptos', 'Calibri', 'Cambria', 'Georgia', 'Verdana', 'Times New Roman', 'Trebuchet MS', 'Courier New']);
  const TRENDLINES = Object.freeze([['none', 'trendlineNone'], ['linear', 'trendlineLinear'], ['exponential', 'trendlineExponential'], ['logarithmic', 'trendlineLogarithmic'], ['polynomial', 'trendlinePolynomial'], ['movingAverage', 'trendlineMovingAverage']]);
  const NO_VALUE_AXIS = new Set(['pie', 'doughnut', 'radar']);
  const STYLE_COUNT = 48;
  // Fields that choose what the panel shows rather than change the chart.
  const CHOOSERS = new Set(['seriesChooser', 'pointSeries', 'pointCategory']);

  parts.push(function installChartFormatPanel(app) {
    const state = app.state;
    const doc = app.document;
    const panel = () => doc.getElementById('chartFormatPanel');
    const view = { chartId: null, element: 'chart', series: 0, category: 0, halo: null, last: { chart: 'chart', data: 'series', elements: 'title', design: 'style' } };
    const chartOf = () => (view.chartId ? state.workbook.chartById(state.workbook.activeSheet(), view.chartId) : null);
    const tabOf = (element) => TABS.find((tab) => tab.sections.includes(element));

    app.chartFormatPanelOpenOn = (id) => Boolean(view.chartId) && view.chartId === String(id);

    // `focus` false leaves the keyboard where it is: a click on the chart keeps it
    // with the sheet, so Delete and Escape act on the chart.
    app.openChartFormatPanel = function (chartId, element = 'chart', point = {}, { focus = true } = {}) {
      if (!state.workbook.chartById(state.workbook.activeSheet(), String(chartId))) return false;
      view.chartId = String(chartId);
      view.element = SECTION_KEYS[element] ? element : 'chart';
      if (point.series !== undefined) view.series = point.series;
      if (point.category !== undefined) view.category = point.category;
      view.halo = point.halo || null;
      view.last[tabOf(view.element).id] = view.element;
      if (state.activeChartId !== view.chartId) app.selectChart(view.chartId);
      render();
      if (focus) panel().querySelector('[role="tab"][aria-selected="true"]')?.focus();
      return true;
    };

    // Opens the panel on the chart settings.
    app.openChartEditor = (id) => app.openChartFormatPanel(id, 'chart');

    app.closeChartFormatPanel = function () {
      if (!view.chartId) return false;
      view.chartId = null;
      view.halo = null;
      app.optional('endChartStylePreview');
      panel().classList.add('hidden');
      panel().replaceChildren();
      placeHalo();
      doc.querySelector('.workbook-stage')?.classList.remove('chart-format-panel-open');
      app.scheduleRender();
      return true;
    };

    // --- building blocks -------------------------------------------------
    function node(tag, className, text) {
      const element = doc.createElement(tag);
      if (className) element.className = className;
      if (text !== undefined) element.textContent = text;
      return element;
    }

    function labelled(labelKey, control, name) {
      const label = node('label', 'chart-format-field');
      label.append(node('span', 'chart-format-caption', app.t(labelKey)), control);
      control.dataset.field = name;
      return label;
    }

    function selectOf(choices, value, onChange) {
      const control = node('select', 'text-field');
      for (const [optionValue, caption] of choices) {
        const option = node('option', '', caption);
        option.value = String(optionValue);
        control.appendChild(option);
      }
      control.value = String(value);
      control.addEventListener('change', () => onChange(control.value));
      return control;
    }

    const choice = (name, labelKey, choices, value, onChange) => labelled(labelKey, selectOf(choices.map(([v, key]) => [v, app.t(key)]), value, onChange), name);

    function checkField(name, labelKey, checked, onChange) {
      const box = node('input');
      box.type = 'checkbox';
      box.checked = Boolean(checked);
      box.dataset.field = name;
      box.addEventListener('change', () => onChange(box.checked));
      const label = node('label', 'chart-format-check');
      label.append(box, node('span', '', app.t(labelKey)));
      return label;
    }

    // A text field committed on change; a returned message shows as its validity message.
    function textField(name, labelKey, value, onCommit, type = 'text') {
      const input = node('input', 'text-field');
      input.type = type;
      input.value = value === null || value === undefined ? '' : String(value);
      input.addEventListener('change', () => {
        const failure = onCommit(input.value);
        input.setCustomValidity(failure || '');
        if (failure) input.reportValidity();
      });
      return labelled(labelKey, input, name);
    }

    function colorInput(name, labelKey, value, onChange) {
      const input = node('input', 'chart-format-color');
      input.type = 'color';
      input.value = /^#[0-9a-f]{6}$/i.test(String(value)) ? value : '#000000';
      input.addEventListener('change', () => onChange(input.value));
      return labelled(labelKey, input, name);
    }

    const sizeField = (name, labelKey, value, onChange) => labelled(labelKey, selectOf(SIZES.concat(SIZES.includes(value) ? [] : [value]).sort((a, b) => a - b).map((size) => [size, `${size} px`]), value, onChange), name);

    function families(current) {
      const catalog = app.optional('fontCatalog', current);
      const names = [...BASE_FAMILIES, ...((catalog && catalog.rows) || []).map((row) => row.family)];
      if (current && !names.includes(current)) names.push(current);
      return [...new Set(names)];
    }
    const familyField = (name, labelKey, value, onChange) => labelled(labelKey, selectOf(families(value || 'Inter').map((family) => [family, family]), value || 'Inter', onChange), name);

    function note(key) {
      return node('p', 'chart-format-note', app.t(key));
    }

    function button(labelKey, action, className = 'dialog-button') {
      const control = node('button', className, app.t(labelKey));
      control.type = 'button';
      control.addEventListener('click', action);
      return control;
    }

    // --- sections ------------------------------------------------------
    const id = () => view.chartId;
    const seriesNames = (chart) => {
      const data = app.root.VemraCharts.chartTypeOf(chart) === 'scatter' ? app.scatterChartData(chart) : app.chartData(chart);
      return { series: data.series.map((entry, i) => entry.name || `${app.t('chartSectionSeries')} ${i + 1}`), categories: data.categories.map(String) };
    };
    const element = (key) => (value) => app.setChartElementValue(id(), key, value);

    const SECTIONS = {
      chart(chart) {
        const fields = [
          choice('type', 'chartType', Object.entries(app.CHART_TYPE_CAPTIONS), chart.type, (value) => app.setChartLayout(id(), 'type', value)),
          textField('range', 'chartRange', app.rangeAddressText(app.engines.model.normalizeRange(chart.sourceRange)), (text) => app.setChartDataRange(id(), text)),
          choice('orientation', 'dataOrientation', [['columns', 'orientationColumns'], ['rows', 'orientationRows']], chart.dataOrientation, (value) => app.setChartLayout(id(), 'dataOrientation', value)),
          choice('stacking', 'stacking', [['none', 'legendNone'], ['stacked', 'stackStacked'], ['percentage', 'stackPercent']], chart.stackMode, (value) => app.setChartLayout(id(), 'stackMode', value)),
          checkField('firstRowHeaders', 'firstRowSeriesNames', chart.firstRowHeaders, (on) => app.setChartFlag(id(), 'firstRowHeaders', on)),
          checkField('firstColLabels', 'firstColumnCategoriesShort', chart.firstColLabels, (on) => app.setChartFlag(id(), 'firstColLabels', on)),
        ];
        if (chart.type === 'scatter') fields.push(checkField('scatterSwapAxes', 'chartSwapXY', chart.scatterSwapAxes, (on) => app.setChartFlag(id(), 'scatterSwapAxes', on)));
        return fields;
      },
      series(chart) {
        const { series } = seriesNames(chart);
        const at = Math.min(view.series, Math.max(0, series.length - 1));
        const colors = app.root.VemraCharts.normalizedSeriesColors(chart, Math.max(1, series.length));
        const trend = (chart.trendlineTypes || [])[at] || 'none';
        const fields = [
          labelled('seriesChooser', selectOf(series.map((name, i) => [i, name]), at, (value) => { view.series = Number(value); render(); }), 'seriesChooser'),
          colorInput('seriesColor', 'seriesColor', colors[at], (value) => app.setSeriesColor(id(), at, value)),
          labelled('seriesLineWidth', selectOf([1, 2, 3, 4, 5, 6].map((w) => [w, `${w} px`]), (chart.seriesLineWidths || [])[at] || chart.seriesLineWidth, (value) => app.setSeriesLine(id(), at, 'width', value)), 'lineWidth'),
          choice('lineStyle', 'seriesLineStyle', [['solid', 'lineSolid'], ['dash', 'lineDash'], ['dot', 'lineDot']], (chart.seriesLineStyles || [])[at] || chart.seriesLineStyle, (value) => app.setSeriesLine(id(), at, 'style', value)),
          choice('trendline', 'trendline', TRENDLINES, trend, (value) => app.setSeriesTrendline(id(), at, value)),
        ];
        if (trend === 'polynomial') fields.push(textField('trendlineOrder', 'trendlineOrder', chart.trendlineOrder, (text) => app.setTrendlineParameter(id(), 'trendlineOrder', text) && '', 'number'));
        if (trend === 'movingAverage') fields.push(textField('trendlinePeriod', 'trendlinePeriod', chart.trendlinePeriod, (text) => app.setTrendlineParameter(id(), 'trendlinePeriod', text) && '', 'number'));
        if (chart.type === 'combo') {
          fields.push(choice('seriesType', 'seriesType', [['column', 'columnChart'], ['line', 'lineChart']], app.root.VemraCharts.comboSeriesType(chart, at), (value) => app.setSeriesType(id(), at, value)));
          fields.push(checkField('secondaryAxis', 'secondaryAxis', (chart.secondaryAxisSeries || []).includes(at), (on) => app.setSeriesSecondary(id(), at, on)));
        }
        return fields;
      },
      point(chart) {
        const { series, categories } = seriesNames(chart);
        return [
          labelled('seriesChooser', selectOf(series.map((name, i) => [i, name]), view.series, (value) => { view.series = Number(value); render(); }), 'pointSeries'),
          labelled('category', selectOf(categories.map((name, i) => [i, name]), view.category, (value) => { view.category = Number(value); render(); }), 'pointCategory'),
          textField('customLabel', 'customLabel', (chart.pointLabelOverrides || {})[`${view.series}:${view.category}`] || '', (text) => app.setPointLabel(id(), view.series, view.category, text) && ''),
        ];
      },
      title(chart) {
        const tools = node('div', 'chart-format-tools');
        for (const [tool, key] of [['left', 'titleAlignLeft'], ['center', 'titleAlignCenter'], ['right', 'titleAlignRight'], ['bold', 'bold'], ['italic', 'italic'], ['underline', 'titleUnderline']]) {
          const control = button(key, () => app.chartTitleTool(id(), tool), 'chart-format-tool');
          const on = tool === chart.titleAlign || (tool === 'bold' && /bold/i.test(chart.titleFontStyle)) || (tool === 'italic' && /italic/i.test(chart.titleFontStyle)) || (tool === 'underline' && chart.titleUnderline);
          control.setAttribute('aria-pressed', String(Boolean(on)));
          control.dataset.field = `title-${tool}`;
          tools.appendChild(control);
        }
        return [
          textField('titleText', 'titleText', chart.title, (text) => app.setChartElementValue(id(), 'title', text) && ''),
          familyField('titleFont', 'fontFamilyLabel', chart.titleFontFamily, element('titleFontFamily')),
          sizeField('titleSize', 'fontSize', chart.titleFontSize, element('titleFontSize')),
          colorInput('titleColor', 'fontColor', chart.titleColor, element('titleColor')),
          tools,
        ];
      },
      legend(chart) {
        return [
          checkField('showLegend', 'showLegend', chart.showLegend, (on) => app.setChartFlag(id(), 'showLegend', on)),
          choice('legendPosition', 'legendPosition', [['bottom', 'legendBottom'], ['top', 'legendTop'], ['left', 'legendLeft'], ['right', 'legendRight']], chart.legendPosition, element('legendPosition')),
          familyField('legendFont', 'fontFamilyLabel', chart.legendFontFamily, element('legendFontFamily')),
          sizeField('legendSize', 'fontSize', chart.legendFontSize, element('legendFontSize')),
          colorInput('legendColor', 'fontColor', chart.legendColor, element('legendColor')),
        ];
      },
      axes(chart) {
        const axisNumber = (key, labelKey) => textField(key, labelKey, chart[key], (text) => app.setChartAxisNumber(id(), key, text));
        const fields = [
          checkField('showXAxis', 'showHorizontalAxis', chart.showXAxis, (on) => app.setChartFlag(id(), 'showXAxis', on)),
          checkField('showYAxis', 'showVerticalAxis', chart.showYAxis, (on) => app.setChartFlag(id(), 'showYAxis', on)),
          textField('xAxisTitle', 'xAxisTitle', chart.xAxisTitle, (text) => app.setChartElementValue(id(), 'xAxisTitle', text) && ''),
          textField('yAxisTitle', 'yAxisTitle', chart.yAxisTitle, (text) => app.setChartElementValue(id(), 'yAxisTitle', text) && ''),
          familyField('axisTitleFont', 'axisTitleFont', chart.axisTitleFontFamily, element('axisTitleFontFamily')),
          sizeField('axisTitleSize', 'axisTitleSize', chart.axisTitleFontSize, element('axisTitleFontSize')),
          colorInput('axisTitleColor', 'axisTitleColorLabel', chart.axisTitleColor, element('axisTitleColor')),
          familyField('axisLabelFont', 'axisLabelFont', chart.axisLabelFontFamily, element('axisLabelFontFamily')),
          sizeField('axisLabelSize', 'axisLabelSize', chart.axisLabelFontSize, element('axisLabelFontSize')),
          colorInput('axisLabelColor', 'axisLabelColorLabel', chart.axisLabelColor, element('axisLabelColor')),
          checkField('showGridlines', 'showGridlines', chart.showGridlines, (on) => app.setChartFlag(id(), 'showGridlines', on)),
        ];
        if (chart.type === 'combo') {
          fields.push(textField('secondaryYAxisTitle', 'secondaryYAxisTitle', chart.secondaryYAxisTitle, (text) => app.setChartElementValue(id(), 'secondaryYAxisTitle', text) && ''));
          for (const suffix of ['Minimum', 'Maximum', 'MajorUnit', 'MinorUnit']) fields.push(axisNumber(`secondaryAxis${suffix}`, `secondaryAxis${suffix}`));
        }
        if (!NO_VALUE_AXIS.has(chart.type)) {
          const axis = chart.type === 'bar' ? 'xAxis' : 'yAxis';
          for (const suffix of ['Minimum', 'Maximum', 'MajorUnit', 'MinorUnit']) fields.push(axisNumber(`${axis}${suffix}`, `${axis}${suffix}`));
          fields.push(choice('tickPosition', 'tickMarks', [['outside', 'tickOutside'], ['inside', 'tickInside'], ['cross', 'tickCross'], ['none', 'tickNone']], chart.axisTickPosition, element('axisTickPosition')));
          fields.push(note('axisScaleNote'));
        }
        return fields;
      },
      labels(chart) {
        const fields = [
          choice('labelDisplay', 'labelDisplay', [['none', 'legendNone'], ['value', 'dataLabelValue'], ['category', 'dataLabelCategory'], ['percentage', 'dataLabelPercentage']], chart.dataLabelMode, (value) => app.setChartDataLabels(id(), value)),
          familyField('labelFont', 'fontFamilyLabel', chart.labelFontFamily, element('labelFontFamily')),
          sizeField('labelSize', 'fontSize', chart.labelFontSize, element('labelFontSize')),
          colorInput('labelColor', 'fontColor', chart.labelColor, element('labelColor')),
        ];
        if (chart.dataLabelMode === 'percentage') fields.push(note('percentageNote'));
        return fields;
      },
      style(chart) {
        const number = (key, labelKey) => textField(key, labelKey, chart[key], (text) => app.setChartElementValue(id(), key, text) && '', 'number');
        const gallery = node('div', 'chart-format-gallery');
        gallery.setAttribute('role', 'listbox');
        app.fillChartStyleTiles(gallery, STYLE_COUNT);
        return [
          colorInput('background', 'background', chart.chartBackground, element('chartBackground')),
          colorInput('border', 'chartBorderColorLabel', chart.chartBorderColor, element('chartBorderColor')),
          number('chartBorderWidth', 'borderWidth'),
          number('chartBorderRadius', 'cornerRadius'),
          number('chartPadding', 'padding'),
          gallery,
        ];
      },
    };

    function footer() {
      const row = node('div', 'chart-format-footer');
      if (view.element === 'style') row.append(button('resetAppearance', () => app.resetChartElement(id(), 'style')), button('resetStyle', () => app.resetChartStyle(id())));
      else row.append(button('resetElement', () => app.resetChartElement(id(), view.element, { series: view.series, category: view.category })));
      return row;
    }

    function tabList() {
      const list = node('div', 'chart-format-tabs');
      list.setAttribute('role', 'tablist');
      list.setAttribute('aria-label', app.t('formatChart'));
      const current = tabOf(view.element).id;
      TABS.forEach((tab) => {
        const control = node('button', 'chart-format-tab', app.t(tab.key));
        control.type = 'button';
        control.setAttribute('role', 'tab');
        control.dataset.tab = tab.id;
        control.setAttribute('aria-selected', String(tab.id === current));
        control.tabIndex = tab.id === current ? 0 : -1;
        control.addEventListener('click', () => showSection(view.last[tab.id]));
        list.appendChild(control);
      });
      list.addEventListener('keydown', onTabKey);
      return list;
    }

    function sectionList() {
      const tab = tabOf(view.element);
      const list = node('div', 'chart-format-sections');
      if (tab.sections.length < 2) return list;
      for (const section of tab.sections) {
        const control = node('button', 'chart-format-section', app.t(SECTION_KEYS[section]));
        control.type = 'button';
        control.dataset.section = section;
        control.setAttribute('aria-pressed', String(section === view.element));
        control.addEventListener('click', () => showSection(section));
        list.appendChild(control);
      }
      return list;
    }

    function showSection(section) {
      view.element = section;
      view.last[tabOf(section).id] = section;
      render();
      panel().querySelector(`[role="tab"][data-tab="${tabOf(section).id}"]`)?.focus();
    }

    // Left and right by one tab, up and down by four, Home and End to the ends.
    function onTabKey(event) {
      const index = TABS.findIndex((tab) => tab.id === tabOf(view.element).id);
      const moves = { ArrowLeft: index - 1, ArrowRight: index + 1, ArrowUp: index - 4, ArrowDown: index + 4, Home: 0, End: TABS.length - 1 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      const next = TABS[Math.max(0, Math.min(TABS.length - 1, moves[event.key]))];
      showSection(view.last[next.id]);
    }

    function header() {
      const row = node('div', 'chart-format-header');
      row.appendChild(node('h2', 'chart-format-title', app.t('formatChart')));
      const close = node('button', 'dialog-close', '×');
      close.type = 'button';
      close.setAttribute('aria-label', app.t('close'));
      close.addEventListener('click', () => app.closeChartFormatPanel());
      row.appendChild(close);
      return row;
    }

    function render() {
      const chart = chartOf();
      const element = panel();
      if (!element || !view.chartId) return;
      if (!chart) {
        app.closeChartFormatPanel();
        return;
      }
      const scroller = element.querySelector('.chart-format-body');
      const scroll = scroller ? scroller.scrollTop : 0;
      const focused = doc.activeElement && element.contains(doc.activeElement) ? doc.activeElement.dataset.field || null : null;
      const body = node('div', 'chart-format-body');
      body.append(...SECTIONS[view.element](chart));
      const actions = footer();
      // Where objects may not be edited the panel shows the settings without changing them.
      if (!app.canEditFloatingObjects()) {
        for (const control of [...body.querySelectorAll('input, select, button'), ...actions.querySelectorAll('button')]) {
          if (!CHOOSERS.has(control.dataset.field)) control.disabled = true;
        }
      }
      element.replaceChildren(header(), tabList(), sectionList(), body, actions);
      element.classList.remove('hidden');
      doc.querySelector('.workbook-stage')?.classList.add('chart-format-panel-open');
      app.optional('updateColorPickerProxies');
      placeHalo();
      body.scrollTop = scroll;
      if (focused) element.querySelector(`[data-field="${focused}"]`)?.focus();
    }

    // The clicked point's halo on the chart, while the panel shows that point.
    function placeHalo() {
      for (const halo of doc.querySelectorAll('.chart-point-halo')) halo.remove();
      const spot = view.chartId && view.element === 'point' ? view.halo : null;
      const element = spot && doc.querySelector(`.sheet-chart[data-chart-id="${CSS.escape(view.chartId)}"]`);
      if (!element) return;
      const halo = node('div', 'chart-point-halo');
      Object.assign(halo.style, { left: `${spot.x * 100}%`, top: `${spot.y * 100}%` });
      element.appendChild(halo);
    }

    // Called on every repaint: rebuilt when its chart changed (an edit, undo or redo); closed when the chart is gone.
    // A style preview changes nothing: the gallery keeps its tiles and the focus.
    let shownSignature = '';
    app.renderChartFormatPanel = function () {
      if (!view.chartId || app.optional('chartStylePreviewShown') === true) return;
      const chart = chartOf();
      const signature = chart ? JSON.stringify(chart) + state.language + app.canEditFloatingObjects() : '';
      if (chart && signature === shownSignature) return;
      shownSignature = signature;
      render();
    };

    app.bindChartFormatPanel = function () {
      const element = panel();
      if (!element) return;
      element.addEventListener('keydown', (event) => {
        event.stopPropagation();
        if (event.key === 'Escape') app.closeChartFormatPanel();
      });
    };

    app.defineSmokeMembers({
      chartPanelState: () => app.smokeCopy({ chartId: view.chartId, element: view.element, series: view.series, category: view.category }),
    });
  });
})(typeof globalThis !== 'undefined' ? globalThis : this);
