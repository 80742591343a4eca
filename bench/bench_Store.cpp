// How the store behaves with a large number of notes: opening it (which loads every record), the
// main screen's sorted live query over them, and one insert or edit reaching that query.
#include "model/ApplicationSchema.h"
#include "model/LiveQuery.h"
#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "model/Note.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Creates the store file in the folder, inserts the notes and saves them. The container is
// destroyed on return, which closes the file before a benchmark opens it again. The first date
// grows by 7.5 s per note (note 2 gets 1'800'000'015) and the second by 1 s.
ModelConfiguration storeWithNotes(const QTemporaryDir& folder, int count)
{
    const ModelConfiguration configuration{folder.path() + QStringLiteral("/notes.sqlite"), {}};
    ModelContainer container(applicationSchema(), configuration);
    for (int i = 0; i < count; ++i) {
        container.mainContext().insert(std::make_shared<Note>(
            QUuid::createUuid(), QStringLiteral("Note number %1\nwith a second line").arg(i),
            Date(1'800'000'000.0 + i * 7.5), Date(1'800'086'400.0 + i)));
    }
    // A single save after all the inserts writes every note at once.
    container.mainContext().save();
    return configuration;
}

void openStoreAndQueryNotes(benchmark::State& state)
{
    QTemporaryDir folder;
    // The store is built once, outside the timed loop.
    const auto configuration = storeWithNotes(folder, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new container in each iteration means the timing includes loading every record and
        // building the sorted query. Both are destroyed at the end of the iteration.
        ModelContainer container(applicationSchema(), configuration);
        Query<Note> notes(container.mainContext(), &Note::timestamp, SortOrder::Reverse);
        benchmark::DoNotOptimize(notes.size());
    }
    // Counting items as iterations times notes makes the reported rate read as notes per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(openStoreAndQueryNotes)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void insertOneNoteIntoLiveQuery(benchmark::State& state)
{
    QTemporaryDir folder;
    ModelContainer container(applicationSchema(),
                             storeWithNotes(folder, static_cast<int>(state.range(0))));
    ModelContext& context = container.mainContext();
    // The query stays alive for the whole loop, so each insert has to reach it.
    Query<Note> notes(context, &Note::timestamp, SortOrder::Reverse);
    // This is later than every generated date (at most about 1'800'850'000), and it is increased
    // by one each time, so no two new notes share a date.
    double now = 1'900'000'000.0;
    for (auto _ : state) {
        auto note = std::make_shared<Note>(QUuid::createUuid(), QStringLiteral("new"), Date(now),
                                           Date(now + 3600));
        now += 1;
        context.insert(note);
        // The untimed deletion brings the store back to its original count, so every iteration
        // inserts into a store of the same size.
        state.PauseTiming();
        context.deleteRecord(note);
        state.ResumeTiming();
    }
}
BENCHMARK(insertOneNoteIntoLiveQuery)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void editOneNoteInLiveQuery(benchmark::State& state)
{
    QTemporaryDir folder;
    ModelContainer container(applicationSchema(),
                             storeWithNotes(folder, static_cast<int>(state.range(0))));
    Query<Note> notes(container.mainContext(), &Note::timestamp, SortOrder::Reverse);
    // This picks the middle row, for example row 500 of 1000.
    const auto note = notes[notes.size() / 2];
    int keystroke = 0;
    // The counter gives every keystroke a different content, so each call is a real change.
    for (auto _ : state)
        note->setContent(QStringLiteral("typed %1").arg(++keystroke));
}
BENCHMARK(editOneNoteInLiveQuery)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void saveOneEdit(benchmark::State& state)
{
    QTemporaryDir folder;
    ModelContainer container(applicationSchema(),
                             storeWithNotes(folder, static_cast<int>(state.range(0))));
    ModelContext& context = container.mainContext();
    const auto note = context.fetch<Note>().front();
    int keystroke = 0;
    for (auto _ : state) {
        note->setContent(QStringLiteral("typed %1").arg(++keystroke));
        // Each iteration times one edit together with its save into a store of 100,000 notes.
        context.save();
    }
}
BENCHMARK(saveOneEdit)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Deleting every tenth note of the store at once, as the expiry sweep does after a long absence:
// the deletion in the context, the row removals of the live query and the save.
void deleteEveryTenthNote(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto prepared = storeWithNotes(folder, static_cast<int>(state.range(0)));
    // Each iteration works on a fresh copy, so every run deletes from the full prepared store.
    const QString copy = folder.path() + QStringLiteral("/copy.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite an existing file, so the previous copy has to be removed
        // first.
        QFile::remove(copy);
        QFile::copy(prepared.path, copy);
        auto container =
            std::make_unique<ModelContainer>(applicationSchema(), ModelConfiguration{copy, {}});
        ModelContext& context = container->mainContext();
        Query<Note> notes(context, &Note::timestamp, SortOrder::Reverse);
        state.ResumeTiming();

        // Taking every tenth row of the sorted query selects rows 0, 10, 20 and so on, which is
        // 10,000 notes out of 100,000.
        std::vector<std::shared_ptr<PersistentModel>> expired;
        for (int row = 0; row < notes.size(); row += 10)
            expired.push_back(notes[row]);
        context.deleteRecords(expired);
        context.save();

        state.PauseTiming();
        // The container is closed outside the timed part, before the next iteration removes and
        // replaces its file.
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(deleteEveryTenthNote)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The Qt application object exists before any benchmark runs and stays alive through all of
    // them.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
