/*
 * Lists the accent colour options as rows and turns row actions into changes of the model.
 * colorOptions_ is a query sorted by primary text. Every change signal of its model runs
 * updateRows, which gives RowList one key per record, a maker for new rows and an updater for rows
 * it keeps. A row click pushes an editor, and the plus button presents an editor for a new option
 * in a sheet. A delete request passes a confirmation alert before deleteColorOptions runs. The
 * theme's primary colour tints the screen and the plus icon.
 */
#include "settings/ColorOptionsView.h"

#include "model/OptionDefaults.h"
#include "model/ModelContext.h"
#include "model/OptionCleanUp.h"
#include "platform/Alert.h"
#include "platform/Form.h"
#include "platform/FormSection.h"
#include "platform/NavigationStack.h"
#include "platform/RowList.h"
#include "platform/Sheet.h"
#include "platform/SymbolImage.h"
#include "settings/AccentTheme.h"
#include "settings/ColorOptionRow.h"
#include "settings/EditColorOptionsView.h"

#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The seeded default pair, written exactly so: a pair that differs in letter case or white space
// is an option like any other and can be deleted.
bool isProtectedDefaultPair(const AccentColorOption& option)
{
    return OptionDefaults::isProtectedPair(option.primaryColorHex(), option.secondaryColorHex());
}
} // namespace

ColorOptionsView::ColorOptionsView(ModelContext& modelContext, AccentTheme& theme, QWidget* parent)
    : Screen(parent)
    , modelContext_(modelContext)
    , colorOptions_(modelContext, &AccentColorOption::primaryColorHex, SortOrder::Forward)
    , theme_(theme)
    , section_(nullptr)
    , rowList_(new RowList(this))
    , addButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("colorOptionsView"));
    setNavigationTitle(tr("Color Options"));

    addButton_->setObjectName(QStringLiteral("addButton"));
    addButton_->setAccessibleName(SymbolImage::accessibleName(QStringLiteral("plus")));
    addButton_->setToolTip(tr("New Color"));
    addButton_->setIconSize(QSize(20, 20));
    connect(addButton_, &QToolButton::clicked, this, [this] { setShowAddColorView(true); });
    setToolbarItems(nullptr, addButton_);

    auto* form = new Form(this);
    // The form takes the keyboard to scroll; a screen reader names what it lands on.
    form->setAccessibleName(tr("Color Options"));
    section_ = form->addSection();
    rowList_->setObjectName(QStringLiteral("colorOptionRows"));
    section_->addRow(rowList_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);

    // Every kind of model change leads to the same full updateRows, whichever rows it touched.
    const LiveQuery* model = colorOptions_.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColorOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ColorOptionsView::updateRows);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ColorOptionsView::updateRows);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColorOptionsView::updateRows);
    connect(model, &QAbstractItemModel::modelReset, this, &ColorOptionsView::updateRows);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColorOptionsView::updateRows);
    // The rows are built now, so the list is filled before any change signal arrives.
    updateRows();

    connect(&theme_, &AccentTheme::changed, this, &ColorOptionsView::themeChanged);
    // Called once by hand, because the signal reports only later changes.
    themeChanged();
}

QList<ColorOptionRow*> ColorOptionsView::rows() const
{
    QList<ColorOptionRow*> rows;
    // Every row reaches the RowList through makeRow in updateRows, so the cast holds.
    for (QWidget* row : rowList_->rows())
        rows << static_cast<ColorOptionRow*>(row);
    return rows;
}

void ColorOptionsView::onAppear()
{
    cleanUpColorOptions(modelContext_);
}

void ColorOptionsView::cleanUpColorOptions(ModelContext& modelContext)
{
    // With no options there is nothing to merge, and nothing is saved.
    if (modelContext.fetch<AccentColorOption>().empty())
        return;
    // Pairs that differ only in letter case, such as "#00AECF / #C6F6FF" and "#00aecf / #c6f6ff",
    // count as repeats.
    OptionCleanUp::deleteRepeatedAccentColorOptions(modelContext,
                                                    OptionCleanUp::LetterCase::Ignored);
    OptionCleanUp::saveIfChanged(modelContext);
}

void ColorOptionsView::deleteColorOptions(const std::set<int>& positions)
{
    // The records are all taken before any is deleted: each deletion moves the rows below it.
    std::vector<std::shared_ptr<PersistentModel>> doomed;
    for (const int position : positions) {
        // Positions out of range are skipped. The std::set has already sorted the positions and
        // dropped any repeats.
        if (position < 0 || position >= colorOptions_.size())
            continue;
        const std::shared_ptr<AccentColorOption> option = colorOptions_[position];
        // The protected default pair is left out without a word, even when its position is asked
        // for.
        if (!isProtectedDefaultPair(*option))
            doomed.push_back(option);
    }
    modelContext_.deleteRecords(doomed);
    modelContext_.trySave(QStringLiteral("deleted colour options"));
}

