// Writing: saving a new note from the composer into a large store, and typing in a note of a
// megabyte and saving it automatically, against the same writes by hand with SQLite's C API.
#include "model/ModelContext.h"
#include "model/Note.h"
#include "notes/ContentView.h"
#include "notes/NewNoteView.h"
#include "notes/NoteDetailView.h"
#include "notes/NoteListModel.h"
#include "notes/NoteListView.h"
#include "notes/NoteTextEditor.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "support/BareSqlite.h"
#include "support/BenchRun.h"
#include "support/FixedClock.h"
#include "support/GeneratedStore.h"
#include "support/PaintWatch.h"
#include "support/ShownMainScreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QUuid>

namespace {
using Clock = std::chrono::steady_clock;

QString composedText(int number)
{
    return QStringLiteral("Call the garage about the car %1\n- tyres\n- brakes\n- the noise on "
                          "the left")
        .arg(number);
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The main screen over a copy of a store of `count` notes, with the number of the last note
// written into it.
struct NewNotesFixture {
    explicit NewNotesFixture(int count)
    {
        copyStore(preparedStore(count, 0).path, path);
        screen = std::make_unique<ShownMainScreen>(path);
    }
    QTemporaryDir folder;
    QString path = folder.path() + QStringLiteral("/notes.sqlite");
    FixedClock clock{benchmarkNow()};
    std::unique_ptr<ShownMainScreen> screen;
    int number = 0;
};

// From the click on "Save" to the main list painted with the new note in it.
void composerSave(benchmark::State& state, int count)
{
    auto& fixture =
        BenchRun::kept<NewNotesFixture>("composer", [count] { return new NewNotesFixture(count); });
    ShownMainScreen& screen = *fixture.screen;
    NoteListModel& model = screen.listModel();
    int& number = fixture.number;
    for (auto _ : state) {
        // The composer for the first option, as its button opens it, with a note written in it.
        screen.view().setSelectedExpiration(screen.view().expirationOptions()[0]);
        // The toolbar's buttons live in the bar of the sheet's own navigation stack.
        QPointer<Sheet> sheet;
        for (auto* open : screen.window().findChildren<Sheet*>()) {
            if (open->isVisible())
                sheet = open;
        }
        auto* composer = sheet ? sheet->findChild<NewNoteView*>() : nullptr;
        auto* save = sheet ? sheet->findChild<QToolButton*>(QStringLiteral("saveButton")) : nullptr;
        if (!composer || !save) {
            state.SkipWithError("the composer did not open");
            break;
        }
        const QString text = composedText(++number);
        composer->findChild<NoteTextEditor*>()->insertPlainText(text);
        PaintWatch composerShown(save);
        composerShown.wait();
        const int rowsBefore = model.rowCount();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // The list shows the note once it is painted with the new row and no sheet over it.
        PaintWatch listShown(screen.list().viewport(), [&] {
            return model.rowCount() == rowsBefore + 1 && (!sheet || !sheet->isVisible());
        });
        // The press shows the button pressed; the release is the click that saves.
        QTest::mousePress(save, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto start = Clock::now();
        QTest::mouseRelease(save, Qt::LeftButton);
        const auto saved = Clock::now();
        listShown.wait();
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        state.counters["row_insertions"] = inserted.count();
        state.counters["until_saved_ms"] = BenchRun::seconds(start, saved) * 1000;
        state.counters["until_painted_ms"] = BenchRun::seconds(saved, end) * 1000;
        const auto newest = model.noteAt(model.index(0));
        if (inserted.count() != 1 || model.rowCount() != rowsBefore + 1 || !newest ||
            newest->readContent().value() != text || screen.context().hasChanges())
            state.SkipWithError("the saved note did not arrive in the list as one new row");
        // The share of the list view's own layout of every row, which it does anew after each
        // insertion, measured on its own.
        const auto layoutStart = Clock::now();
        screen.list().doItemsLayout();
        state.counters["list_layout_ms"] = BenchRun::seconds(layoutStart, Clock::now()) * 1000;
        settle();
    }
}

// The store's share of the same save: the new note inserted into the main screen's context and
// saved, with the live query and the list model taking the row, but nothing painted.
void contextSave(benchmark::State& state, int count)
{
    auto& fixture = BenchRun::kept<NewNotesFixture>("context save",
                                                    [count] { return new NewNotesFixture(count); });
    ModelContext& context = fixture.screen->context();
    NoteListModel& model = fixture.screen->listModel();
    const Date now = benchmarkNow();
    for (auto _ : state) {
        const int rowsBefore = model.rowCount();
        auto note = std::make_shared<Note>(QUuid::createUuid(), composedText(++fixture.number), now,
                                           now.addingTimeInterval(7200));

        const auto start = Clock::now();
        context.insert(note);
        const auto inserted = Clock::now();
        context.save();
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        state.counters["insert_ms"] = BenchRun::seconds(start, inserted) * 1000;
        if (model.rowCount() != rowsBefore + 1 || context.hasChanges())
            state.SkipWithError("the note was not saved into the list");
    }
}

// One note inserted and committed by hand on a copy of the same store.
void bareInsert(benchmark::State& state, int count)
{
    struct Fixture {
        explicit Fixture(int count)
        {
            copyStore(preparedStore(count, 0).path, path);
            db = std::make_unique<BareSqlite>(path);
            insert = db->prepare(
                "INSERT INTO Note(id, content, timestamp, expirationDate) VALUES(?, ?, ?, ?)");
        }
        ~Fixture() { sqlite3_finalize(insert); }
        QTemporaryDir folder;
        QString path = folder.path() + QStringLiteral("/notes.sqlite");
        std::unique_ptr<BareSqlite> db;
        sqlite3_stmt* insert = nullptr;
        int number = 0;
    };
    auto& fixture = BenchRun::kept<Fixture>("bare insert", [count] { return new Fixture(count); });
    BareSqlite& db = *fixture.db;
    sqlite3_stmt* insert = fixture.insert;
    const double now = benchmarkNow().timeIntervalSince1970();
    int& number = fixture.number;
    for (auto _ : state) {
        const QByteArray id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();
        const QByteArray text = composedText(++number).toUtf8();

        const auto start = Clock::now();
        db.execute("BEGIN IMMEDIATE");
        sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 3, now);
        sqlite3_bind_double(insert, 4, now + 7200);
        db.run(insert);
        db.execute("COMMIT");
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
    }
}

// The detail editor open on the newest note, a long one, over the main screen, with automatic
// saving on as the application has it.
struct OpenLongNote {
    OpenLongNote(int count, int bytes)
        : path(copied(preparedStoreWithLongNote(count, bytes).path, folder))
        , screen(path)
    {
        screen.context().setAutosaveEnabled(true);
        note = screen.view().notes()[0];
        auto* detail = new NoteDetailView(note, screen.view().theme(), screen.context());
        PaintWatch shown(detail);
        screen.window().push(detail);
        shown.wait();
        editor = detail->findChild<NoteTextEditor*>();
        // In the middle of the text, at the end of a line.
        QTextCursor cursor(editor->document());
        cursor.setPosition(editor->document()->characterCount() / 2);
        cursor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(cursor);
        editor->setFocus();
        settle();
    }

    void type(QChar character)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(character));
        QApplication::sendEvent(editor, &press);
    }

