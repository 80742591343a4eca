#pragma once

#include "model/ModelContainer.h"
#include "model/ModelContext.h"
#include "support/FaultInjectingVfs.h"
#include "support/MockClock.h"
#include "support/RawStore.h"
#include "support/TemporaryStore.h"

#include <memory>

// What most tests stand on: a fault-injecting file system, a clock standing still at `start`, and
// the application's store in a fresh temporary folder, opened through that file system.
class StoreFixture {
public:
    static constexpr double start = 1'800'000'000.0;

    explicit StoreFixture(double now = start);
    ~StoreFixture();

    FaultInjectingVfs& vfs() { return vfs_; }
    MockClock& clock() { return clock_; }
    TemporaryStore& store() { return store_; }
    ModelContainer& container() { return *container_; }
    ModelContext& context() { return container_->mainContext(); }
    // A read-only look at what the file holds now.
    RawStore raw() const { return RawStore(store_.path()); }

    // Closes the store and opens it again, as a new start of the application would.
    void reopen();

    // Inserts a note made at `created` that expires at `expires`, and saves.
    std::shared_ptr<class Note> addNote(const QString& content, double created, double expires);

private:
    FaultInjectingVfs vfs_;
    MockClock clock_;
    TemporaryStore store_;
    std::unique_ptr<ModelContainer> container_;
};
