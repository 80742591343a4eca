// The Synchronization page as a user meets it, with real Syncthing behind it (on the loopback
// address of a private network namespace): turning sync on, copying this computer's ID and
// address, adding a computer, accepting its request on the other computer, and removing it.

#include "SyncingComputer.h"

#include "platform/ErrorLine.h"
#include "platform/Pasteboard.h"
#include "platform/Switch.h"
#include "settings/iCLoudInfoView.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// The labels named `objectName` in `page`, by their texts.
QStringList texts(QWidget* page, const QString& objectName)
{
    QStringList found;
    for (const QLabel* label : page->findChildren<QLabel*>(objectName)) {
        if (!label->isHidden())
            found << label->text();
    }
    return found;
}

QString text(QWidget* page, const QString& objectName)
{
    return texts(page, objectName).value(0);
}

QPushButton* button(QWidget* page, const QString& objectName)
{
    for (QPushButton* found : page->findChildren<QPushButton*>(objectName)) {
        if (found->isVisibleTo(page))
            return found;
    }
    return nullptr;
}

void click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(widget->isEnabled());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
} // namespace

class tst_SyncPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        REQUIRE_PRIVATE_NETWORK_AND_SYNCTHING();
    }

    void aUserPairsTwoComputersAndRemovesOne()
    {
        SyncingComputer laptop;
        SyncingComputer desktop;
        laptop.sync.start();
        desktop.sync.start();
        iCLoudInfoView laptopPage(laptop.store.path(), &laptop.sync);
        iCLoudInfoView desktopPage(desktop.store.path(), &desktop.sync);
        laptopPage.resize(480, 900);
        desktopPage.resize(480, 900);
        laptopPage.show();
        desktopPage.show();

        // Off at first: nothing of this computer is shown, and the page says that nothing leaves it.
        QVERIFY(text(&laptopPage, "explanation").startsWith("Off: nothing leaves this computer."));
        QVERIFY(!laptopPage.findChild<QLabel*>("computerId")->isVisibleTo(&laptopPage));

        for (iCLoudInfoView* page : {&laptopPage, &desktopPage}) {
            auto* syncSwitch = page->findChild<Switch*>("syncSwitch");
            click(syncSwitch);
            QVERIFY(syncSwitch->isChecked());
        }
        QTRY_VERIFY_WITH_TIMEOUT(laptop.sync.state() == SyncService::State::Running, startTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.sync.state() == SyncService::State::Running, startTimeout);
        QTRY_VERIFY(text(&laptopPage, "explanation").startsWith("On: "));
        QCOMPARE(text(&laptopPage, "computerId"), "ID: " + laptop.sync.computerId());
        QCOMPARE(text(&laptopPage, "computerAddress"), "Address: " + laptop.address());

        click(button(&laptopPage, "copyIdButton"));
        QCOMPARE(Pasteboard::string(), laptop.sync.computerId());
        QCOMPARE(button(&laptopPage, "copyIdButton")->text(), "Copied");
        click(button(&laptopPage, "copyAddressButton"));
        QCOMPARE(Pasteboard::string(), laptop.address());

        // Something that is not an ID is refused on the page, in words.
        auto* idField = laptopPage.findChild<QLineEdit*>("computerIdField");
        auto* addressField = laptopPage.findChild<QLineEdit*>("computerAddressField");
        typeKeys(idField, "not an id\n");
        auto* error = laptopPage.findChild<ErrorLine*>("addComputerError");
        QTRY_VERIFY(error->isVisibleTo(&laptopPage));
        QVERIFY(laptop.sync.computers().isEmpty());

        // The desktop's ID and address, typed on the laptop; the desktop accepts the request.
        idField->clear();
        typeKeys(idField, desktop.sync.computerId());
        typeKeys(addressField, desktop.address() + "\n");
        QTRY_VERIFY_WITH_TIMEOUT(idField->text().isEmpty(), syncTimeout);
        QVERIFY(!error->isVisibleTo(&laptopPage));
        // The desktop's row, with its Remove button, while it is not connected yet.
        QTRY_VERIFY(button(&laptopPage, "removeComputerButton"));
        const QPointer<QPushButton> remove = button(&laptopPage, "removeComputerButton");
        QTRY_VERIFY_WITH_TIMEOUT(button(&desktopPage, "acceptRequestButton"), syncTimeout);
        QVERIFY(text(&desktopPage, "requestRow").contains(laptop.sync.computerId()));
        click(button(&desktopPage, "acceptRequestButton"));
        QTRY_VERIFY_WITH_TIMEOUT(laptop.isConnectedTo(desktop) && desktop.isConnectedTo(laptop), syncTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(text(&laptopPage, "computerRow").contains("connected, up to date"), syncTimeout);
        QVERIFY(!button(&desktopPage, "acceptRequestButton"));

        // Its state changed several times meanwhile; the button stayed, and with it the keyboard
        // focus of someone about to press it.
        QVERIFY(remove);
        QCOMPARE(button(&laptopPage, "removeComputerButton"), remove.data());

        // Removed after the question; the desktop is gone from the laptop's list.
        click(remove);
        QVERIFY(answerAlert(&laptopPage, "alertDestructiveButton"));
        QTRY_VERIFY_WITH_TIMEOUT(laptop.sync.computers().isEmpty(), syncTimeout);
        QTRY_VERIFY(!text(&laptopPage, "noComputers").isEmpty());
    }
};

QTEST_MAIN(tst_SyncPage)
#include "tst_SyncPage.moc"
