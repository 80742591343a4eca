/*
 * Checks ModelContext against a temporary SQLite store: every field survives save and reopen,
 * unsaved changes show in fetches and queries but not in the file, and a failed save leaves every
 * change pending and the file as it was. The file is read through RawStore, a separate connection
 * that sees only committed data. Faults come from a FaultInjectingVfs that the store opens by
 * name, and must be cleared before the file is read or saved again. Automatic saving is timed with
 * a MockClock, and note text is read from the store until a note is given a text of its own.
 */
#include "model/AccentColorOption.h"
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/LiveQuery.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/StoreError.h"
#include "support/FaultInjectingVfs.h"
#include "support/MockClock.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Registered so these types can be QTest data columns.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(FaultInjectingVfs::Fault)

namespace {
// The default timestamp has half a second so sub-second precision is exercised; expiration is one
// hour after the timestamp.
std::shared_ptr<Note> makeNote(const QString& content, double timestamp = 1'800'000'000.5)
{
    return std::make_shared<Note>(QUuid::createUuid(), content, Date(timestamp),
                                  Date(timestamp + 3600));
}

// What the file holds, read through a connection of its own.
std::vector<QString> storedContents(const TemporaryStore& store)
{
    std::vector<QString> contents;
    // Ordered by content so the expected lists are alphabetical and do not depend on insertion
    // order.
    for (const QString& content :
         RawStore(store.path()).texts(QStringLiteral("SELECT content FROM Note ORDER BY content")))
        contents.push_back(content);
    return contents;
}
} // namespace

class ModelContextTest : public QObject {
    Q_OBJECT
private slots:
    void notesRoundTripEveryField_data();
    void notesRoundTripEveryField();
    void optionsRoundTripEveryField_data();
    void optionsRoundTripEveryField();
    void pendingChangesShowBeforeSave();
    void failedSaveKeepsEveryChangePending_data();
    void failedSaveKeepsEveryChangePending();
    void faultBetweenTwoStatementsOfOneSaveWritesNothing();
    void recordEqualityIsIdentity();
    void deletedRecordsTakeNoFurtherChanges();
    void automaticSavingKeepsUpWithSteadyTyping();
    void loadedTextsStayInTheStoreUntilEdited();
    void changingAnotherFieldKeepsTheStoredText();
    void searchSeesPendingTextsAndStoredOnes();
    void savedDeletionTakesTheTextAlong();
};

void ModelContextTest::notesRoundTripEveryField_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<double>("timestamp");
    QTest::newRow("plain") << QStringLiteral("Buy milk") << 1'800'000'000.0;
    // Covers an empty text with timestamp zero, line breaks untrimmed, emoji of several code
    // points, é both as a combining mark and precomposed, microsecond fractions and a date before
    // 1970.
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("line breaks kept, untrimmed")
        << QStringLiteral("  first\nsecond\r\nthird\n\n") << 1'800'000'000.123456;
    QTest::newRow("emoji") << QStringLiteral("📝 notes 👩‍👩‍👧 🇫🇷")
                           << 1'799'999'999.999999;
    QTest::newRow("combining marks stay as written")
        << QStringLiteral("Cafe\u0301 and Caf\u00e9") << 1'234'567'890.000001;
    QTest::newRow("before 1970") << QStringLiteral("old") << -86'400.25;
}

void ModelContextTest::notesRoundTripEveryField()
{
    QFETCH(QString, content);
    QFETCH(double, timestamp);
    TemporaryStore store;
    const QUuid id = QUuid::createUuid();
    {
        ModelContainer container(applicationSchema(), store.configuration());
        // Expiration is one microsecond after the timestamp, so both dates must keep that
        // precision.
        container.mainContext().insert(
            std::make_shared<Note>(id, content, Date(timestamp), Date(timestamp + 0.000001)));
        container.mainContext().save();
    }
    // A new container after the first was destroyed, so every value comes back from the file, not
    // from objects in memory.
    ModelContainer reopened(applicationSchema(), store.configuration());
    const auto notes = reopened.mainContext().fetch<Note>();
    QCOMPARE(notes.size(), std::size_t(1));
    QCOMPARE(notes[0]->id(), id);
    QCOMPARE(notes[0]->readContent().value(), content);
    // Compared exactly: the double must come back bit for bit, not merely close.
    QCOMPARE(notes[0]->timestamp().timeIntervalSince1970(), timestamp);
    QCOMPARE(notes[0]->expirationDate().timeIntervalSince1970(), timestamp + 0.000001);
}

