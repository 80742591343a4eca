/*
 * Checks SymbolImage: each known name gives an icon drawn in exactly the requested colour,
 * together with an accessible name, and every other name gives a null icon and an empty name.
 * rendered() draws an icon at 24 × 24 logical pixels and ratio 2, so images are 48 × 48, and
 * strongestAlphaOf finds the most opaque pixel of an exact colour in them. Further tests check
 * that pixmaps are drawn at the requested pixel density, that a translucent colour gives a
 * translucent symbol, and that the delete symbol keeps its bar white.
 */
#include "platform/SymbolImage.h"

#include <QImage>
#include <QTest>

#include <algorithm>

namespace {

// The most opaque pixel of exactly `color`'s red, green and blue, or -1 when there is none.
int strongestAlphaOf(const QImage& image, const QColor& color)
{
    // In non-premultiplied ARGB32 each pixel's colour channels hold the colour itself, whatever
    // its alpha.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int strongest = -1;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = argb.pixelColor(x, y);
            // Fully transparent pixels carry no colour and are skipped; anti-aliased edges whose
            // rounded channels drift from the colour are not counted either.
            if (pixel.alpha() > 0 && pixel.red() == color.red() && pixel.green() == color.green() &&
                pixel.blue() == color.blue()) {
                // Only the maximum matters, so one fully opaque pixel of the colour is enough to
                // give 255.
                strongest = std::max(strongest, pixel.alpha());
            }
        }
    }
    return strongest;
}

QImage rendered(const QIcon& icon)
{
    // 24 × 24 logical pixels at ratio 2 give a 48 × 48 image.
    return icon.pixmap(QSize(24, 24), 2.0).toImage();
}

} // namespace

class tst_SymbolImage : public QObject {
    Q_OBJECT

private slots:
    void knownSymbolsAreDrawnInTheRequestedColour_data();
    void knownSymbolsAreDrawnInTheRequestedColour();
    void knownSymbolsHaveAccessibleNames_data();
    void knownSymbolsHaveAccessibleNames();
    void unknownNamesGiveNoSymbol_data();
    void unknownNamesGiveNoSymbol();
    void symbolsAreDrawnForThePixelDensity_data();
    void symbolsAreDrawnForThePixelDensity();
    void translucentColourDrawsTranslucentSymbol();
    void deleteSymbolKeepsItsWhiteBar();
};

namespace {

// Shared by two _data functions so that the colour test and the accessible-name test run over the
// same ten names.
void addKnownSymbolRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");

    QTest::newRow("settings") << QStringLiteral("info.circle") << QStringLiteral("Settings");
    QTest::newRow("copied") << QStringLiteral("checkmark") << QStringLiteral("Copied");
    QTest::newRow("copy") << QStringLiteral("doc.on.clipboard") << QStringLiteral("Copy");
    QTest::newRow("share") << QStringLiteral("square.and.arrow.up") << QStringLiteral("Share");
    QTest::newRow("cloud") << QStringLiteral("icloud") << QStringLiteral("Synchronization");
    QTest::newRow("name") << QStringLiteral("pencil") << QStringLiteral("Name");
    QTest::newRow("current") << QStringLiteral("checkmark.circle.fill")
                             << QStringLiteral("current");
    QTest::newRow("contact") << QStringLiteral("envelope") << QStringLiteral("Contact");
    QTest::newRow("add") << QStringLiteral("plus") << QStringLiteral("Add");
    QTest::newRow("delete") << QStringLiteral("minus.circle.fill") << QStringLiteral("Delete");
}

} // namespace

void tst_SymbolImage::knownSymbolsAreDrawnInTheRequestedColour_data()
{
    addKnownSymbolRows();
}

