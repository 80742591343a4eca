#pragma once

#include <QColor>
#include <QWidget>

class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class Screen;

// A stack of screens under a navigation bar: a back button while more than one screen is on the
// stack (Alt+Left and Escape do the same), and the top screen's title and toolbar items. Pushing a
// screen makes the one below it disappear; going back makes it appear again.
class NavigationStack : public QWidget {
    Q_OBJECT
public:
    explicit NavigationStack(Screen* root, QWidget* parent = nullptr);

    // Shows `screen` on top; the stack owns it from now on.
    void push(Screen* screen);
    // Removes the top screen (never the root) and shows the one below it.
    void pop();
    // Removes every screen above the root.
    void popToRoot();
    Screen* topScreen() const;
    Screen* rootScreen() const { return root_; }
    int depth() const;

    // The accent colour of the top screen: its own, or else that of the nearest screen below
    // it that has one, or else the style's highlight.
    QColor accentColor() const;

    // The colour the bar is painted in under a screen whose toolbar background is `background`
    // (invalid: none), in the application's palette.
    static QColor barColor(const QColor& background);
    // `accent` as the bar's buttons, texts and symbols show it over that bar: darkened or
    // lightened as far as it needs to be read.
    static QColor barInk(const QColor& accent, const QColor& background);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTopScreen();
    void updateBar();
    void updateStyle();

    Screen* root_;
    QStackedWidget* screens_;
    QWidget* bar_;
    QGridLayout* barLayout_;
    QToolButton* backButton_;
    QLabel* title_;
    QWidget* leadingHolder_;
    QWidget* trailingHolder_;
};
