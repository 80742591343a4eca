// How the note editor lays out lines it has to wrap: at word boundaries as a reader expects, and,
// for a "word" of megabytes that no boundary breaks (a store edited by hand, a pasted blob), at
// any character, so that the editor opens it at all instead of searching the word's end from
// every one of its thousands of lines.

#include "notes/NoteTextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

class NoteTextEditorTest : public QObject {
    Q_OBJECT
private slots:
    void longLinesWrapAndKeepTheirText_data();
    void longLinesWrapAndKeepTheirText();
    void textFollowsEveryKindOfEdit();
    void eachParagraphRunsInItsOwnDirection();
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

void NoteTextEditorTest::textFollowsEveryKindOfEdit()
{
    // The editor keeps the note's text up to date edit by edit rather than reading the whole
    // document on every keystroke; whatever the edit, the text must come out as typed.
    NoteTextEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList told;
    connect(&editor, &NoteTextEditor::noteContentChanged, this,
            [&told](const QString& text) { told << text; });
    const auto moveTo = [&editor](int position, int anchor = -1) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(anchor < 0 ? position : anchor);
        if (anchor >= 0)
            cursor.setPosition(position, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    };
    const auto expect = [&editor, &told](const QString& text) {
        QCOMPARE(editor.noteContent(), text);
        QCOMPARE(told.last(), text);
    };

    editor.setNoteContent(QStringLiteral("Groceries\n- milk"));
    QCOMPARE(editor.noteContent(), QStringLiteral("Groceries\n- milk"));
    QVERIFY(told.isEmpty());

    moveTo(16);
    QTest::keyClick(&editor, Qt::Key_Return); // the list rule adds the next item's marker
    expect(QStringLiteral("Groceries\n- milk\n- "));
    QTest::keyClicks(&editor, QStringLiteral("eggs"));
    expect(QStringLiteral("Groceries\n- milk\n- eggs"));

    moveTo(0);
    QTest::keyClicks(&editor, QStringLiteral("My "));
    expect(QStringLiteral("My Groceries\n- milk\n- eggs"));

    moveTo(3, 12); // "Groceries" selected, typed over
    QTest::keyClicks(&editor, QStringLiteral("list"));
    expect(QStringLiteral("My list\n- milk\n- eggs"));

    QGuiApplication::clipboard()->setText(QStringLiteral("\n- bread\n- tea\u00a0leaves"));
    moveTo(14);
    editor.paste();
    expect(QStringLiteral("My list\n- milk\n- bread\n- tea\u00a0leaves\n- eggs"));

    editor.undo();
    expect(QStringLiteral("My list\n- milk\n- eggs"));
    editor.redo();
    expect(QStringLiteral("My list\n- milk\n- bread\n- tea\u00a0leaves\n- eggs"));

    moveTo(8, 36); // from the first item up to the last, line breaks included
    QTest::keyClick(&editor, Qt::Key_Backspace);
    expect(QStringLiteral("My list\n- eggs"));

    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_Delete);
    expect(QString());
    QTest::keyClicks(&editor, QStringLiteral("x"));
    expect(QStringLiteral("x"));
}

void NoteTextEditorTest::eachParagraphRunsInItsOwnDirection()
{
    NoteTextEditor editor;
    editor.resize(420, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Hebrew, English, Arabic with a number, and a paragraph typed after loading.
    editor.setNoteContent(QStringLiteral("שלום עולם\nHello\nمرحبا 12"));
    QTextCursor end(editor.document());
    end.movePosition(QTextCursor::End);
    editor.setTextCursor(end);
    QTest::keyClick(&editor, Qt::Key_Return);
    for (const QChar letter : QStringLiteral("שורה"))
        QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(letter), {});
    editor.grab(); // painted as the screen would

    const int middle = editor.viewport()->width() / 2;
    const QList<bool> expected{true, false, true, true};
    int index = 0;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        const bool fromTheRight = line.left() > middle;
        QVERIFY2(fromTheRight == expected[index],
                 qPrintable(QStringLiteral("paragraph %1 \"%2\" starts at %3")
                                .arg(index)
                                .arg(block.text())
                                .arg(line.left())));
        ++index;
    }
    QCOMPARE(index, 4);
}

QTEST_MAIN(NoteTextEditorTest)
#include "tst_NoteTextEditor.moc"