void tst_SymbolImage::knownSymbolsAreDrawnInTheRequestedColour()
{
    QFETCH(QString, name);
    const QColor teal(0x00, 0x80, 0x80);
    const QColor orange(0xff, 0x8c, 0x00);

    const QIcon tealIcon = SymbolImage::icon(name, teal);
    const QIcon orangeIcon = SymbolImage::icon(name, orange);

    QVERIFY(!tealIcon.isNull());
    // 255 means at least one fully opaque pixel in exactly teal.
    QCOMPARE(strongestAlphaOf(rendered(tealIcon), teal), 255);
    // No orange anywhere: the colour comes from the request and is not built into the symbol.
    QCOMPARE(strongestAlphaOf(rendered(tealIcon), orange), -1);
    QCOMPARE(strongestAlphaOf(rendered(orangeIcon), orange), 255);
}

void tst_SymbolImage::knownSymbolsHaveAccessibleNames_data()
{
    addKnownSymbolRows();
}

void tst_SymbolImage::knownSymbolsHaveAccessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    QCOMPARE(SymbolImage::accessibleName(name), accessibleName);
}

void tst_SymbolImage::unknownNamesGiveNoSymbol_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("not a symbol") << QStringLiteral("trash");
    // Names must match exactly: a different case, a trailing space or a prefix of a known name all
    // fail.
    QTest::newRow("different case") << QStringLiteral("Plus");
    QTest::newRow("trailing space") << QStringLiteral("plus ");
    QTest::newRow("part of a name") << QStringLiteral("minus.circle");
}

void tst_SymbolImage::unknownNamesGiveNoSymbol()
{
    QFETCH(QString, name);

    QVERIFY(SymbolImage::icon(name, Qt::black).isNull());
    QVERIFY(SymbolImage::accessibleName(name).isEmpty());
}

void tst_SymbolImage::symbolsAreDrawnForThePixelDensity_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void tst_SymbolImage::symbolsAreDrawnForThePixelDensity()
{
    QFETCH(qreal, ratio);
    const QIcon icon = SymbolImage::icon(QStringLiteral("plus"), Qt::black);

    const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);

    // Drawn from the vector at the density asked for, not a smaller picture scaled up.
    QCOMPARE(pixmap.size(), QSize(24, 24) * ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QImage image = pixmap.toImage();
    // The centre of the plus, at 12 logical pixels, lies on both bars, so it must be nearly opaque
    // at every ratio.
    const int middle = qRound(12 * ratio);
    QVERIFY(image.pixelColor(middle, middle).alpha() >= 240);
    // Three logical pixels down on the centre column lies beyond the end of the vertical bar, so
    // it must be fully transparent.
    QCOMPARE(image.pixelColor(middle, qRound(3 * ratio)).alpha(), 0);
}

void tst_SymbolImage::translucentColourDrawsTranslucentSymbol()
{
    QColor halfBlue(0x00, 0x00, 0xff);
    halfBlue.setAlpha(128);

    const QImage image = rendered(SymbolImage::icon(QStringLiteral("plus"), halfBlue));

    const int alpha = strongestAlphaOf(image, QColor(0x00, 0x00, 0xff));
    // Half of 255 is about 128, and two either way allows for rounding.
    QVERIFY2(alpha >= 126 && alpha <= 130, qPrintable(QString::number(alpha)));
}

void tst_SymbolImage::deleteSymbolKeepsItsWhiteBar()
{
    // The bar has to stay visible whatever colour the circle is filled with.
    const QImage image =
        rendered(SymbolImage::icon(QStringLiteral("minus.circle.fill"), QColor(0xff, 0x3b, 0x30)));

    // The centre of the 48 × 48 image falls on the bar.
    QCOMPARE(image.pixelColor(24, 24), QColor(Qt::white));
    // Five logical pixels from the top lies inside the circle but above the bar, so it carries the
    // requested fill.
    QCOMPARE(image.pixelColor(24, 10), QColor(0xff, 0x3b, 0x30));
}

QTEST_MAIN(tst_SymbolImage)
#include "tst_SymbolImage.moc"
