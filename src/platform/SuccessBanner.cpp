/*
 * Builds a saved-changes note as a transparent outer widget around a rounded card that holds a
 * bold green label, and moves it with a position slide and an opacity fade run side by side. Each
 * setShown call sets both animations from where the banner is now and starts them again. The
 * finished handler either hides the widget or trades the fade effect for the card's shadow. A
 * filter on the parent keeps a resting banner centred when the parent is resized, and mouse events
 * pass through it.
 */
#include "platform/SuccessBanner.h"

#include "platform/ScreenReader.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {
// The gap in pixels between the parent's top edge and the resting banner.
constexpr int margin = 10;
constexpr int padding = 16;
constexpr qreal cornerRadius = 8;
// Milliseconds shared by the slide and the fade, so both end together and the group finishes once.
constexpr int duration = 300;
// Room between the banner's edge and the card, so the card's shadow is not cut off by the banner's
// own bounds.
constexpr int shadowRoom = 6;
} // namespace

SuccessBanner::SuccessBanner(QWidget* parent)
    : QWidget(parent)
    , card_(new QWidget(this))
    , text_(new QLabel(tr("Changes saved successfully!"), card_))
    , animation_(new QParallelAnimationGroup(this))
{
    setObjectName(QStringLiteral("successBanner"));
    // Clicks fall through to the editor content lying beneath the banner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The accessible name is the message itself, which is what announce() has read out.
    setAccessibleName(text_->text());
    text_->setObjectName(QStringLiteral("successMessage"));
    QFont headline = text_->font();
    headline.setBold(true);
    text_->setFont(headline);
    QPalette green = text_->palette();
    green.setColor(QPalette::WindowText, QColor(40, 167, 69));
    text_->setPalette(green);
    // The card carries the shadow (black at a third, radius 4, no offset); the banner around it
    // fades, as one widget can carry only one effect.
    card_->setObjectName(QStringLiteral("successCard"));
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(QStringLiteral("#successCard { background: palette(alternate-base); "
                                        "border-radius: %1px; }")
                             .arg(cornerRadius));
    auto* cardLayout = new QVBoxLayout(card_);
    // Integer arithmetic makes the vertical padding 16 * 3 / 4 = 12 pixels.
    cardLayout->setContentsMargins(padding, padding * 3 / 4, padding, padding * 3 / 4);
    cardLayout->addWidget(text_);
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setColor(QColor(0, 0, 0, 84));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 0);
    card_->setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowRoom, shadowRoom, shadowRoom, shadowRoom);
    layout->addWidget(card_);
    auto* opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);

    // The slide must be added first and the fade second: setShown fetches them by index 0 and 1
    // and casts them without checks.
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(duration);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    animation_->addAnimation(slide);
    auto* fade = new QPropertyAnimation(opacity, "opacity", this);
    fade->setDuration(duration);
    animation_->addAnimation(fade);
    // The group finishes only when both animations have ended, so the effects are swapped after
    // the last frame.
    connect(animation_, &QAbstractAnimation::finished, this, [this] {
        if (!shown_) {
            hide();
            return;
        }
        // Qt paints nothing for a widget whose effect holds a child with an effect of its own,
        // so the fade and the shadow take turns: the fade while the banner moves, the shadow
        // while it rests.
        graphicsEffect()->setEnabled(false);
        card_->graphicsEffect()->setEnabled(true);
    });

    // The parent must not be null; it is dereferenced here, and restingGeometry reads its width.
    parent->installEventFilter(this);
    hide();
}

QRect SuccessBanner::restingGeometry() const
{
    // The layout's hint is the card's size plus shadowRoom on each side.
    const QSize size = sizeHint();
    // Centred horizontally and placed margin pixels down; for a parent 800 wide and a banner 300
    // wide this gives x = 250, y = 10.
    return {(parentWidget()->width() - size.width()) / 2, margin, size.width(), size.height()};
}

void SuccessBanner::setShown(bool shown)
{
    // Repeating the current state does nothing, so a second show neither restarts the slide nor
    // announces again.
    if (shown == shown_)
        return;
    shown_ = shown;
    const QRect resting = restingGeometry();
    const QPoint above(resting.left(), -resting.height());
    auto* slide = static_cast<QPropertyAnimation*>(animation_->animationAt(0));
    auto* fade = static_cast<QPropertyAnimation*>(animation_->animationAt(1));
    // Stopping first cuts short a run in the other direction before its start and end values are
    // replaced.
    animation_->stop();
    // A hide starts from the current position, so a hide during the slide-in leaves from midway
    // instead of jumping to the resting place.
    slide->setStartValue(shown ? above : pos());
    slide->setEndValue(shown ? resting.topLeft() : above);
    fade->setStartValue(shown ? 0.0 : 1.0);
    fade->setEndValue(shown ? 1.0 : 0.0);
    // The fade effect is on and the shadow off for the whole movement; the finished handler turns
    // them back when the banner comes to rest.
    graphicsEffect()->setEnabled(true);
    card_->graphicsEffect()->setEnabled(false);
    if (shown) {
        // For a banner 60 high resting at (250, 10), the slide-in starts at (250, -60), fully
        // above the parent's top edge.
        setGeometry(QRect(above, resting.size()));
        show();
        raise();
        ScreenReader::announce(this);
    }
    animation_->start();
}

bool SuccessBanner::eventFilter(QObject* watched, QEvent* event)
{
    // The banner is only re-placed while it rests: during a slide the animation sets its position
    // on every frame, and a hidden banner has no place to keep.
    if (watched == parentWidget() && event->type() == QEvent::Resize && shown_ &&
        animation_->state() != QAbstractAnimation::Running)
        setGeometry(restingGeometry());
    return QWidget::eventFilter(watched, event);
}