    static QString copied(const QString& from, const QTemporaryDir& folder)
    {
        const QString to = folder.path() + QStringLiteral("/notes.sqlite");
        copyStore(from, to);
        return to;
    }

    QTemporaryDir folder;
    QString path;
    FixedClock clock{benchmarkNow()};
    ShownMainScreen screen;
    std::shared_ptr<Note> note;
    NoteTextEditor* editor = nullptr;
};

// One key typed in the middle of the note: the editor's own handling, the list rule, the new
// text reaching the note, and the change through the live query and the list model. The share
// from the document's change to the end of the notification is reported on its own.
void keystroke(benchmark::State& state, int count, int bytes)
{
    auto& open = BenchRun::kept<OpenLongNote>(
        "long note", [count, bytes] { return new OpenLongNote(count, bytes); });
    static Clock::time_point changed, notified;
    const QMetaObject::Connection onChange = QObject::connect(
        open.editor->document(), &QTextDocument::contentsChange, [] { changed = Clock::now(); });
    const QMetaObject::Connection onNotify = QObject::connect(
        open.editor, &NoteTextEditor::noteContentChanged, [] { notified = Clock::now(); });
    QSignalSpy rowChanged(&open.screen.listModel(), &QAbstractItemModel::dataChanged);
    for (auto _ : state) {
        const qsizetype before = open.note->readContent().value().size();

        const auto start = Clock::now();
        open.type(u'a');
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        state.counters["notification_ms"] = BenchRun::seconds(changed, notified) * 1000;
        if (open.note->readContent().value().size() != before + 1 || rowChanged.count() != 1)
            state.SkipWithError("the keystroke did not reach the note and its row");
        rowChanged.clear();
        settle();
    }
    QObject::disconnect(onChange);
    QObject::disconnect(onNotify);
}

