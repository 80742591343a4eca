/*
 * Turns a symbol name into a coloured icon and a translated accessible name, both looked up in one
 * table of SVG fragments. icon() wraps the fragment in a full 24x24 SVG document whose stroke and
 * @COLOR@ placeholders take the colour's RGB. It then gives that document, with the colour's
 * alpha, to an icon engine that renders it at any size and pixel ratio and fades the finished
 * picture as a whole. An unknown name gives a null icon and an empty name. The table is built
 * once, on first use, and is never changed.
 */
#include "platform/SymbolImage.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace {

// The name is the exact lookup key. accessibleName is untranslated source text, only marked for
// translation under the "SymbolImage" context, and translated when it is asked for.
struct Symbol {
    QString name;
    const char* accessibleName;
    // The shapes inside a 24x24 drawing whose strokes default to the requested colour.
    QString drawing;
};

// The function-local static is built on the first call and lives until the program ends, so
// findSymbol can hand out pointers into it.
const std::array<Symbol, 10>& symbols()
{
    // Each fragment is drawn with the group's defaults, unless an element sets its own fill,
    // stroke or width; an element that writes @COLOR@ as its fill is filled with the requested
    // colour too.
    static const std::array<Symbol, 10> all{
        Symbol{QStringLiteral("info.circle"), QT_TRANSLATE_NOOP("SymbolImage", "Settings"),
               QStringLiteral("<circle cx='12' cy='12' r='9'/>"
                              "<line x1='12' y1='11' x2='12' y2='16.5'/>"
                              "<circle cx='12' cy='7.75' r='1.1' fill='@COLOR@' stroke='none'/>")},
        Symbol{QStringLiteral("checkmark"), QT_TRANSLATE_NOOP("SymbolImage", "Copied"),
               QStringLiteral("<polyline points='5,12.5 10,17.5 19,7'/>")},
        Symbol{QStringLiteral("doc.on.clipboard"), QT_TRANSLATE_NOOP("SymbolImage", "Copy"),
               QStringLiteral("<rect x='5' y='4.5' width='14' height='16' rx='2'/>"
                              "<rect x='9' y='3' width='6' height='3.5' rx='1'/>"
                              "<line x1='8.5' y1='11' x2='15.5' y2='11'/>"
                              "<line x1='8.5' y1='15' x2='13.5' y2='15'/>")},
        Symbol{QStringLiteral("square.and.arrow.up"), QT_TRANSLATE_NOOP("SymbolImage", "Share"),
               QStringLiteral("<polyline points='8.5,9.5 5,9.5 5,21 19,21 19,9.5 15.5,9.5'/>"
                              "<line x1='12' y1='3' x2='12' y2='14.5'/>"
                              "<polyline points='8.5,6.5 12,3 15.5,6.5'/>")},
        Symbol{QStringLiteral("icloud"), QT_TRANSLATE_NOOP("SymbolImage", "Synchronization"),
               QStringLiteral("<path d='M7,18 H17 A4,4 0 0 0 17.5,10 A5.5,5.5 0 0 0 7,9.5 "
                              "A4.25,4.25 0 0 0 7,18 Z'/>")},
        Symbol{QStringLiteral("envelope"), QT_TRANSLATE_NOOP("SymbolImage", "Contact"),
               QStringLiteral("<rect x='3' y='5.5' width='18' height='13' rx='2'/>"
                              "<polyline points='3.5,7 12,13 20.5,7'/>")},
        Symbol{QStringLiteral("pencil"), QT_TRANSLATE_NOOP("SymbolImage", "Name"),
               QStringLiteral("<path d='M4,20 L5,15.5 L15.5,5 A2.1,2.1 0 0 1 19,8.5 L8.5,19 Z'/>"
                              "<line x1='13.5' y1='7' x2='17' y2='10.5'/>")},
        // Filled with the requested colour (callers pass green) with a white tick.
        Symbol{QStringLiteral("checkmark.circle.fill"), QT_TRANSLATE_NOOP("SymbolImage", "current"),
               QStringLiteral("<circle cx='12' cy='12' r='10' fill='@COLOR@' stroke='none'/>"
                              "<polyline points='7.5,12.5 10.5,15.5 16.5,9' stroke='#ffffff' "
                              "stroke-width='2.2'/>")},
        Symbol{QStringLiteral("plus"), QT_TRANSLATE_NOOP("SymbolImage", "Add"),
               QStringLiteral("<line x1='12' y1='5' x2='12' y2='19'/>"
                              "<line x1='5' y1='12' x2='19' y2='12'/>")},
        // Filled with the requested colour (callers pass the destructive red) so the white bar
        // stands out on any background.
        Symbol{QStringLiteral("minus.circle.fill"), QT_TRANSLATE_NOOP("SymbolImage", "Delete"),
               QStringLiteral(
                   "<circle cx='12' cy='12' r='10' fill='@COLOR@' stroke='none'/>"
                   "<line x1='7' y1='12' x2='17' y2='12' stroke='#ffffff' stroke-width='2.5'/>")},
    };
    return all;
}

