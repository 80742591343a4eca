#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class NavigationStack;

// A screen with the life cycle the application's screens rely on: it appears when it becomes
// visible (also when a screen pushed over it goes away) and disappears when it stops being visible
// (also when a screen is pushed over it). A sheet or an alert over it changes neither.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);
    ~Screen() override;

    bool isOnDisplay() const { return onDisplay_; }

    // What the navigation bar shows while this screen is on top of its stack.
    QString navigationTitle() const { return navigationTitle_; }
    void setNavigationTitle(const QString& title);
    // Toolbar items at the leading and trailing edges of the bar; owned by this screen.
    QWidget* leadingToolbarItem() const { return leadingToolbarItem_; }
    QWidget* trailingToolbarItem() const { return trailingToolbarItem_; }
    void setToolbarItems(QWidget* leading, QWidget* trailing);
    // The bar's background while this screen is on top; invalid for the default.
    QColor toolbarBackground() const { return toolbarBackground_; }
    void setToolbarBackground(const QColor& color);
    // The accent colour of this screen and of every screen pushed over it (bar buttons, links,
    // selections); invalid to take the one of the screen below.
    QColor accentColor() const { return accentColor_; }
    void setAccentColor(const QColor& color);

    // The stack this screen was pushed onto (or is the root of); nullptr when none.
    NavigationStack* navigationStack() const { return navigationStack_; }
    // Asks whoever presented this screen (a sheet) to close it.
    void dismiss() { emit dismissRequested(); }
    // Escape was pressed on the screen while it is on top of its stack. A screen that has a use
    // for it (clearing a search) returns true; otherwise the stack goes back.
    virtual bool handleEscape() { return false; }

signals:
    void appeared();
    void disappeared();
    void navigationChanged();
    void dismissRequested();

protected:
    virtual void onAppear() {}
    virtual void onDisappear() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class NavigationStack;
    bool onDisplay_ = false;
    QString navigationTitle_;
    QPointer<QWidget> leadingToolbarItem_;
    QPointer<QWidget> trailingToolbarItem_;
    QColor toolbarBackground_;
    QColor accentColor_;
    NavigationStack* navigationStack_ = nullptr;
};
