<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ColorOptionRow</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>%1, %2, current</source>
        <translation>%1, %2, aktuell</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>ColorOptionsView</name>
    <message>
        <source>Color Options</source>
        <translation>Farboptionen</translation>
    </message>
    <message>
        <source>New Color</source>
        <translation>Neue Farbe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete Color?</source>
        <translation>Farbe löschen?</translation>
    </message>
    <message>
        <source>The color pair %1 / %2 will be deleted.</source>
        <translation>Das Farbpaar %1 / %2 wird gelöscht.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Shows this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Shows the version of Tessel Notes.</source>
        <translation>Zeigt die Version von Tessel Notes an.</translation>
    </message>
    <message>
        <source>Tessel Notes: notes that delete themselves once their time is up.</source>
        <translation>Tessel Notes: Notizen, die sich selbst löschen, sobald ihre Zeit abgelaufen ist.</translation>
    </message>
    <message>
        <source>Try &apos;tessel-notes --help&apos; for the options.</source>
        <translation>„tessel-notes --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Deletes the expired notes and ends, without a window (for a timer or cron job of your own). When Tessel Notes is running, it does this itself, and nothing is done.</source>
        <translation>Löscht die abgelaufenen Notizen und endet, ohne Fenster (für einen eigenen Timer oder Cron-Job). Läuft Tessel Notes, erledigt es das selbst, und es geschieht nichts.</translation>
    </message>
    <message>
        <source>Starts without a window, as at login with &quot;Keep working when the window is closed&quot; on; starting Tessel Notes again shows it.</source>
        <translation>Startet ohne Fenster, wie bei der Anmeldung mit eingeschaltetem „Bei geschlossenem Fenster weiterarbeiten“; ein erneuter Start von Tessel Notes zeigt es.</translation>
    </message>
    <message>
        <source>--sweep and --background cannot go together.</source>
        <translation>--sweep und --background gehen nicht zusammen.</translation>
    </message>
</context>
<context>
    <name>ContentView</name>
    <message>
        <source>My Notes</source>
        <translation>Meine Notizen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search notes</source>
        <translation>Notizen durchsuchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Settings (%1)</source>
        <translation>Einstellungen (%1)</translation>
    </message>
    <message>
        <source>Add your first note that expires in:</source>
        <translation>Fügen Sie Ihre erste Notiz hinzu, die abläuft in:</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this note? This action cannot be undone.</source>
        <translation>Möchten Sie diese Notiz wirklich löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>No notes match “%1”.</source>
        <translation>Keine Notiz enthält „%1“.</translation>
    </message>
</context>
<context>
    <name>EditColorOptionsView</name>
    <message>
        <source>Primary Color</source>
        <translation>Primärfarbe</translation>
    </message>
    <message>
        <source>e.g. #00AECF</source>
        <translation>z. B. #00AECF</translation>
    </message>
    <message>
        <source>Invalid primary hex code.</source>
        <translation>Ungültiger Hex-Code für die Primärfarbe.</translation>
    </message>
    <message>
        <source>Secondary Color</source>
        <translation>Sekundärfarbe</translation>
    </message>
    <message>
        <source>e.g. #C6F6FF</source>
        <translation>z. B. #C6F6FF</translation>
    </message>
    <message>
        <source>Invalid secondary hex code.</source>
        <translation>Ungültiger Hex-Code für die Sekundärfarbe.</translation>
    </message>
    <message>
        <source>Set as Current</source>
        <translation>Als aktuell festlegen</translation>
    </message>
    <message>
        <source>This color combination already exists.</source>
        <translation>Diese Farbkombination gibt es bereits.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <translation>Speichern (Strg+S)</translation>
    </message>
    <message>
        <source>View Color</source>
        <translation>Farbe ansehen</translation>
    </message>
    <message>
        <source>Edit Color</source>
        <translation>Farbe bearbeiten</translation>
    </message>
    <message>
        <source>The color could not be saved: %1</source>
        <translation>Die Farbe konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>EditExpirationOptionView</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Edit Option</source>
        <translation>Option bearbeiten</translation>
    </message>
    <message>
        <source>Option Name</source>
        <translation>Name der Option</translation>
    </message>
    <message>
        <source>Enter a name…</source>
        <translation>Namen eingeben…</translation>
    </message>
    <message>
        <source>Option name</source>
        <translation>Name der Option</translation>
    </message>
    <message>
        <source>Name cannot be empty or just spaces.</source>
        <translation>Der Name darf weder leer sein noch nur aus Leerzeichen bestehen.</translation>
    </message>
    <message>
        <source>Expiration Interval</source>
        <translation>Ablaufintervall</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Interval must be at least 1 minute.</source>
        <translation>Das Intervall muss mindestens 1 Minute betragen.</translation>
    </message>
    <message>
        <source>The changes could not be saved: %1</source>
        <translation>Die Änderungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Selected Interval: %1, %2, %3</source>
        <translation>Gewähltes Intervall: %1, %2, %3</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>An option with this name already exists.</source>
        <translation>Eine Option mit diesem Namen gibt es bereits.</translation>
    </message>
