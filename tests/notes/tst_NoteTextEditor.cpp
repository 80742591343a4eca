// How the note editor lays out lines it has to wrap: at word boundaries as a reader expects, and,
// for a "word" of megabytes that no boundary breaks (a store edited by hand, a pasted blob), at
// any character, so that the editor opens it at all instead of searching the word's end from
// every one of its thousands of lines.

#include "notes/NoteTextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class NoteTextEditorTest : public QObject {
    Q_OBJECT
private slots:
    void longLinesWrapAndKeepTheirText_data();
    void longLinesWrapAndKeepTheirText();
};

void NoteTextEditorTest::longLinesWrapAndKeepTheirText_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atWordBoundaries");

    const QString words = QStringLiteral("a line of ordinary words ").repeated(400);
    const QString endlessWord(4'000'000, u'x');
    for (const bool pasted : {false, true}) {
        const char* how = pasted ? "pasted" : "loaded";
        QTest::addRow("words, %s", how) << pasted << words << true;
        QTest::addRow("a word of four million characters, %s", how)
            << pasted << endlessWord << false;
        QTest::addRow("words, then a word of four million characters, %s", how)
            << pasted << words + endlessWord << false;
    }
}

void NoteTextEditorTest::longLinesWrapAndKeepTheirText()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(bool, atWordBoundaries);
    NoteTextEditor editor;
    editor.resize(420, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        editor.paste();
    } else {
        editor.setNoteContent(text);
    }
    editor.grab(); // painted as the screen would

    QCOMPARE(editor.noteContent(), text);
    const QTextLayout* layout = editor.document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 1);
    const QTextLine first = layout->lineAt(0);
    QVERIFY(first.textLength() < text.size());
    // Ordinary words still break where a reader expects: a line ends after a space.
    if (atWordBoundaries)
        QCOMPARE(text.at(first.textLength() - 1), u' ');
}

QTEST_MAIN(NoteTextEditorTest)
#include "tst_NoteTextEditor.moc"
