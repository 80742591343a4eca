#include "settings/ExpirationOptionsView.h"

#include "model/ModelContext.h"
#include "model/OptionCleanUp.h"
#include "platform/Form.h"
#include "platform/FormSection.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "settings/EditExpirationOptionView.h"

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// The rows of the list in one group, with a hairline between two rows as in the form's own
// groups. The lines are painted rather than made of widgets so that reordering the rows cannot
// leave one in the wrong place.
class RowGroup : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        const QLayout* rows = layout();
        for (int index = 1; index < rows->count(); ++index) {
            const int y = rows->itemAt(index)->geometry().top();
            painter.drawLine(0, y, width(), y);
        }
    }
};
} // namespace

ExpirationOptionsView::ExpirationOptionsView(ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , options_(modelContext, &ExpirationOption::timeInterval, SortOrder::Forward)
    , rowSection_(nullptr)
    , rowGroup_(new RowGroup)
    , rowLayout_(new QVBoxLayout(rowGroup_))
{
    setObjectName(QStringLiteral("expirationOptionsView"));
    setNavigationTitle(tr("Expiration Options"));

    rowGroup_->setObjectName(QStringLiteral("expirationOptionRows"));
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    auto* form = new Form(this);
    form->setAccessibleName(tr("Expiration Options"));
    FormSection* section = form->addSection();
    section->addRow(rowGroup_);
    rowSection_ = section;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);

    LiveQuery* model = options_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::dataChanged, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::modelReset, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ExpirationOptionsView::updateRows);
    updateRows();
}

std::vector<LinkRow*> ExpirationOptionsView::rows() const
{
    std::vector<LinkRow*> links;
    links.reserve(rows_.size());
    for (const Row& row : rows_)
        links.push_back(row.link);
    return links;
}

void ExpirationOptionsView::onAppear()
{
    cleanUpOptions();
}

void ExpirationOptionsView::cleanUpOptions()
{
    if (OptionCleanUp::deleteRepeatedExpirationOptions(modelContext_,
                                                       OptionCleanUp::TieBreak::None))
        OptionCleanUp::saveIfChanged(modelContext_);
}

void ExpirationOptionsView::updateRows()
{
    std::vector<Row> updated;
    updated.reserve(options_.size());
    for (int index = 0; index < options_.size(); ++index) {
        std::shared_ptr<ExpirationOption> option = options_[index];
        const auto existing = std::find_if(rows_.begin(), rows_.end(),
                                           [&](const Row& row) { return row.option == option; });
        LinkRow* link = nullptr;
        if (existing != rows_.end()) {
            link = std::exchange(existing->link, nullptr);
        } else {
            link = new LinkRow(option->name(), LinkRow::Kind::Navigation, rowGroup_);
            connect(link, &LinkRow::clicked, this, [this, link] {
                const auto row = std::find_if(rows_.begin(), rows_.end(),
                                              [link](const Row& row) { return row.link == link; });
                if (row != rows_.end())
                    open(row->option);
            });
        }
        if (link->text() != option->name()) {
            link->setText(option->name());
            link->setAccessibleName(option->name());
        }
        link->setObjectName(option->name());
        updated.push_back({std::move(option), link});
    }
    // Rows whose options are gone.
    for (const Row& row : rows_)
        delete row.link;
    rows_ = std::move(updated);

    while (QLayoutItem* item = rowLayout_->takeAt(0))
        delete item;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        rowLayout_->addWidget(rows_[index].link);
        // Tab follows the rows as they are shown, not the order in which they were made.
        if (index > 0)
            setTabOrder(rows_[index - 1].link, rows_[index].link);
    }
    // No empty rounded group when there is nothing to list.
    rowSection_->setVisible(!rows_.empty());
    rowGroup_->update();
}

void ExpirationOptionsView::open(const std::shared_ptr<ExpirationOption>& option)
{
    if (NavigationStack* stack = navigationStack())
        stack->push(new EditExpirationOptionView(option, modelContext_));
}
