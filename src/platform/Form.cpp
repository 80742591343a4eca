#include "platform/Form.h"

#include "platform/FormSection.h"

#include <QApplication>
#include <QVBoxLayout>

Form::Form(QWidget* parent)
    : QScrollArea(parent)
    , column_(new QWidget)
    , sections_(new QVBoxLayout(column_))
{
    setObjectName(QStringLiteral("form"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_->setMaximumWidth(maximumWidth);
    sections_->setContentsMargins(16, 16, 16, 16);
    sections_->setSpacing(20);
    sections_->addStretch();

    auto* page = new QWidget;
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addWidget(column_);
    setWidget(page);
    // Groups stand out as the base colour (where text is written) on the window colour, as in
    // any settings dialog, whatever paper colour the screen itself has.
    QPalette around = palette();
    around.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Window));
    viewport()->setPalette(around);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    page->setAutoFillBackground(false);
}

FormSection* Form::addSection(const QString& header)
{
    auto* section = new FormSection(header, column_);
    sections_->insertWidget(sections_->count() - 1, section);
    return section;
}
