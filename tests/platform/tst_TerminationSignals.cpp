// The signal handler is called in the middle of anything: it may neither block nor change what
// the interrupted code sees in errno, however many signals come before the event loop reads them.
#include "platform/TerminationSignals.h"

#include <QTest>

#include <cerrno>
#include <csignal>

class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void handlerNeitherBlocksNorChangesErrno();
};

void TerminationSignalsTest::handlerNeitherBlocksNorChangesErrno()
{
    TerminationSignals signals_;
    // Far more signals than the pipe to the event loop holds, with the loop not running: a
    // handler whose write blocked would never return from one of them.
    for (int i = 0; i < 1'000'000; ++i) {
        errno = EDOM;
        QCOMPARE(::raise(SIGHUP), 0);
        if (errno != EDOM)
            QFAIL(qPrintable(QStringLiteral("signal %1 left errno at %2").arg(i).arg(errno)));
    }
}

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_TerminationSignals.moc"
