#pragma once

#include "model/ExpirationOption.h"
#include "platform/SizeClass.h"

#include <QWidget>

#include <functional>
#include <memory>

class AccentTheme;
class LiveQuery;
class QAbstractButton;
class QHBoxLayout;

// A row of option buttons for expiration options, kept in step with a live query of them. The
// quick-add bar shows the first three; the empty state shows them all. Names are drawn in the
// primary colour: the empty state asks for it, and in the bar it is the inherited accent colour.
class OptionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int allOptions = -1;
    // The row of buttons is at most this wide on a wide window, with this padding around it.
    static constexpr int maximumRowWidth = 430;
    static constexpr int padding = 16;

    // Where a padded bar `height` high sits over `area`: along the whole bottom edge when the
    // window is compact, in the bottom trailing corner when it is regular.
    static QRect placement(const QRect& area, int height, SizeClass::HorizontalSizeClass sizeClass);

    OptionBar(LiveQuery* options, AccentTheme& theme, int maximumCount, QWidget* parent = nullptr);

    // The buttons, in the order they stand.
    QList<QAbstractButton*> buttons() const;

signals:
    void optionChosen(std::shared_ptr<ExpirationOption> option);
    void rebuilt();

private:
    void rebuild();
    void applyColors();

    LiveQuery* options_;
    AccentTheme& theme_;
    int maximumCount_;
    QHBoxLayout* layout_;
};
