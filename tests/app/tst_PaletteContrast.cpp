// What must be seen stays seen on a light desktop and on a dark one: texts read at 4.5:1 against
// what is behind them, and symbols, a switch's track and the lines between rows stand out at 3:1.
// Measured on the pixels the screens paint, as a user sees them, in the light palette the style
// gives and in the dark palette of GNOME's Adwaita.
#include "app/AppUser.h"
#include "app/Tessel_NotesApp.h"
#include "model/ExpirationOption.h"
#include "model/ModelContext.h"
#include "notes/ContentView.h"
#include "platform/Contrast.h"
#include "platform/NavigationStack.h"
#include "platform/Sheet.h"
#include "settings/ColorOptionsView.h"
#include "support/TemporaryStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

enum class Scheme { Light, Dark };

// The palette Qt takes from GTK under Adwaita's dark theme.
QPalette adwaitaDark()
{
    QPalette dark;
    const auto set = [&dark](QPalette::ColorRole role, const char* active, const char* disabled) {
        dark.setColor(QPalette::Active, role, QColor(QLatin1String(active)));
        dark.setColor(QPalette::Inactive, role, QColor(QLatin1String(active)));
        dark.setColor(QPalette::Disabled, role, QColor(QLatin1String(disabled)));
    };
    set(QPalette::WindowText, "#f0f0f0", "#828282");
    set(QPalette::Button, "#323232", "#323232");
    set(QPalette::Light, "#4b4b4b", "#4b4b4b");
    set(QPalette::Midlight, "#2a2a2a", "#2a2a2a");
    set(QPalette::Dark, "#212121", "#bebebe");
    set(QPalette::Mid, "#262626", "#262626");
    set(QPalette::Text, "#f0f0f0", "#828282");
    set(QPalette::ButtonText, "#f0f0f0", "#828282");
    set(QPalette::Base, "#242424", "#323232");
    set(QPalette::Window, "#323232", "#323232");
    set(QPalette::Shadow, "#191919", "#252525");
    set(QPalette::Highlight, "#308cc6", "#919191");
    set(QPalette::HighlightedText, "#f0f0f0", "#f0f0f0");
    set(QPalette::Link, "#308cc6", "#308cc6");
    set(QPalette::AlternateBase, "#2b2b2b", "#2b2b2b");
    set(QPalette::PlaceholderText, "#f0f0f0", "#f0f0f0");
    return dark;
}

// The colour that most of `image` has: what lies behind whatever is drawn on it.
QColor backgroundOf(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > count) {
            most = it.key();
            count = it.value();
        }
    }
    return QColor(most);
}

// The contrast of the strongest pixel of `image` against `background`: the ink of a symbol or a
// text at the middle of its strokes.
double strongestContrast(const QImage& image, const QColor& background)
{
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, Contrast::ratio(QColor(image.pixel(x, y)), background));
    }
    return strongest;
}

// What the window shows where `widget` is: the widget over whatever lies behind it.
QImage picture(QWidget* widget)
{
    QWidget* window = widget->window();
    const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

} // namespace

Q_DECLARE_METATYPE(Scheme)

class PaletteContrastTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void barSymbolsStandOut_data();
    void barSymbolsStandOut();
    void linesBetweenSettingsRowsStandOut_data();
    void linesBetweenSettingsRowsStandOut();
    void newColorSheetReadsWhileSaveIsDisabled_data();
    void newColorSheetReadsWhileSaveIsDisabled();

private:
    void start(Scheme scheme);
    void addSchemes();

    QPalette original_;
    std::unique_ptr<TemporaryStore> store_;
    std::unique_ptr<Tessel_NotesApp> app_;
    std::unique_ptr<AppUser> user_;
};

void PaletteContrastTest::init()
{
    original_ = QApplication::palette();
    store_ = std::make_unique<TemporaryStore>();
}

void PaletteContrastTest::cleanup()
{
    user_.reset();
    app_.reset();
    store_.reset();
    QApplication::setPalette(original_);
}

void PaletteContrastTest::addSchemes()
{
    QTest::addColumn<Scheme>("scheme");
    QTest::newRow("light") << Scheme::Light;
    QTest::newRow("dark") << Scheme::Dark;
}

void PaletteContrastTest::start(Scheme scheme)
{
    if (scheme == Scheme::Dark)
        QApplication::setPalette(adwaitaDark());
    app_ = std::make_unique<Tessel_NotesApp>(store_->configuration());
    app_->showWindow();
    app_->window()->resize(820, 640);
    QVERIFY(QTest::qWaitForWindowExposed(app_->window()));
    user_ = std::make_unique<AppUser>(*app_);
    QVERIFY2(user_->waitForMainScreen(), qPrintable(user_->problem()));
}