void ModelContextTest::optionsRoundTripEveryField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<double>>("timeInterval");
    QTest::addColumn<bool>("flag");
    QTest::newRow("interval present") << QStringLiteral("1 Day") << std::optional(86400.0) << true;
    QTest::newRow("interval absent") << QStringLiteral("Never") << std::optional<double>() << false;
    QTest::newRow("fractional interval") << QStringLiteral("Blink") << std::optional(0.25) << true;
}

void ModelContextTest::optionsRoundTripEveryField()
{
    QFETCH(QString, name);
    QFETCH(std::optional<double>, timeInterval);
    QFETCH(bool, flag);
    TemporaryStore store;
    const QUuid optionId = QUuid::createUuid();
    const QUuid colorId = QUuid::createUuid();
    {
        ModelContainer container(applicationSchema(), store.configuration());
        container.mainContext().insert(std::make_shared<ExpirationOption>(
            optionId, name, timeInterval, flag, Date(10.5), Date(20.75)));
        // The primary colour has a leading space and a trailing line feed, and must come back
        // exactly as written, without trimming.
        container.mainContext().insert(std::make_shared<AccentColorOption>(
            colorId, QStringLiteral(" #abcdef\n"), QStringLiteral("#C6F6FF"), flag));
        container.mainContext().save();
    }
    ModelContainer reopened(applicationSchema(), store.configuration());
    const auto options = reopened.mainContext().fetch<ExpirationOption>();
    QCOMPARE(options.size(), std::size_t(1));
    QCOMPARE(options[0]->id(), optionId);
    QCOMPARE(options[0]->name(), name);
    QCOMPARE(options[0]->timeInterval(), timeInterval);
    QCOMPARE(options[0]->isCreatedAutomatically(), flag);
    // Both dates carry fractions (10.5, 20.75) to show sub-second parts are kept.
    QCOMPARE(options[0]->createdAt(), Date(10.5));
    QCOMPARE(options[0]->lastUpdatedAt(), Date(20.75));
    const auto colors = reopened.mainContext().fetch<AccentColorOption>();
    QCOMPARE(colors.size(), std::size_t(1));
    QCOMPARE(colors[0]->id(), colorId);
    QCOMPARE(colors[0]->primaryColorHex(), QStringLiteral(" #abcdef\n"));
    QCOMPARE(colors[0]->secondaryColorHex(), QStringLiteral("#C6F6FF"));
    QCOMPARE(colors[0]->isCurrent(), flag);
}

void ModelContextTest::pendingChangesShowBeforeSave()
{
    TemporaryStore store;
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    auto kept = makeNote(QStringLiteral("kept"), 100);
    auto removed = makeNote(QStringLiteral("removed"), 200);
    context.insert(kept);
    context.insert(removed);
    context.save();
    QVERIFY(!context.hasChanges());

    // The query is built on a saved state; everything after it is pending until the save.
    Query<Note> notes(context, &Note::timestamp, SortOrder::Reverse);
    auto added = makeNote(QStringLiteral("added"), 300);
    context.insert(added);
    kept->setContent(QStringLiteral("kept, edited"));
    context.deleteRecord(removed);

    QVERIFY(context.hasChanges());
    const auto fetched = context.fetch<Note>();
    // Two: added is in and removed is out, although the file still holds kept and removed.
    QCOMPARE(fetched.size(), std::size_t(2));
    QVERIFY(std::find(fetched.begin(), fetched.end(), added) != fetched.end());
    QVERIFY(std::find(fetched.begin(), fetched.end(), removed) == fetched.end());
    QCOMPARE(notes.size(), 2);
    // Reverse order puts 300 first, and row 0 is the very object that was inserted.
    QCOMPARE(notes[0], added);
    QCOMPARE(notes[1]->readContent().value(), QStringLiteral("kept, edited"));
    // Nothing has reached the file yet.
    QCOMPARE(storedContents(store),
             (std::vector<QString>{QStringLiteral("kept"), QStringLiteral("removed")}));

    context.save();
    QVERIFY(!context.hasChanges());
    // The save applies the insert, the edit and the deletion together.
    QCOMPARE(storedContents(store),
             (std::vector<QString>{QStringLiteral("added"), QStringLiteral("kept, edited")}));
}

