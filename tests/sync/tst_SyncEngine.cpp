/*
 * Tests merging between two computers that share notes and options through folders of record
 * files, with no Syncthing running: carry copies files between the two folders the way Syncthing
 * would, and exchange alternates carrying and merging. Each test gets a mock clock starting at a
 * fixed time that it can advance, a fresh parent folder and two new computers, each with its own
 * store, ledger and engine. The tests cover edits in both directions, edits made while sync is
 * off, concurrent edits, deletions against stale files, seeded defaults, duplicate colours, expiry
 * leaving no text on disk and bad files in the folder.
 */
#include "model/AccentColorOption.h"
#include "model/ApplicationSchema.h"
#include "model/ExpirationOption.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/OptionDefaults.h"
#include "model/Seeding.h"
#include "support/MockClock.h"
#include "support/NoteHelpers.h"
#include "support/TemporaryStore.h"
#include "sync/RecordFile.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLedger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// One of the user's computers: its own store and its own copy of the synced folder.
struct Computer {
    // Members are built in declaration order, so the store exists before the container opens it,
    // and the ledger and engine, which take the container's context, are destroyed before the
    // container.
    explicit Computer(const QString& folder)
        : container(applicationSchema(), store.configuration())
        , ledger(container.mainContext(), container.database())
        , engine(container.mainContext(), ledger, folder)
    {
    }
    TemporaryStore store;
    ModelContainer container;
    SyncLedger ledger;
    SyncEngine engine;

    ModelContext& context() { return container.mainContext(); }
    QString folder() const { return engine.folder().path(); }

    std::shared_ptr<Note> write(const QString& text, double expiresIn = 86400)
    {
        return writeNote(context(), text, expiresIn);
    }
    std::shared_ptr<Note> note(const QUuid& id) { return findNote(context(), id); }
    QStringList texts() { return noteTexts(context()); }
    // Sorted, so comparisons between computers ignore fetch order.
    QStringList optionNames()
    {
        QStringList names;
        for (const auto& option : context().fetch<ExpirationOption>())
            names << option->name();
        names.sort();
        return names;
    }
    QList<QUuid> colorIds()
    {
        QList<QUuid> ids;
        for (const auto& option : context().fetch<AccentColorOption>())
            ids << option->id();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Empty when the file cannot be opened, as when it is gone.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What Syncthing does between two folders, in one direction: the files `from` wrote itself, as
// they are now there (written, changed or removed), and the others' files that `to` lacks.
void carry(Computer& from, Computer& to)
{
    const QDir source(from.folder());
    const QDir target(to.folder());
    // First, a file the sender wrote that is no longer in its folder is removed from the target,
    // which is how a deletion travels; files written by other computers are left alone.
    for (const QString& name : target.entryList(QDir::Files | QDir::Hidden)) {
        const auto parsed = RecordFile::parseName(name);
        if (parsed && parsed->writer == from.ledger.computerId() && !source.exists(name))
            QFile::remove(target.filePath(name));
    }
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
        const auto parsed = RecordFile::parseName(name);
        if (!parsed)
            continue;
        // The sender's own files always replace the target's copy; another computer's file is
        // copied only when the target lacks it.
        const bool mine = parsed->writer == from.ledger.computerId();
        if (!mine && target.exists(name))
            continue;
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(target.filePath(name));
        QFile::copy(source.filePath(name), target.filePath(name));
    }
}

// Both ways, and both merge, until nothing changes.
void exchange(Computer& a, Computer& b)
{
    // Three fixed rounds let files written in answer to one merge reach the other computer and be
    // merged there too. A failed QVERIFY returns from exchange only; the test goes on with the
    // failure recorded.
    for (int round = 0; round < 3; ++round) {
        carry(a, b);
        QVERIFY(b.engine.mergeNow());
        carry(b, a);
        QVERIFY(a.engine.mergeNow());
    }
}
} // namespace

class tst_SyncEngine : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MockClock> clock_;
    std::unique_ptr<QTemporaryDir> folders_;
    std::unique_ptr<Computer> laptop_;
    std::unique_ptr<Computer> desktop_;

