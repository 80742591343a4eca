#pragma once

#include <QDialog>

class NavigationStack;
class Screen;

// A modal sheet over a window, holding a screen in a navigation stack of its own. With
// interactive dismissal off, Escape and the window's close button leave it open: only the
// screen's own dismiss() closes it. The sheet deletes itself once closed.
class Sheet : public QDialog {
    Q_OBJECT
public:
    Sheet(Screen* content, QWidget* parent);

    void setInteractiveDismissDisabled(bool disabled) { interactiveDismissDisabled_ = disabled; }
    NavigationStack* navigationStack() const { return stack_; }
    // Shows the sheet without blocking; `dismissed` follows when it closes.
    void present();

signals:
    void dismissed();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void close(int result);

    NavigationStack* stack_;
    bool interactiveDismissDisabled_ = false;
    bool closing_ = false;
};
