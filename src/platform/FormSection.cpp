/*
 * Builds one form section: a smaller, uppercase header, hidden when empty, above a group widget
 * whose vertical layout holds the rows. The section paints the group's rounded background itself,
 * in the palette's base colour, behind the group's geometry. addRow puts a one-pixel Separator
 * before each row but the first. Separators paint in separatorColor, the text colour faded towards
 * the base only as far as keeps a 3:1 ratio.
 */
#include "platform/FormSection.h"

#include "platform/Contrast.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr qreal cornerRadius = 10;

// The hairline between two rows, in a colour that stays visible on a dark card as on a light one.
class Separator : public QWidget {
public:
    explicit Separator(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("separator"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is worked out again on each paint from the current palette, so it follows
        // palette changes.
        QPainter(this).fillRect(rect(), FormSection::separatorColor(palette()));
    }
};
} // namespace

FormSection::FormSection(const QString& header, QWidget* parent)
    : QWidget(parent)
    , header_(new QLabel(header, this))
    , group_(new QWidget(this))
    , rows_(new QVBoxLayout(group_))
{
    QFont small = header_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    small.setCapitalization(QFont::AllUppercase);
    header_->setFont(small);
    header_->setTextFormat(Qt::PlainText);
    header_->setForegroundRole(QPalette::PlaceholderText);
    header_->setContentsMargins(12, 0, 12, 0);
    header_->setVisible(!header.isEmpty());
    header_->setAccessibleName(header);

    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(header_);
    layout->addWidget(group_);
}

void FormSection::addRow(QWidget* row)
{
    // The first row gets no separator, so three rows bring two hairlines.
    if (rows_->count() > 0)
        rows_->addWidget(new Separator(group_));
    row->setParent(group_);
    rows_->addWidget(row);
}

QWidget* FormSection::makeSeparator(QWidget* parent)
{
    return new Separator(parent);
}

QColor FormSection::separatorColor(const QPalette& palette)
{
    return Contrast::subdued(palette.color(QPalette::Text), palette.color(QPalette::Base), 3.0);
}

void FormSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // group_ is a child of this widget, so its geometry is already in this widget's coordinates
    // and the rounded rectangle sits exactly behind the rows.
    shape.addRoundedRect(QRectF(group_->geometry()), cornerRadius, cornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Base));
}
