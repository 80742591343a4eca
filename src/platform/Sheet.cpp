#include "platform/Sheet.h"

#include "platform/NavigationStack.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int margin = 24;
constexpr qreal cornerRadius = 12;
const QColor dimming(0, 0, 0, 90);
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
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setColor(QColor(0, 0, 0, 110));
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    card_->setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(card_);
    // The bar's and the screen's corners stay inside the card's rounded edge.
    layout->setContentsMargins(0, int(cornerRadius / 2), 0, int(cornerRadius / 2));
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

void Sheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), dimming);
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
