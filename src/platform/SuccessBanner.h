#pragma once

#include <QWidget>

class QLabel;
class QParallelAnimationGroup;

// "Changes saved successfully!": a rounded, shadowed note at the top of an editor that moves in
// from the top edge while fading in, and leaves the same way. It lies over the editor's content
// without taking the keyboard, and screen readers announce it when it appears.
class SuccessBanner : public QWidget {
    Q_OBJECT
public:
    explicit SuccessBanner(QWidget* parent);

    // Shows or hides the banner, animated; it takes its place at the top centre of its parent.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect restingGeometry() const;

    QWidget* card_;
    QLabel* text_;
    QParallelAnimationGroup* animation_;
    bool shown_ = false;
};
