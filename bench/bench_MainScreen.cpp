// The main screen over a large store: how long it takes to build and first paint the list, to
// scroll through it, and to take one new note into it.
#include "model/ApplicationSchema.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"
#include "model/Seeding.h"
#include "notes/ContentView.h"
#include "notes/NoteListView.h"
#include "platform/NavigationStack.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
struct LargeStore {
    explicit LargeStore(int count)
        : container(applicationSchema(),
                    ModelConfiguration{folder.path() + QStringLiteral("/notes.sqlite"), {}})
    {
        seedDefaultOptions(container);
        for (int i = 0; i < count; ++i) {
            container.mainContext().insert(std::make_shared<Note>(
                QUuid::createUuid(), QStringLiteral("Note number %1\nwith a second line").arg(i),
                Date(1'800'000'000.0 + i), Date(4'000'000'000.0 + i)));
        }
        container.mainContext().save();
    }
    QTemporaryDir folder;
    ModelContainer container;
};

void openMainScreen(benchmark::State& state)
{
    LargeStore store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto* view = new ContentView(store.container.mainContext());
        NavigationStack window(view);
        window.resize(820, 700);
        window.show();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(openMainScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void scrollOnePage(benchmark::State& state)
{
    LargeStore store(static_cast<int>(state.range(0)));
    auto* view = new ContentView(store.container.mainContext());
    NavigationStack window(view);
    window.resize(820, 700);
    window.show();
    auto* list = view->findChild<NoteListView*>();
    QScrollBar* bar = list->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue((bar->value() + list->viewport()->height()) % std::max(1, bar->maximum()));
        benchmark::DoNotOptimize(list->viewport()->grab());
    }
}
BENCHMARK(scrollOnePage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void addOneNoteToTheShownList(benchmark::State& state)
{
    LargeStore store(static_cast<int>(state.range(0)));
    ModelContext& context = store.container.mainContext();
    auto* view = new ContentView(context);
    NavigationStack window(view);
    window.resize(820, 700);
    window.show();
    double now = 5'000'000'000.0;
    for (auto _ : state) {
        auto note = std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("new"), Date(now),
                                           Date(now + 3600));
        now += 1;
        context.insert(note);
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        context.deleteRecord(note);
        state.ResumeTiming();
    }
}
BENCHMARK(addOneNoteToTheShownList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
