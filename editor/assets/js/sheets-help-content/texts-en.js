// English help texts. Words in double braces are ribbon control names, filled
// in from the editor's string table so they always match the ribbon.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpContentParts || (root.VemraFoliumHelpContentParts = {});
  const texts = parts.texts || (parts.texts = {});

  texts.en = {
    categories: { basics: 'Basics', formulas: 'Formulas', data: 'Data tools', analysis: 'Analysis' },
    guideLabels: {
      entry: 'Data entry', formatting: 'Formatting', authorship: 'Save and verify', formulas: 'Sum and count',
      references: 'Cell references', conditionalFormulas: 'IF and SUMIF', lookup: 'XLOOKUP', formulaErrors: 'Formula errors',
      conditional: 'Conditional formatting', sorting: 'Sorting', filtering: 'Filtering', validation: 'Data validation',
      chart: 'Column chart', pivot: 'Pivot Table', goalSeek: 'Goal Seek', solver: 'Solver', dataTable: 'Data Table',
      scenario: 'Scenario Manager',
    },
    writtenGroupLabels: {
      start: 'Getting started', calculations: 'Formulas and calculations', dataTools: 'Working with data',
      analyse: 'Analysing data', finish: 'Files, printing and review',
    },
    topics: {
      entry: ['Entering data', [
        'A worksheet is a grid of cells. Columns have letters and rows have numbers, so B2 is the cell in column B, row 2.',
        'Type into the selected cell and press Enter to keep the value. Numbers align to the right, text to the left.',
      ], [
        ['Overview', 'You will type two column headings and one row of data, then select the finished table.', ''],
        ['Type the headings', 'Click cell A1, type Item and press Tab.\n\nIn B1 type Units and press Enter.', 'A1 must hold Item and B1 must hold Units, spelled exactly like that.'],
        ['Type one row of data', 'Enter took you down to B2, so click A2 first. Type Pens and press Tab.\n\nIn B2 type 8 and press Enter.', 'Type 8 without spaces or other characters, so it is stored as a number.'],
        ['Select the table', 'Click A1 and drag to B2. Or click A1, hold Shift and press the Right arrow and then the Down arrow.', 'The selection must cover exactly A1:B2.'],
      ]],
      formatting: ['Formatting cells', [
        'Formatting changes how a value looks, not the value itself. A share of 0.48 shown as a percent is still 0.48 in calculations.',
        'Select the cells first, then choose a command on the {{home}} tab.',
      ], [
        ['Overview', 'You will make the headings bold, show the shares as percentages and centre the headings.', ''],
        ['Make the headings bold', 'Select A1:B1.\n\nOn the {{home}} tab, click {{bold}}.', 'Both A1 and B1 must be bold.'],
        ['Show percentages', 'Select B2:B4.\n\nOn the {{home}} tab, click {{percent}}. 0.48 now shows as 48%.', 'Select all three shares, B2 to B4, before you click {{percent}}.'],
        ['Centre the headings', 'Select A1:B1 again.\n\nClick {{alignCenterControl}}. The headings stay bold.', 'A1 and B1 must be bold and centred, and B2:B4 must still be percentages.'],
      ]],
      view: ['Viewing the worksheet', [
        'The {{view}} tab changes what you see, never the data. Zoom in to read small text and freeze the headings so they stay visible while you scroll.',
      ], [
        ['Overview', 'Use zoom, frozen panes and gridlines to keep a large table readable.', ''],
      ]],
      formulas: ['Sum and count', [
        'A formula starts with an equals sign. It calculates a result from other cells and updates when those cells change.',
        'SUM adds the numbers in a range. COUNT tells how many cells in the range hold numbers.',
      ], [
        ['Overview', 'You will add up the units, count the items and watch the total update.', ''],
        ['Add the units', 'Click B5 and type =SUM(B2:B4), then press Enter.\n\nYou can also click {{autoSum}} on the {{formulas}} tab. The result is 25.', 'The formula in B5 must be =SUM(B2:B4).'],
        ['Count the items', 'Click B6 and type =COUNT(B2:B4), then press Enter. The result is 3.', 'COUNT counts numbers only. Use the range B2:B4.'],
        ['Change a value', 'Click B2, type 17 and press Enter.\n\nThe total in B5 changes to 30 by itself.', 'B2 must hold the number 17.'],
      ]],
      references: ['Cell references', [
        'A relative reference such as F1 changes when you copy the formula: one row down, it becomes F2.',
        'An absolute reference such as $F$1 always points to the same cell. Press F4 while editing to add the dollar signs.',
      ], [
        ['Overview', 'You will calculate gross prices with a tax rate kept in F1 and see why one reference must stay fixed.', ''],
        ['Write the first formula', 'Click C2 and type =B2*(1+F1), then press Enter. The result is 12.5.', 'Type the formula exactly as shown, without dollar signs.'],
        ['Copy the formula down', 'Click C2 and drag the small square at its bottom right corner, the fill handle, down to C4.\n\nC3 and C4 now show 20 and 40: their formulas point to F2 and F3, which are empty.', 'Fill C2 down to C4 without changing the formula in C2.'],
        ['Fix the tax rate reference', 'Change C2 to =B2*(1+$F$1).\n\nDrag the fill handle of C2 down to C4 again. The results are 12.5, 25 and 50.', 'All three formulas must use $F$1.'],
      ]],
      conditionalFormulas: ['IF and SUMIF', [
        'IF checks a condition and gives one result when it is true and another when it is false.',
        'SUMIF adds only the values whose matching cells meet a criterion, such as one region.',
      ], [
        ['Overview', 'You will decide which orders ship free and add the amounts for one region.', ''],
        ['Decide the shipping', 'Click D2 and type =IF(B2>=E1,"Free","Paid"), then press Enter.\n\nThe order of 35 is below 50, so the result is Paid.', 'Separate the three parts with commas, put the texts in double quotes and compare B2 with E1.'],
        ['Add one region', 'Click E6 and type =SUMIF(C2:C5,E2,B2:B5), then press Enter.\n\nThe North orders add up to 85.', 'Separate the three parts with commas: the first range holds the regions, E2 the region you want, the last range the amounts.'],
        ['Change an amount', 'Click B2, type 55 and press Enter.\n\nD2 now shows Free and E6 shows 105.', 'B2 must hold the number 55.'],
      ]],
      lookup: ['XLOOKUP', [
        'XLOOKUP finds a value in one list and returns the value in the same position of another list.',
        'When nothing matches, it shows #N/A, unless you give a fourth argument with your own text.',
      ], [
        ['Overview', 'You will look up the price of a product code on the Prices sheet.', ''],
        ['Look up the price', 'Click B2 and type =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4), then press Enter.\n\nThe price of P-102 is 9.', 'Search in Prices!A2:A4 and return from Prices!B2:B4.'],
        ['Try a missing code', 'Click A2, type P-999 and press Enter.\n\nB2 shows #N/A because the code is not in the list.', 'A2 must hold P-999.'],
        ['Show a clear message', 'Change B2 to =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4,"Not found").\n\nB2 now shows Not found.', 'Add the text as the fourth argument, in double quotes.'],
      ]],
      formulaErrors: ['Formula errors', [
        'A number stored as text looks like a number but calculations skip it. Such a cell is usually aligned to the left.',
        'Dividing by zero gives #DIV/0!. Check the divisor with IF before you divide.',
      ], [
        ['Overview', 'You will find a number stored as text and avoid a division by zero.', ''],
        ['Add the units', 'Click C2 and type =SUM(B2:B4), then press Enter.\n\nThe result is 17, not 25: the 8 in B3 is text.', 'The formula in C2 must be =SUM(B2:B4).'],
        ['Make B3 a number', 'Click B3. On the {{home}} tab, set the number format to {{general}}.\n\nType 8 again and press Enter. C2 now shows 25.', 'B3 must hold the number 8, not the text 8.'],
        ['Avoid dividing by zero', 'Click C7 and type =IF(B8=0,0,B7/B8), then press Enter.\n\nThe result is 0 instead of #DIV/0!.', 'Test B8=0 first, then divide B7 by B8.'],
      ]],
      sorting: ['Sorting', [
        'Sorting puts rows in order by one column. Whole rows move together, so each product keeps its region and units.',
        'Select the whole table, headings included, before you sort.',
      ], [
        ['Overview', 'You will sort the sales so that the largest number of units comes first.', ''],
        ['Sort by units, largest first', 'Select A1:C5 and choose {{sort}} on the {{data}} tab.\n\nSort by Units from largest to smallest. Markers comes first.', 'The order must be Markers, Notebooks, Pens, Folders.'],
      ]],
      filtering: ['Filtering', [
        'A filter hides the rows you do not need for now. The hidden rows are still there and come back when you clear the filter.',
      ], [
        ['Overview', 'You will show only the North rows and then show all rows again.', ''],
        ['Show only North', 'Select A1:C5 and click {{filter}} on the {{data}} tab.\n\nOpen the Region arrow, keep only North and confirm.', 'Filter the Region column so that only the South rows are hidden.'],
        ['Clear the filter', 'On the {{data}} tab, click {{clearFilter}}.\n\nAll four rows are visible again.', 'Clear the criterion but keep the filter on A1:C5.'],
      ]],
      conditional: ['Conditional formatting', [
        'Conditional formatting changes how a cell looks when its value meets a rule. When the value changes, the format follows.',
      ], [
        ['Overview', 'You will make every number of units above 10 bold.', ''],
        ['Highlight large numbers', 'Select C2:C5.\n\nOn the {{home}} tab, open {{conditionalFormatting}}, then {{cellRules}}, and choose {{greaterThan}}.\n\nType 10, choose bold text and confirm.', 'The rule must cover C2:C5, use greater than 10 and make the text bold.'],
      ]],
      validation: ['Data validation', [
        'Data validation allows only suitable values in a cell. The {{stopStyle}} style refuses anything else.',
      ], [
        ['Overview', 'You will allow only whole-number ratings from 1 to 5.', ''],
        ['Create the rule', 'Select B2:B5 and click {{dataValidation}} on the {{data}} tab.\n\nAllow {{wholeNumber}}, {{between}} 1 and 5, with the {{stopStyle}} style.', 'The rule must cover B2:B5, whole numbers between 1 and 5, style Stop.'],
        ['Enter a rating', 'Click B2, type 5 and press Enter. Try 7 as well: it is refused.', 'B2 must hold the number 5.'],
      ]],
      analysis: ['Analysing data', [
        'Before you analyse, make sure each column has one heading and one kind of value, and that there are no empty rows inside the table.',
        'Charts show trends, a Pivot Table summarises, and the What-If tools try different input values.',
      ], [
        ['Overview', 'Choose the tool by the question you ask about the data.', ''],
      ]],
      chart: ['Column chart', [
        'A column chart compares values between categories. The first column gives the labels and the first row the series name.',
      ], [
        ['Overview', 'You will draw the units of each item as a column chart and give it a title.', ''],
        ['Select the data', 'Select A1:B4, headings included.', 'The selection must be exactly A1:B4.'],
        ['Insert the chart', 'On the {{insert}} tab, click {{insertChart}} and choose {{columnChart}}.', 'The chart must use A1:B4, with series in columns.'],
        ['Add a title', 'Select the chart and set {{chartTitle}} to Units by item.', 'The title must read Units by item.'],
      ]],
      pivot: ['Pivot Table', [
        'A Pivot Table summarises a long table: it groups rows by one field, spreads another field across columns and adds up the values.',
      ], [
        ['Overview', 'You will add up the units of each product by region on a new worksheet.', ''],
        ['Select the source', 'Select A1:D5, headings included.', 'Select the full A1:D5 range.'],
        ['Open the builder', 'On the {{data}} tab, click {{pivotTable}}. The {{pivotTable}} pane opens beside the grid, with Region in {{pivotRows}} and Orders in {{pivotValues}}.', 'The builder must use A1:D5 from the practice sheet.'],
        ['Choose the rows', 'In {{pivotRows}}, remove Region with its {{pivotRemoveField}} button (×).\n\nThen drag Product from {{pivotAvailableFields}} to {{pivotRows}}, or choose {{pivotRows}} in the {{pivotAddTo}}… list beside Product.', 'Rows should contain only Product.'],
        ['Choose the columns', 'Drag Region to {{pivotColumns}}, or choose {{pivotColumns}} in the {{pivotAddTo}}… list beside Region.', 'Columns should contain only Region.'],
        ['Choose the values', 'In {{pivotValues}}, remove Orders with its {{pivotRemoveField}} button (×).\n\nThen add Units to {{pivotValues}} and keep {{pivotSum}}.', 'Values should contain only Units with Sum.'],
        ['Create the table', 'Keep {{newWorksheet}} under {{destination}} and click {{apply}}. The table appears on a new worksheet; its grand total is 35.', 'The table must be on a new worksheet with a grand total of 35.'],
      ]],
      goalSeek: ['Goal Seek', [
        'Goal Seek works backwards: you give the result you want and it finds the input value that gives it.',
      ], [
        ['Overview', 'You will find how many units give a revenue of 120 and then of 200.', ''],
        ['Seek revenue 120', 'On the {{data}} tab, open {{whatIfAnalysis}} and choose {{goalSeek}}.\n\nSet cell B3 to 120 by changing B1. B1 becomes 24.', 'Set cell B3, value 120, changing cell B1.'],
        ['Change the price', 'Click B2, type 8 and press Enter. The revenue in B3 becomes 192.', 'B2 must hold the number 8.'],
        ['Seek revenue 200', 'Run {{goalSeek}} again: set B3 to 200 by changing B1. B1 becomes 25.', 'Set cell B3, value 200, changing cell B1.'],
      ]],
      dataTable: ['Data Table', [
        'A Data Table calculates one formula for many input values at once. Its results are stored values: run it again after you change the inputs.',
      ], [
        ['Overview', 'You will list the revenue for several unit counts and then for several prices.', ''],
        ['One-variable table', 'Select A5:B8. On the {{data}} tab, open {{whatIfAnalysis}} and choose {{whatIfDataTable}}.\n\nSet {{whatIfColumnInput}} to B1 and confirm. The results are 50, 100 and 150.', 'Use A5:B8 with the column input cell B1 only.'],
        ['Two-variable table', 'Select E5:H7 and open {{whatIfDataTable}} again.\n\nSet {{whatIfRowInput}} to B1 and {{whatIfColumnInput}} to B2.', 'Use E5:H7, row input B1, column input B2.'],
        ['Change a price', 'Click E7, type 7 and press Enter.\n\nThe results in row 7 stay 60, 120 and 180: they do not recalculate.', 'E7 must hold 7 and the old results must stay.'],
        ['Run the table again', 'Select E5:H7 and run {{whatIfDataTable}} with the same input cells. Row 7 shows 70, 140 and 210.', 'Run the two-variable table again with row input B1 and column input B2.'],
      ]],
      scenario: ['Scenario Manager', [
        'A scenario is a named set of input values. Save several and switch between them without retyping.',
      ], [
        ['Overview', 'You will save the current plan, add a growth plan, compare them and apply one.', ''],
        ['Save the base plan', 'On the {{data}} tab, open {{whatIfAnalysis}} and choose {{scenarioManager}}.\n\nAdd a scenario named Base with the changing cells B1:B2 and keep the values 10 and 5.', 'The scenario Base must hold B1 10 and B2 5.'],
        ['Add a growth plan', 'Add a scenario named Growth with B1:B2 and the values 16 and 6.', 'The scenario Growth must hold B1 16 and B2 6.'],
        ['Compare the plans', 'Choose Summary and give B4 and B5 as the result cells.', 'Compare the scenarios on the result cells B4 and B5.'],
        ['Apply the growth plan', 'Select Growth and click Show. The revenue is 96 and the profit 64.', 'Apply the scenario Growth.'],
      ]],
      solver: ['Solver', [
        'Solver finds the best values for several cells at once, within the limits you set.',
        'Here each Product A earns 4 and each Product B earns 3, each takes one hour, and there are 10 hours.',
      ], [
        ['Overview', 'You will find the quantities that give the largest profit.', ''],
        ['Find the best plan', 'On the {{data}} tab, open {{whatIfAnalysis}} and choose {{solver}}.\n\nMaximise D2 by changing B2:C2. Add D3 <= E3 and B2 <= 6, keep variables non-negative, choose the linear method and solve.', 'The result is 6 and 4 with a profit of 36.'],
        ['Change the capacity', 'Click E3, type 8 and press Enter.', 'E3 must hold the number 8.'],
        ['Solve again', 'Open {{solver}} and solve with the same settings. The result is 6 and 2 with a profit of 30.', 'Keep the model as it was and solve again.'],
      ]],
      files: ['Saving and opening files', [
        'Save often. The first save asks for a name and a folder; later saves keep the same file.',
        'Use {{saveAs}} to keep a copy under a new name. The original file stays as it was.',
      ], [
        ['Overview', 'Save your work, open it again and keep copies under clear names.', ''],
      ]],
      authorship: ['Save and verify', [
        'A signed .vtaly file records who wrote the workbook. The evidence of authorship shows whether the file is unchanged since it was signed.',
      ], [
        ['Overview', 'You will save a signed file, open it again and view its evidence.', ''],
        ['Save a signed file', 'On the {{file}} tab, click {{saveAs}}, enter your full name when asked and save as a .vtaly file.', 'Save this workbook as a signed .vtaly file.'],
        ['Reopen the file', 'On the {{file}} tab, click {{open}} and choose the file you just saved. Do not change anything.', 'Reopen the same signed .vtaly file you just saved.'],
        ['View the evidence', 'Click {{evidenceOfAuthorship}} and read who signed the file and when.', 'After reopening the file, view its verified evidence of authorship.'],
      ]],
      printing: ['Printing', [
        'Check the preview before you print. {{pageSetup}} sets the orientation, margins and scaling so the table fits the page.',
      ], [
        ['Overview', 'Preview, adjust the page and print only what you need.', ''],
      ]],
      review: ['Reviewing a workbook', [
        'Comments let you ask questions or explain a value without changing it. Protecting a sheet stops accidental changes.',
      ], [
        ['Overview', 'Read the comments, check the formulas and protect the finished sheet.', ''],
      ]],
    },
    writtenNotes: {
      entry: 'Press Enter to move down and Tab to move right. Press Escape to cancel what you are typing.',
      formatting: 'A percent format multiplies the shown value by 100. Type 0.48, not 48, if you want 48%.',
      view: 'Frozen panes and zoom are saved with the workbook, but they never change the data.',
      formulas: 'If a total looks too small, check for numbers stored as text: COUNT skips them too.',
      references: 'Before you copy a formula, ask which references must move and which must stay fixed.',
      conditionalFormulas: 'Texts in formulas need double quotes; numbers and cell references do not.',
      lookup: 'XLOOKUP needs an exact match by default, so check spaces and spelling in the codes.',
      formulaErrors: 'Text numbers are usually aligned to the left. Select the cell and look at the number format.',
      sorting: 'If you select only one column, the other columns do not move with it and the rows get mixed up.',
      filtering: 'A filter only hides rows. Totals made with SUM still include the hidden rows.',
      conditional: 'Rules are checked again after every change, so the format always matches the current values.',
      validation: 'Validation checks new entries only. Values that were there before stay until you change them.',
      analysis: 'Keep the source data in one table with one heading row; analysis tools read it as a list.',
      chart: 'The chart follows its data: change a number in the table and the column changes too.',
      pivot: 'A Pivot Table does not change the source. Refresh it after you change the source data.',
      goalSeek: 'Goal Seek changes one input cell only. The input cell must hold a number, not a formula.',
      dataTable: 'Data Table results do not update by themselves. Run the table again after you change the inputs.',
      scenario: 'Save the current values as a scenario first, so you can return to them later.',
      solver: 'Use the linear method when the formulas only add and multiply by fixed numbers.',
      files: 'Unsaved changes are marked in the title bar. Save before you close the editor.',
      authorship: 'Any change after saving makes the file different from the signed one. Save again to sign the new version.',
      printing: 'Use the preview to check page breaks; a table split over two pages is hard to read.',
      review: 'A protected sheet can still be read and copied. Protection prevents mistakes, not reading.',
    },
    writtenExamples: {
      view: [
        ['Zoom in', 'On the {{view}} tab, use {{zoom}} to set 150%. The cells get larger; the data stays the same.'],
        ['Freeze the headings', 'Click A2, then choose {{freezePanes}} on the {{view}} tab. Row 1 stays visible while you scroll down.'],
        ['Show the formulas', 'Click {{showFormulas}} to see the formulas instead of their results. Click it again to return.'],
      ],
      analysis: [
        ['Check the table', 'Make sure row 1 holds the headings and every row below holds one record.'],
        ['Pick the tool', 'To compare values, insert a chart. To sum by groups, build a Pivot Table. To test "what if", use Goal Seek, Data Table or Scenario Manager.'],
        ['Read the result', 'Write one sentence that answers your question, such as "Markers sold the most units."'],
      ],
      files: [
        ['Save for the first time', 'On the {{file}} tab, click {{save}}, choose a folder, type a name and confirm.'],
        ['Keep a copy', 'Click {{saveAs}} and give the copy a new name, such as Budget version 2.'],
        ['Open a file', 'Click {{open}} and choose the file. Recent files are listed as well.'],
      ],
      printing: [
        ['Preview', 'On the {{file}} tab, click {{printPreview}} and page through the result.'],
        ['Fit the page', 'Open {{pageSetup}} and choose landscape orientation or fit the sheet to one page wide.'],
        ['Print', 'Click {{print}}, check the printer and the number of copies, and confirm.'],
      ],
      review: [
        ['Add a comment', 'Select a cell and click {{newComment}} on the {{review}} tab. Type your question and click outside.'],
        ['Check the formulas', 'Click {{showFormulas}} on the {{formulas}} tab and read each formula once.'],
        ['Protect the sheet', 'Click {{protectSheet}} on the {{review}} tab and confirm.'],
      ],
    },
    recaps: {
      entry: 'You can now enter text and numbers and select a range.',
      formatting: 'You changed how values look without changing the values.',
      authorship: 'Your signed file is saved, reopened and verified.',
      formulas: 'SUM and COUNT update by themselves when the data changes.',
      references: 'Relative references move when copied; $F$1 stays fixed.',
      conditionalFormulas: 'IF chooses between two results and SUMIF adds by a criterion.',
      lookup: 'XLOOKUP finds a value by its code and can show your own message when nothing matches.',
      formulaErrors: 'You found a number stored as text and prevented a division by zero.',
      conditional: 'The rule formats the cells again whenever the values change.',
      sorting: 'The rows moved together, so every product kept its data.',
      filtering: 'A filter hides rows for a while; clearing it shows them again.',
      validation: 'Only whole numbers from 1 to 5 can now be entered in the ratings.',
      chart: 'Your column chart compares the units of each item.',
      pivot: 'The Pivot Table summarises the units by product and region.',
      goalSeek: 'Goal Seek found the input value for the result you wanted.',
      solver: 'Solver found the best plan within the limits, and again when a limit changed.',
      dataTable: 'A Data Table shows many results at once; run it again after you change the inputs.',
      scenario: 'You saved, compared and applied scenarios without retyping values.',
    },
    ui: {
      exampleData: 'Example data',
      exampleDataIntro: 'To try the example yourself, type these values into an empty workbook.',
      exampleAsText: 'set the format to Text before typing',
      exampleSheet: 'First worksheet',
      exampleExtraSheets: 'Then add these worksheets:',
      exampleCell: 'Cell',
      exampleValue: 'What to enter',
      topicIntro: 'Choose a topic or search the help. Interactive guides on the Help tab let you practise each step.',
      allTopics: 'All topics',
      workedExample: 'Step-by-step example',
      tip: 'What to watch for',
      written: 'Help',
      search: 'Search help',
      empty: 'No topics match your search.',
      practiceBook: 'Practice',
      back: 'Previous step',
      next: 'Next step',
      locate: 'Select cells',
      check: 'Check step',
      hint: 'Show hint',
      correct: 'Correct',
      completed: 'Practice complete.',
      close: 'Close help',
      chooseTopic: 'Help topics',
      practiceError: 'Could not start practice.',
      returnSheet: 'Return to the practice sheet.',
      move: 'Move the card with the arrow keys. Hold Shift for larger steps; Home returns it to the corner.',
    },
    stepFeedback: {
      saveSigned: 'Save this workbook as a signed .vtaly file.',
      reopenSigned: 'Reopen the same signed .vtaly file you just saved.',
      reviewSigned: 'After reopening the file, view its verified evidence of authorship.',
      needSelection: 'Select the full A1:D5 range to continue.',
      range: 'Check that the source is A1:D5 on the practice sheet.',
      builder: 'Open the Pivot Table builder from the selected range.',
      needRows: 'Rows should contain only Product.',
      needColumns: 'Columns should contain only Region.',
      needValues: 'Values should contain only Units with Sum.',
      needOutput: 'Apply the table to a new worksheet. If you created it on the data sheet, undo and choose New worksheet.',
      needTotals: 'Check grand totals, clear any filters and confirm the source values. The expected total is 35.',
      pensInA2: 'Pens belongs in A2. Enter in B1 moves down to B2, so click A2 before you type.',
      eightInB2: 'B2 must hold 8. Click B2, type 8 and press Enter.',
      formulaSeparator: 'Separate the parts of the formula with commas (,), not semicolons (;): this program reads a formula only with commas.',
    },
  };
})(typeof globalThis !== 'undefined' ? globalThis : this);