</context>
<context>
    <name>ExpirationOptionsView</name>
    <message>
        <source>Expiration Options</source>
        <translation>Ablaufoptionen</translation>
    </message>
</context>
<context>
    <name>ExpiryWarnings</name>
    <message>
        <source>Open Note</source>
        <translation>Notiz öffnen</translation>
    </message>
    <message numerus="yes">
        <source>“%1” expires in %n minute(s)</source>
        <translation>
            <numerusform>„%1“ läuft in %n Minute ab</numerusform>
            <numerusform>„%1“ läuft in %n Minuten ab</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>“%1” expires in %n hour(s)</source>
        <translation>
            <numerusform>„%1“ läuft in %n Stunde ab</numerusform>
            <numerusform>„%1“ läuft in %n Stunden ab</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>“%1” expires in %n day(s)</source>
        <translation>
            <numerusform>„%1“ läuft in %n Tag ab</numerusform>
            <numerusform>„%1“ läuft in %n Tagen ab</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LaunchScreen</name>
    <message>
        <source>Tessel Notes icon</source>
        <translation>Symbol von Tessel Notes</translation>
    </message>
    <message>
        <source>Tessel Notes</source>
        <translation>Tessel Notes</translation>
    </message>
</context>
<context>
    <name>NavigationStack</name>
    <message>
        <source>‹ Back</source>
        <translation>‹ Zurück</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Back (Alt+Left)</source>
        <translation>Zurück (Alt+Links)</translation>
    </message>
</context>
<context>
    <name>NewNoteView</name>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <translation>Speichern (Strg+S)</translation>
    </message>
    <message>
        <source>Expires in %1</source>
        <translation>Läuft ab in %1</translation>
    </message>
    <message>
        <source>Save the new note?</source>
        <translation>Die neue Notiz speichern?</translation>
    </message>
    <message>
        <source>The note you are writing has not been saved. If you discard it, its text is lost.</source>
        <translation>Die Notiz, die Sie schreiben, ist noch nicht gespeichert. Wenn Sie sie verwerfen, geht ihr Text verloren.</translation>
    </message>
    <message>
        <source>Save Note</source>
        <translation>Notiz speichern</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
</context>
<context>
    <name>NoteDetailView</name>
    <message>
        <source>This note has expired and was deleted. It can still be read and copied, but no longer changed.</source>
        <translation>Diese Notiz ist abgelaufen und wurde gelöscht. Sie kann noch gelesen und kopiert, aber nicht mehr geändert werden.</translation>
    </message>
    <message>
        <source>This note has expired. It can still be read and copied, but no longer changed.</source>
        <translation>Diese Notiz ist abgelaufen. Sie kann noch gelesen und kopiert, aber nicht mehr geändert werden.</translation>
    </message>
    <message>
        <source>This note expires in less than a minute. Copy its text to keep it.</source>
        <translation>Diese Notiz läuft in weniger als einer Minute ab. Kopieren Sie ihren Text, um ihn zu behalten.</translation>
    </message>
    <message>
        <source>This note was changed on another computer.</source>
        <translation>Diese Notiz wurde auf einem anderen Computer geändert.</translation>
    </message>
    <message>
        <source>This note was deleted on another computer. It can still be read and copied, but no longer changed.</source>
        <translation>Diese Notiz wurde auf einem anderen Computer gelöscht. Sie kann noch gelesen und kopiert, aber nicht mehr geändert werden.</translation>
    </message>
</context>
<context>
    <name>NoteListModel</name>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
</context>
<context>
    <name>NoteListView</name>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
