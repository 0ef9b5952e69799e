// Slovenian help texts. Words in double braces are ribbon control names, filled
// in from the editor's string table so they always match the ribbon.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpContentParts || (root.VemraFoliumHelpContentParts = {});
  const texts = parts.texts || (parts.texts = {});

  texts.sl = {
    categories: { basics: 'Osnove', formulas: 'Formule', data: 'Orodja za podatke', analysis: 'Analiza' },
    guideLabels: {
      entry: 'Vnos podatkov', formatting: 'Oblikovanje', authorship: 'Shranjevanje in preverjanje', formulas: 'Vsota in štetje',
      references: 'Sklici na celice', conditionalFormulas: 'IF in SUMIF', lookup: 'XLOOKUP', formulaErrors: 'Napake v formulah',
      conditional: 'Pogojno oblikovanje', sorting: 'Razvrščanje', filtering: 'Filtriranje', validation: 'Preverjanje veljavnosti',
      chart: 'Stolpčni grafikon', pivot: 'Vrtilna tabela', goalSeek: 'Iskanje rešitve', solver: 'Reševalec', dataTable: 'Podatkovna tabela',
      scenario: 'Upravitelj scenarijev',
    },
    writtenGroupLabels: {
      start: 'Prvi koraki', calculations: 'Formule in izračuni', dataTools: 'Delo s podatki',
      analyse: 'Analiza podatkov', finish: 'Datoteke, tiskanje in pregled',
    },
    topics: {
      entry: ['Vnos podatkov', [
        'Delovni list je mreža celic. Stolpci so označeni s črkami, vrstice s številkami, zato je B2 celica v stolpcu B in vrstici 2.',
        'Vnesite vsebino v izbrano celico in pritisnite Enter, da jo ohranite. Števila so poravnana desno, besedilo levo.',
      ], [
        ['Pregled', 'Vnesli boste dva naslova stolpcev in eno vrstico podatkov ter nato izbrali dokončano tabelo.', ''],
        ['Vnesite naslova', 'Kliknite celico A1, vnesite Item in pritisnite Tab.\n\nV B1 vnesite Units in pritisnite Enter.', 'V A1 mora pisati Item, v B1 pa Units, natanko tako.'],
        ['Vnesite eno vrstico podatkov', 'Enter vas je premaknil navzdol v B2, zato najprej kliknite A2. Vnesite Pens in pritisnite Tab.\n\nV B2 vnesite 8 in pritisnite Enter.', 'Vnesite 8 brez presledkov in drugih znakov, da se shrani kot število.'],
        ['Izberite tabelo', 'Kliknite A1 in povlecite do B2. Ali pa kliknite A1, držite Shift in pritisnite puščico desno, nato puščico navzdol.', 'Izbor mora zajeti natanko A1:B2.'],
      ]],
      formatting: ['Oblikovanje celic', [
        'Oblikovanje spremeni videz vrednosti, ne vrednosti same. Delež 0,48, prikazan kot odstotek, je v izračunih še vedno 0,48.',
        'Najprej izberite celice, nato ukaz na zavihku {{home}}.',
      ], [
        ['Pregled', 'Naslove boste odebelili, deleže prikazali kot odstotke in naslove poravnali na sredino.', ''],
        ['Odebelite naslova', 'Izberite A1:B1.\n\nNa zavihku {{home}} kliknite {{bold}}.', 'A1 in B1 morata biti odebeljena.'],
        ['Prikažite odstotke', 'Izberite B2:B4.\n\nNa zavihku {{home}} kliknite {{percent}}. Vrednost 0,48 je zdaj prikazana kot 48 %.', 'Preden kliknete {{percent}}, izberite vse tri deleže, od B2 do B4.'],
        ['Poravnajte naslova na sredino', 'Znova izberite A1:B1.\n\nKliknite {{alignCenterControl}}. Naslova ostaneta odebeljena.', 'A1 in B1 morata biti odebeljena in na sredini, B2:B4 pa še vedno odstotki.'],
      ]],
      view: ['Pogled delovnega lista', [
        'Zavihek {{view}} spreminja le tisto, kar vidite, nikoli podatkov. Povečajte pogled, da preberete drobno besedilo, in zamrznite naslove, da ostanejo vidni med pomikanjem.',
      ], [
        ['Pregled', 'S povečavo, zamrznjenimi podokni in mrežnimi črtami ohranite veliko tabelo pregledno.', ''],
      ]],
      formulas: ['Vsota in štetje', [
        'Formula se začne z enačajem. Izračuna rezultat iz drugih celic in se posodobi, ko se te spremenijo.',
        'SUM sešteje števila v obsegu. COUNT pove, koliko celic v obsegu vsebuje števila.',
      ], [
        ['Pregled', 'Sešteli boste kose, prešteli postavke in videli, kako se vsota sama posodobi.', ''],
        ['Seštejte kose', 'Kliknite B5, vnesite =SUM(B2:B4) in pritisnite Enter.\n\nKliknete lahko tudi {{autoSum}} na zavihku {{formulas}}. Rezultat je 25.', 'Formula v B5 mora biti =SUM(B2:B4).'],
        ['Preštejte postavke', 'Kliknite B6, vnesite =COUNT(B2:B4) in pritisnite Enter. Rezultat je 3.', 'COUNT šteje samo števila. Uporabite obseg B2:B4.'],
        ['Spremenite vrednost', 'Kliknite B2, vnesite 17 in pritisnite Enter.\n\nVsota v B5 se sama spremeni v 30.', 'V B2 mora biti število 17.'],
      ]],
      references: ['Sklici na celice', [
        'Relativni sklic, kot je F1, se pri kopiranju formule spremeni: vrstico nižje postane F2.',
        'Absolutni sklic, kot je $F$1, vedno kaže na isto celico. Med urejanjem pritisnite F4, da dodate znake za dolar.',
      ], [
        ['Pregled', 'Izračunali boste cene z davkom po stopnji v F1 in videli, zakaj mora en sklic ostati nespremenjen.', ''],
        ['Napišite prvo formulo', 'Kliknite C2, vnesite =B2*(1+F1) in pritisnite Enter. Rezultat je 12,5.', 'Vnesite formulo natanko tako, kot je prikazana, brez znakov za dolar.'],
        ['Kopirajte formulo navzdol', 'Kliknite C2 in povlecite majhen kvadrat v njegovem spodnjem desnem kotu, ročico za zapolnjevanje, do C4.\n\nC3 in C4 zdaj kažeta 20 in 40: njuni formuli se sklicujeta na F2 in F3, ki sta prazni.', 'Zapolnite C2 navzdol do C4, ne da bi spremenili formulo v C2.'],
        ['Zaklenite sklic na davčno stopnjo', 'Spremenite C2 v =B2*(1+$F$1).\n\nZnova povlecite ročico za zapolnjevanje celice C2 do C4. Rezultati so 12,5, 25 in 50.', 'Vse tri formule morajo uporabljati $F$1.'],
      ]],
      conditionalFormulas: ['IF in SUMIF', [
        'IF preveri pogoj in vrne en rezultat, ko je pogoj izpolnjen, in drugega, ko ni.',
        'SUMIF sešteje le vrednosti, katerih pripadajoče celice ustrezajo merilu, na primer eni regiji.',
      ], [
        ['Pregled', 'Določili boste, katera naročila so poslana brezplačno, in sešteli zneske za eno regijo.', ''],
        ['Določite dostavo', 'Kliknite D2, vnesite =IF(B2>=E1,"Free","Paid") in pritisnite Enter.\n\nNaročilo v vrednosti 35 je manjše od 50, zato je rezultat Paid.', 'Tri dele ločite z vejicami, besedili postavite v dvojne narekovaje in primerjajte B2 z E1.'],
        ['Seštejte eno regijo', 'Kliknite E6, vnesite =SUMIF(C2:C5,E2,B2:B5) in pritisnite Enter.\n\nNaročila regije North skupaj znašajo 85.', 'Tri dele ločite z vejicami: prvi obseg vsebuje regije, E2 želeno regijo, zadnji obseg pa zneske.'],
        ['Spremenite znesek', 'Kliknite B2, vnesite 55 in pritisnite Enter.\n\nD2 zdaj kaže Free, E6 pa 105.', 'V B2 mora biti število 55.'],
      ]],
      lookup: ['XLOOKUP', [
        'XLOOKUP poišče vrednost na enem seznamu in vrne vrednost na istem mestu drugega seznama.',
        'Če se nič ne ujema, prikaže #N/A, razen če kot četrti argument podate svoje besedilo.',
      ], [
        ['Pregled', 'Poiskali boste ceno izdelka po šifri na listu Prices.', ''],
        ['Poiščite ceno', 'Kliknite B2, vnesite =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4) in pritisnite Enter.\n\nCena šifre P-102 je 9.', 'Iščite v Prices!A2:A4 in vračajte iz Prices!B2:B4.'],
        ['Preskusite neobstoječo šifro', 'Kliknite A2, vnesite P-999 in pritisnite Enter.\n\nB2 kaže #N/A, ker šifre ni na seznamu.', 'V A2 mora biti P-999.'],
        ['Prikažite jasno sporočilo', 'Spremenite B2 v =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4,"Ni najdeno").\n\nB2 zdaj kaže Ni najdeno.', 'Besedilo dodajte kot četrti argument, v dvojnih narekovajih.'],
      ]],
      formulaErrors: ['Napake v formulah', [
        'Število, shranjeno kot besedilo, je videti kot število, vendar ga izračuni preskočijo. Taka celica je običajno poravnana levo.',
        'Deljenje z nič vrne #DIV/0!. Pred deljenjem preverite delitelj s funkcijo IF.',
      ], [
        ['Pregled', 'Našli boste število, shranjeno kot besedilo, in se izognili deljenju z nič.', ''],
        ['Seštejte kose', 'Kliknite C2, vnesite =SUM(B2:B4) in pritisnite Enter.\n\nRezultat je 17, ne 25: število 8 v B3 je besedilo.', 'Formula v C2 mora biti =SUM(B2:B4).'],
        ['Spremenite B3 v število', 'Kliknite B3. Na zavihku {{home}} nastavite obliko števila na {{general}}.\n\nZnova vnesite 8 in pritisnite Enter. C2 zdaj kaže 25.', 'V B3 mora biti število 8, ne besedilo 8.'],
        ['Izognite se deljenju z nič', 'Kliknite C7, vnesite =IF(B8=0,0,B7/B8) in pritisnite Enter.\n\nRezultat je 0 namesto #DIV/0!.', 'Najprej preverite B8=0, nato delite B7 z B8.'],
      ]],
      sorting: ['Razvrščanje', [
        'Razvrščanje uredi vrstice po enem stolpcu. Cele vrstice se premikajo skupaj, zato vsak izdelek obdrži svojo regijo in količino.',
        'Pred razvrščanjem izberite celo tabelo, skupaj z naslovi.',
      ], [
        ['Pregled', 'Prodajo boste razvrstili tako, da bo največja količina prva.', ''],
        ['Razvrstite po količini, od največje', 'Izberite A1:C5 in na zavihku {{data}} izberite {{sort}}.\n\nRazvrstite po stolpcu Units od največje do najmanjše vrednosti. Prvi je Markers.', 'Vrstni red mora biti Markers, Notebooks, Pens, Folders.'],
      ]],
      filtering: ['Filtriranje', [
        'Filter skrije vrstice, ki jih trenutno ne potrebujete. Skrite vrstice še vedno obstajajo in se vrnejo, ko filter počistite.',
      ], [
        ['Pregled', 'Prikazali boste samo vrstice regije North in nato znova vse vrstice.', ''],
        ['Prikažite samo North', 'Izberite A1:C5 in na zavihku {{data}} kliknite {{filter}}.\n\nOdprite puščico stolpca Region, pustite samo North in potrdite.', 'Filtrirajte stolpec Region tako, da so skrite samo vrstice South.'],
        ['Počistite filter', 'Na zavihku {{data}} kliknite {{clearFilter}}.\n\nVse štiri vrstice so znova vidne.', 'Počistite merilo, filter na A1:C5 pa ohranite.'],
      ]],
      conditional: ['Pogojno oblikovanje', [
        'Pogojno oblikovanje spremeni videz celice, ko njena vrednost ustreza pravilu. Ko se vrednost spremeni, se spremeni tudi oblika.',
      ], [
        ['Pregled', 'Odebelili boste vsako količino, večjo od 10.', ''],
        ['Poudarite velika števila', 'Izberite C2:C5.\n\nNa zavihku {{home}} odprite {{conditionalFormatting}}, nato {{cellRules}} in izberite {{greaterThan}}.\n\nVnesite 10, izberite krepko besedilo in potrdite.', 'Pravilo mora zajeti C2:C5, uporabiti pogoj večje od 10 in odebeliti besedilo.'],
      ]],
      validation: ['Preverjanje veljavnosti podatkov', [
        'Preverjanje veljavnosti dovoli v celici le ustrezne vrednosti. Slog {{stopStyle}} zavrne vse drugo.',
      ], [
        ['Pregled', 'Dovolili boste le ocene v celih številih od 1 do 5.', ''],
        ['Ustvarite pravilo', 'Izberite B2:B5 in na zavihku {{data}} kliknite {{dataValidation}}.\n\nDovolite {{wholeNumber}}, {{between}} 1 in 5, s slogom {{stopStyle}}.', 'Pravilo mora zajeti B2:B5, cela števila med 1 in 5 in slog za ustavitev.'],
        ['Vnesite oceno', 'Kliknite B2, vnesite 5 in pritisnite Enter. Preskusite tudi 7: vnos bo zavrnjen.', 'V B2 mora biti število 5.'],
      ]],
      analysis: ['Analiza podatkov', [
        'Pred analizo preverite, ali ima vsak stolpec en naslov in eno vrsto vrednosti ter da v tabeli ni praznih vrstic.',
        'Grafikoni kažejo trende, vrtilna tabela povzema, orodja za analizo »kaj če« pa preskušajo različne vhodne vrednosti.',
      ], [
        ['Pregled', 'Orodje izberite glede na vprašanje, ki ga imate o podatkih.', ''],
      ]],
      chart: ['Stolpčni grafikon', [
        'Stolpčni grafikon primerja vrednosti med kategorijami. Prvi stolpec da oznake, prva vrstica pa ime niza.',
      ], [
        ['Pregled', 'Količine posameznih postavk boste prikazali s stolpčnim grafikonom in mu dodali naslov.', ''],
        ['Izberite podatke', 'Izberite A1:B4, skupaj z naslovi.', 'Izbor mora biti natanko A1:B4.'],
        ['Vstavite grafikon', 'Na zavihku {{insert}} kliknite {{insertChart}} in izberite {{columnChart}}.', 'Grafikon mora uporabljati A1:B4, z nizi v stolpcih.'],
        ['Dodajte naslov', 'Izberite grafikon in za {{chartTitle}} vnesite Units by item.', 'Naslov se mora glasiti Units by item.'],
      ]],
      pivot: ['Vrtilna tabela', [
        'Vrtilna tabela povzame dolgo tabelo: vrstice združi po enem polju, drugo polje razporedi po stolpcih in sešteje vrednosti.',
      ], [
        ['Pregled', 'Na novem delovnem listu boste sešteli količine vsakega izdelka po regijah.', ''],
        ['Izberite vir', 'Izberite A1:D5, skupaj z naslovi.', 'Izberite celoten obseg A1:D5.'],
        ['Odprite graditelja', 'Na zavihku {{data}} kliknite {{pivotTable}}. Ob mreži se odpre podokno {{pivotTable}}, s poljem Region v območju {{pivotRows}} in poljem Orders v območju {{pivotValues}}.', 'Graditelj mora uporabljati A1:D5 z lista za vajo.'],
        ['Izberite vrstice', 'V območju {{pivotRows}} odstranite Region z gumbom {{pivotRemoveField}} (×).\n\nNato povlecite Product s seznama {{pivotAvailableFields}} v območje {{pivotRows}} ali ob Product na seznamu {{pivotAddTo}}… izberite {{pivotRows}}.', 'Vrstice smejo vsebovati samo Product.'],
        ['Izberite stolpce', 'Povlecite Region v območje {{pivotColumns}} ali ob Region na seznamu {{pivotAddTo}}… izberite {{pivotColumns}}.', 'Stolpci smejo vsebovati samo Region.'],
        ['Izberite vrednosti', 'V območju {{pivotValues}} odstranite Orders z gumbom {{pivotRemoveField}} (×).\n\nNato dodajte Units v območje {{pivotValues}} in ohranite {{pivotSum}}.', 'Vrednosti smejo vsebovati samo Units z vsoto.'],
        ['Ustvarite tabelo', 'V polju {{destination}} ohranite {{newWorksheet}} in kliknite {{apply}}. Tabela se prikaže na novem delovnem listu, skupna vsota je 35.', 'Tabela mora biti na novem delovnem listu, s skupno vsoto 35.'],
      ]],
      goalSeek: ['Iskanje rešitve', [
        'Iskanje rešitve deluje vzvratno: podate želeni rezultat, orodje pa najde vhodno vrednost, ki ga da.',
      ], [
        ['Pregled', 'Ugotovili boste, koliko kosov da prihodek 120 in nato 200.', ''],
        ['Poiščite prihodek 120', 'Na zavihku {{data}} odprite {{whatIfAnalysis}} in izberite {{goalSeek}}.\n\nNastavite celico B3 na 120 s spreminjanjem B1. B1 postane 24.', 'Nastavite celico B3, vrednost 120, s spreminjanjem celice B1.'],
        ['Spremenite ceno', 'Kliknite B2, vnesite 8 in pritisnite Enter. Prihodek v B3 postane 192.', 'V B2 mora biti število 8.'],
        ['Poiščite prihodek 200', 'Znova zaženite {{goalSeek}}: nastavite B3 na 200 s spreminjanjem B1. B1 postane 25.', 'Nastavite celico B3, vrednost 200, s spreminjanjem celice B1.'],
      ]],
      dataTable: ['Podatkovna tabela', [
        'Podatkovna tabela izračuna eno formulo za veliko vhodnih vrednosti hkrati. Rezultati so shranjene vrednosti: po spremembi vhodov jo znova zaženite.',
      ], [
        ['Pregled', 'Izpisali boste prihodek za več količin in nato še za več cen.', ''],
        ['Tabela z eno spremenljivko', 'Izberite A5:B8. Na zavihku {{data}} odprite {{whatIfAnalysis}} in izberite {{whatIfDataTable}}.\n\nZa {{whatIfColumnInput}} nastavite B1 in potrdite. Rezultati so 50, 100 in 150.', 'Uporabite A5:B8 samo z vhodno celico stolpca B1.'],
        ['Tabela z dvema spremenljivkama', 'Izberite E5:H7 in znova odprite {{whatIfDataTable}}.\n\nZa {{whatIfRowInput}} nastavite B1, za {{whatIfColumnInput}} pa B2.', 'Uporabite E5:H7, vhodno celico vrstice B1 in vhodno celico stolpca B2.'],
        ['Spremenite ceno', 'Kliknite E7, vnesite 7 in pritisnite Enter.\n\nRezultati v vrstici 7 ostanejo 60, 120 in 180: ne izračunajo se znova.', 'V E7 mora biti 7, stari rezultati pa morajo ostati.'],
        ['Znova zaženite tabelo', 'Izberite E5:H7 in zaženite {{whatIfDataTable}} z istima vhodnima celicama. Vrstica 7 kaže 70, 140 in 210.', 'Znova zaženite tabelo z vhodno celico vrstice B1 in stolpca B2.'],
      ]],
      scenario: ['Upravitelj scenarijev', [
        'Scenarij je poimenovan nabor vhodnih vrednosti. Shranite jih več in preklapljajte med njimi brez ponovnega vnašanja.',
      ], [
        ['Pregled', 'Shranili boste trenutni načrt, dodali načrt rasti, ju primerjali in enega uporabili.', ''],
        ['Shranite osnovni načrt', 'Na zavihku {{data}} odprite {{whatIfAnalysis}} in izberite {{scenarioManager}}.\n\nDodajte scenarij Base s spremenljivima celicama B1:B2 in ohranite vrednosti 10 in 5.', 'Scenarij Base mora vsebovati B1 10 in B2 5.'],
        ['Dodajte načrt rasti', 'Dodajte scenarij Growth s celicama B1:B2 in vrednostma 16 in 6.', 'Scenarij Growth mora vsebovati B1 16 in B2 6.'],
        ['Primerjajte načrta', 'Izberite Povzetek in kot celici rezultatov podajte B4 in B5.', 'Primerjajte scenarija na celicah rezultatov B4 in B5.'],
        ['Uporabite načrt rasti', 'Izberite Growth in kliknite Prikaži. Prihodek je 96, dobiček pa 64.', 'Uporabite scenarij Growth.'],
      ]],
      solver: ['Reševalec', [
        'Reševalec najde najboljše vrednosti za več celic hkrati, znotraj omejitev, ki jih določite.',
        'Tu vsak Product A prinese 4, vsak Product B pa 3, vsak vzame eno uro, na voljo pa je 10 ur.',
      ], [
        ['Pregled', 'Poiskali boste količine, ki dajo največji dobiček.', ''],
        ['Poiščite najboljši načrt', 'Na zavihku {{data}} odprite {{whatIfAnalysis}} in izberite {{solver}}.\n\nMaksimirajte D2 s spreminjanjem B2:C2. Dodajte D3 <= E3 in B2 <= 6, ohranite nenegativne spremenljivke, izberite linearno metodo in rešite.', 'Rezultat je 6 in 4, z dobičkom 36.'],
        ['Spremenite zmogljivost', 'Kliknite E3, vnesite 8 in pritisnite Enter.', 'V E3 mora biti število 8.'],
        ['Rešite znova', 'Odprite {{solver}} in rešite z enakimi nastavitvami. Rezultat je 6 in 2, z dobičkom 30.', 'Model pustite nespremenjen in ga znova rešite.'],
      ]],
      files: ['Shranjevanje in odpiranje datotek', [
        'Shranjujte pogosto. Prvo shranjevanje zahteva ime in mapo, nadaljnja shranjevanja uporabljajo isto datoteko.',
        'Z ukazom {{saveAs}} shranite kopijo pod novim imenom. Izvirna datoteka ostane nespremenjena.',
      ], [
        ['Pregled', 'Shranite delo, ga znova odprite in hranite kopije pod jasnimi imeni.', ''],
      ]],
      authorship: ['Shranjevanje in preverjanje', [
        'Podpisana datoteka .vtaly beleži, kdo je ustvaril delovni zvezek. Dokaz avtorstva pokaže, ali je datoteka nespremenjena od podpisa.',
      ], [
        ['Pregled', 'Shranili boste podpisano datoteko, jo znova odprli in si ogledali njen dokaz avtorstva.', ''],
        ['Shranite podpisano datoteko', 'Na zavihku {{file}} kliknite {{saveAs}}, vnesite polno ime, ko je zahtevano, in shranite kot datoteko .vtaly.', 'Shranite ta delovni zvezek kot podpisano datoteko .vtaly.'],
        ['Znova odprite datoteko', 'Na zavihku {{file}} kliknite {{open}} in izberite pravkar shranjeno datoteko. Ničesar ne spreminjajte.', 'Znova odprite isto podpisano datoteko .vtaly, ki ste jo pravkar shranili.'],
        ['Oglejte si dokaz', 'Kliknite {{evidenceOfAuthorship}} in preberite, kdo in kdaj je podpisal datoteko.', 'Po ponovnem odprtju si oglejte preverjeni dokaz avtorstva datoteke.'],
      ]],
      printing: ['Tiskanje', [
        'Pred tiskanjem si oglejte predogled. {{pageSetup}} določa usmerjenost, robove in merilo, da se tabela prilega strani.',
      ], [
        ['Pregled', 'Oglejte si predogled, prilagodite stran in natisnite samo to, kar potrebujete.', ''],
      ]],
      review: ['Pregled delovnega zvezka', [
        'S komentarji lahko postavite vprašanje ali pojasnite vrednost, ne da bi jo spremenili. Zaščita lista prepreči nenamerne spremembe.',
      ], [
        ['Pregled', 'Preberite komentarje, preverite formule in zaščitite dokončani list.', ''],
      ]],
    },
    writtenNotes: {
      entry: 'Enter premakne izbor navzdol, Tab pa v desno. Escape prekliče, kar pravkar vnašate.',
      formatting: 'Oblika odstotka pomnoži prikazano vrednost s 100. Za 48 % vnesite 0,48, ne 48.',
      view: 'Zamrznjena podokna in povečava se shranijo z delovnim zvezkom, podatkov pa nikoli ne spremenijo.',
      formulas: 'Če je vsota premajhna, poiščite števila, shranjena kot besedilo: tudi COUNT jih preskoči.',
      references: 'Preden kopirate formulo, premislite, kateri sklici se morajo premakniti in kateri ostati nespremenjeni.',
      conditionalFormulas: 'Besedilo v formuli mora biti v dvojnih narekovajih, števila in sklici na celice pa ne.',
      lookup: 'XLOOKUP privzeto išče natančno ujemanje, zato preverite presledke in črkovanje šifer.',
      formulaErrors: 'Števila, shranjena kot besedilo, so običajno poravnana levo. Izberite celico in preverite obliko števila.',
      sorting: 'Če izberete samo en stolpec, se drugi stolpci ne premaknejo z njim in vrstice se pomešajo.',
      filtering: 'Filter vrstice le skrije. Vsota s funkcijo SUM še vedno vključuje skrite vrstice.',
      conditional: 'Pravila se preverijo po vsaki spremembi, zato se oblika vedno ujema s trenutnimi vrednostmi.',
      validation: 'Preverjanje veljavnosti preverja le nove vnose. Obstoječe vrednosti ostanejo, dokler jih ne spremenite.',
      analysis: 'Izvorne podatke hranite v eni tabeli z eno vrstico naslovov; orodja za analizo jo berejo kot seznam.',
      chart: 'Grafikon sledi svojim podatkom: spremenite število v tabeli in spremeni se tudi stolpec.',
      pivot: 'Vrtilna tabela vira ne spremeni. Po spremembi izvornih podatkov jo osvežite.',
      goalSeek: 'Iskanje rešitve spremeni le eno vhodno celico. Ta mora vsebovati število, ne formule.',
      dataTable: 'Rezultati podatkovne tabele se ne posodobijo sami. Po spremembi vhodov tabelo znova zaženite.',
      scenario: 'Trenutne vrednosti najprej shranite kot scenarij, da se lahko pozneje vrnete k njim.',
      solver: 'Linearno metodo uporabite, ko formule le seštevajo in množijo s stalnimi števili.',
      files: 'Neshranjene spremembe so označene v naslovni vrstici. Pred zapiranjem urejevalnika delo shranite.',
      authorship: 'Vsaka sprememba po shranjevanju naredi datoteko drugačno od podpisane. Znova jo shranite, da podpišete novo različico.',
      printing: 'V predogledu preverite prelome strani; tabelo, razdeljeno na dve strani, je težko brati.',
      review: 'Zaščiteni list je še vedno mogoče brati in kopirati. Zaščita preprečuje napake, ne branja.',
    },
    writtenExamples: {
      view: [
        ['Povečajte pogled', 'Na zavihku {{view}} z ukazom {{zoom}} nastavite 150 %. Celice so večje, podatki pa ostanejo enaki.'],
        ['Zamrznite naslove', 'Kliknite A2 in nato na zavihku {{view}} izberite {{freezePanes}}. Vrstica 1 ostane vidna med pomikanjem navzdol.'],
        ['Prikažite formule', 'Kliknite {{showFormulas}}, da namesto rezultatov vidite formule. Z novim klikom se vrnete.'],
      ],
      analysis: [
        ['Preverite tabelo', 'Preverite, ali vrstica 1 vsebuje naslove in ali vsaka vrstica pod njo vsebuje en zapis.'],
        ['Izberite orodje', 'Za primerjavo vrednosti vstavite grafikon. Za seštevanje po skupinah ustvarite vrtilno tabelo. Za vprašanje »kaj če« uporabite iskanje rešitve, podatkovno tabelo ali upravitelja scenarijev.'],
        ['Razložite rezultat', 'Napišite en stavek, ki odgovori na vprašanje, na primer »Največ je bilo prodanih flomastrov.«'],
      ],
      files: [
        ['Prvo shranjevanje', 'Na zavihku {{file}} kliknite {{save}}, izberite mapo, vnesite ime in potrdite.'],
        ['Shranite kopijo', 'Kliknite {{saveAs}} in kopiji dajte novo ime, na primer Proračun različica 2.'],
        ['Odprite datoteko', 'Kliknite {{open}} in izberite datoteko. Navedene so tudi nedavne datoteke.'],
      ],
      printing: [
        ['Predogled', 'Na zavihku {{file}} kliknite {{printPreview}} in preglejte strani.'],
        ['Prilagodite stran', 'Odprite {{pageSetup}} in izberite ležečo usmerjenost ali prilagodite list širini ene strani.'],
        ['Natisnite', 'Kliknite {{print}}, preverite tiskalnik in število izvodov ter potrdite.'],
      ],
      review: [
        ['Dodajte komentar', 'Izberite celico in na zavihku {{review}} kliknite {{newComment}}. Vnesite vprašanje in kliknite zunaj okvira.'],
        ['Preverite formule', 'Na zavihku {{formulas}} kliknite {{showFormulas}} in preberite vsako formulo.'],
        ['Zaščitite list', 'Na zavihku {{review}} kliknite {{protectSheet}} in potrdite.'],
      ],
    },
    recaps: {
      entry: 'Zdaj znate vnašati besedilo in števila ter izbrati obseg.',
      formatting: 'Spremenili ste videz vrednosti, ne da bi spremenili vrednosti same.',
      authorship: 'Vaša podpisana datoteka je shranjena, znova odprta in preverjena.',
      formulas: 'SUM in COUNT se sama posodobita, ko se podatki spremenijo.',
      references: 'Relativni sklici se pri kopiranju premaknejo, $F$1 pa ostane nespremenjen.',
      conditionalFormulas: 'IF izbira med dvema rezultatoma, SUMIF pa sešteva po merilu.',
      lookup: 'XLOOKUP najde vrednost po šifri in lahko prikaže vaše sporočilo, ko ničesar ne najde.',
      formulaErrors: 'Našli ste število, shranjeno kot besedilo, in preprečili deljenje z nič.',
      conditional: 'Pravilo znova oblikuje celice, kadar koli se vrednosti spremenijo.',
      sorting: 'Vrstice so se premikale skupaj, zato je vsak izdelek obdržal svoje podatke.',
      filtering: 'Filter začasno skrije vrstice; ko ga počistite, so znova vidne.',
      validation: 'V ocene je zdaj mogoče vnesti le cela števila od 1 do 5.',
      chart: 'Vaš stolpčni grafikon primerja količine posameznih postavk.',
      pivot: 'Vrtilna tabela povzema količine po izdelkih in regijah.',
      goalSeek: 'Iskanje rešitve je našlo vhodno vrednost za želeni rezultat.',
      solver: 'Reševalec je našel najboljši načrt znotraj omejitev in znova po spremembi omejitve.',
      dataTable: 'Podatkovna tabela pokaže veliko rezultatov hkrati; po spremembi vhodov jo znova zaženite.',
      scenario: 'Scenarije ste shranili, primerjali in uporabili brez ponovnega vnašanja vrednosti.',
    },
    ui: {
      exampleData: 'Primer podatkov',
      exampleDataIntro: 'Če želite primer preskusiti sami, vnesite te vrednosti v prazen delovni zvezek.',
      exampleAsText: 'pred vnosom nastavite obliko na Besedilo',
      exampleSheet: 'Prvi delovni list',
      exampleExtraSheets: 'Nato dodajte te delovne liste:',
      exampleCell: 'Celica',
      exampleValue: 'Kaj vnesti',
      topicIntro: 'Izberite temo ali preiščite pomoč. Interaktivni vodniki na zavihku Pomoč vam omogočajo, da vadite vsak korak.',
      allTopics: 'Vse teme',
      workedExample: 'Primer po korakih',
      tip: 'Na kaj paziti',
      written: 'Pomoč',
      search: 'Preišči pomoč',
      empty: 'Nobena tema ne ustreza iskanju.',
      practiceBook: 'Vaja',
      back: 'Prejšnji korak',
      next: 'Naslednji korak',
      locate: 'Izberi celice',
      check: 'Preveri korak',
      hint: 'Pokaži namig',
      correct: 'Pravilno',
      completed: 'Vaja je končana.',
      close: 'Zapri pomoč',
      chooseTopic: 'Teme pomoči',
      practiceError: 'Vaje ni bilo mogoče začeti.',
      returnSheet: 'Vrnite se na list za vajo.',
      move: 'Kartico premikajte s puščicami. Držite Shift za večje premike; tipka Home jo vrne v kot.',
    },
    stepFeedback: {
      saveSigned: 'Shranite ta delovni zvezek kot podpisano datoteko .vtaly.',
      reopenSigned: 'Znova odprite isto podpisano datoteko .vtaly, ki ste jo pravkar shranili.',
      reviewSigned: 'Po ponovnem odprtju si oglejte preverjeni dokaz avtorstva datoteke.',
      needSelection: 'Za nadaljevanje izberite celoten obseg A1:D5.',
      range: 'Preverite, ali je vir A1:D5 na listu za vajo.',
      builder: 'Odprite graditelja vrtilne tabele iz izbranega obsega.',
      needRows: 'Vrstice smejo vsebovati samo Product.',
      needColumns: 'Stolpci smejo vsebovati samo Region.',
      needValues: 'Vrednosti smejo vsebovati samo Units z vsoto.',
      needOutput: 'Tabelo postavite na nov delovni list. Če ste jo ustvarili na listu s podatki, razveljavite dejanje in izberite nov delovni list.',
      needTotals: 'Preverite skupne vsote, počistite filtre in potrdite izvorne vrednosti. Pričakovana skupna vsota je 35.',
      pensInA2: 'Pens sodi v A2. Enter v B1 premakne navzdol v B2, zato pred vnosom kliknite A2.',
      eightInB2: 'V B2 mora pisati 8. Kliknite B2, vnesite 8 in pritisnite Enter.',
      formulaSeparator: 'Dele formule ločite z vejicami (,), ne s podpičji (;): ta program prebere formulo samo z vejicami.',
    },
  };
})(typeof globalThis !== 'undefined' ? globalThis : this);