void PaletteContrastTest::barSymbolsStandOut_data()
{
    addSchemes();
}

void PaletteContrastTest::barSymbolsStandOut()
{
    QFETCH(Scheme, scheme);
    start(scheme);
    const auto option = user_->contentView()->expirationOptions()[0];
    QVERIFY2(user_->writeNote(option, QStringLiteral("A note"), true), qPrintable(user_->problem()));
    QWidget* bar = app_->window()->findChild<QWidget*>(QStringLiteral("navigationBar"));
    QVERIFY(bar);
    const auto check = [bar](const char* name) {
        QAbstractButton* button = nullptr;
        for (auto* candidate : bar->findChildren<QAbstractButton*>(QLatin1String(name)))
            button = candidate->isVisible() ? candidate : button;
        QVERIFY2(button, name);
        const QImage image = picture(button);
        const double contrast = strongestContrast(image, backgroundOf(image));
        QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2:1").arg(name).arg(contrast)));
    };
    check("settingsButton");
    QVERIFY(user_->openNote(0));
    check("copyButton");
    check("shareButton");
}

void PaletteContrastTest::linesBetweenSettingsRowsStandOut_data()
{
    addSchemes();
}

void PaletteContrastTest::linesBetweenSettingsRowsStandOut()
{
    QFETCH(Scheme, scheme);
    start(scheme);
    QTest::mouseClick(app_->window()->findChild<QAbstractButton*>(QStringLiteral("settingsButton")),
                      Qt::LeftButton);
    Screen* settings = user_->stack()->topScreen();
    QCOMPARE(settings->objectName(), QStringLiteral("settingsView"));
    const auto separators = settings->findChildren<QWidget*>(QStringLiteral("separator"));
    QVERIFY(separators.size() >= 2);
    for (QWidget* line : separators) {
        // The line against the rows it separates.
        const QColor card = backgroundOf(picture(line->parentWidget()));
        const QColor drawn(picture(line).pixel(line->width() / 2, 0));
        const double contrast = Contrast::ratio(drawn, card);
        QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                 .arg(drawn.name(), card.name())
                                                 .arg(contrast)));
    }
}

void PaletteContrastTest::newColorSheetReadsWhileSaveIsDisabled_data()
{
    addSchemes();
}

void PaletteContrastTest::newColorSheetReadsWhileSaveIsDisabled()
{
    QFETCH(Scheme, scheme);
    start(scheme);
    QTest::mouseClick(app_->window()->findChild<QAbstractButton*>(QStringLiteral("settingsButton")),
                      Qt::LeftButton);
    QTest::mouseClick(user_->stack()->topScreen()->findChild<QAbstractButton*>(
                          QStringLiteral("colorOptionsLink")),
                      Qt::LeftButton);
    auto* colors = qobject_cast<ColorOptionsView*>(user_->stack()->topScreen());
    QVERIFY(colors);
    colors->setShowAddColorView(true);
    Sheet* sheet = user_->sheet();
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet->window()));

    // The default pair is stored already: Save starts disabled, and must still be read.
    QAbstractButton* save = nullptr;
    for (auto* button : sheet->findChildren<QAbstractButton*>(QStringLiteral("saveButton")))
        save = button;
    QVERIFY(save);
    QTRY_VERIFY(!save->isEnabled());
    const QImage saveImage = picture(save);
    const double saveContrast = strongestContrast(saveImage, backgroundOf(saveImage));
    QVERIFY2(saveContrast >= 4.5, qPrintable(QStringLiteral("disabled Save on %1: %2:1")
                                                 .arg(backgroundOf(saveImage).name())
                                                 .arg(saveContrast)));

    // The switch, off: its track against the card.
    auto* toggle = sheet->findChild<QAbstractButton*>(QStringLiteral("currentSwitch"));
    QVERIFY(toggle);
    QVERIFY(!toggle->isChecked());
    const QImage switchImage = picture(toggle);
    const QColor card = backgroundOf(switchImage);
    // Inside the track, clear of the knob that sits at its left end.
    const QColor track(switchImage.pixel(switchImage.width() - 12 - 8, switchImage.height() / 2));
    const double trackContrast = Contrast::ratio(track, card);
    QVERIFY2(trackContrast >= 3.0, qPrintable(QStringLiteral("track %1 on %2: %3:1")
                                                  .arg(track.name(), card.name())
                                                  .arg(trackContrast)));
}

QTEST_MAIN(PaletteContrastTest)
#include "tst_PaletteContrast.moc"