</context>
<context>
    <name>NoteText</name>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>&lt; 1 min</source>
        <translation>&lt; 1 Min.</translation>
    </message>
    <message>
        <source>%1m</source>
        <extracomment>Time left: minutes, in the shortest form</extracomment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Time left: hours and minutes, in the shortest form</extracomment>
        <translation>%1 Std. %2 Min.</translation>
    </message>
</context>
<context>
    <name>NoteTextEditor</name>
    <message>
        <source>Note text</source>
        <translation>Notiztext</translation>
    </message>
</context>
<context>
    <name>OptionButton</name>
    <message>
        <source>New note that expires in %1</source>
        <translation>Neue Notiz mit Ablauf in %1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Expiration Options</source>
        <translation>Ablaufoptionen</translation>
    </message>
    <message>
        <source>Color Options</source>
        <translation>Farboptionen</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>App Version: %1</source>
        <translation>App-Version: %1</translation>
    </message>
    <message>
        <source>No Mail Application</source>
        <translation>Kein E-Mail-Programm</translation>
    </message>
    <message>
        <source>No program on this computer is set up to write e-mail. You can write to us at %1 from any mail program.</source>
        <translation>Auf diesem Computer ist kein Programm zum Schreiben von E-Mails eingerichtet. Sie können uns mit jedem E-Mail-Programm an %1 schreiben.</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Keep working when the window is closed</source>
        <translation>Bei geschlossenem Fenster weiterarbeiten</translation>
    </message>
    <message>
        <source>Notes then expire on time and synchronization goes on while the window is closed, and Tessel Notes starts without a window when you log in. After Quit (Ctrl+Q), expiry waits for the next start.</source>
        <translation>Notizen laufen dann pünktlich ab und die Synchronisierung geht weiter, während das Fenster geschlossen ist, und Tessel Notes startet bei der Anmeldung ohne Fenster. Nach „Beenden“ (Strg+Q) wartet der Ablauf auf den nächsten Start.</translation>
    </message>
    <message>
        <source>On because synchronization is on.</source>
        <translation>Eingeschaltet, weil die Synchronisierung eingeschaltet ist.</translation>
    </message>
    <message>
        <source>Warn before a note expires</source>
        <translation>Vor dem Ablauf einer Notiz warnen</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Save as Text File</source>
        <translation>Als Textdatei speichern</translation>
    </message>
    <message>
        <source>Note.txt</source>
        <translation>Notiz.txt</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Could Not Save the Note</source>
        <translation>Die Notiz konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Send by E-mail…</source>
        <translation>Per E-Mail senden…</translation>
    </message>
    <message>
        <source>Save as Text File…</source>
        <translation>Als Textdatei speichern…</translation>
    </message>
    <message>
        <source>No Mail Application</source>
        <translation>Kein E-Mail-Programm</translation>
    </message>
    <message>
        <source>No program on this computer is set up to write e-mail. Copy the note&apos;s text and paste it into a message in any mail program.</source>
        <translation>Auf diesem Computer ist kein Programm zum Schreiben von E-Mails eingerichtet. Kopieren Sie den Text der Notiz und fügen Sie ihn in einem beliebigen E-Mail-Programm in eine Nachricht ein.</translation>
    </message>
    <message>
        <source>Copy Text</source>
        <translation>Text kopieren</translation>
    </message>
</context>
<context>
    <name>SuccessBanner</name>
    <message>
        <source>Changes saved successfully!</source>
        <translation>Änderungen gespeichert!</translation>
    </message>
</context>
<context>
    <name>SymbolImage</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>current</source>
        <translation>aktuell</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>SyncService</name>
    <message>
        <source>Syncthing did not say who it is: %1</source>
        <translation>Syncthing hat nicht gesagt, wer es ist: %1</translation>
    </message>
    <message>
        <source>The synced folder could not be set up: %1</source>
        <translation>Der synchronisierte Ordner konnte nicht eingerichtet werden: %1</translation>
    </message>
    <message>
        <source>Syncthing is not running.</source>
        <translation>Syncthing läuft nicht.</translation>
    </message>
    <message>
        <source>That is not a computer ID: it has 56 letters and digits, in groups of seven.</source>
        <translation>Das ist keine Computer-ID: Sie hat 56 Buchstaben und Ziffern in Siebenergruppen.</translation>
    </message>
    <message>
        <source>That is this computer&apos;s own ID.</source>
        <translation>Das ist die eigene ID dieses Computers.</translation>
    </message>
    <message>
        <source>That is not an address Syncthing can use: write it as tcp://host:port.</source>
        <translation>Diese Adresse kann Syncthing nicht verwenden: Schreiben Sie sie als tcp://host:port.</translation>
    </message>
    <message>
        <source>Synchronization is not running.</source>
        <translation>Die Synchronisierung läuft nicht.</translation>
    </message>
    <message>
        <source>Syncthing refused the computer: %1</source>
        <translation>Syncthing hat den Computer abgelehnt: %1</translation>
    </message>
    <message>
        <source>The store cannot keep what synchronization needs: %1</source>
        <translation>Der Speicher kann nicht aufnehmen, was die Synchronisierung braucht: %1</translation>
    </message>