void ModelContextTest::failedSaveKeepsEveryChangePending_data()
{
    QTest::addColumn<FaultInjectingVfs::Fault>("fault");
    QTest::addColumn<QString>("message");
    // Each fault with the error description the save must report for it.
    QTest::newRow("write error") << FaultInjectingVfs::Fault::WriteError
                                 << QStringLiteral("disk I/O error");
    QTest::newRow("sync error") << FaultInjectingVfs::Fault::SyncError
                                << QStringLiteral("disk I/O error");
    QTest::newRow("disk full") << FaultInjectingVfs::Fault::DiskFull
                               << QStringLiteral("database or disk is full");
    QTest::newRow("busy") << FaultInjectingVfs::Fault::Busy << QStringLiteral("database is locked");
}

void ModelContextTest::failedSaveKeepsEveryChangePending()
{
    QFETCH(FaultInjectingVfs::Fault, fault);
    QFETCH(QString, message);
    // Constructed first so it outlives the store and container that use it by name.
    FaultInjectingVfs vfs;
    TemporaryStore store(FaultInjectingVfs::name());
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    auto edited = makeNote(QStringLiteral("before"), 100);
    auto removed = makeNote(QStringLiteral("removed"), 200);
    context.insert(edited);
    context.insert(removed);
    context.save();

    auto added = makeNote(QStringLiteral("added"), 300);
    context.insert(added);
    edited->setContent(QStringLiteral("after"));
    context.deleteRecord(removed);

    // Armed only now, so the first save above went through without faults.
    vfs.inject(fault);
    try {
        context.save();
        // Reached only if the save returned instead of throwing.
        QFAIL("the save should have failed");
    } catch (const StoreError& error) {
        QCOMPARE(error.description(), message);
        QVERIFY(error.printedForm().contains(message));
        // The printed form must carry both the description and the numeric code.
        QVERIFY(error.printedForm().contains(QString::number(error.code())));
    }
    // Proves the fault actually struck, so the pending state below comes from a failed write.
    QVERIFY(vfs.failuresInjected() > 0);
    QVERIFY(context.hasChanges());
    // Still two notes: added and edited, with removed still deleted.
    QCOMPARE(context.fetch<Note>().size(), std::size_t(2));
    // Cleared before RawStore reads the file, so the read itself is not failed.
    vfs.clear();
    QCOMPARE(storedContents(store),
             (std::vector<QString>{QStringLiteral("before"), QStringLiteral("removed")}));

    // The same pending changes, saved again with no fault, now reach the file.
    context.save();
    QVERIFY(!context.hasChanges());
    QCOMPARE(storedContents(store),
             (std::vector<QString>{QStringLiteral("added"), QStringLiteral("after")}));
    // The inserted note now has its identity in the store: a further edit updates that row.
    added->setContent(QStringLiteral("added, edited"));
    context.save();
    QCOMPARE(storedContents(store),
             (std::vector<QString>{QStringLiteral("added, edited"), QStringLiteral("after")}));
}

void ModelContextTest::faultBetweenTwoStatementsOfOneSaveWritesNothing()
{
    FaultInjectingVfs vfs;
    TemporaryStore store(FaultInjectingVfs::name());
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    auto kept = makeNote(QStringLiteral("kept"));
    context.insert(kept);
    context.save();

    // More than SQLite's page cache holds, so pages reach the log while the save is under way
    // and the fault strikes between two of its statements, long before the commit.
    const QString filler(2000, u'x');
    // 3000 notes of about 2000 characters each, written in one save.
    for (int i = 0; i < 3000; ++i)
        context.insert(makeNote(QStringLiteral("%1 %2").arg(i).arg(filler), 1000 + i));
    context.deleteRecord(kept);
    const int writesBefore = vfs.writesSeen();
    // Lets ten writes through and fails the next one.
    vfs.injectAfterWrites(FaultInjectingVfs::Fault::WriteError, 10);
    QVERIFY_THROWS_EXCEPTION(StoreError, context.save());
    QCOMPARE(vfs.writesSeen() - writesBefore, 11); // ten went through, the eleventh failed
    vfs.clear();

    // Only the earlier save's note: none of the 3000 inserts and not the deletion.
    QCOMPARE(storedContents(store), std::vector<QString>{QStringLiteral("kept")});
    QVERIFY(context.hasChanges());
    // The connection is not left inside the failed transaction: the next save writes it all.
    context.save();
    QVERIFY(!context.hasChanges());
    const RawStore raw(store.path());
    // The retry writes all 3000 notes and deletes kept.
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM Note")).toInt(), 3000);
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM Note WHERE content = 'kept'")).toInt(),
             0);
    // The failed transaction left the file undamaged.
    QCOMPARE(raw.integrityCheck(), QStringLiteral("ok"));
}

