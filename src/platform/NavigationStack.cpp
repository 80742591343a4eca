#include "platform/NavigationStack.h"

#include "platform/Contrast.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>

namespace {
// Puts `item` alone into `holder`, taking the previous item back out to its screen.
void placeItem(QWidget* holder, QWidget* item)
{
    auto* layout = static_cast<QHBoxLayout*>(holder->layout());
    while (QLayoutItem* previous = layout->takeAt(0)) {
        if (QWidget* widget = previous->widget())
            widget->hide();
        delete previous;
    }
    if (item) {
        layout->addWidget(item);
        item->show();
    }
}

QWidget* makeHolder(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return holder;
}
} // namespace

NavigationStack::NavigationStack(Screen* root, QWidget* parent)
    : QWidget(parent)
    , root_(root)
    , screens_(new QStackedWidget(this))
    , bar_(new QWidget(this))
    , barLayout_(new QGridLayout(bar_))
    , backButton_(new QToolButton(bar_))
    , title_(new QLabel(bar_))
    , leadingHolder_(makeHolder(bar_))
    , trailingHolder_(makeHolder(bar_))
{
    setObjectName(QStringLiteral("navigationStack"));
    bar_->setObjectName(QStringLiteral("navigationBar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    backButton_->setObjectName(QStringLiteral("backButton"));
    backButton_->setText(tr("‹ Back"));
    backButton_->setAccessibleName(tr("Back"));
    backButton_->setToolTip(tr("Back (Alt+Left)"));
    title_->setObjectName(QStringLiteral("navigationTitle"));
    title_->setTextFormat(Qt::PlainText);
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);

    auto* leading = new QWidget(bar_);
    auto* leadingLayout = new QHBoxLayout(leading);
    leadingLayout->setContentsMargins(0, 0, 0, 0);
    leadingLayout->addWidget(backButton_);
    leadingLayout->addWidget(leadingHolder_);
    leadingLayout->addStretch();
    auto* trailing = new QWidget(bar_);
    auto* trailingLayout = new QHBoxLayout(trailing);
    trailingLayout->setContentsMargins(0, 0, 0, 0);
    trailingLayout->addStretch();
    trailingLayout->addWidget(trailingHolder_);
    // Equal side columns keep the title centred over the window.
    barLayout_->setContentsMargins(8, 6, 8, 6);
    barLayout_->addWidget(leading, 0, 0);
    barLayout_->addWidget(title_, 0, 1, Qt::AlignCenter);
    barLayout_->addWidget(trailing, 0, 2);
    barLayout_->setColumnStretch(0, 1);
    barLayout_->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(screens_, 1);

    connect(backButton_, &QToolButton::clicked, this, &NavigationStack::pop);
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, &NavigationStack::pop);

    root->navigationStack_ = this;
    screens_->addWidget(root);
    connect(root, &Screen::navigationChanged, this, &NavigationStack::updateBar);
    updateBar();
}

void NavigationStack::push(Screen* screen)
{
    screen->navigationStack_ = this;
    connect(screen, &Screen::navigationChanged, this, &NavigationStack::updateBar);
    screens_->addWidget(screen);
    showTopScreen();
}

void NavigationStack::pop()
{
    if (depth() < 2)
        return;
    Screen* top = topScreen();
    screens_->setCurrentIndex(screens_->count() - 2);
    screens_->removeWidget(top);
    top->deleteLater();
    showTopScreen();
}

void NavigationStack::popToRoot()
{
    while (depth() > 1)
        pop();
}

void NavigationStack::keyPressEvent(QKeyEvent* event)
{
    // Escape arrives from whatever has the focus on the stack's screens: the top screen may use
    // it (a search clears); otherwise it goes back. On the root it goes on to whatever holds the
    // stack (a sheet, which decides whether Escape closes it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (topScreen()->handleEscape()) {
            event->accept();
            return;
        }
        if (depth() > 1) {
            pop();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void NavigationStack::showTopScreen()
{
    screens_->setCurrentIndex(screens_->count() - 1);
    updateBar();
}

Screen* NavigationStack::topScreen() const
{
    return static_cast<Screen*>(screens_->widget(screens_->count() - 1));
}

int NavigationStack::depth() const
{
    return screens_->count();
}

QColor NavigationStack::accentColor() const
{
    for (int index = screens_->count() - 1; index >= 0; --index) {
        const QColor color = static_cast<Screen*>(screens_->widget(index))->accentColor();
        if (color.isValid())
            return color;
    }
    return QApplication::palette(this).color(QPalette::Highlight);
}

void NavigationStack::updateBar()
{
    Screen* top = topScreen();
    backButton_->setVisible(depth() > 1);
    title_->setText(top->navigationTitle());
    title_->setAccessibleName(top->navigationTitle());
    placeItem(leadingHolder_, top->leadingToolbarItem());
    placeItem(trailingHolder_, top->trailingToolbarItem());
    updateStyle();
}

void NavigationStack::updateStyle()
{
    const QColor accent = accentColor();
    if (palette().color(QPalette::Highlight) != accent) {
        QPalette accented = QApplication::palette(this);
        accented.setColor(QPalette::Highlight, accent);
        accented.setColor(QPalette::Link, accent);
        setPalette(accented);
    }
    const QColor background = topScreen()->toolbarBackground();
    const QColor bar = barColor(background);
    // The bar's buttons speak in the accent colour, and the title in the text colour, each
    // darkened or lightened as far as the bar needs for them to be read; a disabled button is
    // greyer, and still read.
    const QColor text = barInk(accent, background);
    const QColor title =
        Contrast::readableOn(QApplication::palette(this).color(QPalette::WindowText), bar);
    const QColor disabled = Contrast::subdued(title, bar, 4.5);
    QString style =
        QStringLiteral(
            "#navigationBar QToolButton { color: %1; border: none; padding: 4px 8px; }"
            "#navigationBar QToolButton:disabled { color: %3; }"
            "#navigationBar QToolButton:focus { border: 1px solid %1; border-radius: 4px; }"
            "#navigationTitle { color: %2; }")
            .arg(text.name(), title.name(), disabled.name());
    if (background.isValid())
        style += QStringLiteral("#navigationBar { background: %1; }").arg(bar.name());
    bar_->setStyleSheet(style);
}

QColor NavigationStack::barColor(const QColor& background)
{
    // A light desktop shows the bar's colour as it is; a dark one tints its own window colour
    // with it, so that a pale accent does not glare from a dark window.
    const QColor window = QApplication::palette().color(QPalette::Window);
    const bool dark = window.lightnessF() < 0.5;
    return background.isValid() ? Contrast::over(background, dark ? 0.3 : 1.0, window) : window;
}

QColor NavigationStack::barInk(const QColor& accent, const QColor& background)
{
    return Contrast::readableOn(accent, barColor(background));
}
