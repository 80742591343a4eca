#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <vector>

class NavigationStack;
class Screen;

// A modal sheet inside a window: the window dims beneath it and takes no input while it is up,
// and the sheet shows a screen, in a navigation stack of its own, on a rounded, shadowed card at
// a readable width, centred. The keyboard stays inside the card. With interactive dismissal off,
// Escape leaves it open: only the screen's own dismiss() closes it. The sheet deletes itself once
// closed.
class Sheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumWidth = 600;
    static constexpr int maximumHeight = 680;
    // The radius of the card's corners.
    static constexpr int cornerRadius = 12;

    // `presenter` is the screen (or any widget) the sheet comes from; the sheet covers its window.
    Sheet(Screen* content, QWidget* presenter);

    void setInteractiveDismissDisabled(bool disabled) { interactiveDismissDisabled_ = disabled; }
    NavigationStack* navigationStack() const { return stack_; }
    // The card the screen is shown on.
    QWidget* card() const { return card_; }
    // Shows the sheet without blocking; `dismissed` follows when it closes.
    void present();

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeCard();
    void finish();

    QWidget* card_;
    NavigationStack* stack_;
    bool interactiveDismissDisabled_ = false;
    bool finishing_ = false;
    // What the sheet took out of use while it is up, to give back when it goes.
    std::vector<QPointer<QWidget>> disabled_;
    QPointer<QWidget> focusBefore_;
    QImage shadow_;
    QSize shadowSize_;
};
