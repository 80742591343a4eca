#pragma once

#include <QObject>

#include <functional>

class Tessel_NotesApp;

// The moment the main screen is first painted (its list of notes, or the prompt to write the
// first one), which is how start-up is measured. With TESSEL_NOTES_REPORT_FIRST_PAINT=1 in the
// environment the application prints the milliseconds since its process started at that moment,
// then when it is first idle, then its resident size half a second later, and quits.
class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    static bool requested();
    // Calls `painted` once, when the main screen of `app` has been painted for the first time
    // (the whole paint pass, not only its start).
    static void watch(Tessel_NotesApp& app, std::function<void()> painted);
    // Prints the lines of the figures and ends the event loop.
    static void printAndQuit(Tessel_NotesApp& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintReport(Tessel_NotesApp& app, std::function<void()> painted);
    void mainScreenShown();

    Tessel_NotesApp& app_;
    std::function<void()> painted_;
    QObject* watched_ = nullptr;
    QObject* launchScreen_ = nullptr;
};
