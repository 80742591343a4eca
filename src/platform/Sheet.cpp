#include "platform/Sheet.h"

#include "platform/NavigationStack.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int margin = 24;
constexpr int cornerRadius = Sheet::cornerRadius;
const QColor dimming(0, 0, 0, 90);
const QColor shadowColor(0, 0, 0, 110);
constexpr int shadowBlur = 14;
const QPoint shadowOffset(0, 6);

// One pass of a box blur over the rows (or, with `columns`, the columns) of an alpha mask: each
// value becomes the mean of those within `radius` of it.
void boxBlur(QImage& mask, int radius, bool columns)
{
    uchar* const bits = mask.bits();
    const qsizetype stride = mask.bytesPerLine();
    const int lines = columns ? mask.width() : mask.height();
    const int length = columns ? mask.height() : mask.width();
    const qsizetype step = columns ? stride : 1;
    const int window = 2 * radius + 1;
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        uchar* const first = bits + (columns ? l : l * stride);
        for (int i = 0; i < length; ++i)
            line[static_cast<std::size_t>(i)] = first[i * step];
        const auto value = [&](int i) {
            return i >= 0 && i < length ? line[static_cast<std::size_t>(i)] : 0;
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += value(i);
        for (int i = 0; i < length; ++i) {
            first[i * step] = static_cast<uchar>(sum / window);
            sum += value(i + radius + 1) - value(i - radius);
        }
    }
}

// The soft shadow under a card of `size`, reaching `shadowBlur` * 2 beyond it on every side.
QImage cardShadow(const QSize& size)
{
    const int reach = 2 * shadowBlur;
    QImage mask(size + QSize(2 * reach, 2 * reach), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(reach, reach), QSizeF(size)), cornerRadius,
                                cornerRadius);
    }
    // Three box blurs in a row come close to a Gaussian blur.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(mask, shadowBlur / 2, false);
        boxBlur(mask, shadowBlur / 2, true);
    }
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(shadowColor);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return shadow;
}
} // namespace

Sheet::Sheet(Screen* content, QWidget* presenter)
    : QWidget(presenter->window())
    , card_(new QWidget(this))
    , stack_(new NavigationStack(content, card_))
{
    setObjectName(QStringLiteral("sheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    hide();

    card_->setObjectName(QStringLiteral("sheetCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#sheetCard { background: palette(base); border-radius: "
                                        "%1px; }")
                             .arg(cornerRadius));
    card_->setAccessibleName(content->navigationTitle());
    auto* layout = new QVBoxLayout(card_);
    // The screen's square corners stay inside the card's rounded edge: below it by the whole
    // radius, as a screen may fill its background (a form does); above it the bar draws no
    // background, and half the radius is room enough for its buttons.
    layout->setContentsMargins(0, cornerRadius / 2, 0, cornerRadius);
    layout->addWidget(stack_);

    // A sheet speaks in the accent colour of the screens it covers, unless its content has its
    // own.
    for (QWidget* below = presenter; below; below = below->parentWidget()) {
        if (auto* stack = qobject_cast<NavigationStack*>(below)) {
            if (!content->accentColor().isValid())
                content->setAccentColor(stack->accentColor());
            break;
        }
    }
    connect(content, &Screen::dismissRequested, this, &Sheet::finish);
    parentWidget()->installEventFilter(this);
}

void Sheet::present()
{
    // Everything else in the window rests while the sheet is up: no clicks, no keys, no
    // shortcuts reach it, and Tab cycles through the sheet alone.
    focusBefore_ = QApplication::focusWidget();
    for (QWidget* sibling : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling == this || qobject_cast<Sheet*>(sibling) || !sibling->isEnabled())
            continue;
        sibling->setEnabled(false);
        disabled_.emplace_back(sibling);
    }
    setGeometry(parentWidget()->rect());
    placeCard();
    show();
    raise();
    // The keyboard moves into the card; the screen there says where it goes from there (an
    // editor takes it a moment later), and Tab goes through the card's controls.
    stack_->topScreen()->setFocus(Qt::OtherFocusReason);
}

void Sheet::placeCard()
{
    const QSize size(std::min(width() - 2 * margin, maximumWidth),
                     std::min(height() - 2 * margin, maximumHeight));
    card_->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                             size.expandedTo(QSize(0, 0))));
}

bool Sheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeCard();
    }
    return QWidget::eventFilter(watched, event);
}

void Sheet::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), dimming);
    // The card's shadow is painted here, beneath it, from a picture made once per card size: as
    // a graphics effect on the card it would be blurred anew for every caret blink and keystroke
    // inside the card, each time over the whole card.
    if (shadow_.isNull() || shadowSize_ != card_->size()) {
        shadowSize_ = card_->size();
        shadow_ = cardShadow(shadowSize_);
    }
    const int reach = 2 * shadowBlur;
    painter.drawImage(card_->pos() + shadowOffset - QPoint(reach, reach), shadow_);
}

void Sheet::keyPressEvent(QKeyEvent* event)
{
    // Escape arrives here from whatever has the focus in the sheet; it closes the sheet only
    // where the sheet may be dismissed without its own buttons.
    if (event->key() == Qt::Key_Escape) {
        if (!interactiveDismissDisabled_)
            finish();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Sheet::mousePressEvent(QMouseEvent* event)
{
    // A click on the dimmed window beneath is swallowed, not passed on to it.
    event->accept();
}

void Sheet::closeEvent(QCloseEvent* event)
{
    if (interactiveDismissDisabled_ && !finishing_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Sheet::finish()
{
    if (finishing_)
        return;
    finishing_ = true;
    for (const auto& widget : disabled_) {
        if (widget)
            widget->setEnabled(true);
    }
    disabled_.clear();
    hide();
    if (focusBefore_)
        focusBefore_->setFocus(Qt::OtherFocusReason);
    emit dismissed();
    close();
}
