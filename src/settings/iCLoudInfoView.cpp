#include "settings/iCLoudInfoView.h"

#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/WebPages.h"
#include "settings/ProductLinks.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

iCLoudInfoView::iCLoudInfoView(const QString& storePath, QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("iCLoudInfoView"));
    setNavigationTitle(tr("Synchronization"));

    auto* cancel = new QToolButton(this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(tr("Cancel"));
    connect(cancel, &QToolButton::clicked, this, &Screen::dismiss);
    setToolbarItems(cancel, nullptr);

    auto* explanation =
        new QLabel(tr("Tessel Notes keeps your notes in one file on this computer:\n%1\n\n"
                      "The application does not copy them to your other devices. You can back "
                      "the file up like any other file.\n\n"
                      "When a note expires, it is removed from the file for good.")
                       .arg(QDir::toNativeSeparators(storePath)),
                   this);
    explanation->setObjectName(QStringLiteral("explanation"));
    // The path is the user's environment's to choose: shown as it is, never as markup.
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanation->setAccessibleName(explanation->text());

    auto* learnMoreRow = new LinkRow(tr("Learn more"), LinkRow::Kind::Navigation, this);
    learnMoreRow->setObjectName(QStringLiteral("learnMoreLink"));
    connect(learnMoreRow, &LinkRow::clicked, this, &iCLoudInfoView::learnMore);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(explanation);
    layout->addWidget(learnMoreRow);
    layout->addStretch();
}

void iCLoudInfoView::learnMore()
{
    if (!navigationStack())
        return;
    if (Screen* page = WebPages::make(ProductLinks::storageHelp(), tr("Storage")))
        navigationStack()->push(page);
}
