#pragma once

#include "model/ExpirationOption.h"
#include "platform/Sheet.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AccentTheme;
class ModelContext;
class QWidget;

// Presents the new-note composer as a sheet over a screen, for the option the user picked, and
// remembers that option while the sheet is open: the screens that start notes share it.
class ComposerPresenter : public QObject {
    Q_OBJECT
public:
    ComposerPresenter(AccentTheme& theme, ModelContext& modelContext, QWidget* presenter);

    // The option of the open composer; empty while none is open.
    std::shared_ptr<ExpirationOption> selectedExpiration() const { return selectedExpiration_; }
    // Opens the composer for `option`; does nothing while one is open already.
    void setSelectedExpiration(const std::shared_ptr<ExpirationOption>& option);
    Sheet* sheet() const { return sheet_; }

signals:
    void dismissed();

private:
    AccentTheme& theme_;
    ModelContext& modelContext_;
    QWidget* presenter_;
    std::shared_ptr<ExpirationOption> selectedExpiration_;
    QPointer<Sheet> sheet_;
};
