// Two computers, each with its own store and its own real Syncthing, paired over the loopback
// address of a private network namespace (see in-private-network.sh). Everything they do goes
// through the application's synchronisation as it runs in the application; only the windows are
// missing. Every wait is bounded.

#include "SyncingComputer.h"

#include "model/AccentColorOption.h"
#include "model/ExpirationOption.h"
#include "model/OptionDefaults.h"
#include "model/Seeding.h"
#include "sync/RecordFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// QtTest runs these slots in the order they are declared, and all of them share one pair of
// computers, so each test starts from the pairing, options and notes left by the ones before it.
class tst_SyncthingPair : public QObject {
    Q_OBJECT
private:
    // Both computers are created in initTestCase and destroyed in cleanupTestCase, never between
    // tests.
    std::unique_ptr<SyncingComputer> laptop_;
    std::unique_ptr<SyncingComputer> desktop_;

private slots:
    void initTestCase()
    {
        // Nothing but loopback may be in reach.
        REQUIRE_PRIVATE_NETWORK_AND_SYNCTHING();
        // Each computer gets its own store, so the seeding below happens twice and independently.
        laptop_ = std::make_unique<SyncingComputer>();
        desktop_ = std::make_unique<SyncingComputer>();
        // Each seeds its defaults before they meet, and one renames a default.
        seedDefaultOptions(laptop_->container);
        seedDefaultOptions(desktop_->container);
        // The renamed option is the one whose id OptionDefaults gives for index 0. The desktop
        // keeps its own unrenamed copy under that same id, so the merge must settle which copy
        // wins.
        for (const auto& option : laptop_->context().fetch<ExpirationOption>()) {
            if (option->id() == OptionDefaults::expirationOptionId(0)) {
                option->setName(QStringLiteral("Quick"));
                // The interval changes along with the name, so more than one field of the option
                // has to travel.
                option->setTimeInterval(1800);
            }
        }
        // Saved before either synchronisation starts, so the rename is already in the laptop's
        // store when syncing first runs.
        laptop_->context().save();

        // Both are started before either is waited on, so their start-up times overlap instead of
        // adding up.
        for (SyncingComputer* computer : {laptop_.get(), desktop_.get()}) {
            computer->sync.start();
            computer->sync.setEnabled(true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(laptop_->sync.state() == SyncService::State::Running, startTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(desktop_->sync.state() == SyncService::State::Running, startTimeout);
        // The pairing test passes this id to addComputer, so an empty id would make every later
        // test meaningless.
        QVERIFY(!laptop_->sync.computerId().isEmpty());
    }

    void cleanupTestCase()
    {
        // Released here, laptop first, so both computers are torn down inside the test case rather
        // than when the test object is destroyed.
        laptop_.reset();
        desktop_.reset();
    }

    void aComputerIsPairedByRequestAndAcceptance()
    {
        // The placeholder is not empty, so the wait below passes only after the callback has run
        // and reported an empty error, which stands for success.
        QString error = QStringLiteral("not answered");
        laptop_->sync.addComputer(desktop_->sync.computerId(), desktop_->address(),
                                  [&error](const QString& e) { error = e; });
        QTRY_VERIFY_WITH_TIMEOUT(error.isEmpty(), syncTimeout);
        // The desktop hears of the laptop as a request, and accepts it.
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_->sync.requests().isEmpty(), syncTimeout);
        // Only one request is expected, and it must carry the laptop's id.
        QCOMPARE(desktop_->sync.requests().first().id, laptop_->sync.computerId());
        error = QStringLiteral("not answered");
        desktop_->sync.addComputer(laptop_->sync.computerId(), laptop_->address(),
                                   [&error](const QString& e) { error = e; });
        QTRY_VERIFY_WITH_TIMEOUT(error.isEmpty(), syncTimeout);
        // Every later test assumes a live link in both directions, so both sides must report it
        // before this test passes.
        QTRY_VERIFY_WITH_TIMEOUT(laptop_->isConnectedTo(*desktop_) && desktop_->isConnectedTo(*laptop_), syncTimeout);
    }

    void seededDefaultsBecomeTheSameOptions()
    {
        // The names are sorted so the comparison does not depend on the order in which fetch
        // returns them.
        const auto names = [](SyncingComputer& computer) {
            QStringList found;
            for (const auto& option : computer.context().fetch<ExpirationOption>())
                found << option->name();
            found.sort();
            return found;
        };
        // Three names rather than two sets of them: the defaults seeded apart end as one set on
        // each computer, and the desktop shows the laptop's rename.
        QTRY_COMPARE_WITH_TIMEOUT(names(*desktop_), (QStringList{"1 Day", "1 Week", "Quick"}), syncTimeout);
        QCOMPARE(names(*laptop_), names(*desktop_));
        // Four accent colours on each side, not eight, so those seeded defaults merge as well.
        QCOMPARE(desktop_->context().fetch<AccentColorOption>().size(), std::size_t(4));
        QCOMPARE(laptop_->context().fetch<AccentColorOption>().size(), std::size_t(4));
    }

    void aNoteAndItsEditsTravel()
    {
        // write returns the laptop's own note, and its id is used to find the desktop's copy.
        const auto note = laptop_->write(QStringLiteral("Written on the laptop"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop_->note(note->id()), syncTimeout);
        QCOMPARE(desktop_->note(note->id())->readContent(), QString("Written on the laptop"));
        desktop_->note(note->id())->setContent(QStringLiteral("Edited on the desktop"));
        desktop_->context().save();
        // The laptop's note object, held since it was written, is read until it shows the
        // desktop's edit.
        QTRY_COMPARE_WITH_TIMEOUT(note->readContent(), QString("Edited on the desktop"), syncTimeout);
    }

    void editsMadeApartKeepBothTexts()
    {
        const auto note = laptop_->write(QStringLiteral("Shared"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop_->note(note->id()), syncTimeout);
        // Each side pauses the other. Waiting for the connection to drop ensures that the two
        // edits below are made while the computers are apart.
        laptop_->pause(*desktop_, true);
        desktop_->pause(*laptop_, true);
        QTRY_VERIFY_WITH_TIMEOUT(!laptop_->isConnectedTo(*desktop_), syncTimeout);
        note->setContent(QStringLiteral("Shared, laptop's words"));
        laptop_->context().save();
        // The short wait keeps the laptop's save earlier than the desktop's.
        QTest::qWait(20);
        desktop_->note(note->id())->setContent(QStringLiteral("Shared, desktop's words"));
        desktop_->context().save();
        laptop_->pause(*desktop_, false);
        desktop_->pause(*laptop_, false);
        // Both strings must be present on each computer, so neither edit may have overwritten the
        // other.
        const auto both = [](SyncingComputer& computer) {
            const QStringList texts = computer.texts();
            return texts.contains("Shared, laptop's words") && texts.contains("Shared, desktop's words");
        };
        QTRY_VERIFY_WITH_TIMEOUT(both(*laptop_) && both(*desktop_), syncTimeout);
        // The full lists must then match, so neither side keeps a text the other lacks.
        QTRY_COMPARE_WITH_TIMEOUT(laptop_->texts(), desktop_->texts(), syncTimeout);
    }

    void aDeletionWinsOverAnEditMadeApart()
    {
        const auto note = laptop_->write(QStringLiteral("To be deleted"));
        QTRY_VERIFY_WITH_TIMEOUT(desktop_->note(note->id()), syncTimeout);
        laptop_->pause(*desktop_, true);
        desktop_->pause(*laptop_, true);
        QTRY_VERIFY_WITH_TIMEOUT(!laptop_->isConnectedTo(*desktop_), syncTimeout);
        // The laptop deletes the note while the desktop edits it. After the two reconnect, the
        // desktop's copy must go too.
        laptop_->context().deleteRecord(note);
        laptop_->context().save();
        desktop_->note(note->id())->setContent(QStringLiteral("To be deleted, edited meanwhile"));
        desktop_->context().save();
        laptop_->pause(*desktop_, false);
        desktop_->pause(*laptop_, false);
        QTRY_VERIFY_WITH_TIMEOUT(!desktop_->note(note->id()), syncTimeout);
        // And it stays so once everything has settled.
        QTest::qWait(3000);
        QVERIFY(!laptop_->note(note->id()));
        QVERIFY(!desktop_->note(note->id()));
    }

    void garbageFromAPeerIsSkipped()
    {
        // Fresh random ids make a record file name that matches no real record. The file is
        // written straight into the desktop's synced folder, past its store, so only Syncthing
        // carries it to the laptop.
        const QString name = RecordFile::fileName(RecordKind::Note, QUuid::createUuid(), QUuid::createUuid());
        QFile garbage(QDir(desktop_->sync.syncedFolder()).filePath(name));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("{\"format\": 1, \"kind\": 42}");
        garbage.close();
        const QStringList before = laptop_->texts();
        // Declared before the wait because the warning can come as soon as the file lands. If no
        // warning naming the file appears, QtTest fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped " + name));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(laptop_->sync.syncedFolder()).filePath(name)), syncTimeout);
        // A further second gives the laptop time to read the file before its notes are compared
        // with the list taken earlier.
        QTest::qWait(1000);
        QCOMPARE(laptop_->texts(), before);
        // Removing it keeps the file out of the synced folders used by later tests.
        QFile::remove(QDir(desktop_->sync.syncedFolder()).filePath(name));
    }

    void anExpiredNoteLeavesNoTextInEitherComputersData()
    {
        // This text is unique, so filesHolding can find any file that still contains it.
        const QByteArray secret = "secret-that-expires-9c1e";
        // The second argument gives the note a short life, which the 4500 ms wait below outlasts.
        const auto note = laptop_->write(QString::fromLatin1(secret), 4);
        QTRY_VERIFY_WITH_TIMEOUT(desktop_->note(note->id()), syncTimeout);
        QTest::qWait(4500);
        // Each computer's own sweep, whenever it comes; the other's files go with the merges.
        laptop_->sweep();
        desktop_->sweep();
        // On failure, the message lists every file on either computer that still holds the text.
        QTRY_VERIFY2_WITH_TIMEOUT(filesHolding(laptop_->store.folder(), secret).isEmpty() &&
                                      filesHolding(desktop_->store.folder(), secret).isEmpty(),
                                  qPrintable((filesHolding(laptop_->store.folder(), secret) +
                                              filesHolding(desktop_->store.folder(), secret))
                                                 .join(QStringLiteral(", "))),
                                  syncTimeout);
    }

    void manyNotesAtOnceAllArrive()
    {
        // More files at once than Syncthing tells of one by one. Last: the files it leaves would
        // slow every test after it.
        const Date now = Clock::now();
        QSet<QUuid> ids;
        for (int i = 0; i < 1500; ++i) {
            // Expiry is a day away, 86400 after now, so none of the bulk notes expires during the
            // wait.
            auto note = std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("Bulk note %1").arg(i), now,
                                               now.addingTimeInterval(86400));
            ids.insert(note->id());
            laptop_->context().insert(note);
        }
        laptop_->context().save();
        // Only the ids inserted here are counted, so notes left over from earlier tests cannot
        // make up the 1500.
        const auto arrived = [&] {
            int found = 0;
            for (const auto& note : desktop_->context().fetch<Note>())
                found += ids.contains(note->id()) ? 1 : 0;
            return found;
        };
        // The wait is doubled because 1500 files travel at once.
        QTRY_COMPARE_WITH_TIMEOUT(arrived(), 1500, 2 * syncTimeout);
    }
};

QTEST_GUILESS_MAIN(tst_SyncthingPair)
#include "tst_SyncthingPair.moc"
