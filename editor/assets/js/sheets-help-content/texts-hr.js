// Croatian help texts. Words in double braces are ribbon control names, filled
// in from the editor's string table so they always match the ribbon.
(function (root) {
  'use strict';
  const parts = root.VemraFoliumHelpContentParts || (root.VemraFoliumHelpContentParts = {});
  const texts = parts.texts || (parts.texts = {});

  texts.hr = {
    categories: { basics: 'Osnove', formulas: 'Formule', data: 'Alati za podatke', analysis: 'Analiza' },
    guideLabels: {
      entry: 'Unos podataka', formatting: 'Oblikovanje', authorship: 'Spremanje i provjera', formulas: 'Zbroj i brojanje',
      references: 'Adrese ćelija', conditionalFormulas: 'IF i SUMIF', lookup: 'XLOOKUP', formulaErrors: 'Pogreške u formulama',
      conditional: 'Uvjetno oblikovanje', sorting: 'Sortiranje', filtering: 'Filtriranje', validation: 'Provjera valjanosti',
      chart: 'Stupčasti grafikon', pivot: 'Zaokretna tablica', goalSeek: 'Traženje rješenja', solver: 'Rješavač', dataTable: 'Podatkovna tablica',
      scenario: 'Upravitelj scenarija',
    },
    writtenGroupLabels: {
      start: 'Prvi koraci', calculations: 'Formule i izračuni', dataTools: 'Rad s podacima',
      analyse: 'Analiza podataka', finish: 'Datoteke, ispis i pregled',
    },
    topics: {
      entry: ['Unos podataka', [
        'Radni list je mreža ćelija. Stupci su označeni slovima, a retci brojevima, pa je B2 ćelija u stupcu B i retku 2.',
        'Upišite sadržaj u odabranu ćeliju i pritisnite Enter da ga zadržite. Brojevi se poravnavaju udesno, a tekst ulijevo.',
      ], [
        ['Pregled', 'Upisat ćete dva naslova stupaca i jedan redak podataka, a zatim odabrati gotovu tablicu.', ''],
        ['Upišite naslove', 'Kliknite ćeliju A1, upišite Item i pritisnite Tab.\n\nU B1 upišite Units i pritisnite Enter.', 'U A1 mora pisati Item, a u B1 Units, točno tako napisano.'],
        ['Upišite jedan redak podataka', 'Enter vas je odveo dolje u B2, pa najprije kliknite A2. Upišite Pens i pritisnite Tab.\n\nU B2 upišite 8 i pritisnite Enter.', 'Upišite 8 bez razmaka i drugih znakova kako bi se spremio kao broj.'],
        ['Odaberite tablicu', 'Kliknite A1 i povucite do B2. Ili kliknite A1, držite Shift i pritisnite strelicu desno, a zatim strelicu dolje.', 'Odabir mora obuhvatiti točno A1:B2.'],
      ]],
      formatting: ['Oblikovanje ćelija', [
        'Oblikovanje mijenja izgled vrijednosti, a ne samu vrijednost. Udio 0,48 prikazan kao postotak u izračunima je i dalje 0,48.',
        'Najprije odaberite ćelije, a zatim naredbu na kartici {{home}}.',
      ], [
        ['Pregled', 'Podebljat ćete naslove, prikazati udjele kao postotke i centrirati naslove.', ''],
        ['Podebljajte naslove', 'Odaberite A1:B1.\n\nNa kartici {{home}} kliknite {{bold}}.', 'I A1 i B1 moraju biti podebljani.'],
        ['Prikažite postotke', 'Odaberite B2:B4.\n\nNa kartici {{home}} kliknite {{percent}}. Vrijednost 0,48 sada se prikazuje kao 48 %.', 'Prije klika na {{percent}} odaberite sva tri udjela, od B2 do B4.'],
        ['Centrirajte naslove', 'Ponovno odaberite A1:B1.\n\nKliknite {{alignCenterControl}}. Naslovi ostaju podebljani.', 'A1 i B1 moraju biti podebljani i centrirani, a B2:B4 i dalje postoci.'],
      ]],
      view: ['Prikaz radnog lista', [
        'Kartica {{view}} mijenja samo ono što vidite, nikad podatke. Povećajte prikaz da biste čitali sitan tekst i zamrznite naslove da ostanu vidljivi dok se pomičete.',
      ], [
        ['Pregled', 'Povećanjem, zamrzavanjem okna i crtama rešetke veliku tablicu održavate preglednom.', ''],
      ]],
      formulas: ['Zbroj i brojanje', [
        'Formula počinje znakom jednakosti. Izračunava rezultat iz drugih ćelija i mijenja se kad se one promijene.',
        'SUM zbraja brojeve u rasponu. COUNT pokazuje koliko ćelija u rasponu sadrži brojeve.',
      ], [
        ['Pregled', 'Zbrojit ćete komade, prebrojiti stavke i vidjeti kako se zbroj sam mijenja.', ''],
        ['Zbrojite komade', 'Kliknite B5, upišite =SUM(B2:B4) i pritisnite Enter.\n\nMožete kliknuti i {{autoSum}} na kartici {{formulas}}. Rezultat je 25.', 'Formula u B5 mora biti =SUM(B2:B4).'],
        ['Prebrojite stavke', 'Kliknite B6, upišite =COUNT(B2:B4) i pritisnite Enter. Rezultat je 3.', 'COUNT broji samo brojeve. Koristite raspon B2:B4.'],
        ['Promijenite vrijednost', 'Kliknite B2, upišite 17 i pritisnite Enter.\n\nZbroj u B5 sam se mijenja u 30.', 'U B2 mora biti broj 17.'],
      ]],
      references: ['Adrese ćelija', [
        'Relativna adresa poput F1 mijenja se kad kopirate formulu: redak niže postaje F2.',
        'Apsolutna adresa poput $F$1 uvijek pokazuje na istu ćeliju. Tijekom uređivanja pritisnite F4 da dodate znakove dolara.',
      ], [
        ['Pregled', 'Izračunat ćete cijene s porezom iz stope u F1 i vidjeti zašto jedna adresa mora ostati fiksna.', ''],
        ['Napišite prvu formulu', 'Kliknite C2, upišite =B2*(1+F1) i pritisnite Enter. Rezultat je 12,5.', 'Upišite formulu točno kako je prikazana, bez znakova dolara.'],
        ['Kopirajte formulu prema dolje', 'Kliknite C2 i povucite mali kvadrat u njegovu donjem desnom kutu, ručicu ispune, do C4.\n\nC3 i C4 sada pokazuju 20 i 40: njihove formule upućuju na F2 i F3, koje su prazne.', 'Ispunite C2 prema dolje do C4 bez mijenjanja formule u C2.'],
        ['Učvrstite adresu porezne stope', 'Promijenite C2 u =B2*(1+$F$1).\n\nPonovno povucite ručicu ispune ćelije C2 do C4. Rezultati su 12,5, 25 i 50.', 'Sve tri formule moraju koristiti $F$1.'],
      ]],
      conditionalFormulas: ['IF i SUMIF', [
        'IF provjerava uvjet i daje jedan rezultat kad je uvjet ispunjen, a drugi kad nije.',
        'SUMIF zbraja samo vrijednosti čije pripadne ćelije zadovoljavaju kriterij, primjerice jednu regiju.',
      ], [
        ['Pregled', 'Odredit ćete koje se narudžbe šalju besplatno i zbrojiti iznose za jednu regiju.', ''],
        ['Odredite dostavu', 'Kliknite D2, upišite =IF(B2>=E1,"Free","Paid") i pritisnite Enter.\n\nNarudžba od 35 manja je od 50, pa je rezultat Paid.', 'Tri dijela odvojite zarezima, tekstove stavite u dvostruke navodnike i usporedite B2 s E1.'],
        ['Zbrojite jednu regiju', 'Kliknite E6, upišite =SUMIF(C2:C5,E2,B2:B5) i pritisnite Enter.\n\nNarudžbe regije North zajedno iznose 85.', 'Tri dijela odvojite zarezima: prvi raspon sadrži regije, E2 željenu regiju, a zadnji raspon iznose.'],
        ['Promijenite iznos', 'Kliknite B2, upišite 55 i pritisnite Enter.\n\nD2 sada pokazuje Free, a E6 pokazuje 105.', 'U B2 mora biti broj 55.'],
      ]],
      lookup: ['XLOOKUP', [
        'XLOOKUP pronalazi vrijednost u jednom popisu i vraća vrijednost s istog mjesta u drugom popisu.',
        'Kad ništa ne odgovara, prikazuje #N/A, osim ako kao četvrti argument zadate vlastiti tekst.',
      ], [
        ['Pregled', 'Potražit ćete cijenu proizvoda prema šifri na listu Prices.', ''],
        ['Potražite cijenu', 'Kliknite B2, upišite =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4) i pritisnite Enter.\n\nCijena šifre P-102 je 9.', 'Tražite u Prices!A2:A4, a vraćajte iz Prices!B2:B4.'],
        ['Isprobajte nepostojeću šifru', 'Kliknite A2, upišite P-999 i pritisnite Enter.\n\nB2 pokazuje #N/A jer šifre nema na popisu.', 'U A2 mora biti P-999.'],
        ['Prikažite jasnu poruku', 'Promijenite B2 u =XLOOKUP(A2,Prices!A2:A4,Prices!B2:B4,"Nije pronađeno").\n\nB2 sada pokazuje Nije pronađeno.', 'Dodajte tekst kao četvrti argument, u dvostrukim navodnicima.'],
      ]],
      formulaErrors: ['Pogreške u formulama', [
        'Broj spremljen kao tekst izgleda kao broj, ali ga izračuni preskaču. Takva je ćelija obično poravnana ulijevo.',
        'Dijeljenje nulom daje #DIV/0!. Prije dijeljenja provjerite djelitelj funkcijom IF.',
      ], [
        ['Pregled', 'Pronaći ćete broj spremljen kao tekst i izbjeći dijeljenje nulom.', ''],
        ['Zbrojite komade', 'Kliknite C2, upišite =SUM(B2:B4) i pritisnite Enter.\n\nRezultat je 17, a ne 25: broj 8 u B3 je tekst.', 'Formula u C2 mora biti =SUM(B2:B4).'],
        ['Pretvorite B3 u broj', 'Kliknite B3. Na kartici {{home}} postavite oblik broja na {{general}}.\n\nPonovno upišite 8 i pritisnite Enter. C2 sada pokazuje 25.', 'U B3 mora biti broj 8, a ne tekst 8.'],
        ['Izbjegnite dijeljenje nulom', 'Kliknite C7, upišite =IF(B8=0,0,B7/B8) i pritisnite Enter.\n\nRezultat je 0 umjesto #DIV/0!.', 'Najprije provjerite B8=0, a zatim podijelite B7 s B8.'],
      ]],
      sorting: ['Sortiranje', [
        'Sortiranje slaže retke prema jednom stupcu. Cijeli se retci pomiču zajedno, pa svaki proizvod zadržava svoju regiju i količinu.',
        'Prije sortiranja odaberite cijelu tablicu, zajedno s naslovima.',
      ], [
        ['Pregled', 'Sortirat ćete prodaju tako da najveća količina bude prva.', ''],
        ['Sortirajte po količini, od najveće', 'Odaberite A1:C5 i na kartici {{data}} odaberite {{sort}}.\n\nSortirajte po stupcu Units od najveće prema najmanjoj vrijednosti. Prvi je Markers.', 'Redoslijed mora biti Markers, Notebooks, Pens, Folders.'],
      ]],
      filtering: ['Filtriranje', [
        'Filtar skriva retke koji vam trenutačno nisu potrebni. Skriveni retci i dalje postoje i vraćaju se kad uklonite filtar.',
      ], [
        ['Pregled', 'Prikazat ćete samo retke regije North, a zatim ponovno sve retke.', ''],
        ['Prikažite samo North', 'Odaberite A1:C5 i na kartici {{data}} kliknite {{filter}}.\n\nOtvorite strelicu stupca Region, ostavite samo North i potvrdite.', 'Filtrirajte stupac Region tako da budu skriveni samo retci South.'],
        ['Uklonite filtar', 'Na kartici {{data}} kliknite {{clearFilter}}.\n\nSva četiri retka ponovno su vidljiva.', 'Uklonite kriterij, ali zadržite filtar na A1:C5.'],
      ]],
      conditional: ['Uvjetno oblikovanje', [
        'Uvjetno oblikovanje mijenja izgled ćelije kad njezina vrijednost zadovoljava pravilo. Kad se vrijednost promijeni, mijenja se i oblik.',
      ], [
        ['Pregled', 'Podebljat ćete svaku količinu veću od 10.', ''],
        ['Istaknite velike brojeve', 'Odaberite C2:C5.\n\nNa kartici {{home}} otvorite {{conditionalFormatting}}, zatim {{cellRules}} i odaberite {{greaterThan}}.\n\nUpišite 10, odaberite podebljani tekst i potvrdite.', 'Pravilo mora obuhvatiti C2:C5, koristiti uvjet veće od 10 i podebljati tekst.'],
      ]],
      validation: ['Provjera valjanosti podataka', [
        'Provjera valjanosti dopušta u ćeliji samo prikladne vrijednosti. Stil {{stopStyle}} odbija sve ostalo.',
      ], [
        ['Pregled', 'Dopustit ćete samo cjelobrojne ocjene od 1 do 5.', ''],
        ['Izradite pravilo', 'Odaberite B2:B5 i na kartici {{data}} kliknite {{dataValidation}}.\n\nDopustite {{wholeNumber}}, {{between}} 1 i 5, uz stil {{stopStyle}}.', 'Pravilo mora obuhvatiti B2:B5, cijele brojeve između 1 i 5 i stil zaustavljanja.'],
        ['Upišite ocjenu', 'Kliknite B2, upišite 5 i pritisnite Enter. Isprobajte i 7: bit će odbijen.', 'U B2 mora biti broj 5.'],
      ]],
      analysis: ['Analiza podataka', [
        'Prije analize provjerite ima li svaki stupac jedan naslov i jednu vrstu vrijednosti te da unutar tablice nema praznih redaka.',
        'Grafikoni pokazuju trendove, zaokretna tablica sažima, a alati za analizu „što ako” isprobavaju različite ulazne vrijednosti.',
      ], [
        ['Pregled', 'Alat odaberite prema pitanju koje postavljate o podacima.', ''],
      ]],
      chart: ['Stupčasti grafikon', [
        'Stupčasti grafikon uspoređuje vrijednosti među kategorijama. Prvi stupac daje oznake, a prvi redak naziv niza.',
      ], [
        ['Pregled', 'Prikazat ćete količinu svake stavke stupčastim grafikonom i dodati mu naslov.', ''],
        ['Odaberite podatke', 'Odaberite A1:B4, zajedno s naslovima.', 'Odabir mora biti točno A1:B4.'],
        ['Umetnite grafikon', 'Na kartici {{insert}} kliknite {{insertChart}} i odaberite {{columnChart}}.', 'Grafikon mora koristiti A1:B4, s nizovima u stupcima.'],
        ['Dodajte naslov', 'Odaberite grafikon i za {{chartTitle}} upišite Units by item.', 'Naslov mora glasiti Units by item.'],
      ]],
      pivot: ['Zaokretna tablica', [
        'Zaokretna tablica sažima dugu tablicu: grupira retke po jednom polju, raspoređuje drugo polje po stupcima i zbraja vrijednosti.',
      ], [
        ['Pregled', 'Na novom radnom listu zbrojit ćete količine svakog proizvoda po regijama.', ''],
        ['Odaberite izvor', 'Odaberite A1:D5, zajedno s naslovima.', 'Odaberite cijeli raspon A1:D5.'],
        ['Otvorite graditelj', 'Na kartici {{data}} kliknite {{pivotTable}}. Pokraj mreže otvara se okno {{pivotTable}}, s poljem Region u području {{pivotRows}} i poljem Orders u području {{pivotValues}}.', 'Graditelj mora koristiti A1:D5 s lista za vježbu.'],
        ['Odaberite retke', 'U području {{pivotRows}} uklonite Region gumbom {{pivotRemoveField}} (×).\n\nZatim povucite Product s popisa {{pivotAvailableFields}} u područje {{pivotRows}} ili uz Product na popisu {{pivotAddTo}}… odaberite {{pivotRows}}.', 'Retci smiju sadržavati samo Product.'],
        ['Odaberite stupce', 'Povucite Region u područje {{pivotColumns}} ili uz Region na popisu {{pivotAddTo}}… odaberite {{pivotColumns}}.', 'Stupci smiju sadržavati samo Region.'],
        ['Odaberite vrijednosti', 'U području {{pivotValues}} uklonite Orders gumbom {{pivotRemoveField}} (×).\n\nZatim dodajte Units u područje {{pivotValues}} i zadržite {{pivotSum}}.', 'Vrijednosti smiju sadržavati samo Units sa zbrojem.'],
        ['Izradite tablicu', 'U polju {{destination}} zadržite {{newWorksheet}} i kliknite {{apply}}. Tablica se pojavljuje na novom radnom listu, a ukupni zbroj je 35.', 'Tablica mora biti na novom radnom listu, s ukupnim zbrojem 35.'],
      ]],
      goalSeek: ['Traženje rješenja', [
        'Traženje rješenja radi unatrag: zadate željeni rezultat, a alat pronalazi ulaznu vrijednost koja ga daje.',
      ], [
        ['Pregled', 'Pronaći ćete koliko komada daje prihod 120, a zatim 200.', ''],
        ['Tražite prihod 120', 'Na kartici {{data}} otvorite {{whatIfAnalysis}} i odaberite {{goalSeek}}.\n\nPostavite ćeliju B3 na 120 mijenjanjem B1. B1 postaje 24.', 'Postavite ćeliju B3, vrijednost 120, mijenjajući ćeliju B1.'],
        ['Promijenite cijenu', 'Kliknite B2, upišite 8 i pritisnite Enter. Prihod u B3 postaje 192.', 'U B2 mora biti broj 8.'],
        ['Tražite prihod 200', 'Ponovno pokrenite {{goalSeek}}: postavite B3 na 200 mijenjanjem B1. B1 postaje 25.', 'Postavite ćeliju B3, vrijednost 200, mijenjajući ćeliju B1.'],
      ]],
      dataTable: ['Podatkovna tablica', [
        'Podatkovna tablica izračunava jednu formulu za mnogo ulaznih vrijednosti odjednom. Rezultati su spremljene vrijednosti: nakon promjene ulaza ponovno je pokrenite.',
      ], [
        ['Pregled', 'Ispisat ćete prihod za nekoliko količina, a zatim i za nekoliko cijena.', ''],
        ['Tablica s jednom varijablom', 'Odaberite A5:B8. Na kartici {{data}} otvorite {{whatIfAnalysis}} i odaberite {{whatIfDataTable}}.\n\nZa {{whatIfColumnInput}} postavite B1 i potvrdite. Rezultati su 50, 100 i 150.', 'Koristite A5:B8 samo s ulaznom ćelijom stupca B1.'],
        ['Tablica s dvije varijable', 'Odaberite E5:H7 i ponovno otvorite {{whatIfDataTable}}.\n\nZa {{whatIfRowInput}} postavite B1, a za {{whatIfColumnInput}} B2.', 'Koristite E5:H7, ulaznu ćeliju retka B1 i ulaznu ćeliju stupca B2.'],
        ['Promijenite cijenu', 'Kliknite E7, upišite 7 i pritisnite Enter.\n\nRezultati u retku 7 ostaju 60, 120 i 180: ne izračunavaju se ponovno.', 'U E7 mora biti 7, a stari rezultati moraju ostati.'],
        ['Ponovno pokrenite tablicu', 'Odaberite E5:H7 i pokrenite {{whatIfDataTable}} s istim ulaznim ćelijama. Redak 7 pokazuje 70, 140 i 210.', 'Ponovno pokrenite tablicu s ulaznom ćelijom retka B1 i stupca B2.'],
      ]],
      scenario: ['Upravitelj scenarija', [
        'Scenarij je imenovani skup ulaznih vrijednosti. Spremite ih nekoliko i prebacujte se među njima bez ponovnog upisivanja.',
      ], [
        ['Pregled', 'Spremit ćete trenutačni plan, dodati plan rasta, usporediti ih i primijeniti jedan.', ''],
        ['Spremite osnovni plan', 'Na kartici {{data}} otvorite {{whatIfAnalysis}} i odaberite {{scenarioManager}}.\n\nDodajte scenarij Base s promjenjivim ćelijama B1:B2 i zadržite vrijednosti 10 i 5.', 'Scenarij Base mora sadržavati B1 10 i B2 5.'],
        ['Dodajte plan rasta', 'Dodajte scenarij Growth s ćelijama B1:B2 i vrijednostima 16 i 6.', 'Scenarij Growth mora sadržavati B1 16 i B2 6.'],
        ['Usporedite planove', 'Odaberite Sažetak i kao ćelije rezultata zadajte B4 i B5.', 'Usporedite scenarije na ćelijama rezultata B4 i B5.'],
        ['Primijenite plan rasta', 'Odaberite Growth i kliknite Prikaži. Prihod je 96, a dobit 64.', 'Primijenite scenarij Growth.'],
      ]],
      solver: ['Rješavač', [
        'Rješavač pronalazi najbolje vrijednosti za nekoliko ćelija odjednom, unutar ograničenja koja zadate.',
        'Ovdje svaki Product A donosi 4, a svaki Product B 3, svaki traje jedan sat, a na raspolaganju je 10 sati.',
      ], [
        ['Pregled', 'Pronaći ćete količine koje daju najveću dobit.', ''],
        ['Pronađite najbolji plan', 'Na kartici {{data}} otvorite {{whatIfAnalysis}} i odaberite {{solver}}.\n\nMaksimizirajte D2 mijenjanjem B2:C2. Dodajte D3 <= E3 i B2 <= 6, zadržite nenegativne varijable, odaberite linearnu metodu i riješite.', 'Rezultat je 6 i 4, uz dobit 36.'],
        ['Promijenite kapacitet', 'Kliknite E3, upišite 8 i pritisnite Enter.', 'U E3 mora biti broj 8.'],
        ['Ponovno riješite', 'Otvorite {{solver}} i riješite s istim postavkama. Rezultat je 6 i 2, uz dobit 30.', 'Zadržite model kakav je bio i ponovno ga riješite.'],
      ]],
      files: ['Spremanje i otvaranje datoteka', [
        'Spremajte često. Prvo spremanje traži naziv i mapu, a sljedeća spremanja koriste istu datoteku.',
        'Naredbom {{saveAs}} spremite kopiju pod novim nazivom. Izvorna datoteka ostaje nepromijenjena.',
      ], [
        ['Pregled', 'Spremite rad, ponovno ga otvorite i čuvajte kopije pod jasnim nazivima.', ''],
      ]],
      authorship: ['Spremanje i provjera', [
        'Potpisana datoteka .vtaly bilježi tko je izradio radnu knjigu. Dokaz autorstva pokazuje je li datoteka nepromijenjena otkad je potpisana.',
      ], [
        ['Pregled', 'Spremit ćete potpisanu datoteku, ponovno je otvoriti i pogledati njezin dokaz autorstva.', ''],
        ['Spremite potpisanu datoteku', 'Na kartici {{file}} kliknite {{saveAs}}, upišite puno ime kad se zatraži i spremite kao datoteku .vtaly.', 'Spremite ovu radnu knjigu kao potpisanu datoteku .vtaly.'],
        ['Ponovno otvorite datoteku', 'Na kartici {{file}} kliknite {{open}} i odaberite upravo spremljenu datoteku. Ništa ne mijenjajte.', 'Ponovno otvorite istu potpisanu datoteku .vtaly koju ste upravo spremili.'],
        ['Pogledajte dokaz', 'Kliknite {{evidenceOfAuthorship}} i pročitajte tko je i kada potpisao datoteku.', 'Nakon ponovnog otvaranja pogledajte provjereni dokaz autorstva datoteke.'],
      ]],
      printing: ['Ispis', [
        'Prije ispisa pogledajte pretpregled. {{pageSetup}} određuje usmjerenje, margine i mjerilo kako bi tablica stala na stranicu.',
      ], [
        ['Pregled', 'Pogledajte pretpregled, prilagodite stranicu i ispišite samo ono što trebate.', ''],
      ]],
      review: ['Pregled radne knjige', [
        'Komentarima možete postaviti pitanje ili objasniti vrijednost bez mijenjanja. Zaštita lista sprječava slučajne promjene.',
      ], [
        ['Pregled', 'Pročitajte komentare, provjerite formule i zaštitite gotov list.', ''],
      ]],
    },
    writtenNotes: {
      entry: 'Enter pomiče odabir prema dolje, a Tab udesno. Escape poništava ono što upravo upisujete.',
      formatting: 'Oblik postotka množi prikazanu vrijednost sa 100. Za 48 % upišite 0,48, a ne 48.',
      view: 'Zamrznuta okna i povećanje spremaju se s radnom knjigom, ali nikad ne mijenjaju podatke.',
      formulas: 'Ako je zbroj premalen, potražite brojeve spremljene kao tekst: i COUNT ih preskače.',
      references: 'Prije kopiranja formule zapitajte se koje se adrese moraju pomaknuti, a koje ostati fiksne.',
      conditionalFormulas: 'Tekst u formuli stavlja se u dvostruke navodnike, a brojevi i adrese ćelija ne.',
      lookup: 'XLOOKUP prema zadanim postavkama traži točno podudaranje, pa provjerite razmake i pravopis šifri.',
      formulaErrors: 'Brojevi spremljeni kao tekst obično su poravnani ulijevo. Odaberite ćeliju i pogledajte oblik broja.',
      sorting: 'Ako odaberete samo jedan stupac, ostali se ne pomiču s njim i retci se izmiješaju.',
      filtering: 'Filtar samo skriva retke. Zbroj dobiven funkcijom SUM i dalje uključuje skrivene retke.',
      conditional: 'Pravila se provjeravaju nakon svake promjene, pa oblik uvijek odgovara trenutačnim vrijednostima.',
      validation: 'Provjera valjanosti provjerava samo nove unose. Postojeće vrijednosti ostaju dok ih ne promijenite.',
      analysis: 'Izvorne podatke držite u jednoj tablici s jednim retkom naslova; alati za analizu čitaju je kao popis.',
      chart: 'Grafikon prati svoje podatke: promijenite broj u tablici i promijenit će se i stupac.',
      pivot: 'Zaokretna tablica ne mijenja izvor. Osvježite je nakon promjene izvornih podataka.',
      goalSeek: 'Traženje rješenja mijenja samo jednu ulaznu ćeliju. Ona mora sadržavati broj, a ne formulu.',
      dataTable: 'Rezultati podatkovne tablice ne ažuriraju se sami. Nakon promjene ulaza ponovno pokrenite tablicu.',
      scenario: 'Najprije spremite trenutačne vrijednosti kao scenarij kako biste im se kasnije mogli vratiti.',
      solver: 'Linearnu metodu koristite kad formule samo zbrajaju i množe stalnim brojevima.',
      files: 'Nespremljene promjene označene su u naslovnoj traci. Spremite rad prije zatvaranja uređivača.',
      authorship: 'Svaka promjena nakon spremanja čini datoteku različitom od potpisane. Spremite ponovno da potpišete novu inačicu.',
      printing: 'U pretpregledu provjerite prijelome stranica; tablicu podijeljenu na dvije stranice teško je čitati.',
      review: 'Zaštićeni list i dalje se može čitati i kopirati. Zaštita sprječava pogreške, a ne čitanje.',
    },
    writtenExamples: {
      view: [
        ['Povećajte prikaz', 'Na kartici {{view}} pomoću {{zoom}} postavite 150 %. Ćelije postaju veće, a podaci ostaju isti.'],
        ['Zamrznite naslove', 'Kliknite A2, a zatim na kartici {{view}} odaberite {{freezePanes}}. Redak 1 ostaje vidljiv dok se pomičete prema dolje.'],
        ['Prikažite formule', 'Kliknite {{showFormulas}} da umjesto rezultata vidite formule. Ponovnim klikom vraćate prikaz.'],
      ],
      analysis: [
        ['Provjerite tablicu', 'Provjerite sadrži li redak 1 naslove i sadrži li svaki redak ispod jedan zapis.'],
        ['Odaberite alat', 'Za usporedbu vrijednosti umetnite grafikon. Za zbrajanje po skupinama izradite zaokretnu tablicu. Za pitanje „što ako” koristite traženje rješenja, podatkovnu tablicu ili upravitelj scenarija.'],
        ['Protumačite rezultat', 'Napišite jednu rečenicu koja odgovara na pitanje, primjerice „Najviše je prodano flomastera.”'],
      ],
      files: [
        ['Prvo spremanje', 'Na kartici {{file}} kliknite {{save}}, odaberite mapu, upišite naziv i potvrdite.'],
        ['Spremite kopiju', 'Kliknite {{saveAs}} i dajte kopiji novi naziv, primjerice Proračun inačica 2.'],
        ['Otvorite datoteku', 'Kliknite {{open}} i odaberite datoteku. Nedavne datoteke također su navedene.'],
      ],
      printing: [
        ['Pretpregled', 'Na kartici {{file}} kliknite {{printPreview}} i pregledajte stranice.'],
        ['Prilagodite stranicu', 'Otvorite {{pageSetup}} i odaberite položeno usmjerenje ili prilagodite list širini jedne stranice.'],
        ['Ispis', 'Kliknite {{print}}, provjerite pisač i broj primjeraka te potvrdite.'],
      ],
      review: [
        ['Dodajte komentar', 'Odaberite ćeliju i na kartici {{review}} kliknite {{newComment}}. Upišite pitanje i kliknite izvan okvira.'],
        ['Provjerite formule', 'Na kartici {{formulas}} kliknite {{showFormulas}} i pročitajte svaku formulu.'],
        ['Zaštitite list', 'Na kartici {{review}} kliknite {{protectSheet}} i potvrdite.'],
      ],
    },
    recaps: {
      entry: 'Sada znate upisivati tekst i brojeve te odabrati raspon.',
      formatting: 'Promijenili ste izgled vrijednosti, a da niste promijenili same vrijednosti.',
      authorship: 'Vaša je potpisana datoteka spremljena, ponovno otvorena i provjerena.',
      formulas: 'SUM i COUNT sami se ažuriraju kad se podaci promijene.',
      references: 'Relativne adrese pomiču se pri kopiranju, a $F$1 ostaje fiksna.',
      conditionalFormulas: 'IF bira između dvaju rezultata, a SUMIF zbraja prema kriteriju.',
      lookup: 'XLOOKUP pronalazi vrijednost prema šifri i može prikazati vašu poruku kad ništa ne pronađe.',
      formulaErrors: 'Pronašli ste broj spremljen kao tekst i spriječili dijeljenje nulom.',
      conditional: 'Pravilo ponovno oblikuje ćelije kad god se vrijednosti promijene.',
      sorting: 'Retci su se pomicali zajedno, pa je svaki proizvod zadržao svoje podatke.',
      filtering: 'Filtar privremeno skriva retke; kad ga uklonite, ponovno se vide.',
      validation: 'U ocjene se sada mogu upisati samo cijeli brojevi od 1 do 5.',
      chart: 'Vaš stupčasti grafikon uspoređuje količine svake stavke.',
      pivot: 'Zaokretna tablica sažima količine po proizvodima i regijama.',
      goalSeek: 'Traženje rješenja pronašlo je ulaznu vrijednost za željeni rezultat.',
      solver: 'Rješavač je pronašao najbolji plan unutar ograničenja, i ponovno nakon promjene ograničenja.',
      dataTable: 'Podatkovna tablica prikazuje mnogo rezultata odjednom; nakon promjene ulaza ponovno je pokrenite.',
      scenario: 'Spremili ste, usporedili i primijenili scenarije bez ponovnog upisivanja vrijednosti.',
    },
    ui: {
      exampleData: 'Primjer podataka',
      exampleDataIntro: 'Da biste sami isprobali primjer, upišite ove vrijednosti u praznu radnu knjigu.',
      exampleAsText: 'prije upisa postavite oblik na Tekst',
      exampleSheet: 'Prvi radni list',
      exampleExtraSheets: 'Zatim dodajte ove radne listove:',
      exampleCell: 'Ćelija',
      exampleValue: 'Što upisati',
      topicIntro: 'Odaberite temu ili pretražite pomoć. Interaktivni vodiči na kartici Pomoć omogućuju vam da vježbate svaki korak.',
      allTopics: 'Sve teme',
      workedExample: 'Primjer korak po korak',
      tip: 'Na što pripaziti',
      written: 'Pomoć',
      search: 'Pretraži pomoć',
      empty: 'Nijedna tema ne odgovara pretraživanju.',
      practiceBook: 'Vježba',
      back: 'Prethodni korak',
      next: 'Sljedeći korak',
      locate: 'Odaberi ćelije',
      check: 'Provjeri korak',
      hint: 'Prikaži savjet',
      correct: 'Točno',
      completed: 'Vježba je završena.',
      close: 'Zatvori pomoć',
      chooseTopic: 'Teme pomoći',
      practiceError: 'Vježbu nije moguće pokrenuti.',
      returnSheet: 'Vratite se na list za vježbu.',
      move: 'Karticu pomičite strelicama. Držite Shift za veće pomake; tipka Home vraća je u kut.',
    },
    stepFeedback: {
      saveSigned: 'Spremite ovu radnu knjigu kao potpisanu datoteku .vtaly.',
      reopenSigned: 'Ponovno otvorite istu potpisanu datoteku .vtaly koju ste upravo spremili.',
      reviewSigned: 'Nakon ponovnog otvaranja pogledajte provjereni dokaz autorstva datoteke.',
      needSelection: 'Za nastavak odaberite cijeli raspon A1:D5.',
      range: 'Provjerite je li izvor A1:D5 na listu za vježbu.',
      builder: 'Otvorite graditelj zaokretne tablice iz odabranog raspona.',
      needRows: 'Retci smiju sadržavati samo Product.',
      needColumns: 'Stupci smiju sadržavati samo Region.',
      needValues: 'Vrijednosti smiju sadržavati samo Units sa zbrojem.',
      needOutput: 'Smjestite tablicu na novi radni list. Ako ste je izradili na listu s podacima, poništite radnju i odaberite novi radni list.',
      needTotals: 'Provjerite ukupne zbrojeve, uklonite filtre i potvrdite izvorne vrijednosti. Očekivani ukupni zbroj je 35.',
      pensInA2: 'Pens pripada u A2. Enter u B1 vodi dolje u B2, pa prije upisa kliknite A2.',
      eightInB2: 'U B2 mora pisati 8. Kliknite B2, upišite 8 i pritisnite Enter.',
      formulaSeparator: 'Dijelove formule odvojite zarezima (,), a ne točkama sa zarezom (;): ovaj program čita formulu samo sa zarezima.',
    },
  };
})(typeof globalThis !== 'undefined' ? globalThis : this);