void ModelContextTest::recordEqualityIsIdentity()
{
    TemporaryStore store;
    const QUuid sharedId = QUuid::createUuid();
    {
        ModelContainer container(applicationSchema(), store.configuration());
        // Neither the id nor the colours are unique: both records are stored.
        for (int i = 0; i < 2; ++i) {
            container.mainContext().insert(std::make_shared<AccentColorOption>(
                sharedId, QStringLiteral("#111111"), QStringLiteral("#222222"), false));
        }
        container.mainContext().save();
    }
    ModelContainer container(applicationSchema(), store.configuration());
    // Fetched twice from the same context to compare the objects handed out.
    const auto first = container.mainContext().fetch<AccentColorOption>();
    const auto second = container.mainContext().fetch<AccentColorOption>();
    QCOMPARE(first.size(), std::size_t(2));
    // Same id and same colours, yet two different records.
    QVERIFY(first[0] != first[1]);
    QCOMPARE(first[0], second[0]); // the same record, fetched twice, is the same object
    // The store tells the records apart by persistent identifier, not by id.
    QVERIFY(first[0]->persistentIdentifier() != first[1]->persistentIdentifier());
}

void ModelContextTest::deletedRecordsTakeNoFurtherChanges()
{
    TemporaryStore store;
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    auto stored = makeNote(QStringLiteral("stored"));
    auto unsaved = makeNote(QStringLiteral("unsaved"));
    context.insert(stored);
    context.save();
    context.insert(unsaved);

    context.deleteRecord(unsaved); // never written: nothing is left to save for it
    stored->setContent(QStringLiteral("edited"));
    // The edit before the deletion is dropped along with the record.
    context.deleteRecord(stored);
    // Edits to a deleted record are ignored: the save below writes nothing for it.
    stored->setContent(QStringLiteral("edited after deletion"));
    context.save();
    QVERIFY(!context.hasChanges());
    // The file is empty: neither note remains.
    QVERIFY(storedContents(store).empty());
}

void ModelContextTest::automaticSavingKeepsUpWithSteadyTyping()
{
    // A key every 0.3 s for 14 s never leaves the editor alone for as long as the delay: the
    // save still comes at most one delay after the first unsaved change, and again after that.
    MockClock clock;
    TemporaryStore store;
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    context.setAutosaveEnabled(true);
    QSignalSpy saves(&context, &ModelContext::didSave);
    auto note = makeNote(QStringLiteral("t"));
    context.insert(note);
    // The delay in seconds, so it can be compared with the 0.3 s steps.
    const double delay = std::chrono::duration<double>(ModelContext::defaultAutosaveDelay).count();
    double sinceFirstUnsavedChange = 0;
    QString typed = note->readContent().value();
    // 47 keys at 0.3 s make 14.1 s of typing.
    for (int key = 0; key < 47; ++key) {
        clock.advance(0.3);
        typed += QLatin1Char('x');
        // Read before the edit: no pending changes means an autosave has run, so this keystroke is
        // the first unsaved change again and the count restarts.
        const bool wasSaved = !context.hasChanges();
        note->setContent(typed);
        sinceFirstUnsavedChange = wasSaved ? 0 : sinceFirstUnsavedChange + 0.3;
        // One step of slack, as a save can only be seen at the next keystroke.
        QVERIFY2(sinceFirstUnsavedChange <= delay + 0.3,
                 qPrintable(QStringLiteral("unsaved for %1 s").arg(sinceFirstUnsavedChange)));
    }
    QVERIFY(saves.size() >= 6);
    QVERIFY(saves.size() <= 8); // one save per delay, not one per keystroke
    // A full delay with no typing lets the last pending change be saved.
    clock.advance(delay);
    QVERIFY(!context.hasChanges());
    QCOMPARE(storedContents(store), std::vector<QString>{typed});
}

