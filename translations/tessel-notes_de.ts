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
    <name>Tessel_NotesApp</name>
    <message>
        <source>Tessel Notes</source>
        <translation>Tessel Notes</translation>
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
        <source>Tessel Notes keeps your notes in one file on this computer:
%1

The application does not copy them to your other devices. You can back the file up like any other file.

When a note expires, it is removed from the file for good.</source>
        <translation>Tessel Notes bewahrt Ihre Notizen in einer Datei auf diesem Computer auf:
%1

Die Anwendung kopiert sie nicht auf Ihre anderen Geräte. Sie können die Datei wie jede andere Datei sichern.

Wenn eine Notiz abläuft, wird sie endgültig aus der Datei entfernt.</translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Speicherort</translation>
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