// The automatic save of the long note after one keystroke.
void autosave(benchmark::State& state, int count, int bytes)
{
    auto& open = BenchRun::kept<OpenLongNote>(
        "long note", [count, bytes] { return new OpenLongNote(count, bytes); });
    for (auto _ : state) {
        open.type(u'a');
        settle();

        const auto start = Clock::now();
        open.screen.context().saveAutomatically();
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        if (open.screen.context().hasChanges())
            state.SkipWithError("the automatic save left the edit unsaved");
    }
}

// The same text written by hand: one update of the note's text, committed.
void bareUpdate(benchmark::State& state, int count, int bytes)
{
    struct Fixture {
        Fixture(int count, int bytes)
            : text(longNoteText(bytes))
            , middle(text.indexOf(u'\n', text.size() / 2))
        {
            copyStore(preparedStoreWithLongNote(count, bytes).path, path);
            db = std::make_unique<BareSqlite>(path);
            sqlite3_stmt* last = db->prepare("SELECT max(pk) FROM Note");
            sqlite3_step(last);
            key = sqlite3_column_int64(last, 0);
            sqlite3_finalize(last);
            update = db->prepare("UPDATE Note SET content=? WHERE pk=?");
        }
        ~Fixture() { sqlite3_finalize(update); }
        QTemporaryDir folder;
        QString path = folder.path() + QStringLiteral("/notes.sqlite");
        std::unique_ptr<BareSqlite> db;
        sqlite3_stmt* update = nullptr;
        qint64 key = 0;
        QString text;
        qsizetype middle;
    };
    auto& fixture = BenchRun::kept<Fixture>("bare update",
                                            [count, bytes] { return new Fixture(count, bytes); });
    BareSqlite& db = *fixture.db;
    sqlite3_stmt* update = fixture.update;
    const qint64 key = fixture.key;
    QString& text = fixture.text;
    const qsizetype middle = fixture.middle;
    for (auto _ : state) {
        text.insert(middle, u'a');
        const QByteArray utf8 = text.toUtf8();

        const auto start = Clock::now();
        db.execute("BEGIN IMMEDIATE");
        sqlite3_bind_text(update, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, key);
        db.run(update);
        db.execute("COMMIT");
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        if (sqlite3_changes(db.handle()) != 1)
            state.SkipWithError("the update found no note");
    }
}
} // namespace

int main(int argc, char** argv)
{
    return BenchRun::main(argc, argv, [] {
        const int count = BenchRun::size(100'000, 1'000);
        const int bytes = BenchRun::size(1 << 20, 64 << 10);
        BenchRun::figure(
            "composer_save/store", [=](benchmark::State& state) { composerSave(state, count); },
            25);
        BenchRun::figure(
            "composer_save/context", [=](benchmark::State& state) { contextSave(state, count); },
            25);
        BenchRun::figure(
            "composer_save/bare_sqlite", [=](benchmark::State& state) { bareInsert(state, count); },
            25);
        BenchRun::figure(
            "keystroke_1mb/store", [=](benchmark::State& state) { keystroke(state, count, bytes); },
            51);
        BenchRun::figure(
            "autosave_1mb/store", [=](benchmark::State& state) { autosave(state, count, bytes); },
            25);
        BenchRun::figure(
            "autosave_1mb/bare_sqlite",
            [=](benchmark::State& state) { bareUpdate(state, count, bytes); }, 25);
    });
}
