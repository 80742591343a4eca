// The floor of start-up and memory for a Qt Widgets program: one window with one label, and
// nothing else. It reports its figures as the application does with
// TESSEL_NOTES_REPORT_FIRST_PAINT=1: its first paint, when it is idle, its resident size half a
// second later; then it quits.
#include "platform/ProcessFigures.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <iostream>

namespace {
void printLine(const char* what, double value, const char* unit)
{
    std::cout << what << ' ' << value << ' ' << unit << std::endl;
}

// Reports the first paint of the label, then idle and the resident size, and quits.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || done_)
            return QObject::eventFilter(watched, event);
        done_ = true;
        QTimer::singleShot(0, qApp, [] {
            printLine("First paint of the main screen", ProcessFigures::millisecondsSinceStart(),
                      "ms after the process started.");
            QTimer::singleShot(0, qApp, [] {
                printLine("Idle", ProcessFigures::millisecondsSinceStart(),
                          "ms after the process started.");
                QTimer::singleShot(500, qApp, [] {
                    printLine("Resident", double(ProcessFigures::residentKilobytes().value_or(0)),
                              "kB.");
                    QCoreApplication::exit(0);
                });
            });
        });
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Tessel Notes"));
    FirstPaint report;
    label.installEventFilter(&report);
    label.resize(820, 640);
    label.show();
    return QApplication::exec();
}