private slots:
    // Runs before each test: a clock at 1,800,000,000 seconds, and laptop and desktop folders
    // inside one new temporary folder.
    void init()
    {
        clock_ = std::make_unique<MockClock>(Date(1'800'000'000));
        folders_ = std::make_unique<QTemporaryDir>();
        laptop_ = std::make_unique<Computer>(folders_->filePath("laptop"));
        desktop_ = std::make_unique<Computer>(folders_->filePath("desktop"));
    }
    // The computers go before the temporary folder that holds their synced folders; the clock goes
    // last.
    void cleanup()
    {
        laptop_.reset();
        desktop_.reset();
        folders_.reset();
        clock_.reset();
    }

    void notesAndEditsTravelBothWays()
    {
        laptop_->engine.start();
        desktop_->engine.start();
        const auto note = laptop_->write(QStringLiteral("Buy milk"));
        exchange(*laptop_, *desktop_);
        QCOMPARE(desktop_->texts(), QStringList{"Buy milk"});
        const auto there = desktop_->note(note->id());
        QVERIFY(there);
        // The note's dates travel with its text.
        QCOMPARE(there->expirationDate(), note->expirationDate());
        QCOMPARE(there->timestamp(), note->timestamp());

        // A minute later, so the edit carries a newer time than the write.
        clock_->advance(60);
        there->setContent(QStringLiteral("Buy milk and bread"));
        desktop_->context().save();
        exchange(*laptop_, *desktop_);
        QCOMPARE(laptop_->texts(), QStringList{"Buy milk and bread"});
        QCOMPARE(laptop_->texts(), desktop_->texts());
        // No file is named by anything the user wrote.
        for (const QString& name : QDir(laptop_->folder()).entryList(QDir::Files))
            QVERIFY2(RecordFile::parseName(name), qPrintable(name));
    }

    void anEditMadeWhileSyncIsOffTravelsOnceItIsOnAgain()
    {
        // One computer over three starts of the application: sync on, sync off, on again.
        TemporaryStore store;
        const QString folder = folders_->filePath(QStringLiteral("restarted"));
        QUuid id;
        QUuid computer;
        {
            // First start: the note is written and merged, which must put its text into its file
            // in the folder.
            ModelContainer container(applicationSchema(), store.configuration());
            SyncLedger ledger(container.mainContext(), container.database());
            SyncEngine engine(container.mainContext(), ledger, folder);
            engine.start();
            auto note = std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("First words"),
                                               Clock::now(), Clock::now().addingTimeInterval(86400));
            container.mainContext().insert(note);
            container.mainContext().save();
            id = note->id();
            computer = ledger.computerId();
            QVERIFY(engine.mergeNow());
            QVERIFY(contents(QDir(folder).filePath(RecordFile::fileName(RecordKind::Note, id, computer)))
                        .contains("First words"));
        }
        {
            // Second start, with no engine, so the edit reaches only the store.
            ModelContainer container(applicationSchema(), store.configuration());
            SyncLedger ledger(container.mainContext(), container.database());
            clock_->advance(60);
            container.mainContext().fetch<Note>().front()->setContent(QStringLiteral("Words added while off"));
            container.mainContext().save();
        }
        // Third start: one merge must write the edit made while the engine was absent into the
        // same file.
        ModelContainer container(applicationSchema(), store.configuration());
        SyncLedger ledger(container.mainContext(), container.database());
        SyncEngine engine(container.mainContext(), ledger, folder);
        engine.start();
        QVERIFY(engine.mergeNow());
        const QString file = QDir(folder).filePath(RecordFile::fileName(RecordKind::Note, id, computer));
        QVERIFY2(contents(file).contains("Words added while off"), contents(file).constData());
    }

    void editsMadeApartKeepBothTexts()
    {
        const auto note = laptop_->write(QStringLiteral("Plan"));
        exchange(*laptop_, *desktop_);
        // The desktop edits ten seconds after the laptop, so its text is the newer one.
        clock_->advance(10);
        laptop_->note(note->id())->setContent(QStringLiteral("Plan: laptop"));
        laptop_->context().save();
        clock_->advance(10);
        desktop_->note(note->id())->setContent(QStringLiteral("Plan: desktop"));
        desktop_->context().save();
        exchange(*laptop_, *desktop_);
        // Concurrent edits keep both texts, one of them in a second note.
        QCOMPARE(laptop_->texts(), (QStringList{"Plan: desktop", "Plan: laptop"}));
        QCOMPARE(desktop_->texts(), laptop_->texts());
        // The newest text stays in the note; both copies expire together.
        QCOMPARE(laptop_->note(note->id())->readContent(), QString("Plan: desktop"));
        for (const auto& kept : laptop_->context().fetch<Note>())
            QCOMPARE(kept->expirationDate(), note->expirationDate());
    }

    void aDeletionByHandStaysDeleted()
    {
        const auto deleted = laptop_->write(QStringLiteral("Delete me"));
        const auto editedApart = laptop_->write(QStringLiteral("Delete me too"));
        exchange(*laptop_, *desktop_);
        // Keep the desktop's old files, as a computer that was off would.
        QTemporaryDir stale;
        for (const QString& name : QDir(desktop_->folder()).entryList(QDir::Files))
            QFile::copy(QDir(desktop_->folder()).filePath(name), QDir(stale.path()).filePath(name));

        laptop_->context().deleteRecord(laptop_->note(deleted->id()));
        laptop_->context().deleteRecord(laptop_->note(editedApart->id()));
        laptop_->context().save();
        // The desktop edits the second note while the laptop deletes it, yet the deletion wins on
        // both computers.
        desktop_->note(editedApart->id())->setContent(QStringLiteral("edited meanwhile"));
        desktop_->context().save();
        exchange(*laptop_, *desktop_);
        QCOMPARE(laptop_->texts(), QStringList{});
        QCOMPARE(desktop_->texts(), QStringList{});

        // The old copy comes back into the folder: the deletion holds.
        for (const QString& name : QDir(stale.path()).entryList(QDir::Files)) {
            QFile::remove(QDir(laptop_->folder()).filePath(name));
            QFile::copy(QDir(stale.path()).filePath(name), QDir(laptop_->folder()).filePath(name));
        }
        QVERIFY(laptop_->engine.mergeNow());
        QCOMPARE(laptop_->texts(), QStringList{});
    }

    void twoSeededComputersShareTheirDefaults()
    {
        // Seeded an hour apart, so the two computers' default records carry different times.
        seedDefaultOptions(laptop_->container);
        clock_->advance(3600);
        seedDefaultOptions(desktop_->container);
        // Changed on one computer before they meet: the same option on both afterwards.
        for (const auto& option : laptop_->context().fetch<ExpirationOption>()) {
            if (option->id() == OptionDefaults::expirationOptionId(0)) {
                option->setName(QStringLiteral("Quick"));
                option->setTimeInterval(1800);
            }
        }
        // And a colour the user deleted on the other stays deleted.
        for (const auto& option : desktop_->context().fetch<AccentColorOption>()) {
            if (option->id() == OptionDefaults::colorPairId(2))
                desktop_->context().deleteRecord(option);
        }
        laptop_->context().save();
        desktop_->context().save();
        laptop_->engine.start();
        desktop_->engine.start();
        exchange(*laptop_, *desktop_);
        // The fixed default ids make the two seeded sets the same records: the renamed option is
        // one option on both computers, not an extra one.
        QCOMPARE(laptop_->optionNames(), (QStringList{"1 Day", "1 Week", "Quick"}));
        QCOMPARE(desktop_->optionNames(), laptop_->optionNames());
        QCOMPARE(laptop_->colorIds().size(), 3);
        QCOMPARE(desktop_->colorIds(), laptop_->colorIds());
        QVERIFY(!laptop_->colorIds().contains(OptionDefaults::colorPairId(2)));
        // Seeding again at the next start changes nothing.
        seedDefaultOptions(desktop_->container);
        QCOMPARE(desktop_->colorIds().size(), 3);
    }

    void theSameColourAddedOnBothComputersStaysOnce()
    {
        for (Computer* computer : {laptop_.get(), desktop_.get()}) {
            // The same pair of colours under a different random id on each computer.
            computer->context().insert(std::make_shared<AccentColorOption>(
                QUuid::createUuid(), QStringLiteral("#123456"), QStringLiteral("#ABCDEF"), false));
            computer->context().save();
        }
        exchange(*laptop_, *desktop_);
        // One is left after merging: the duplicate is recognised by its colours, not its id.
        QCOMPARE(laptop_->colorIds().size(), 1);
        QCOMPARE(desktop_->colorIds(), laptop_->colorIds());
    }

    void anExpiredNoteLeavesNoTextOnEitherComputer()
    {
        const QByteArray secret = "expiring-secret-4f1d";
        // A text that expires after 120 seconds, padded with 3000 extra characters, next to one
        // that lasts a day.
        laptop_->write(QString::fromLatin1(secret) + QString(3000, u'x'), 120);
        laptop_->write(QStringLiteral("stays"), 86400);
        exchange(*laptop_, *desktop_);
        QCOMPARE(desktop_->texts().size(), 2);
        // 121 seconds is one past the expiry.
        clock_->advance(121);
        // The laptop's sweep deletes it there; the desktop merges before its own sweep runs.
        for (const auto& note : laptop_->context().fetch<Note>()) {
            if (note->expirationDate() <= Clock::now())
                laptop_->context().deleteRecord(note);
        }
        laptop_->context().save();
        laptop_->engine.writePending();
        exchange(*laptop_, *desktop_);
        QCOMPARE(laptop_->texts(), QStringList{"stays"});
        QCOMPARE(desktop_->texts(), QStringList{"stays"});
        // No copy of the secret may remain in any record file, hidden ones included, nor in the
        // store's database, write-ahead log or shared-memory file.
        for (Computer* computer : {laptop_.get(), desktop_.get()}) {
            for (const QString& name : QDir(computer->folder()).entryList(QDir::Files | QDir::Hidden))
                QVERIFY2(!contents(QDir(computer->folder()).filePath(name)).contains(secret), qPrintable(name));
            for (const char* suffix : {"", "-wal", "-shm"})
                QVERIFY(!contents(computer->store.path() + QLatin1String(suffix)).contains(secret));
        }
    }

    void badFilesInTheFolderAreSkipped()
    {
        const auto note = laptop_->write(QStringLiteral("Safe"));
        exchange(*laptop_, *desktop_);
        const QDir folder(desktop_->folder());
        const QString stranger = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A name for the existing note under an unknown writer, so the bad file sits among real
        // records.
        const QString noteFile = RecordFile::fileName(RecordKind::Note, note->id(), QUuid::createUuid());
        const auto put = [&](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        put(noteFile, "{not json");
        // Valid JSON, but without an id.
        put("note." + stranger + "." + stranger + ".json", R"({"format":1,"kind":"note"})");
        // Not a record name at all.
        put("shopping list.json", "{}");
        // A symbolic link to a system file, named like a note record.
        QVERIFY(QFile::link("/etc/passwd", folder.filePath(RecordFile::fileName(RecordKind::Note, QUuid::createUuid(), QUuid::createUuid()))));
        // A folder whose name starts like a record name.
        QVERIFY(QDir().mkpath(folder.filePath("note." + stranger + "." + stranger + ".json.d")));
        // The unreadable note file and the file without an id are expected to be reported, with
        // these reasons.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped " + noteFile + " .*not JSON"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped note\\." + stranger + ".*no \"id\""));
        QVERIFY(desktop_->engine.mergeNow());
        QCOMPARE(desktop_->texts(), QStringList{"Safe"});
        // Reported once, not at every merge.
        QTest::failOnWarning(QRegularExpression("."));
        QVERIFY(desktop_->engine.mergeNow());
        QCOMPARE(desktop_->texts(), QStringList{"Safe"});
    }
};

QTEST_GUILESS_MAIN(tst_SyncEngine)
#include "tst_SyncEngine.moc"
