/*
 * Checks Sheet, a card presented over a NavigationStack window. init builds a fresh window whose
 * root Screen holds the beneath_ button and gives that button the focus; cleanup destroys the
 * window after each test; present() wraps a FormScreen in a Sheet that cannot be dismissed
 * interactively. The tests check the card's size and centring, that the window beneath is dimmed,
 * disabled and unreachable by Tab, that only the screen's own dismissal closes the sheet, where
 * the focus goes when it closes, and that the card's rounded corners clip the screen inside it.
 */
#include "platform/KeyboardFocus.h"
#include "platform/NavigationStack.h"
#include "platform/Screen.h"
#include "platform/Sheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A screen with two fields and a button that closes its sheet.
class FormScreen : public Screen {
public:
    FormScreen()
    {
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"first", "second"}) {
            auto* field = new QLineEdit(this);
            field->setObjectName(QLatin1String(name));
            layout->addWidget(field);
        }
        auto* done = new QPushButton(QStringLiteral("Done"), this);
        done->setObjectName(QStringLiteral("done"));
        // The button's only job is to call Screen::dismiss, which the tests use as the way the
        // user closes the sheet.
        connect(done, &QPushButton::clicked, this, &Screen::dismiss);
        layout->addWidget(done);
    }
};
} // namespace

class SheetTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sheetSitsCentredAtAReadableWidth_data();
    void sheetSitsCentredAtAReadableWidth();
    void windowBeneathRestsWhileTheSheetIsUp();
    void onlyTheScreensOwnDismissalClosesIt();
    void aLateFocusRequestInAClosedSheetLeavesTheFocusBeneath();
    void screenStaysInsideTheRoundedCorners();

private:
    Sheet* present();

    // Held by unique_ptr so cleanup() tears down the window, and any sheet under it, before the
    // next test builds its own.
    std::unique_ptr<NavigationStack> window_;
    QPushButton* beneath_ = nullptr;
};

void SheetTest::init()
{
    auto* root = new Screen;
    beneath_ = new QPushButton(QStringLiteral("Beneath"), root);
    window_ = std::make_unique<NavigationStack>(root);
    window_->resize(900, 700);
    window_->show();
    // The window has to be active, or the setFocus below would not make beneath_ the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The focus starts on beneath_, and the tests expect it to be back there once the sheet
    // closes.
    beneath_->setFocus();
}

void SheetTest::cleanup()
{
    window_.reset();
}

Sheet* SheetTest::present()
{
    auto* sheet = new Sheet(new FormScreen, window_->rootScreen());
    // Escape and close() must not close this sheet, so only the Done button or an explicit dismiss
    // does.
    sheet->setInteractiveDismissDisabled(true);
    sheet->present();
    return sheet;
}

void SheetTest::sheetSitsCentredAtAReadableWidth_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("card");
    QTest::newRow("wide window") << QSize(1400, 1000)
                                 << QSize(Sheet::maximumWidth, Sheet::maximumHeight);
    // In a small window the card is the window less 48 on each axis, for example 420 × 500 gives
    // 372 × 452, which is 24 on each side once centred.
    QTest::newRow("small window") << QSize(420, 500) << QSize(420 - 48, 500 - 48);
}

void SheetTest::sheetSitsCentredAtAReadableWidth()
{
    QFETCH(QSize, window);
    QFETCH(QSize, card);
    Sheet* sheet = present();
    window_->resize(window);
    // The sheet covers the whole window; the comparison polls because the resize reaches the sheet
    // asynchronously.
    QTRY_COMPARE(sheet->size(), window);
    QCOMPARE(sheet->card()->size(), card);
    QCOMPARE(sheet->card()->geometry().center(), sheet->rect().center());
    // The window beneath is dimmed, not hidden: a corner of it shows darker through the sheet.
    const QImage image = window_->grab().toImage();
    // Two pixels in from the bottom-left corner lies outside the card in both rows, so it shows
    // the dimmed window.
    const QColor corner = image.pixelColor(2, image.height() - 2);
    const QColor plain = window_->rootScreen()->palette().color(QPalette::Window);
    // A lightness at least 20 below the undimmed background shows the dimming.
    QVERIFY(corner.lightness() < plain.lightness() - 20);
}