const Symbol* findSymbol(const QString& name)
{
    // Names are compared exactly and case-sensitively, and the first match is returned.
    for (const Symbol& symbol : symbols()) {
        if (symbol.name == name)
            return &symbol;
    }
    return nullptr;
}

QByteArray svgDocument(const Symbol& symbol, const QColor& color)
{
    // The group's defaults draw every shape as a rounded outline with no fill, in the colour put
    // in for the placeholder.
    QString document = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24'>"
        "<g fill='none' stroke='@COLOR@' stroke-width='1.8' stroke-linecap='round' "
        "stroke-linejoin='round'>%1</g></svg>");
    document = document.arg(symbol.drawing);
    // The alpha channel is applied after drawing: SVG colours carry none.
    document.replace(QStringLiteral("@COLOR@"), color.name(QColor::HexRgb));
    return document.toUtf8();
}

// Draws the symbol's vector drawing at whatever size and pixel density is asked for, so that it is
// as sharp on a screen scaled by two or three as at one.
class SymbolIconEngine : public QIconEngine {
public:
    SymbolIconEngine(QByteArray svg, int alpha)
        : svg_(std::move(svg))
        , alpha_(alpha)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        // A painter with no device is treated as having a ratio of 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // A 16x16 rectangle at ratio 2 is rendered as 32x32 device pixels, and the pixmap, marked
        // with ratio 2, fills the 16x16 logical rectangle sharply.
        painter->drawPixmap(rect, render(rect.size() * ratio, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Plain pixmap requests come with no pixel ratio, so the size is taken as device pixels at
        // ratio 1.
        return render(size, 1.0);
    }

    // `size` is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        return render(size, scale);
    }

    // A copy keeps the same document and alpha, so a copied QIcon draws the same picture.
    QIconEngine* clone() const override { return new SymbolIconEngine(svg_, alpha_); }

private:
    QPixmap render(const QSize& devicePixels, qreal ratio) const
    {
        QPixmap pixmap(devicePixels);
        pixmap.fill(Qt::transparent);
        // The document is parsed again on each render; if it cannot be read, the pixmap stays
        // fully transparent.
        QSvgRenderer renderer(svg_);
        if (renderer.isValid()) {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            // The 24x24 view box is scaled to fill the whole pixmap, whatever its size.
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
            // Fading the finished drawing as a whole keeps overlapping strokes as translucent
            // as single ones.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            // DestinationIn scales each pixel's alpha by alpha_ / 255: 255 leaves the drawing as
            // it is, and 128 makes it about half as opaque.
            painter.fillRect(pixmap.rect(), QColor(0, 0, 0, alpha_));
        }
        // The ratio makes the pixmap's logical size its device size divided by the ratio.
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }

    QByteArray svg_;
    int alpha_;
};

} // namespace

QIcon SymbolImage::icon(const QString& name, const QColor& color)
{
    const Symbol* symbol = findSymbol(name);
    if (!symbol)
        return {};

    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new SymbolIconEngine(svgDocument(*symbol, color), color.alpha()));
}

QString SymbolImage::accessibleName(const QString& name)
{
    const Symbol* symbol = findSymbol(name);
    // tr translates the marked source text; an unknown name gives an empty string.
    return symbol ? tr(symbol->accessibleName) : QString();
}