</context>
<context>
    <name>SyncthingInstance</name>
    <message>
        <source>Syncthing is not installed.</source>
        <translation>Syncthing ist nicht installiert.</translation>
    </message>
    <message>
        <source>Syncthing could not make its home: %1</source>
        <translation>Syncthing konnte seinen Ordner nicht anlegen: %1</translation>
    </message>
    <message>
        <source>Syncthing could not be started: %1</source>
        <translation>Syncthing konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Syncthing&apos;s configuration cannot be read: %1</source>
        <translation>Die Konfiguration von Syncthing kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Syncthing&apos;s configuration is not one it wrote: %1</source>
        <translation>Die Konfiguration von Syncthing stammt nicht von Syncthing: %1</translation>
    </message>
    <message>
        <source>Syncthing&apos;s configuration cannot be written: %1</source>
        <translation>Die Konfiguration von Syncthing kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>No port is free on the loopback address.</source>
        <translation>Auf der Loopback-Adresse ist kein Port frei.</translation>
    </message>
    <message>
        <source>Syncthing did not answer: %1</source>
        <translation>Syncthing hat nicht geantwortet: %1</translation>
    </message>
</context>
<context>
    <name>Tessel_NotesApp</name>
    <message>
        <source>Tessel Notes</source>
        <translation>Tessel Notes</translation>
    </message>
</context>
<context>
    <name>WarningLeadTime</name>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s) before</source>
        <translation>
            <numerusform>%n Minute vorher</numerusform>
            <numerusform>%n Minuten vorher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) before</source>
        <translation>
            <numerusform>%n Stunde vorher</numerusform>
            <numerusform>%n Stunden vorher</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) before</source>
        <translation>
            <numerusform>%n Tag vorher</numerusform>
            <numerusform>%n Tage vorher</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebEngineLoader</name>
    <message>
        <source>Tessel Notes runs as the superuser (root), and the web engine that shows pages does not run so with its sandbox, which the application never turns off.</source>
        <translation>Tessel Notes läuft als Superuser (root), und die Web-Engine, die Seiten anzeigt, läuft so nicht mit ihrer Sandbox, die die Anwendung niemals abschaltet.</translation>
    </message>
    <message>
        <source>The part of Tessel Notes that shows web pages could not be loaded.</source>
        <translation>Der Teil von Tessel Notes, der Webseiten anzeigt, konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>WebPageUnavailableView</name>
    <message>
        <source>This page cannot be shown here. %1

The page is at %2</source>
        <translation>Diese Seite kann hier nicht angezeigt werden. %1

Die Seite ist unter %2 zu finden.</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
</context>
<context>
    <name>WebView</name>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>iCLoudInfoView</name>
    <message>
        <source>Synchronization</source>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Sync with my other computers</source>
        <translation>Mit meinen anderen Computern synchronisieren</translation>
    </message>
    <message>
        <source>This Computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Copy ID</source>
        <translation>ID kopieren</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Computers</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Anfragen</translation>
    </message>
    <message>
        <source>Add Computer</source>
        <translation>Computer hinzufügen</translation>
    </message>
    <message>
        <source>Its ID, from its own Synchronization page</source>
        <translation>Seine ID, von seiner eigenen Synchronisierungsseite</translation>
    </message>
    <message>
        <source>Computer ID</source>
        <translation>Computer-ID</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Optional: tcp://host:port, where it is not found by itself</source>
        <translation>Optional: tcp://host:port, falls er nicht von selbst gefunden wird</translation>
    </message>
    <message>
        <source>Computer address (optional)</source>
        <translation>Computeradresse (optional)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Over the Internet</source>
        <translation>Über das Internet</translation>
    </message>
    <message>
        <source>Sync over the internet</source>
        <translation>Über das Internet synchronisieren</translation>
    </message>
    <message>
        <source>Off, your computers find each other on the local network only, or at the address you gave. On, they can meet from anywhere: Syncthing&apos;s public discovery and relay servers then learn your computers&apos; IDs and addresses, but never your notes, which travel encrypted from one computer to the other.</source>
        <translation>Aus: Ihre Computer finden sich nur im lokalen Netzwerk oder unter der angegebenen Adresse. Ein: Sie finden sich von überall; die öffentlichen Discovery- und Relay-Server von Syncthing erfahren dann die IDs und Adressen Ihrer Computer, aber nie Ihre Notizen, die verschlüsselt von Computer zu Computer gehen.</translation>
    </message>
    <message>
        <source>Your notes are kept in one file on this computer:
%1
You can back it up like any other file. When a note expires, it is removed from the file for good.</source>
        <translation>Ihre Notizen liegen in einer Datei auf diesem Computer:
%1
Sie können sie wie jede andere Datei sichern. Läuft eine Notiz ab, wird sie endgültig aus der Datei entfernt.</translation>
    </message>
    <message>
        <source>Synchronization needs Syncthing, which is not installed. Install it with:
sudo apt install syncthing
then turn the switch on again.</source>
        <translation>Die Synchronisierung braucht Syncthing, das nicht installiert ist. Installieren Sie es mit:
sudo apt install syncthing
und schalten Sie den Schalter dann wieder ein.</translation>
    </message>
    <message>
        <source>Off: nothing leaves this computer.</source>
        <translation>Aus: Nichts verlässt diesen Computer.</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet …</translation>
    </message>
    <message>
        <source>Synchronization stopped: %1</source>
        <translation>Die Synchronisierung wurde angehalten: %1</translation>
    </message>
    <message>
        <source>On: your notes, expiration options and colors are kept on this computer and on each computer below, and travel directly between them, encrypted; no server holds them. A note expires on every one of these computers at its time, and a note you delete is deleted on all of them. A computer that is off keeps a note until it next runs.</source>
        <translation>Ein: Ihre Notizen, Ablaufoptionen und Farben liegen auf diesem Computer und auf jedem Computer unten und gehen verschlüsselt direkt zwischen ihnen hin und her; kein Server speichert sie. Eine Notiz läuft zu ihrer Zeit auf jedem dieser Computer ab, und eine gelöschte Notiz wird auf allen gelöscht. Ein ausgeschalteter Computer behält eine Notiz, bis er wieder läuft.</translation>
    </message>
    <message>
        <source>Name: %1</source>
        <translation>Name: %1</translation>
    </message>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>Address: none on this network</source>
        <translation>Adresse: keine in diesem Netzwerk</translation>
    </message>
    <message>
        <source>Address: %1</source>
        <translation>Adresse: %1</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>verbunden</translation>
    </message>
    <message>
        <source>connected, up to date</source>
        <translation>verbunden, auf dem neuesten Stand</translation>
    </message>
    <message numerus="yes">
        <source>connected, %n change(s) to go</source>
        <translation>
            <numerusform>verbunden, noch %n Änderung</numerusform>
            <numerusform>verbunden, noch %n Änderungen</numerusform>
        </translation>
    </message>
    <message>
        <source>not connected, last seen %1</source>
        <translation>nicht verbunden, zuletzt gesehen %1</translation>
    </message>
    <message>
        <source>not connected yet</source>
        <translation>noch nicht verbunden</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>No computer yet. Add one with the ID shown on its own Synchronization page.</source>
        <translation>Noch kein Computer. Fügen Sie einen mit der ID hinzu, die seine eigene Synchronisierungsseite zeigt.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>%1 wants to sync with this computer (ID %2, from %3).</source>
        <translation>%1 möchte mit diesem Computer synchronisieren (ID %2, von %3).</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Accept %1</source>
        <translation>%1 annehmen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Ignore %1</source>
        <translation>%1 ignorieren</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>%1 entfernen?</translation>
    </message>
    <message>
        <source>%1 keeps the notes it has until they expire there, but new notes and changes no longer reach it, nor come from it.</source>
        <translation>%1 behält seine Notizen, bis sie dort ablaufen, aber neue Notizen und Änderungen erreichen ihn nicht mehr und kommen nicht mehr von ihm.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Tessel Notes</source>
        <translation>Tessel Notes</translation>
    </message>
</context>
</TS>
