// The main screen and the settings over a large store: scrolling the list from top to bottom a
// page at a time, and opening the options lists and their editors.
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "platform/LinkRow.h"
#include "platform/NavigationStack.h"
#include "platform/Screen.h"
#include "settings/ColorOptionRow.h"
#include "support/BenchRun.h"
#include "support/FixedClock.h"
#include "support/GeneratedStore.h"
#include "support/PaintWatch.h"
#include "support/ShownMainScreen.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {
using Clock = std::chrono::steady_clock;

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

struct MainScreenFixture {
    explicit MainScreenFixture(int count)
        : path(folder.path() + QStringLiteral("/notes.sqlite"))
    {
        copyStore(preparedStore(count, 0).path, path);
        screen = std::make_unique<ShownMainScreen>(path);
    }
    QTemporaryDir folder;
    QString path;
    FixedClock clock{benchmarkNow()};
    std::unique_ptr<ShownMainScreen> screen;
};

// From the top of the list to its bottom, a page at a time; each page's time is the scroll and
// the paint of the list's viewport. The figure is the slowest page; the median page is reported
// on its own.
void scrolling(benchmark::State& state, int count)
{
    auto& fixture =
        BenchRun::kept<MainScreenFixture>("main", [count] { return new MainScreenFixture(count); });
    NoteListView& list = fixture.screen->list();
    QScrollBar* bar = list.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(0);
        list.viewport()->repaint();
        std::vector<double> pages;
        while (bar->value() < bar->maximum()) {
            const auto start = Clock::now();
            bar->setValue(std::min(bar->value() + bar->pageStep(), bar->maximum()));
            list.viewport()->repaint();
            const auto end = Clock::now();
            pages.push_back(BenchRun::seconds(start, end));
        }
        if (pages.empty()) {
            state.SkipWithError("the list has nothing to scroll");
            break;
        }
        std::sort(pages.begin(), pages.end());
        state.SetIterationTime(pages.back());
        state.counters["pages"] = static_cast<double>(pages.size());
        state.counters["median_page_ms"] = pages[pages.size() / 2] * 1000;
        if (list.indexAt(QPoint(1, list.viewport()->height() - 1)).isValid() &&
            list.indexAt(QPoint(1, list.viewport()->height() - 1)).row() < count - 20)
            state.SkipWithError("the scrolling stopped before the last note");
    }
}

// Screens pushed from the main screen: the settings, and on them what the figure needs below
// the screen it opens.
struct SettingsFixture : MainScreenFixture {
    SettingsFixture(int count, const char* listLink)
        : MainScreenFixture(count)
    {
        NavigationStack& window = fixture().window();
        window.findChild<QToolButton*>(QStringLiteral("settingsButton"))->click();
        settle();
        if (listLink) {
            topButton<LinkRow>(listLink)->click();
            settle();
        }
        depth = window.depth();
    }
    ShownMainScreen& fixture() { return *screen; }

    template <class Button>
    Button* topButton(const char* name = nullptr)
    {
        const auto buttons = screen->window().topScreen()->findChildren<Button*>(
            name ? QString::fromLatin1(name) : QString());
        return buttons.isEmpty() ? nullptr : buttons.first();
    }
    int depth = 0;
};

// From the click that pushes a screen to the end of its first paint, its clean-ups included.
template <class Button>
void openScreen(benchmark::State& state, int count, const char* listLink, const char* button)
{
    const std::string name = std::string("settings ") + (listLink ? listLink : "") + "/" +
                             (button ? button : "first row");
    auto& fixture = BenchRun::kept<SettingsFixture>(
        name, [count, listLink] { return new SettingsFixture(count, listLink); });
    NavigationStack& window = fixture.screen->window();
    for (auto _ : state) {
        Button* target = fixture.template topButton<Button>(button);
        if (!target) {
            state.SkipWithError("the button to open the screen is missing");
            break;
        }
        const auto start = Clock::now();
        QTest::mouseClick(target, Qt::LeftButton);
        PaintWatch shown(window.topScreen());
        shown.wait();
        const auto end = Clock::now();

        state.SetIterationTime(BenchRun::seconds(start, end));
        if (window.depth() != fixture.depth + 1 || !shown.painted())
            state.SkipWithError("no screen was pushed and painted");
        window.pop();
        settle();
    }
}
} // namespace

int main(int argc, char** argv)
{
    return BenchRun::main(argc, argv, [] {
        const int count = BenchRun::size(100'000, 1'000);
        BenchRun::figure(
            "scrolling/slowest_page", [=](benchmark::State& state) { scrolling(state, count); }, 3);
        BenchRun::figure(
            "settings/expiration_options",
            [=](benchmark::State& state) {
                openScreen<LinkRow>(state, count, nullptr, "expirationOptionsLink");
            },
            25);
        BenchRun::figure(
            "settings/expiration_option_editor",
            [=](benchmark::State& state) {
                openScreen<LinkRow>(state, count, "expirationOptionsLink", nullptr);
            },
            25);
        BenchRun::figure(
            "settings/color_options",
            [=](benchmark::State& state) {
                openScreen<LinkRow>(state, count, nullptr, "colorOptionsLink");
            },
            25);
        BenchRun::figure(
            "settings/color_option_editor",
            [=](benchmark::State& state) {
                openScreen<ColorOptionRow>(state, count, "colorOptionsLink", nullptr);
            },
            25);
    });
}
