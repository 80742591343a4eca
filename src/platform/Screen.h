#pragma once

#include <QWidget>

// A screen with the life cycle the application's screens rely on: it appears when it becomes
// visible (also when a screen pushed over it goes away) and disappears when it stops being visible
// (also when a screen is pushed over it). A sheet or an alert over it changes neither.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    bool isOnDisplay() const { return onDisplay_; }

signals:
    void appeared();
    void disappeared();

protected:
    virtual void onAppear() {}
    virtual void onDisappear() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool onDisplay_ = false;
};