void ColorOptionsView::setShowAddColorView(bool show)
{
    if (show) {
        // An open sheet is not presented a second time.
        if (addColorSheet_)
            return;
        showAddColorView_ = true;
        presentAddColorView();
    } else {
        showAddColorView_ = false;
        // The editor is asked to dismiss only while it still exists; the QPointer is null once it
        // is gone.
        if (addColorEditor_)
            addColorEditor_->dismiss();
    }
}

void ColorOptionsView::presentAddColorView()
{
    // The editor's callback may run after this view is gone, and then it does nothing.
    const QPointer<ColorOptionsView> self(this);
    auto* editor = new EditColorOptionsView(
        nullptr, colorOptions_.results(), true,
        [self] {
            if (self)
                self->setShowAddColorView(false);
        },
        modelContext_, theme_);
    // The editor calls itself "Edit Color"; the sheet around it says what the user is doing.
    editor->setNavigationTitle(tr("New Color"));
    auto* cancel = new QToolButton(editor);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setText(tr("Cancel"));
    connect(cancel, &QToolButton::clicked, this, [this] { setShowAddColorView(false); });
    editor->setToolbarItems(cancel, nullptr);

    addColorEditor_ = editor;
    addColorSheet_ = new Sheet(editor, this);
    // Swiping the sheet away is turned off, which leaves closing to Cancel and to the editor
    // itself.
    addColorSheet_->setInteractiveDismissDisabled(true);
    // However the sheet closes, the flag follows.
    connect(addColorSheet_, &Sheet::dismissed, this, [this] { showAddColorView_ = false; });
    addColorSheet_->present();
}

void ColorOptionsView::openEditor(const std::shared_ptr<AccentColorOption>& option)
{
    // Without a navigation stack nothing opens. A pushed editor gets no dismiss callback, so
    // saving does not mark it as closing.
    if (NavigationStack* stack = navigationStack())
        stack->push(new EditColorOptionsView(option, colorOptions_.results(), false, {},
                                             modelContext_, theme_));
}

ColorOptionRow* ColorOptionsView::makeRow(const std::shared_ptr<AccentColorOption>& option)
{
    auto* row = new ColorOptionRow(option);
    // The protected default pair's row keeps its Delete action, disabled.
    row->setDeletable(!isProtectedDefaultPair(*option));
    // The row is the sender, so these connections end with it.
    connect(row, &ColorOptionRow::clicked, this, [this, row] { openEditor(row->option()); });
    connect(row, &ColorOptionRow::deleteRequested, this, [this, row] { confirmDeletion(row); });
    return row;
}

void ColorOptionsView::confirmDeletion(ColorOptionRow* row)
{
    // A second request while an alert is up is dropped, and so is a request from a row no longer
    // in the list.
    if (confirmingDeletion_ || !rows().contains(row))
        return;
    // A colour option goes only once the user says so, as a note does: one key is too easily hit.
    confirmingDeletion_ = true;
    const std::shared_ptr<AccentColorOption> option = row->option();
    const QPointer<ColorOptionRow> asked(row);
    Alert::present(
        this, tr("Delete Color?"),
        tr("The color pair %1 / %2 will be deleted.")
            .arg(option->primaryColorHex(), option->secondaryColorHex()),
        tr("Delete"),
        [this, option] {
            // Found anew: the list may have changed while the question was up.
            int position = -1;
            // The option is matched by record rather than by its old position, since sorting or
            // deletion may have moved it.
            for (int row = 0; row < colorOptions_.size(); ++row) {
                if (colorOptions_[row] == option)
                    position = row;
            }
            if (position < 0)
                return;
            // The keyboard stays in the list, on the row that takes the deleted one's place.
            deleteColorOptions({position});
        },
        [this, asked] {
            // Clearing the flag lets the next request through. Focus goes back to the asked row if
            // it still exists.
            confirmingDeletion_ = false;
            if (asked)
                asked->setFocus(Qt::OtherFocusReason);
        });
}

void ColorOptionsView::updateRows()
{
    std::vector<RowList::Key> keys;
    // Each key is a record's address, one per position in list order.
    for (int index = 0; index < colorOptions_.size(); ++index)
        keys.push_back(colorOptions_[index].get());
    rowList_->sync(
        keys, [this](int position) { return makeRow(colorOptions_[position]); },
        [](QWidget* widget, int) {
            auto* row = static_cast<ColorOptionRow*>(widget);
            row->refresh();
            row->setDeletable(!isProtectedDefaultPair(*row->option()));
        });
    // With the last row gone, the keyboard goes to the button that adds one.
    if (rowList_->rows().empty() && (!QApplication::focusWidget() ||
                                     !QApplication::focusWidget()->isVisible()))
        addButton_->setFocus(Qt::OtherFocusReason);
    // No empty rounded group when there is nothing to list.
    section_->setVisible(!rowList_->rows().empty());
}

void ColorOptionsView::themeChanged()
{
    const QColor primary = theme_.primary_color();
    setAccentColor(primary);
    // The plus icon is redrawn in an ink that NavigationStack::barInk derives from the new colour
    // and the toolbar background.
    addButton_->setIcon(SymbolImage::icon(QStringLiteral("plus"),
                                          NavigationStack::barInk(primary, toolbarBackground())));
}
