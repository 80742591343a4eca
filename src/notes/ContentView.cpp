#include "ContentView.h"

#include "ModelContext.h"

#include <QLabel>
#include <QVBoxLayout>

ContentView::ContentView(ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , notes_(modelContext, &Note::timestamp, SortOrder::Reverse, this)
    , expirationOptions_(modelContext, &ExpirationOption::timeInterval, SortOrder::Forward, this)
    , accentColors_(modelContext, &AccentColorOption::primaryColorHex, SortOrder::Forward, this)
{
    setObjectName(QStringLiteral("contentView"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("My Notes"), this);
    layout->addWidget(title, 0, Qt::AlignTop | Qt::AlignHCenter);
}

void ContentView::onAppear()
{
    theme_.applyCurrentOption(accentColors_.results());
}