void ModelContextTest::loadedTextsStayInTheStoreUntilEdited()
{
    TemporaryStore store;
    {
        ModelContainer container(applicationSchema(), store.configuration());
        container.mainContext().insert(makeNote(QStringLiteral("first"), 100));
        container.mainContext().insert(makeNote(QStringLiteral("second"), 200));
        container.mainContext().save();
    }
    ModelContainer container(applicationSchema(), store.configuration());
    const auto notes = container.mainContext().fetch<Note>();
    QCOMPARE(notes[0]->readContent().value(), QStringLiteral("first"));

    // The context keeps no copy of a text it loaded: a change made to the file by hand meanwhile
    // is what the note reads. A text given to the note is the note's until it is saved.
    RawStore::edit(store.path(), QStringLiteral("UPDATE Note SET content = content || ', by "
                                                "hand'"));
    // The loaded note reads the by-hand change, so its text was not kept in memory.
    QCOMPARE(notes[0]->readContent().value(), QStringLiteral("first, by hand"));
    notes[1]->setContent(QStringLiteral("second, typed"));
    RawStore::edit(store.path(), QStringLiteral("UPDATE Note SET content = 'by hand again'"));
    // The second by-hand change, to every row, does not reach a note that was given its own text.
    QCOMPARE(notes[1]->readContent().value(), QStringLiteral("second, typed"));
    QVERIFY(container.mainContext().hasChanges());

    // Giving a note the text it has already is no change.
    container.mainContext().save();
    // The first note's stored text is by hand again already, so this leaves nothing pending.
    notes[0]->setContent(QStringLiteral("by hand again"));
    QVERIFY(!container.mainContext().hasChanges());
    QCOMPARE(storedContents(store), (std::vector<QString>{QStringLiteral("by hand again"),
                                                          QStringLiteral("second, typed")}));
}

void ModelContextTest::changingAnotherFieldKeepsTheStoredText()
{
    TemporaryStore store;
    const QString text = QStringLiteral("Café ☕\nsecond line");
    {
        ModelContainer container(applicationSchema(), store.configuration());
        container.mainContext().insert(makeNote(text, 100));
        container.mainContext().save();
    }
    ModelContainer container(applicationSchema(), store.configuration());
    const auto note = container.mainContext().fetch<Note>().front();
    // Only the expiration date changes; the text was loaded, never set.
    note->setExpirationDate(Date(500));
    container.mainContext().save();

    const auto stored = storedNotes(store);
    QCOMPARE(stored.size(), std::size_t(1));
    // The save of the other field left the text with its non-ASCII characters and line break as it
    // was.
    QCOMPARE(stored[0].content, text);
    QCOMPARE(stored[0].expirationDate, 500.0);
    // The note still reads the same text from the store after the save.
    QCOMPARE(note->readContent().value(), text);
}

void ModelContextTest::searchSeesPendingTextsAndStoredOnes()
{
    TemporaryStore store;
    {
        ModelContainer container(applicationSchema(), store.configuration());
        for (const char* text : {"apple pie", "banana", "apple juice", "cherry"})
            container.mainContext().insert(makeNote(QString::fromLatin1(text)));
        container.mainContext().save();
    }
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    const auto notes = context.fetch<Note>();
    notes[2]->setContent(QStringLiteral("orange juice"));     // stops matching, unsaved
    notes[3]->setContent(QStringLiteral("cherry and apple")); // starts matching, unsaved
    const auto added = makeNote(QStringLiteral("green apple"));
    context.insert(added);
    context.deleteRecord(notes[0]); // matches as stored, but is gone

    // The predicate sees each record's current content: pending text for edited or inserted notes,
    // stored text for the rest.
    const auto found = context.recordsWhere(
        Note::description(), QStringLiteral("content"), [](const SqlValue& value) {
            // Content is a text column, so the value holds a QString.
            return std::get<QString>(value).contains(QLatin1String("apple"));
        });
    // notes[2] stopped matching, notes[0] is deleted though its stored text matches, and banana
    // never matched; notes[3] and the unsaved note match.
    QCOMPARE(found, (std::vector<const PersistentModel*>{notes[3].get(), added.get()}));
}

void ModelContextTest::savedDeletionTakesTheTextAlong()
{
    TemporaryStore store;
    {
        ModelContainer container(applicationSchema(), store.configuration());
        container.mainContext().insert(makeNote(QStringLiteral("gone soon")));
        container.mainContext().save();
    }
    ModelContainer container(applicationSchema(), store.configuration());
    ModelContext& context = container.mainContext();
    const auto note = context.fetch<Note>().front();
    context.deleteRecord(note);
    // Still in the file until the deletion is saved.
    QCOMPARE(note->readContent().value(), QStringLiteral("gone soon"));
    context.save();
    // Once the deletion is saved the row is gone and the note reads no text at all.
    QVERIFY(!note->readContent());
    QVERIFY(storedContents(store).empty());
}

QTEST_GUILESS_MAIN(ModelContextTest)
#include "tst_ModelContext.moc"
