#include "platform/Sheet.h"

#include "platform/NavigationStack.h"
#include "platform/Screen.h"

#include <QCloseEvent>
#include <QVBoxLayout>

Sheet::Sheet(Screen* content, QWidget* parent)
    : QDialog(parent)
    , stack_(new NavigationStack(content, this))
{
    setObjectName(QStringLiteral("sheet"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    if (parent)
        resize(std::min(parent->window()->width(), 620), std::min(parent->window()->height(), 640));
    setWindowTitle(content->navigationTitle());
    // A sheet speaks in the accent colour of the screens it covers, unless its content has its
    // own.
    for (QWidget* presenter = parent; presenter; presenter = presenter->parentWidget()) {
        if (auto* below = qobject_cast<NavigationStack*>(presenter)) {
            if (!content->accentColor().isValid())
                content->setAccentColor(below->accentColor());
            break;
        }
    }
    connect(content, &Screen::dismissRequested, this, [this] { close(QDialog::Accepted); });
    connect(this, &QDialog::finished, this, &Sheet::dismissed);
}

void Sheet::present()
{
    open();
}

void Sheet::reject()
{
    // Escape lands here.
    if (interactiveDismissDisabled_ && !closing_)
        return;
    close(QDialog::Rejected);
}

void Sheet::closeEvent(QCloseEvent* event)
{
    if (interactiveDismissDisabled_ && !closing_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Sheet::close(int result)
{
    if (closing_)
        return;
    closing_ = true;
    done(result);
    // The keyboard goes back to the window the sheet came from, as it would from a dialog under
    // any window manager (and under none, where nothing else would give it back).
    if (QWidget* presenter = parentWidget())
        presenter->window()->activateWindow();
}