void SheetTest::windowBeneathRestsWhileTheSheetIsUp()
{
    QSignalSpy clicked(beneath_, &QPushButton::clicked);
    QPointer<Sheet> sheet = present();
    // Disabling the window beneath is what keeps clicks and focus from reaching it.
    QVERIFY(!beneath_->isEnabled());
    QTest::mouseClick(beneath_, Qt::LeftButton);
    QCOMPARE(clicked.size(), 0);

    // Tab goes round the sheet's own controls and never out of it.
    for (int i = 0; i < 8; ++i) {
        // Keys go to whichever widget has the focus, or to the sheet while nothing does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet.data(),
                        Qt::Key_Tab);
        // Eight presses are more than the sheet's three controls, so the focus wraps at least
        // twice without ever leaving the sheet.
        QVERIFY2(sheet->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
    }

    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("done")), Qt::LeftButton);
    // QPointer becomes null once the sheet is deleted, which happens after the click returns, so
    // the check polls.
    QTRY_VERIFY(!sheet);
    QVERIFY(beneath_->isEnabled());
    // Closing hands the focus back to the widget that held it before.
    QCOMPARE(QApplication::focusWidget(), beneath_);
}

void SheetTest::onlyTheScreensOwnDismissalClosesIt()
{
    QPointer<Sheet> sheet = present();
    QSignalSpy dismissed(sheet.data(), &Sheet::dismissed);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("first"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    // close() returns false because the close event was refused.
    QVERIFY(!static_cast<QWidget*>(sheet.data())->close());
    // Lets any deferred close run before the sheet is checked.
    QCoreApplication::processEvents();
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(dismissed.size(), 0);
    // Nothing in the sheet is a control that does nothing: its bar offers no close button.
    QCOMPARE(
        sheet->navigationStack()->findChild<QWidget*>(QStringLiteral("backButton"))->isVisible(),
        false);

    // dismissed is emitted before the call returns, which is why the count is checked at once,
    // while deletion comes later.
    sheet->navigationStack()->rootScreen()->dismiss();
    QCOMPARE(dismissed.size(), 1);
    QTRY_VERIFY(!sheet);
}

void SheetTest::aLateFocusRequestInAClosedSheetLeavesTheFocusBeneath()
{
    // An editor asks for the focus a moment after its screen appears; the user closes the sheet
    // first, and the request comes due before the closed sheet is destroyed.
    QPointer<Sheet> sheet = present();
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("first"));
    // A focus request with no delay, still queued when the Done button is clicked just below.
    KeyboardFocus::requestAfter(field, 0.0);
    sheet->findChild<QPushButton*>(QStringLiteral("done"))->click();
    // Hidden but not yet deleted: the window in which the stale request comes due.
    QVERIFY(sheet && !sheet->isVisible());
    QCOMPARE(QApplication::focusWidget(), beneath_);
    // Gives the queued request time to run while the closed sheet still exists.
    QTest::qWait(20);
    QCOMPARE(QApplication::focusWidget(), beneath_);
    // After deletion the focus must still be on beneath_.
    QTRY_VERIFY(!sheet);
    QCOMPARE(QApplication::focusWidget(), beneath_);
}

void SheetTest::screenStaysInsideTheRoundedCorners()
{
    // A screen that fills its background in a colour of its own, as the forms do.
    auto* screen = new FormScreen;
    const QColor filled(255, 0, 0);
    QPalette palette = screen->palette();
    palette.setColor(QPalette::Window, filled);
    screen->setPalette(palette);
    // With autoFillBackground the screen paints red over its whole rectangle, so any corner pixel
    // left unclipped would show red.
    screen->setAutoFillBackground(true);
    auto* sheet = new Sheet(screen, window_->rootScreen());
    sheet->present();
    QTRY_VERIFY(sheet->isVisible());

    const QImage image = window_->grab().toImage();
    const QRect card = sheet->card()->geometry();
    const int r = Sheet::cornerRadius;
    // Every pixel of a corner's square that lies outside the rounding shows what is beneath.
    struct Corner {
        QPoint point;
        int x, y; // the direction outwards
    };
    for (const Corner& corner :
         {Corner{card.topLeft(), -1, -1}, Corner{card.topRight(), 1, -1},
          Corner{card.bottomLeft(), -1, 1}, Corner{card.bottomRight(), 1, 1}}) {
        // The centre of a corner's arc lies r inside the card on both axes. For example, with the
        // top-left at (100, 100) and r = 12 the centre is (112, 112), and dx = dy = 12 reaches the
        // card's own corner pixel.
        const QPoint centre = corner.point - QPoint(corner.x * r, corner.y * r);
        for (int dy = 0; dy <= r; ++dy) {
            for (int dx = 0; dx <= r; ++dx) {
                // Pixels within the radius, plus half a pixel for the anti-aliased edge, are
                // inside the rounding and may show the screen.
                if (std::hypot(dx, dy) <= r + 0.5)
                    continue;
                const QPoint pixel = centre + QPoint(corner.x * dx, corner.y * dy);
                QVERIFY2(
                    image.pixelColor(pixel) != filled,
                    qPrintable(
                        QStringLiteral("the screen shows at %1,%2").arg(pixel.x()).arg(pixel.y())));
            }
        }
    }
}

QTEST_MAIN(SheetTest)
#include "tst_Sheet.moc"
