/*
 * Lists the expiration options as navigation rows, shortest time interval first, and each row
 * opens an EditExpirationOptionView on the navigation stack. A live query supplies the options,
 * and every model signal runs updateRows. updateRows hands RowList::sync the options' pointers in
 * query order, with one callback that builds a row and one that renames an existing row. Each time
 * the screen appears, repeated options are deleted through OptionCleanUp and the context is saved
 * if anything changed.
 */
#include "settings/ExpirationOptionsView.h"

#include "model/ModelContext.h"
#include "model/OptionCleanUp.h"
#include "platform/Form.h"
#include "platform/FormSection.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/RowList.h"
#include "settings/EditExpirationOptionView.h"

#include <QVBoxLayout>



ExpirationOptionsView::ExpirationOptionsView(ModelContext& modelContext, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , options_(modelContext, &ExpirationOption::timeInterval, SortOrder::Forward)
    , rowSection_(nullptr)
    , rowList_(new RowList)
{
    setObjectName(QStringLiteral("expirationOptionsView"));
    setNavigationTitle(tr("Expiration Options"));

    rowList_->setObjectName(QStringLiteral("expirationOptionRows"));
    auto* form = new Form(this);
    form->setAccessibleName(tr("Expiration Options"));
    FormSection* section = form->addSection();
    section->addRow(rowList_);
    rowSection_ = section;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);

    // Every kind of change, resets and reorderings included, triggers the same full pass, so no
    // signal needs handling of its own.
    LiveQuery* model = options_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::dataChanged, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::modelReset, this, &ExpirationOptionsView::updateRows);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ExpirationOptionsView::updateRows);
    // Fills the rows once here, because the signals above only report later changes.
    updateRows();
}

std::vector<LinkRow*> ExpirationOptionsView::rows() const
{
    std::vector<LinkRow*> links;
    // The cast holds because the create callback in updateRows is the only place rows are added to
    // rowList_, and it makes LinkRows.
    for (QWidget* row : rowList_->rows())
        links.push_back(static_cast<LinkRow*>(row));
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
    std::vector<RowList::Key> keys;
    for (int index = 0; index < options_.size(); ++index)
        keys.push_back(options_[index].get());
    // The text and accessible name are written only when the option's name differs from the row's
    // text; the object name is set on every pass.
    const auto name = [](LinkRow* link, const ExpirationOption& option) {
        if (link->text() != option.name()) {
            link->setText(option.name());
            link->setAccessibleName(option.name());
        }
        link->setObjectName(option.name());
    };
    rowList_->sync(
        keys,
        [this, &name](int position) {
            const std::shared_ptr<ExpirationOption> option = options_[position];
            auto* link = new LinkRow(option->name(), LinkRow::Kind::Navigation);
            name(link, *option);
            // The row stands for its option wherever the option moves in the list.
            const std::weak_ptr<ExpirationOption> shown = option;
            connect(link, &LinkRow::clicked, this, [this, shown] {
                // The weak pointer keeps the row from holding its option alive; a click after the
                // option is gone or marked deleted opens nothing.
                if (const auto option = shown.lock(); option && !option->isDeleted())
                    open(option);
            });
            return link;
        },
        [this, &name](QWidget* row, int position) {
            name(static_cast<LinkRow*>(row), *options_[position]);
        });
    // No empty rounded group when there is nothing to list.
    rowSection_->setVisible(!options_.empty());
}

void ExpirationOptionsView::open(const std::shared_ptr<ExpirationOption>& option)
{
    if (NavigationStack* stack = navigationStack())
        stack->push(new EditExpirationOptionView(option, modelContext_));
}
